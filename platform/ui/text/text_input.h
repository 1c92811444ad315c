#pragma once
// Text entry: the text field and the text view, the simulated keyboard they
// bring up, and the typing a person (or a test) does on it.
//
// Every edit a person makes goes to the delegate first with the range it
// replaces (UTF-16 units) and the replacement; a refused edit changes
// nothing. An accepted edit sends "editing changed" (fields), tells a text
// view's delegate, and posts the text-did-change notification with the input
// as its sender. Typing is one edit per character; a paste is one edit with
// the whole text. An input method composes "marked" text that is part of the
// text (and passes the delegate like any edit) until it is committed.
// Setting the text from code asks no one and posts nothing.
#include "platform/base/main_loop.h"
#include "platform/ui/controls/control.h"
#include "platform/ui/text/font.h"
#include "platform/ui/lists/scroll_view.h"
#include "platform/ui/text/text_metrics.h"

#include <memory>
#include <optional>
#include <string>

namespace ui {

inline constexpr const char* kTextFieldTextDidBeginEditingNotification = "TextFieldTextDidBeginEditingNotification";
inline constexpr const char* kTextFieldTextDidChangeNotification = "TextFieldTextDidChangeNotification";
inline constexpr const char* kTextFieldTextDidEndEditingNotification = "TextFieldTextDidEndEditingNotification";
inline constexpr const char* kTextViewTextDidBeginEditingNotification = "TextViewTextDidBeginEditingNotification";
inline constexpr const char* kTextViewTextDidChangeNotification = "TextViewTextDidChangeNotification";
inline constexpr const char* kTextViewTextDidEndEditingNotification = "TextViewTextDidEndEditingNotification";
inline constexpr const char* kKeyboardWillShowNotification = "KeyboardWillShowNotification";
inline constexpr const char* kKeyboardDidShowNotification = "KeyboardDidShowNotification";
inline constexpr const char* kKeyboardWillHideNotification = "KeyboardWillHideNotification";
inline constexpr const char* kKeyboardDidHideNotification = "KeyboardDidHideNotification";
inline constexpr const char* kKeyboardWillChangeFrameNotification = "KeyboardWillChangeFrameNotification";
// User-info keys of the keyboard notifications: ui::Rect frames in screen
// coordinates, the duration in seconds (double) and the curve (int).
inline constexpr const char* kKeyboardFrameBeginUserInfoKey = "KeyboardFrameBegin";
inline constexpr const char* kKeyboardFrameEndUserInfoKey = "KeyboardFrameEnd";
inline constexpr const char* kKeyboardAnimationDurationUserInfoKey = "KeyboardAnimationDuration";
inline constexpr const char* kKeyboardAnimationCurveUserInfoKey = "KeyboardAnimationCurve";

enum class KeyboardType { Default, ASCIICapable, NumbersAndPunctuation, URL, NumberPad, PhonePad, NamePhonePad, EmailAddress, DecimalPad };
enum class ReturnKeyType { Default, Go, Google, Join, Next, Route, Search, Send, Yahoo, Done, EmergencyCall };
enum class TextFieldViewMode { Never, WhileEditing, UnlessEditing, Always };
enum class TextBorderStyle { None, Line, Bezel, RoundedRect };

// The one on-screen keyboard. It slides up when a text input becomes first
// responder and down when the last one resigns, posting will-change-frame
// and will-show (or will-hide) at once and did-show (did-hide) after its
// duration on the clock.
class Keyboard {
 public:
  static Keyboard& shared();
  static constexpr double kAnimationDuration = 0.25;
  static constexpr int kAnimationCurve = 7;

  bool isVisible() const { return visible_; }
  // The frame it has or is sliding to, in screen coordinates.
  Rect frame() const;
  double height() const;
  // The input language of the current input mode ("en-US", "zh-Hans", ...).
  const std::string& primaryLanguage() const { return language_; }
  void setPrimaryLanguage(std::string language) { language_ = std::move(language); }
  KeyboardType type() const { return type_; }

  void show(KeyboardType type);
  void hide();
  // Back to hidden with the default language, posting nothing (tests start clean).
  void reset();

 private:
  void post(const char* willName, const char* didName, Rect from, Rect to);
  bool visible_ = false;
  KeyboardType type_ = KeyboardType::Default;
  std::string language_ = "en-US";
  platform::TimerHandle didTimer_;
};

// The part of editing the field and the view share.
class TextInput {
 public:
  virtual ~TextInput() = default;
  const std::string& text() const { return text_; }
  // Selection in UTF-16 units (a caret when empty).
  TextRange selectedRange() const { return selection_; }
  void setSelectedRange(TextRange range);
  // The range of the uncommitted composition, if any.
  std::optional<TextRange> markedTextRange() const { return marked_; }
  std::string markedText() const;
  // The current input mode's language (from the keyboard).
  std::string primaryLanguage() const { return Keyboard::shared().primaryLanguage(); }

  // ---- what a person does on the keyboard (each returns false when refused)
  // Replaces the selection (or composition) with `text` as one edit.
  bool insertText(const std::string& text);
  bool deleteBackward();
  // Composes: `text` replaces the marked text (or the selection) and stays marked.
  bool setMarkedText(const std::string& text);
  // Commits the composition as it stands.
  void unmarkText();

 protected:
  // Sets the text from code: caret to the end, composition dropped.
  void assignText(std::string text);
  // Asks the delegate about replacing `range` with `replacement`.
  virtual bool shouldChange(TextRange range, const std::string& replacement) = 0;
  // After an accepted edit.
  virtual void didChange() = 0;
  virtual bool isEditable() const = 0;
  bool replace(TextRange range, const std::string& replacement, bool keepMarked);

