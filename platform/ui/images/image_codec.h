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

// Writes a copy of a picture file no larger than `maxWidth` x `maxHeight`
// pixels and gives its path, or nothing when the picture is no larger or
// can not be read. Shrinking needs pixels: the renderer installs it; safe on
// any thread.
using PictureShrinker = std::function<std::optional<std::string>(const std::string& path, int maxWidth, int maxHeight)>;
void setPictureShrinker(PictureShrinker shrinker);
// `image` (a picture file) as a copy that draws the same at `pixels` at
// most: a smaller file with the same size in points. The image itself when
// it is no larger, is not a file, or no shrinker is installed.
ImagePtr shrunkImage(const ImagePtr& image, Size pixels);

// A picture from PNG or JPEG bytes at `scale`; nothing when they are not one.
ImagePtr imageWithData(const std::string& bytes, double scale = 1);

}  // namespace ui
