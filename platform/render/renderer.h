#pragma once
// Paints a view tree with Cairo and Pango: backgrounds with alpha, layer
// corners (and per-corner masks), borders, clipping, transforms, group
// alpha, labels and attributed text laid out by the toolkit's metrics,
// images (named resources, files such as the remote-image cache, recorded
// drawings; an image without pixels as a light box with its name), buttons
// in their current state, text fields (text or placeholder, composition,
// caret, clear button, side views), navigation bars, the recorded custom drawing of
// each view, and the windows of the application with their overlays.
#include "platform/render/canvas.h"

#include "platform/ui/images/image_codec.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {
class View;
class Window;
}  // namespace ui

namespace platform::render {

// Paints `view` and its subtree into its own bounds at `scale` (0: the
// screen's scale). The view is drawn untransformed, at the canvas origin.
std::unique_ptr<Canvas> renderView(ui::View& view, double scale = 0);

// Paints `windows` in order (by window level, then as given) onto a canvas
// of the screen's size.
std::unique_ptr<Canvas> renderWindows(const std::vector<std::shared_ptr<ui::Window>>& windows, double scale = 0);

// The application's visible windows as the member sees them.
std::unique_ptr<Canvas> renderScreen(double scale = 0);

// Writes a PNG of `view` (or of the whole screen); false when it could not be written.
bool writePng(ui::View& view, const std::string& path, double scale = 0);
bool writeScreenPng(const std::string& path, double scale = 0);

// The pixels of `image` (its size at its own scale) as PNG or JPEG bytes
// (`quality` 0..1, JPEG only, transparent parts on white). An image without
// pixels encodes as the placeholder box the renderer draws for it.
std::optional<std::string> encodeImage(const ui::ImagePtr& image, ui::ImageFileType type, double quality = 1);

// Lets the toolkit encode images and take snapshots through this renderer;
// snapshots are painted into files under Caches/Snapshots.
void installToolkitHooks();
void removeToolkitHooks();

// Paints `view` into the canvas's current user space (its superview's
// bounds coordinates), placed by its centre, bounds and transform.
void paintView(Canvas& canvas, ui::View& view);

}  // namespace platform::render
