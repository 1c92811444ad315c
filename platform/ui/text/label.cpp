/*
 * Holds a label's text and style, and turns them into a layout for drawing or a size for
 * measuring. Attributed text, when set, wins over the plain string, which is kept equal to its
 * characters. Setters mark the label for redrawing, and the two that replace text also ask for
 * layout. Drawing starts from the bounds, while measuring starts from an offered width and ignores
 * shrinking.
 */
#include "platform/ui/text/label.h"

#include <cmath>

namespace ui {

Label::Label() { setUserInteractionEnabled(false); }

Label::Label(Rect frame) : View(frame) { setUserInteractionEnabled(false); }

void Label::setText(std::string text) {
  text_ = std::move(text);
  attributed_.reset();
  setNeedsDisplay();
  setNeedsLayout();
}

AttributedString Label::attributedText() const {
  if (attributed_) return *attributed_;
  TextAttributes a;
  a.font = font_;
  a.foregroundColor = textColor_;
  return AttributedString(text_, a);
}

// Passing nothing leaves the label with empty text; an earlier plain string does not come back.
void Label::setAttributedText(std::optional<AttributedString> text) {
  attributed_ = std::move(text);
  text_ = attributed_ ? attributed_->string() : std::string();
  setNeedsDisplay();
  setNeedsLayout();
}

void Label::setFont(Font font) {
  font_ = std::move(font);
  setNeedsDisplay();
}

void Label::setTextColor(Color c) {
  textColor_ = c;
  setNeedsDisplay();
}

void Label::setTextAlignment(TextAlignment a) {
  alignment_ = a;
  setNeedsDisplay();
}

void Label::setNumberOfLines(int n) {
  numberOfLines_ = n;
  setNeedsDisplay();
}

void Label::setLineBreakMode(LineBreakMode m) {
  lineBreak_ = m;
  setNeedsDisplay();
}

void Label::setAdjustsFontSizeToFitWidth(bool on) {
  adjustsFont_ = on;
  setNeedsDisplay();
}

void Label::setMinimumScaleFactor(double s) {
  minimumScale_ = s;
  setNeedsDisplay();
}

Color Label::effectiveTextColor() const {
  if (highlighted_ && highlightedTextColor) return *highlightedTextColor;
  return textColor_;
}

Font Label::effectiveFont() const {
  // Shrinking applies to plain text on one line; otherwise the font is returned as set.
  if (!adjustsFont_ || numberOfLines_ != 1 || attributed_) return font_;
  double scale = text::shrinkScale(text_, font_, bounds().size.width, minimumScale_);
  return font_.withSize(font_.size * scale);
}

text::LayoutParams Label::params(double width) const {
  text::LayoutParams p;
  p.width = width;
  p.numberOfLines = numberOfLines_;
  p.lineBreak = lineBreak_;
  // Labels of several lines wrap by words even when they truncate the last one.
  return p;
}

text::Layout Label::textLayout() const {
  auto p = params(bounds().size.width);
  // Only whole lines that fit the height are shown.
  if (numberOfLines_ != 1) {
    double lh = text::lineHeight(font_);
    // The small addition keeps a height that is a whole number of lines from losing one to
    // rounding. Height 50 with lines of 20 gives 2, and a height below one line still gives 1.
    int fit = std::max(1, static_cast<int>(std::floor((bounds().size.height + 1e-9) / lh)));
    if (p.numberOfLines == 0 || fit < p.numberOfLines) p.numberOfLines = fit;
  }
  if (attributed_) return text::layout(*attributed_, p, font_);
  return text::layout(text_, effectiveFont(), p);
}

Size Label::sizeThatFits(Size size) const { return sizeWithinLines(size, 0); }

Size Label::sizeWithinLines(Size size, int maxLines) const {
  // One-line labels are measured without a width limit, so the result may be wider than the offer.
  // A width of zero or less also means no limit, which intrinsicContentSize relies on.
  double width = (numberOfLines_ == 1 || size.width <= 0) ? text::kUnlimited : size.width;
  auto p = params(width);
  if (maxLines > 0 && (p.numberOfLines == 0 || p.numberOfLines > maxLines)) p.numberOfLines = maxLines;
  // Truncating modes are measured as word wrapping, so the size is that of the text before any cut
  // with dots.
  p.lineBreak = lineBreak_ == LineBreakMode::CharWrap ? LineBreakMode::CharWrap : LineBreakMode::WordWrap;
  Size s = attributed_ ? text::layoutSize(*attributed_, p, font_) : text::layoutSize(text_, font_, p);
  return {std::ceil(s.width), std::ceil(s.height)};
}

Size Label::intrinsicContentSize() const {
  return sizeThatFits({preferredMaxLayoutWidth > 0 ? preferredMaxLayoutWidth : 0, 0});
}

}  // namespace ui
