/*
 * Limits the length of a text input, shows a placeholder while it is empty and can keep a count
 * beneath it. Edits arrive as change notifications, and one handler updates the placeholder, cuts
 * the text and refreshes the count, in that order. Text set through setText updates just the
 * placeholder. The setters and the handler use the placeholder label without checking it, so the
 * constructor runs the setup that makes it.
 */
#include "core/ui/text/limited_text_view.h"

#include "core/ui/helpers/theme.h"
#include "platform/base/utf.h"

#include <cmath>
#include <cstdio>

namespace nuvrel {

namespace {
// The count's text says 140 whatever the maximum: the screens that show it all allow 140.
std::string countFor(size_t length) { return std::to_string(length) + "/140字"; }
}  // namespace

LimitedTextView::LimitedTextView(ui::Rect frame) : ui::TextView(frame) { awakeFromNib(); }

LimitedTextView::~LimitedTextView() {
  if (placeholderLabel_) placeholderLabel_->removeFromSuperview();
}

// The label doubles as the mark of a finished setup: a later call returns at once, without a
// second label or new observers.
void LimitedTextView::awakeFromNib() {
  if (placeholderLabel_) return;
  auto& center = platform::NotificationCenter::defaultCenter();
  // The sender to match is the address of the TextView base; a const void* carries no type, so the
  // cast settles which address is passed.
  const void* self = static_cast<const ui::TextView*>(this);
  changeToken_ = center.observe(
      ui::kTextViewTextDidChangeNotification, [this](const platform::Notification&) { didChangeText(); }, self);
  beginToken_ = center.observe(
      ui::kTextViewTextDidBeginEditingNotification,
      [this](const platform::Notification&) {
        // A copy is run, so a block that replaces BeginBlock while running does not destroy
        // itself.
        if (auto block = BeginBlock) block(*this);
      },
      self);
  endToken_ = center.observe(
      ui::kTextViewTextDidEndEditingNotification,
      [this](const platform::Notification&) {
        if (auto block = EndBlock) block(*this);
      },
      self);

  placeholdeWidth = static_cast<float>(bounds().width() - 10);
  // The height of 30 is provisional; layoutSubviews fits it to the text.
  placeholderLabel_ = std::make_shared<ui::Label>(ui::Rect{5, 7, placeholdeWidth, 30});
  placeholderLabel_->setNumberOfLines(0);
  placeholderLabel_->setLineBreakMode(ui::LineBreakMode::CharWrap);
  placeholderLabel_->setTextColor(placeholder_color);
  placeholderLabel_->setFont(placeholder_font);
  addSubview(placeholderLabel_);
}

void LimitedTextView::layoutSubviews() {
  ui::TextView::layoutSubviews();
  placeholdeWidth = static_cast<float>(bounds().width() - 10);
  if (!placeholderLabel_) return;
  placeholderLabel_->setFrame({5, 7, placeholdeWidth, bounds().height()});
  // Measured with 5 points kept free on either side: a view 300 wide leaves at most 290 for the
  // label.
  ui::Size fit = placeholderLabel_->sizeThatFits({placeholdeWidth, bounds().height()});
  placeholderLabel_->setFrame({5, 7, std::min<double>(fit.width, placeholdeWidth), fit.height});
}

void LimitedTextView::setPlaceholder(const std::string& text) {
  // An empty text hides the label but leaves placeholder_ and the label's own text as they were.
  if (text.empty()) {
    placeholderLabel_->setHidden(true);
    return;
  }
  placeholder_ = text;
  placeholderLabel_->setText(text);
  placeholderLabel_->setHidden(!this->text().empty());
  setNeedsLayout();
}

void LimitedTextView::setPlaceholder_font(const ui::Font& font) {
  placeholder_font = font;
  placeholderLabel_->setFont(font);
  // A new font changes the fitted height, so the label must be measured again; a new colour needs
  // no layout.
  setNeedsLayout();
}

void LimitedTextView::setPlaceholder_color(ui::Color color) {
  placeholder_color = color;
  placeholderLabel_->setTextColor(color);
}

void LimitedTextView::setPlaceholderOpacity(double opacity) { placeholderLabel_->setAlpha(opacity < 0 ? 1 : opacity); }

void LimitedTextView::setText(const std::string& text) {
  placeholderLabel_->setHidden(!text.empty());
  ui::TextView::setText(text);
}

void LimitedTextView::addMaxTextLengthWithMaxLength(int64_t maxLength, Block event) {
  if (maxLength > 0) maxTextLength = maxLength;
  if (event) eventBlock = std::move(event);
}

// Counted in the same UTF-16 units as the limit, so an emoji outside the basic plane adds 2.
std::string LimitedTextView::countText() const { return countFor(platform::utf::utf16Length(text())); }

void LimitedTextView::didChangeText() {
  placeholderLabel_->setHidden(!text().empty());
  bool composing = primaryLanguage() == "zh-Hans" && markedTextRange().has_value();
  auto limit = static_cast<uint64_t>(maxTextLength);
  if (!composing && platform::utf::utf16Length(text()) > limit) {
    // Cut at a character boundary: an emoji at the limit is dropped whole.
    ui::TextView::setText(platform::utf::cutToUtf16(text(), static_cast<size_t>(limit)));
  }
  // The length is read again after the cut, so a text just cut no longer exceeds the limit; a
  // zh-Hans composition, left uncut above, still can.
  if (eventBlock && platform::utf::utf16Length(text()) > limit) eventBlock(*this);
  if (countLable_) countLable_->setText(countText());
}

void LimitedTextView::resetCountLabel() {
  auto* parent = superview();
  if (!countLable_) {
    ui::Rect f = frame();
    // The label is a sibling of this view, so it is placed in the parent's coordinates: a frame of
    // {10, 100, 300, 120} puts it at x 205, y 220.
    countLable_ = std::make_shared<ui::Label>(ui::Rect{f.x() + f.width() - 105, f.y() + f.height(), 100, 30});
    countLable_->setTextColor(kTextLight);
    countLable_->setFont(ui::Font::system(13));
    countLable_->setTextAlignment(ui::TextAlignment::Right);
    countLable_->setText(countFor(0));
    // The label joins the parent just here, when it is made, so the view should already have its
    // superview at the first call.
    if (parent) parent->addSubview(countLable_);
  }
  countLable_->setText(countText());
  if (parent) parent->bringSubviewToFront(countLable_.get());
}

void LimitedTextView::setUpdateHeight(float height) {
  updateHeight_ = height;
  ui::Rect f = frame();
  setFrame({f.x(), f.y(), f.width(), height});
}

float LimitedTextView::boundingRectWithSize(ui::Size size, const std::string& text, const ui::Font& font) {
  return static_cast<float>(ui::text::boundingSize(text, font, size).height);
}

}  // namespace nuvrel
