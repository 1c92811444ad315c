#pragma once
// A label: plain or attributed text measured by the text metrics. It takes
// no touches unless told (interaction is off by default).
#include "platform/ui/text/attributed_string.h"
#include "platform/ui/text/text_metrics.h"
#include "platform/ui/views/view.h"

#include <optional>

namespace ui {

class Label : public View {
 public:
  Label();
  explicit Label(Rect frame);

  const std::string& text() const { return text_; }
  // Replaces any attributed text.
  void setText(std::string text);
  // The attributed text shown: the one set, or the plain text in the
  // label's font and colour.
  AttributedString attributedText() const;
  bool hasAttributedText() const { return attributed_.has_value(); }
  void setAttributedText(std::optional<AttributedString> text);

  const Font& font() const { return font_; }
  void setFont(Font font);
  Color textColor() const { return textColor_; }
  void setTextColor(Color c);
  std::optional<Color> highlightedTextColor;
  TextAlignment textAlignment() const { return alignment_; }
  void setTextAlignment(TextAlignment a);
  int numberOfLines() const { return numberOfLines_; }
  void setNumberOfLines(int n);
  LineBreakMode lineBreakMode() const { return lineBreak_; }
  void setLineBreakMode(LineBreakMode m);
  bool adjustsFontSizeToFitWidth() const { return adjustsFont_; }
  void setAdjustsFontSizeToFitWidth(bool on);
  double minimumScaleFactor() const { return minimumScale_; }
  void setMinimumScaleFactor(double s);
  double preferredMaxLayoutWidth = 0;
  bool isHighlighted() const { return highlighted_; }
  void setHighlighted(bool on) { highlighted_ = on; }
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool on) { enabled_ = on; }
  std::optional<Color> shadowColor;
  Size shadowOffset{0, -1};

  // The font after shrink-to-fit (the label's font when it fits or does not shrink).
  Font effectiveFont() const;
  // The lines as drawn in the bounds.
  text::Layout textLayout() const;
  // The colour drawn (highlighted colour when highlighted and given).
  Color effectiveTextColor() const;

  // A subclass that places its text itself answers true and draws the text
  // in draw(); the toolkit then draws none of it (the platform's labels let
  // a subclass take over the drawing of their text the same way).
  virtual bool drawsTextItself() const { return false; }

  // Text size for at most `size.width` (one line unless numberOfLines says
  // otherwise), rounded up to whole points.
  Size sizeThatFits(Size size) const override;
  // The same for at most `maxLines` lines (fewer when the label says so):
  // what a holder with room for no more can show, so that only that much
  // of a long text is laid out.
  Size sizeWithinLines(Size size, int maxLines) const;
  Size intrinsicContentSize() const override;
  std::string textContent() const override { return text_; }

 private:
  text::LayoutParams params(double width) const;
  std::string text_;
  std::optional<AttributedString> attributed_;
  Font font_ = Font::system(17);
  Color textColor_ = Color::black();
  TextAlignment alignment_ = TextAlignment::Natural;
  int numberOfLines_ = 1;
  LineBreakMode lineBreak_ = LineBreakMode::TruncateTail;
  bool adjustsFont_ = false;
  double minimumScale_ = 0;
  bool highlighted_ = false;
  bool enabled_ = true;
};

}  // namespace ui
