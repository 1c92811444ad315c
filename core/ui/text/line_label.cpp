/*
 * Draws a bar one point thick across the horizontal extent of the laid-out text, at half the
 * label's height.
 */
#include "core/ui/text/line_label.h"

#include <algorithm>
#include <limits>

namespace nuvrel {

void LineLabel::draw(ui::GraphicsContext& context, ui::Rect rect) {
  const ui::text::Layout layout = textLayout();
  double left = std::numeric_limits<double>::infinity(), right = -left;
  for (double width : layout.lineWidths) {
    double x = 0;
    if (textAlignment() == ui::TextAlignment::Center) x = (rect.width() - width) / 2;
    if (textAlignment() == ui::TextAlignment::Right) x = rect.width() - width;
    left = std::min(left, x);
    right = std::max(right, x + width);
  }
  // With no lines the bounds stay at plus and minus infinity, so nothing is drawn.
  if (right <= left) return;
  // Drawing the text leaves its colour as the fill colour.
  context.setFillColor(effectiveTextColor());
  context.fillRect({left, rect.height() / 2, right - left, 1});
}

}  // namespace nuvrel
