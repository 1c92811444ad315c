// Feeds arbitrary bytes to the picture road of remote images: the pixel size
// read from the header (and its limit), the image descriptor, the loader's
// bytes-to-image step, and the renderer's decoding and painting.
#include "fuzz_support.h"
#include "platform/render/canvas.h"
#include "platform/store/app_folders.h"
#include "platform/store/config.h"
#include "platform/ui/images/image.h"
#include "platform/ui/images/image_codec.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  const fs::path& home = fuzz_support::setUpOnce();
  const std::string data(reinterpret_cast<const char*>(bytes), size);
  const platform::Config& config = platform::Config::current();

  int width = 0, height = 0;
  if (ui::imagePixelSizeOfData(data, width, height)) fuzz_support::check(width > 0 && height > 0);

  const fs::path file = home / "picture";
  fuzz_support::check(fuzz_support::writeBytes(file, data));
  if (auto image = ui::Image::withContentsOfFile(file.string())) {
    fuzz_support::check(image->size().width <= config.maxPictureSide && image->size().height <= config.maxPictureSide);
    platform::render::Canvas canvas({8, 8}, 1);
    canvas.drawImage(image, {0, 0, 8, 8});
  }
  ui::imageWithData(data);
  std::error_code ec;
  fs::remove_all(platform::AppFolders::caches() / "ImageData", ec);
  return 0;
}
