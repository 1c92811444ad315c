/*
 * Checks the strike line of one label in its recorded draw commands, before and after a resize and
 * recolour, and then in rendered pixels.
 */
#include "core/ui/line_label.h"

#include "platform/render/renderer.h"
#include "sim/screen_fixture.h"

#include <gtest/gtest.h>

namespace nuvrel {
namespace {

TEST(LineLabelTest, StrikesThroughAtMidHeightInTheTextColour) {
  sim::ScreenFixture fixture{sim::ScreenBackend::FakeTransport};
  LineLabel price({0, 0, 80, 21});
  price.setText("¥99.00");
  price.setTextColor(ui::Color::rgb(153, 153, 153));
  const auto& drawing = price.drawing();
  ASSERT_EQ(drawing.size(), 1u);
  EXPECT_EQ(drawing[0].kind, ui::DrawCommand::Kind::Fill);
  // Half of the 21 point height is 10.5, where the line's top edge lies.
  EXPECT_EQ(drawing[0].path.shapeRect(), (ui::Rect{0, 10.5, 80, 1}));
  EXPECT_EQ(drawing[0].state.fillColor, ui::Color::rgb(153, 153, 153));

  // A new size or colour draws the line again.
  price.setFrame({0, 0, 120, 30});
  price.setTextColor(ui::Color::red());
  ASSERT_EQ(price.drawing().size(), 1u);
  EXPECT_EQ(price.drawing()[0].path.shapeRect(), (ui::Rect{0, 15, 120, 1}));
  EXPECT_EQ(price.drawing()[0].state.fillColor, ui::Color::red());

  // The line shows past the text's end.
  auto canvas = platform::render::renderView(price, 1);
  // The line fills y 15 to 16 across all 120 points, so x 115 is red there and clear at y 5.
  EXPECT_EQ(canvas->pixel(115, 15), ui::Color::red());
  EXPECT_TRUE(canvas->pixel(115, 5).isClear());
}

}  // namespace
}  // namespace nuvrel
