/*
 * Runs text editing for a one-line field and a scrolling text view, together with the on-screen
 * keyboard they share. Insertions, deletions and composed text go through TextInput::replace,
 * which asks the input's delegate, changes the text, caret and marked range, and then announces
 * the change. Becoming or resigning first responder starts or ends editing and shows or hides the
 * keyboard, which posts its old and new frames. A flag set during a takeover stops the input that
 * resigns from hiding the keyboard. The testing functions at the end drive the same paths as a
 * user's typing.
 */
#include "platform/ui/text/text_input.h"

#include "platform/base/notification_center.h"
#include "platform/base/utf.h"
#include "platform/ui/views/screen.h"
#include "platform/ui/views/touch.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace utf = platform::utf;

namespace {
// Set while one input takes over from another, so the keyboard stays up.
bool gHandingOver = false;

void postChange(const char* name, const void* sender) {
  platform::NotificationCenter::defaultCenter().post(name, {}, {}, sender);
}
}  // namespace

// ---- Keyboard

Keyboard& Keyboard::shared() {
  // Built on the first call and kept, so the inputs share one visible state, type and language.
  static Keyboard keyboard;
  return keyboard;
}

double Keyboard::height() const {
  bool pad = type_ == KeyboardType::NumberPad || type_ == KeyboardType::PhonePad || type_ == KeyboardType::DecimalPad;
  double h = 216;
  // Chinese input shows a candidate bar above the keys.
  if (!pad && language_ == "zh-Hans") h += 36;
  return h;
}

Rect Keyboard::frame() const {
  Rect screen = Screen::mainScreen().bounds();
  double h = height();
  // A hidden keyboard keeps its full height but sits just below the screen. On a screen 568 high,
  // 216 of keyboard puts the top at 352 when shown and at 568 when hidden.
  return {0, visible_ ? screen.height() - h : screen.height(), screen.width(), h};
}

void Keyboard::post(const char* willName, const char* didName, Rect from, Rect to) {
  platform::UserInfo info{{kKeyboardFrameBeginUserInfoKey, from},
                          {kKeyboardFrameEndUserInfoKey, to},
                          {kKeyboardAnimationDurationUserInfoKey, kAnimationDuration},
                          {kKeyboardAnimationCurveUserInfoKey, kAnimationCurve}};
  auto& center = platform::NotificationCenter::defaultCenter();
  center.post(kKeyboardWillChangeFrameNotification, {}, info);
  if (willName) center.post(willName, {}, info);
  if (!didName) return;
  std::string did = didName;
  // The name and the frames are captured by value because the callback outlives this call.
  didTimer_ = platform::after(kAnimationDuration, [did, info] {
    platform::NotificationCenter::defaultCenter().post(did, {}, info);
  });
}

void Keyboard::show(KeyboardType type) {
  // The old frame must be read before type and visibility change, since frame() is computed from
  // both.
  Rect from = frame();
  bool wasVisible = visible_;
  type_ = type;
  visible_ = true;
  Rect to = frame();
  // Moving between inputs whose keyboards are equally high posts nothing. With zh-Hans, going from
  // the default keys to a number pad shrinks 252 to 216 and does post.
  if (wasVisible && from == to) return;
  // A keyboard already up that changes height says will-show again, as the
  // platform's does; screens rely on it to move their bars.
  post(kKeyboardWillShowNotification, kKeyboardDidShowNotification, from, to);
}

void Keyboard::hide() {
  if (!visible_) return;
  Rect from = frame();
  visible_ = false;
  post(kKeyboardWillHideNotification, kKeyboardDidHideNotification, from, frame());
}

// Goes back to the starting state without posting a hide, and cancels a did-show or did-hide still
// waiting.
void Keyboard::reset() {
  visible_ = false;
  type_ = KeyboardType::Default;
  language_ = "en-US";
  didTimer_.cancel();
}

// ---- TextInput

void TextInput::setSelectedRange(TextRange range) {
  // Location is limited first, so the subtraction for the length cannot go below zero.
  size_t n = utf::utf16Length(text_);
  range.location = std::min(range.location, n);
  range.length = std::min(range.length, n - range.location);
  selection_ = range;
}

std::string TextInput::markedText() const {
  return marked_ ? utf::utf16Substr(text_, marked_->location, marked_->length) : std::string{};
}

