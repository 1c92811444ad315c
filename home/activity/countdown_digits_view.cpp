#include "home/activity/countdown_digits_view.h"

#include "core/ui/helpers/theme.h"
#include "platform/base/utf.h"
#include "platform/ui/text/label.h"

#include <optional>
#include <vector>

namespace nuvrel {

namespace {

// The three squares' left edges and their side.
constexpr double kSquareX[] = {-2, 28, 58};
constexpr double kSquareSide = 22;

// The driven label. Its text ("mm : ss :  S ") is laid out by the squares:
// minutes, seconds and tenths each centred on its square and the colons in
// the gaps between them. Measured as one line, the blanks push the tenths
// half out of the last square.
class CountdownDigitsLabel : public ui::Label {
 public:
  using ui::Label::Label;

  bool drawsTextItself() const override { return parts().has_value(); }

  void draw(ui::GraphicsContext& context, ui::Rect rect) override {
    auto ranges = parts();
    if (!ranges) return;
    const double centres[] = {kSquareX[0] + kSquareSide / 2, (kSquareX[0] + kSquareX[1] + kSquareSide) / 2,
                              kSquareX[1] + kSquareSide / 2, (kSquareX[1] + kSquareX[2] + kSquareSide) / 2,
                              kSquareX[2] + kSquareSide / 2};
    const ui::AttributedString whole = attributedText();
    for (size_t i = 0; i < ranges->size(); ++i) {
      ui::AttributedString part = whole.substring((*ranges)[i]);
      const ui::Font font = part.attributesAt(0).font.value_or(this->font());
      ui::TextAttributes base;
      base.font = font;
      base.foregroundColor = textColor();
      // The part's own attributes (the driver's colours) over the label's.
      ui::AttributedString shown(part.string(), base);
      for (const auto& run : part.runs()) shown.addAttributes(run.attributes, run.range);
      const double width = ui::text::width(part.string(), font);
      const double height = ui::text::lineHeight(font);
      context.drawText(shown, {centres[i] - width / 2, (rect.height() - height) / 2, width + 0.01, height},
                       ui::TextAlignment::Left, ui::LineBreakMode::Clip);
    }
  }

 private:
  // The UTF-16 ranges of the five parts (minutes, colon, seconds, colon,
  // tenths), or nothing for a text of another shape.
  std::optional<std::vector<ui::TextRange>> parts() const {
    std::vector<ui::TextRange> found;
    const std::u16string units = platform::utf::toUtf16(text());
    for (size_t i = 0; i < units.size();) {
      if (units[i] == u' ') {
        ++i;
        continue;
      }
      size_t end = i;
      while (end < units.size() && units[end] != u' ') ++end;
      found.push_back({i, end - i});
      i = end;
    }
    if (found.size() != 5 || units.empty()) return std::nullopt;
    return found;
  }
};

}  // namespace

CountdownDigitsView::CountdownDigitsView(ui::Point origin) : ui::View(ui::Rect{origin.x, origin.y, kWidth, kHeight}) {
  for (double x : kSquareX) {
    auto square = std::make_shared<ui::View>(ui::Rect{x, 0, kSquareSide, kSquareSide});
    square->setBackgroundColor(ui::Color::rgb(120, 117, 135));
    square->layer().cornerRadius = 3;
    square->setClipsToBounds(true);
    addSubview(square);
  }
  label_ = std::make_shared<CountdownDigitsLabel>(ui::Rect{0, 0, kWidth, kHeight});
  label_->setBackgroundColor(ui::Color::clear());
  label_->setFont(theme::bodyFont());
  addSubview(label_);
  timer_ = std::make_shared<TickDownLabel>(label_, TickDownLabel::kCountDown);
}

}  // namespace nuvrel
