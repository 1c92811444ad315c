#include "sim/demo_picture.h"

#include "platform/ui/png_file.h"

#include <cmath>
#include <cstdint>
#include <functional>

namespace sim {

std::string demoPicturePng(const std::string& path) {
  const bool wide = path.find("/ads/") != std::string::npos || path.find("/start/") != std::string::npos;
  const int width = wide ? 320 : 160;
  const int height = wide ? 125 : 160;
  const size_t seed = std::hash<std::string>{}(path);
  // A soft colour per path and a lighter disc with stripes over it.
  const int r = 120 + static_cast<int>(seed % 100), g = 120 + static_cast<int>((seed >> 8) % 100),
            bl = 120 + static_cast<int>((seed >> 16) % 100);
  const double cx = width / 2.0, cy = height / 2.0, radius = height * 0.32;
  return ui::rgbPng(width, height, [&](uint32_t x, uint32_t y) {
    int pr = r, pg = g, pb = bl;
    if (((x + y) / 12) % 2 == 0) pr -= 14, pg -= 14, pb -= 14;
    if (std::hypot(x - cx, y - cy) < radius) pr = (pr + 255) / 2, pg = (pg + 255) / 2, pb = (pb + 255) / 2;
    return static_cast<uint32_t>(pr << 16 | pg << 8 | pb);
  });
}

}  // namespace sim
