/*
 * Turns image descriptors into encoded bytes and bytes into descriptors, and swaps large picture
 * files for smaller copies. The work on pixels is done by two process-wide callbacks that have to
 * be installed first; while one is unset, encoding gives nothing and shrinking gives back the
 * image it was handed. Bytes coming in are stored in a cache file, and the descriptor is then made
 * from that file's header.
 */
#include "platform/ui/images/image_codec.h"

#include "platform/store/app_folders.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

namespace ui {

namespace {
ImageEncoder& encoder() {
  static ImageEncoder e;
  return e;
}

PictureShrinker& shrinker() {
  static PictureShrinker s;
  return s;
}
}  // namespace

void setImageEncoder(ImageEncoder e) { encoder() = std::move(e); }

void setPictureShrinker(PictureShrinker s) { shrinker() = std::move(s); }

ImagePtr shrunkImage(const ImagePtr& image, Size pixels) {
  // A copy made from the file would lose recorded operations, so an image that has any is returned
  // as it is.
  if (!image || image->path().empty() || !image->operations().empty() || !shrinker()) return image;
  // Rounded up so that the copy is not short of pixels: 99.2 asks for 100.
  const int width = static_cast<int>(std::ceil(pixels.width)), height = static_cast<int>(std::ceil(pixels.height));
  auto path = shrinker()(image->path(), width, height);
  if (!path) return image;
  // Passing the old size keeps the layout unchanged: a 200 x 150 point picture shrunk to 100 x 75
  // pixels still measures 200 x 150 points, at scale 0.5.
  return Image::withContentsOfFile(*path, image->size());
}

std::optional<std::string> imageJPEGRepresentation(const ImagePtr& image, double quality) {
  if (!image || !encoder()) return std::nullopt;
  return encoder()(image, ImageFileType::Jpeg, std::clamp(quality, 0.0, 1.0));
}

std::optional<std::string> imagePNGRepresentation(const ImagePtr& image) {
  if (!image || !encoder()) return std::nullopt;
  return encoder()(image, ImageFileType::Png, 1);
}

ImagePtr imageWithData(const std::string& bytes, double scale) {
  bool png = bytes.size() >= 8 && bytes.compare(0, 4, "\x89PNG") == 0;
  bool jpeg = bytes.size() >= 4 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
              static_cast<unsigned char>(bytes[1]) == 0xD8;
  if (!png && !jpeg) return nullptr;
  // FNV-1a of the bytes: equal pictures share one file.
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
  char name[48];
  // The scale travels in the file name, where withContentsOfFile reads it back. It is therefore
  // reduced to 1, 2 or 3: 2.5 becomes 2. The same bytes at another scale get a file of their own.
  const char* suffix = scale >= 3 ? "@3x" : scale >= 2 ? "@2x" : "";
  std::snprintf(name, sizeof name, "%016llx%s.%s", static_cast<unsigned long long>(h), suffix, png ? "png" : "jpg");
  auto folder = platform::AppFolders::caches() / "ImageData";
  std::error_code ec;
  // The error is not examined here, because a missing folder shows up as a failed write below.
  std::filesystem::create_directories(folder, ec);
  auto path = folder / name;
  if (!std::filesystem::exists(path, ec) && !platform::writeFileAtomically(path, bytes)) return nullptr;
  return Image::withContentsOfFile(path.string());
}

}  // namespace ui
