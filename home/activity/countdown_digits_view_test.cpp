#include "home/activity/countdown_digits_view.h"

#include "platform/render/renderer.h"
#include "testing/screen/screen_fixture.h"

#include <gtest/gtest.h>

namespace nuvrel {
namespace {

// The white digits of each field sit inside their square and centred on it:
// minutes on the first, seconds on the second, tenths on the third.
TEST(CountdownDigitsViewTest, EachFieldSitsCentredOnItsSquare) {
  sim::ScreenFixture f{sim::ScreenBackend::FakeTransport};
  auto digits = std::make_shared<CountdownDigitsView>(ui::Point{0, 0});
  digits->setBackgroundColor(ui::Color::black());
  digits->timer()->setCountDownTime(90);
  ASSERT_EQ(digits->label()->text(), "01 : 30 :  0 ");
  const double scale = 2;
  auto canvas = platform::render::renderView(*digits, scale);
  // The white columns (the digits), by point, along the text's middle.
  std::vector<double> white;
  for (int x = 0; x < canvas->pixelWidth(); ++x)
    for (int y = 0; y < canvas->pixelHeight(); ++y) {
      const ui::Color c = canvas->pixel(x, y);
      if (c.r > 0.9 && c.g > 0.9 && c.b > 0.9) {
        white.push_back(x / scale);
        break;
      }
    }
  ASSERT_FALSE(white.empty());
  for (double square : {-2.0, 28.0, 58.0}) {
    double left = 1e9, right = -1e9;
    for (double x : white)
      if (x >= square - 3 && x < square + 25) left = std::min(left, x), right = std::max(right, x);
    ASSERT_LT(left, right) << "no digits on the square at " << square;
    EXPECT_GE(left, std::max(0.0, square)) << square;
    EXPECT_LE(right, square + 22) << square;
    EXPECT_NEAR((left + right) / 2, square + 11, 2) << square;
  }
  // Nothing white past the last square.
  for (double x : white) EXPECT_LT(x, 80.5);
}

}  // namespace
}  // namespace nuvrel
