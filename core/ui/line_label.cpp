#include "core/ui/line_label.h"

namespace nuvrel {

void LineLabel::draw(ui::GraphicsContext& context, ui::Rect rect) {
  // Drawing the text leaves its colour as the fill colour.
  context.setFillColor(effectiveTextColor());
  context.fillRect({0, rect.height() / 2, rect.width(), 1});
}

}  // namespace nuvrel