// Sets text from code: the delegate is not asked and no change is announced. The old marked range
// is dropped because it counted units of the old text.
void TextInput::assignText(std::string text) {
  text_ = std::move(text);
  marked_.reset();
  selection_ = {utf::utf16Length(text_), 0};
}

// The range must already lie within the text, as the marked range and the selection do. A refusal
// returns false before anything is touched. Replacing {1, 2} of "abcd" with "X" gives "a" + "X" +
// "d" and a caret at 2.
bool TextInput::replace(TextRange range, const std::string& replacement, bool keepMarked) {
  if (!isEditable()) return false;
  if (!shouldChange(range, replacement)) return false;
  size_t n = utf::utf16Length(text_);
  std::string head = utf::utf16Substr(text_, 0, range.location);
  std::string tail = utf::utf16Substr(text_, range.end(), n);
  text_ = head + replacement + tail;
  size_t len = utf::utf16Length(replacement);
  selection_ = {range.location + len, 0};
  if (keepMarked && len > 0)
    marked_ = TextRange{range.location, len};
  else
    marked_.reset();
  // Called last, so listeners find text, caret and marked range already in step.
  didChange();
  return true;
}

bool TextInput::insertText(const std::string& text) {
  // Text still being composed is replaced before any selection, so committing a word does not
  // leave its typed letters behind.
  TextRange range = marked_ ? *marked_ : selection_;
  return replace(range, text, false);
}

bool TextInput::deleteBackward() {
  TextRange range = marked_ ? *marked_ : selection_;
  if (range.length == 0) {
    if (range.location == 0) return false;
    // One code point back (two units for a surrogate pair).
    std::string head = utf::utf16Substr(text_, 0, range.location);
    auto cps = utf::toCodePoints(head);
    // Code points above 0xFFFF take two UTF-16 units. After one letter and one such character the
    // caret is at 3, and the range becomes {1, 2}, which removes the whole pair.
    size_t last = cps.empty() ? 1 : (cps.back() > 0xFFFF ? 2 : 1);
    range = {range.location - last, last};
  }
  return replace(range, "", false);
}

// Each call replaces the previous composition: "n" marks {0, 1} in an empty input, then "ni"
// replaces that and marks {0, 2}. Empty text removes the composition and its mark.
bool TextInput::setMarkedText(const std::string& text) {
  TextRange range = marked_ ? *marked_ : selection_;
  return replace(range, text, true);
}

// Accepts the composition as it stands. The characters do not change and the delegate is not
// asked, but a change is announced so listeners can see that nothing is marked any more.
void TextInput::unmarkText() {
  if (!marked_) return;
  marked_.reset();
  didChange();
}

// ---- TextField

TextField::TextField() : TextField(Rect{}) {}
TextField::TextField(Rect frame) : Control(frame) {}

std::string TextField::displayedText() const {
  if (text_.empty()) return placeholder;
  if (!secureTextEntry) return text_;
  std::string dots;
  // Counts code points, not bytes or UTF-16 units, so a surrogate pair shows as one dot.
  for (size_t i = 0, n = utf::toCodePoints(text_).size(); i < n; ++i) dots += "\u2022";
  return dots;
}

bool TextField::isClearButtonShown() const {
  if (text_.empty()) return false;
  switch (clearButtonMode) {
    case TextFieldViewMode::Never: return false;
    case TextFieldViewMode::Always: return true;
    case TextFieldViewMode::WhileEditing: return editing_;
    case TextFieldViewMode::UnlessEditing: return !editing_;
  }
  return false;
}

bool TextField::tapClearButton() {
  // False means either that the button is not showing or that the delegate refused; the text is
  // untouched in both cases.
  if (!isClearButtonShown()) return false;
  if (auto d = delegate.lock(); d && !d->textFieldShouldClear(*this)) return false;
  // Clearing is not a typed edit: no veto, but the change is announced.
  text_.clear();
  marked_.reset();
  selection_ = {};
  didChange();
  return true;
}

bool TextField::tapReturnKey() {
  if (!editing_) return false;
  bool ok = true;
  if (auto d = delegate.lock()) ok = d->textFieldShouldReturn(*this);
  // The event tells listeners that return was accepted. This method does not resign, so the field
  // goes on editing unless one of them ends it.
  if (ok) sendActionsForControlEvents(kControlEventEditingDidEndOnExit);
  return ok;
}

