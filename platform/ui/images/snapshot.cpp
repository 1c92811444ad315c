/*
 * Gives a view to the installed painter and falls back to a sized image without pixels when there
 * is no painter or it returns nothing.
 */
#include "platform/ui/images/snapshot.h"

#include "platform/store/device_profile.h"
#include "platform/ui/controllers/application.h"
#include "platform/ui/views/view.h"
#include "platform/ui/controllers/window.h"

namespace ui {

namespace {
SnapshotPainter& painter() {
  // Built on first use, so a painter can be installed even while other globals are still being
  // initialised.
  static SnapshotPainter p;
  return p;
}
}  // namespace

void setSnapshotPainter(SnapshotPainter p) { painter() = std::move(p); }
bool hasSnapshotPainter() { return static_cast<bool>(painter()); }

ImagePtr snapshotImage(View& view, double scale) {
  if (scale <= 0) scale = platform::DeviceProfile::current().scale;
  if (auto& p = painter()) {
    // Pending layout is done first, so the painter sees current frames.
    view.layoutIfNeeded();
    if (auto image = p(view, scale)) return image;
  }
  return Image::sized(view.bounds().size, scale, "snapshot");
}

ImagePtr snapshotOfKeyWindow() {
  auto window = Application::shared().keyWindow();
  if (!window) return nullptr;
  return snapshotImage(*window);
}

}  // namespace ui
