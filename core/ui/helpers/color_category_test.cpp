/*
 * Checks the colour helpers by exact component values and the tint helpers by the drawing commands
 * recorded in the resulting image, so no pixels are compared. Both tests run a table of cases,
 * with SCOPED_TRACE naming the one that fails.
 */
#include "core/ui/helpers/color_category.h"

#include "platform/store/device_profile.h"
#include "platform/ui/views/drawing.h"

#include <gtest/gtest.h>

namespace nuvrel {
namespace {

// Repeats the helper's single-precision division, which lets the components below be compared with
// EXPECT_EQ instead of a tolerance.
double f255(int component) { return static_cast<double>(static_cast<float>(component) / 255.0f); }

TEST(ColorCategoryTest, HexNumbersAndTexts) {
  struct Case {
    const char* name;
    ui::Color got;
    int r, g, b;
    double alpha;
  };
  // Expected components are the decimal bytes: F3, 70 and 21 are 243, 112 and 33. The too large
  // text saturates to 0xFFFFFFFF, whose low 24 bits give white, while texts that cannot be read
  // give black.
  const Case cases[] = {
      {"number", colorWithHex(0xF37021), 243, 112, 33, 1},
      {"higher bits ignored", colorWithHex(0xAAF37021u), 243, 112, 33, 1},
      {"alpha", colorWithHex(0x000080, 0.5), 0, 0, 128, 0.5},
      {"text", colorWithHexString("F37021"), 243, 112, 33, 1},
      {"text with 0x and blanks", colorWithHexString("  0xf37021"), 243, 112, 33, 1},
      {"text stops at a non-digit", colorWithHexString("ff0000zz"), 255, 0, 0, 1},
      {"leading #", colorWithHexString("#F37021"), 0, 0, 0, 1},
      {"absent", colorWithHexString(std::nullopt), 0, 0, 0, 1},
      {"empty", colorWithHexString(""), 0, 0, 0, 1},
      {"too large saturates", colorWithHexString("123456789ABC"), 255, 255, 255, 1},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.got.r, f255(c.r));
    EXPECT_EQ(c.got.g, f255(c.g));
    EXPECT_EQ(c.got.b, f255(c.b));
    EXPECT_EQ(c.got.a, c.alpha);
  }
  EXPECT_EQ(colorWithHex(0xF37021).red8(), 243);
}

TEST(ColorCategoryTest, TintDrawsTheColourThenTheImageAndKeepsItsTransparency) {
  // Has to stand before the table, since the images are drawn while it is built and take their
  // scale from the current profile.
  platform::ScopedDeviceProfile profile(platform::DeviceProfile::phone414x736());
  // The source has scale 2, so the 3 expected below proves that the result follows the screen and
  // not the source image.
  const ui::ImagePtr star = ui::Image::sized({20, 18}, 2, "star");
  const ui::Color orange = ui::Color::rgb(243, 112, 33);
  struct Case {
    const char* name;
    ui::ImagePtr image;
    // The image draws expected after the fill, in order.
    std::vector<ui::BlendMode> draws;
  };
  const Case cases[] = {
      {"silhouette", imageWithTintColor(star, orange), {ui::BlendMode::DestinationIn}},
      {"gradient", imageWithGradientTintColor(star, orange), {ui::BlendMode::Overlay, ui::BlendMode::DestinationIn}},
      {"any mode", imageWithTintColor(star, orange, 1), {ui::BlendMode::Multiply, ui::BlendMode::DestinationIn}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(c.image, nullptr);
    EXPECT_EQ(c.image->size(), (ui::Size{20, 18}));
    EXPECT_EQ(c.image->scale(), 3);
    const auto& commands = c.image->commands();
    // One fill plus the draws: 2 commands for the silhouette, 3 for the other cases.
    ASSERT_EQ(commands.size(), 1 + c.draws.size());
    EXPECT_EQ(commands[0].kind, ui::DrawCommand::Kind::Fill);
    EXPECT_EQ(commands[0].state.fillColor, orange);
    EXPECT_EQ(commands[0].path.shapeRect(), (ui::Rect{0, 0, 20, 18}));
    for (size_t i = 0; i < c.draws.size(); ++i) {
      EXPECT_EQ(commands[i + 1].kind, ui::DrawCommand::Kind::Image);
      EXPECT_EQ(commands[i + 1].image, star);
      EXPECT_EQ(commands[i + 1].state.blendMode, c.draws[i]);
    }
  }
  EXPECT_EQ(imageWithTintColor(nullptr, orange), nullptr);
}

}  // namespace
}  // namespace nuvrel
