#include "sim/demo_picture.h"

#include "sim/raster.h"

#include "platform/net/http_client.h"
#include "testing/sim/fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace sim {
namespace {

// A PNG's width and height from its header.
std::pair<int, int> pixelSize(const std::string& png) {
  auto be32 = [&](size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(png[at + i]);
    return static_cast<int>(v);
  };
  return png.size() >= 24 ? std::pair{be32(16), be32(20)} : std::pair{0, 0};
}

// The pictures' channels are rounded as std::lround rounds them, the values
// a hair below a half included, where adding a half could round up.
TEST(Raster, RoundsChannelsAsLround) {
  std::vector<double> values = {0, 0.25, std::nextafter(0.5, 0.0), 0.5, std::nextafter(1.5, 0.0), 1.5, 2.5,
                                std::nextafter(2.5, 0.0), 127.5, std::nextafter(254.5, 0.0), 254.5, 255};
  for (int i = 0; i <= 255 * 64; ++i) values.push_back(i / 64.0);
  for (int i = 1; i <= 255; ++i) values.push_back(std::nextafter(i - 0.5, 0.0));
  for (double v : values) EXPECT_EQ(roundedByte(v), std::lround(v)) << std::hexfloat << v;
}

// Each picture comes in the proportion of the frame that shows it, as large
// as that frame at the screen's scale, so nothing is stretched or enlarged.
TEST(DemoPicture, ComesInItsFramesProportionAtTheScreensScale) {
  struct Case {
    const char* path;
    double scale;
    std::pair<int, int> pixels;
  };
  const Case cases[] = {
      {"/upload/start/375x667.png", 2, {750, 1076}},    // the start ad: 375 x 538
      {"/upload/start/320x480.png", 2, {640, 742}},     // 320 x 371
      {"/upload/start/414x736.png", 3, {1242, 1782}},   // 414 x 594
      {"/upload/ads/1.png", 2, {750, 293}},             // the home banner
      {"/upload/exchange/ad1.png", 2, {750, 234}},      // the coin zone's banner
      {"/upload/exchange/7.png", 3, {1125, 1125}},      // a coin-mall good, as wide as its detail
      {"/upload/samples/3.png", 2, {750, 750}},         // across a detail page
      {"/upload/head/7.png", 2, {240, 240}},            // a thumbnail
  };
  for (const Case& c : cases) EXPECT_EQ(pixelSize(demoPicturePng(c.path, c.scale)), c.pixels) << c.path;
  EXPECT_NE(demoPicturePng("/upload/head/7.png"), demoPicturePng("/upload/head/8.png"));
}

TEST(DemoPicture, TheStandInDrawsAtTheScaleItWasGiven) {
  Fixture fixture;
  auto fetch = [&](const std::string& path) {
    std::string body;
    platform::HttpClient::shared()->get(platform::Config::current().apiBase + path, {},
                                        [&](const platform::HttpResult& r) { body = r.reply.body; });
    fixture.settle();
    return body;
  };
  EXPECT_EQ(pixelSize(fetch("/upload/head/7.png")), (std::pair{240, 240}));
  setDemoPictureScale(fixture.server(), 3);
  EXPECT_EQ(pixelSize(fetch("/upload/head/7.png")), (std::pair{360, 360}));
}

}  // namespace
}  // namespace sim