  std::string text_;
  TextRange selection_;
  std::optional<TextRange> marked_;
};

class TextField;

class TextFieldDelegate {
 public:
  virtual ~TextFieldDelegate() = default;
  virtual bool textFieldShouldBeginEditing(TextField& textField) { return true; }
  virtual void textFieldDidBeginEditing(TextField& textField) {}
  virtual bool textFieldShouldEndEditing(TextField& textField) { return true; }
  virtual void textFieldDidEndEditing(TextField& textField) {}
  virtual bool shouldChangeCharactersInRange(TextField& textField, TextRange range, const std::string& replacement) {
    return true;
  }
  virtual bool textFieldShouldClear(TextField& textField) { return true; }
  virtual bool textFieldShouldReturn(TextField& textField) { return true; }
};

class TextField : public Control, public TextInput {
 public:
  TextField();
  explicit TextField(Rect frame);

  void setText(std::string text) { assignText(std::move(text)); }
  std::string placeholder;
  std::optional<Color> placeholderColor;
  Font font = Font::system(17);
  Color textColor = Color::black();
  TextAlignment textAlignment = TextAlignment::Natural;
  bool secureTextEntry = false;
  KeyboardType keyboardType = KeyboardType::Default;
  ReturnKeyType returnKeyType = ReturnKeyType::Default;
  TextFieldViewMode clearButtonMode = TextFieldViewMode::Never;
  TextBorderStyle borderStyle = TextBorderStyle::None;
  bool clearsOnBeginEditing = false;
  std::shared_ptr<View> leftView;
  TextFieldViewMode leftViewMode = TextFieldViewMode::Never;
  std::shared_ptr<View> rightView;
  TextFieldViewMode rightViewMode = TextFieldViewMode::Never;
  std::weak_ptr<TextFieldDelegate> delegate;

  bool isEditing() const { return editing_; }
  // What shows: the text (dots when secure), else the placeholder.
  std::string displayedText() const;
  bool isShowingPlaceholder() const { return text_.empty(); }
  bool isClearButtonShown() const;

  // The clear button: asks the delegate, then empties the field as one edit.
  bool tapClearButton();
  // The return key: asks the delegate and sends "did end on exit".
  bool tapReturnKey();

  bool canBecomeFirstResponder() const override;
  bool becomeFirstResponder() override;
  bool resignFirstResponder() override;
  void touchesEnded(const Touches& touches, const Event& event) override;
  std::string textContent() const override { return displayedText(); }
  Size sizeThatFits(Size size) const override;

 protected:
  bool shouldChange(TextRange range, const std::string& replacement) override;
  void didChange() override;
  bool isEditable() const override { return editing_ && isEnabled(); }

 private:
  bool editing_ = false;
};

class TextView;

class TextViewDelegate : public ScrollViewDelegate {
 public:
  virtual bool textViewShouldBeginEditing(TextView& textView) { return true; }
  virtual void textViewDidBeginEditing(TextView& textView) {}
  virtual bool textViewShouldEndEditing(TextView& textView) { return true; }
  virtual void textViewDidEndEditing(TextView& textView) {}
  virtual bool shouldChangeTextInRange(TextView& textView, TextRange range, const std::string& replacement) {
    return true;
  }
  virtual void textViewDidChange(TextView& textView) {}
  virtual void textViewDidChangeSelection(TextView& textView) {}
};

class TextView : public ScrollView, public TextInput {
 public:
  TextView();
  explicit TextView(Rect frame);

  void setText(std::string text);
  Font font = Font::system(12);
  Color textColor = Color::black();
  TextAlignment textAlignment = TextAlignment::Natural;
  bool editable = true;
  bool selectable = true;
  KeyboardType keyboardType = KeyboardType::Default;
  ReturnKeyType returnKeyType = ReturnKeyType::Default;
  EdgeInsets textContainerInset{8, 0, 8, 0};
  double lineFragmentPadding = 5;
  std::weak_ptr<TextViewDelegate> textDelegate;
  void setDelegate(const std::shared_ptr<TextViewDelegate>& d) { textDelegate = d; }

  bool isEditing() const { return editing_; }
  // Height of the text at the view's width plus the insets.
  Size sizeThatFits(Size size) const override;
  double fittingHeight() const { return sizeThatFits({bounds().width(), 0}).height; }

  bool canBecomeFirstResponder() const override;
  bool becomeFirstResponder() override;
  bool resignFirstResponder() override;
  void touchesEnded(const Touches& touches, const Event& event) override;
  std::string textContent() const override { return text_; }

 protected:
  bool shouldChange(TextRange range, const std::string& replacement) override;
  void didChange() override;
  bool isEditable() const override { return editing_ && editable; }
  ScrollViewDelegate* scrollDelegate() const override { return textDelegate.lock().get(); }

 private:
  void updateContentSize();
  bool editing_ = false;
};

// Resigns the first responder when it is `view` or below it; with `force`
// even when it would rather stay. True when nothing below `view` edits any more.
bool endEditing(View& view, bool force);

// Typing as a person does, on the input that is first responder (tapped first if not).
namespace testing {
// One edit per character (code point); returns the characters accepted.
int typeText(TextInput& input, const std::string& text);
// One edit with the whole text.
bool paste(TextInput& input, const std::string& text);
// Composes `pinyin` under an input method of `language`, then commits `result`
// (the composition is replaced by the chosen characters as one marked edit).
bool compose(TextInput& input, const std::string& pinyin, const std::string& result,
             const std::string& language = "zh-Hans");
}  // namespace testing

}  // namespace ui
