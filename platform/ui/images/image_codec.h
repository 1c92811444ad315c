#pragma once
// Images as bytes and back. Encoding needs pixels, which only the renderer
// has: it installs the encoder (the app and the test harness do this at
// start); without one nothing comes back. Decoding keeps the bytes in a file
// under Caches (named by a hash of the bytes) and describes that file.
#include "platform/ui/images/image.h"

#include <functional>
#include <optional>
#include <string>

namespace ui {

enum class ImageFileType { Png, Jpeg };

// `quality` (0..1) counts for JPEG only.
using ImageEncoder = std::function<std::optional<std::string>(const ImagePtr& image, ImageFileType type, double quality)>;
void setImageEncoder(ImageEncoder encoder);

std::optional<std::string> imageJPEGRepresentation(const ImagePtr& image, double quality);
std::optional<std::string> imagePNGRepresentation(const ImagePtr& image);

// A picture from PNG or JPEG bytes at `scale`; nothing when they are not one.
ImagePtr imageWithData(const std::string& bytes, double scale = 1);

}  // namespace ui
