#include "sim/demo_picture.h"

#include "sim/api_server.h"
#include "sim/raster.h"
#include "platform/ui/images/png_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <vector>

namespace sim {

namespace {

constexpr const char* kPictureScaleKey = "demoPictureScale";

bool pathHas(const std::string& path, const char* part) { return path.find(part) != std::string::npos; }

// The largest frame that shows a picture of this path, in points.
struct PictureFrame {
  double width, height;
};

PictureFrame frameOf(const std::string& path) {
  if (pathHas(path, "/start/")) {
    // The start advertisement: the screen's width and the advertisement
    // height of its screen height (the name carries the screen's size).
    int w = 375, h = 667;
    if (const auto slash = path.rfind('/'); slash != std::string::npos)
      std::sscanf(path.c_str() + slash + 1, "%dx%d", &w, &h);
    const double ad = h < 568 ? 371 : h < 667 ? 459 : h < 736 ? 538 : 594;
    return {static_cast<double>(std::clamp(w, 320, 414)), ad};
  }
  // Ad banners: the home page's at 0.390625 of the width, the coin zone's and
  // the shopping area's at 0.3125.
  if (pathHas(path, "/ads/shop-") || pathHas(path, "/exchange/ad")) return {375, 375 * 0.3125};
  if (pathHas(path, "/ads/")) return {375, 375 * 0.390625};
  // Coin-mall goods show in square cells and across the detail (at 5/9 of
  // the width, stretched): square, as wide as the detail, with a parcel in
  // place of the disc (see below).
  if (pathHas(path, "/exchange/")) return {375, 375};
  // Pictures that a detail shows across the screen, those a detail shows
  // smaller, and the thumbnails of lists and heads.
  if (pathHas(path, "/samples/") || pathHas(path, "/topic/")) return {375, 375};
  if (pathHas(path, "/downstairs/") || pathHas(path, "/goods/")) return {260, 260};
  return {120, 120};
}

}  // namespace

std::string demoPicturePng(const std::string& path, double scale) {
  const PictureFrame frame = frameOf(path);
  scale = std::clamp(scale, 1.0, 3.0);
  const auto width = static_cast<uint32_t>(std::lround(frame.width * scale));
  const auto height = static_cast<uint32_t>(std::lround(frame.height * scale));
  const size_t seed = std::hash<std::string>{}(path);
  // A soft colour per path, diagonal stripes 12 points wide, and a lighter
  // disc (a parcel for coin-mall goods) in the middle, its edge smoothed
  // over a pixel.
  const int r = 120 + static_cast<int>(seed % 100), g = 120 + static_cast<int>((seed >> 8) % 100),
            bl = 120 + static_cast<int>((seed >> 16) % 100);
  const double cx = width / 2.0, cy = height / 2.0;
  const double radius = std::min(width, height) * 0.32;
  const double stripe = 12 * scale;
  // A coin-mall good shows stretched to 9 x 5 in its detail, where a disc
  // would turn into an ellipse; a parcel (its lid, its ribbon) stays one.
  const bool parcel = pathHas(path, "/exchange/") && !pathHas(path, "/exchange/ad");
  // How much of the pixel centred at (x, y) the disc or the parcel covers;
  // only pixels on an edge need a square root.
  const double inner2 = std::max(0.0, radius - 0.5) * std::max(0.0, radius - 0.5), outer2 = (radius + 0.5) * (radius + 0.5);
  auto inside = [&](double x, double y) {
    if (!parcel) {
      const double d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
      if (d2 <= inner2) return 1.0;
      if (d2 >= outer2) return 0.0;
      return std::clamp(radius - std::sqrt(d2) + 0.5, 0.0, 1.0);
    }
    const double half = radius * 0.9;
    const double edge = std::min(half - std::fabs(x - cx), half * 0.8 - std::fabs(y - cy));
    return std::clamp(edge + 0.5, 0.0, 1.0);
  };
  auto band = [&](double x, double y) {
    // The parcel's lid line and ribbon.
    if (!parcel) return 0.0;
    const double ribbon = radius * 0.12 - std::fabs(x - cx);
    const double lid = radius * 0.05 - std::fabs(y - (cy - radius * 0.36));
    return std::clamp(std::max(ribbon, lid) + 0.5, 0.0, 1.0);
  };
  auto byte = [](double v) { return roundedByte(std::clamp(v, 0.0, 255.0)); };
  // Row by row, at the fastest level: the stand-in's workers draw several
  // at once (and every large buffer a thread frees stays with it), and a
  // client is waiting for them.
  return ui::pngByRows(width, height, false, Z_BEST_SPEED, [&](uint32_t y, unsigned char* rgb) {
    for (uint32_t x = 0; x < width; ++x, rgb += 3) {
      double pr = r, pg = g, pb = bl;
      if (static_cast<int64_t>((x + y) / stripe) % 2 == 0) pr -= 14, pg -= 14, pb -= 14;
      // The ribbon keeps more of the picture's own colour than the parcel.
      double cover = inside(x + 0.5, y + 0.5);
      if (cover > 0 && parcel) cover *= 1 - 0.6 * band(x + 0.5, y + 0.5);
      if (cover > 0) pr += ((pr + 255) / 2 - pr) * cover, pg += ((pg + 255) / 2 - pg) * cover, pb += ((pb + 255) / 2 - pb) * cover;
      rgb[0] = byte(pr), rgb[1] = byte(pg), rgb[2] = byte(pb);
    }
  });
}

void setDemoPictureScale(ApiServer& server, double scale) {
  server.withState([scale](State& state) { state.data[kPictureScaleKey] = scale; });
}

double demoPictureScale(const State& state) {
  const auto it = state.data.find(kPictureScaleKey);
  return it != state.data.end() && it->is_number() ? it->get<double>() : 2;
}

}  // namespace sim