bool TextField::canBecomeFirstResponder() const { return isEnabled() && !isHidden(); }

bool TextField::becomeFirstResponder() {
  if (isFirstResponder()) return true;
  if (!canBecomeFirstResponder()) return false;
  // Asked before the base class moves the focus, so a refusal leaves the current first responder
  // in place.
  if (auto d = delegate.lock(); d && !d->textFieldShouldBeginEditing(*this)) return false;
  // The flag covers just the base call, in which the previous input resigns and would otherwise
  // hide the keyboard. It is cleared before the result is tested, so a failed takeover does not
  // leave it set.
  gHandingOver = true;
  bool ok = Control::becomeFirstResponder();
  gHandingOver = false;
  if (!ok) return false;
  editing_ = true;
  if (clearsOnBeginEditing) assignText("");
  selection_ = {utf::utf16Length(text_), 0};
  Keyboard::shared().show(keyboardType);
  if (auto d = delegate.lock()) d->textFieldDidBeginEditing(*this);
  sendActionsForControlEvents(kControlEventEditingDidBegin);
  postChange(kTextFieldTextDidBeginEditingNotification, this);
  return true;
}

bool TextField::resignFirstResponder() {
  if (!isFirstResponder()) return true;
  if (auto d = delegate.lock(); d && !d->textFieldShouldEndEditing(*this)) return false;
  if (!Control::resignFirstResponder()) return false;
  editing_ = false;
  marked_.reset();
  // During a takeover the keyboard stays up, and the next input's show() compares the frames.
  if (!gHandingOver) Keyboard::shared().hide();
  if (auto d = delegate.lock()) d->textFieldDidEndEditing(*this);
  sendActionsForControlEvents(kControlEventEditingDidEnd);
  postChange(kTextFieldTextDidEndEditingNotification, this);
  return true;
}

void TextField::touchesEnded(const Touches& touches, const Event& event) {
  bool inside = !touches.empty() && touchIsInside(*touches.front());
  Control::touchesEnded(touches, event);
  if (inside && isEnabled()) becomeFirstResponder();
}

Size TextField::sizeThatFits(Size) const {
  // Measures what is displayed, so an empty field is as wide as its placeholder and a secure one
  // as wide as its dots.
  return {std::ceil(text::width(displayedText(), font)), std::ceil(text::lineHeight(font))};
}

bool TextField::shouldChange(TextRange range, const std::string& replacement) {
  auto d = delegate.lock();
  return !d || d->shouldChangeCharactersInRange(*this, range, replacement);
}

void TextField::didChange() {
  sendActionsForControlEvents(kControlEventEditingChanged);
  postChange(kTextFieldTextDidChangeNotification, this);
}

// ---- TextView

TextView::TextView() : TextView(Rect{}) {}
TextView::TextView(Rect frame) : ScrollView(frame) {}

void TextView::setText(std::string text) {
  assignText(std::move(text));
  updateContentSize();
}

Size TextView::sizeThatFits(Size size) const {
  // Text wraps inside the insets and the padding on both sides: a width of 320 with no side insets
  // and a padding of 5 leaves 310. The limit of 1 below keeps a very narrow view from wrapping at
  // zero or less.
  double inner = size.width - textContainerInset.left - textContainerInset.right - 2 * lineFragmentPadding;
  double h = text_.empty() ? text::lineHeight(font) : text::wrappedHeight(text_, font, std::max(1.0, inner));
  return {size.width, std::ceil(h + textContainerInset.top + textContainerInset.bottom)};
}

void TextView::updateContentSize() { setContentSize({bounds().width(), fittingHeight()}); }

bool TextView::canBecomeFirstResponder() const { return (editable || selectable) && !isHidden(); }

bool TextView::becomeFirstResponder() {
  if (isFirstResponder()) return true;
  if (!canBecomeFirstResponder()) return false;
  if (auto d = textDelegate.lock(); d && !d->textViewShouldBeginEditing(*this)) return false;
  gHandingOver = true;
  bool ok = ScrollView::becomeFirstResponder();
  gHandingOver = false;
  if (!ok) return false;
  // A view that is selectable but not editable can be first responder without being in editing and
  // without asking for a keyboard.
  editing_ = editable;
  selection_ = {utf::utf16Length(text_), 0};
  if (editable) Keyboard::shared().show(keyboardType);
  if (auto d = textDelegate.lock()) d->textViewDidBeginEditing(*this);
  postChange(kTextViewTextDidBeginEditingNotification, this);
  return true;
}

