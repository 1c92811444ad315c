/*
 * Sets border, rounding and mask on a view's layer, and draws the key window into a picture of
 * screen size. The helpers keep no state of their own; the first two change the view they are
 * given.
 */
#include "core/ui/view_helpers.h"

#include "platform/store/device_profile.h"
#include "platform/ui/application.h"
#include "platform/ui/drawing.h"
#include "platform/ui/snapshot.h"
#include "platform/ui/window.h"

namespace nuvrel {

void addViewLayer(ui::View& view, ui::Color color, double width, double cornerRadius) {
  view.layer().borderColor = color;
  view.layer().borderWidth = width;
  view.layer().cornerRadius = cornerRadius;
  // Without clipping, the view's content would show past the rounded corners.
  view.setClipsToBounds(true);
}

void addBound(ui::View& view, unsigned corners, ui::Size cornerRadii) {
  view.layer().mask = ui::CornerMask{corners, cornerRadii};
}

ui::ImagePtr getScrollImage() {
  const auto& screen = platform::DeviceProfile::current();
  const ui::Rect rect{0, 0, screen.width, screen.height};
  ui::ImageContext context(rect.size, true, 1);
  auto& ctx = context.context();
  // The context is opaque, so the whole area is filled first; with no key window this black is the
  // result.
  ctx.setFillColor(ui::Color::black());
  ctx.fillRect(rect);
  if (auto window = ui::Application::shared().keyWindow()) ctx.drawImage(ui::snapshotImage(*window, 1), rect);
  return context.image();
}

}  // namespace nuvrel
