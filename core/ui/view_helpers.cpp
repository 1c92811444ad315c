#include "core/ui/view_helpers.h"

namespace nuvrel {

namespace {
constexpr double kDefaultBorderWidth = 1;
constexpr double kDefaultCornerRadius = 6;
}  // namespace

void addViewLayer(ui::View& view, ui::Color color) {
  addViewLayer(view, color, kDefaultBorderWidth, kDefaultCornerRadius);
}

void addViewLayer(ui::View& view, ui::Color color, double width, double cornerRadius) {
  view.layer().borderColor = color;
  view.layer().borderWidth = width;
  view.layer().cornerRadius = cornerRadius;
  view.setClipsToBounds(true);
}

void addBound(ui::View& view, unsigned corners, ui::Size cornerRadii) {
  view.layer().mask = ui::CornerMask{corners, cornerRadii};
}

}  // namespace nuvrel