bool TextView::resignFirstResponder() {
  if (!isFirstResponder()) return true;
  if (auto d = textDelegate.lock(); d && !d->textViewShouldEndEditing(*this)) return false;
  if (!ScrollView::resignFirstResponder()) return false;
  editing_ = false;
  marked_.reset();
  if (!gHandingOver) Keyboard::shared().hide();
  if (auto d = textDelegate.lock()) d->textViewDidEndEditing(*this);
  postChange(kTextViewTextDidEndEditingNotification, this);
  return true;
}

void TextView::touchesEnded(const Touches& touches, const Event& event) {
  ScrollView::touchesEnded(touches, event);
  becomeFirstResponder();
}

bool TextView::shouldChange(TextRange range, const std::string& replacement) {
  auto d = textDelegate.lock();
  return !d || d->shouldChangeTextInRange(*this, range, replacement);
}

void TextView::didChange() {
  // Comes first so that the delegate and observers read a content size that fits the new text.
  updateContentSize();
  if (auto d = textDelegate.lock()) d->textViewDidChange(*this);
  postChange(kTextViewTextDidChangeNotification, this);
}

// ---- first responder

bool endEditing(View& view, bool force) {
  auto* current = dynamic_cast<View*>(Responder::firstResponder());
  // When the first responder is neither this view nor inside it, there is nothing to end, and that
  // counts as success.
  if (!current || (current != &view && !current->isDescendantOf(&view))) return true;
  if (current->resignFirstResponder()) return true;
  if (!force) return false;
  // Forced: the delegate's wish to keep editing is overruled.
  if (auto* field = dynamic_cast<TextField*>(current)) {
    // With the delegate set aside, its should-end answer cannot block the resignation; it also
    // misses the did-end call. Control events and the notification still go out, and the delegate
    // is put back whatever the outcome.
    auto d = field->delegate;
    field->delegate.reset();
    bool ok = field->resignFirstResponder();
    field->delegate = d;
    return ok;
  }
  if (auto* tv = dynamic_cast<TextView*>(current)) {
    auto d = tv->textDelegate;
    tv->textDelegate.reset();
    bool ok = tv->resignFirstResponder();
    tv->textDelegate = d;
    return ok;
  }
  return false;
}

// ---- typing

namespace testing {

namespace {
void focus(TextInput& input) {
  // TextInput is not itself a responder, so the cast goes across to the view that implements it.
  if (auto* r = dynamic_cast<Responder*>(&input); r && !r->isFirstResponder()) r->becomeFirstResponder();
}
}  // namespace

int typeText(TextInput& input, const std::string& text) {
  focus(input);
  int accepted = 0;
  // Each code point is a separate edit with its own delegate question. A refused one is skipped
  // and typing goes on, so the count can be lower than the number of characters.
  for (char32_t cp : utf::toCodePoints(text))
    if (input.insertText(utf::fromCodePoints(std::u32string(1, cp)))) ++accepted;
  platform::MainLoop::main().runPending();
  return accepted;
}

bool paste(TextInput& input, const std::string& text) {
  focus(input);
  bool ok = input.insertText(text);
  platform::MainLoop::main().runPending();
  return ok;
}

bool compose(TextInput& input, const std::string& pinyin, const std::string& result, const std::string& language) {
  focus(input);
  Keyboard::shared().setPrimaryLanguage(language);
  std::string typed;
  for (char32_t cp : utf::toCodePoints(pinyin)) {
    typed += utf::fromCodePoints(std::u32string(1, cp));
    // The whole composition so far is sent each time: "ni" goes in as "n", then "ni", then the
    // result in their place. A refusal stops at once and leaves the last accepted composition
    // marked.
    if (!input.setMarkedText(typed)) return false;
  }
  if (!input.setMarkedText(result)) return false;
  input.unmarkText();
  platform::MainLoop::main().runPending();
  return true;
}

}  // namespace testing
}  // namespace ui
