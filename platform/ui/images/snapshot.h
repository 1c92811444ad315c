#pragma once
// Snapshots of what shows on screen, as image descriptors. The toolkit does
// not paint; the renderer installs a painter that turns a view tree into
// pixels (the app and the test harness do this at start). Without one a
// snapshot is a descriptor of the right size without pixels.
#include "platform/ui/images/image.h"

#include <functional>

namespace ui {

class View;

using SnapshotPainter = std::function<ImagePtr(View& view, double scale)>;
void setSnapshotPainter(SnapshotPainter painter);
bool hasSnapshotPainter();

// `view` and its subtree as they look now, at `scale` (0: the screen's).
ImagePtr snapshotImage(View& view, double scale = 0);
// The key window at the screen's size; nothing when there is no key window.
ImagePtr snapshotOfKeyWindow();

}  // namespace ui
