#include "core/ui/text/line_label.h"

#include "platform/render/renderer.h"
#include "testing/screen/screen_fixture.h"

#include <gtest/gtest.h>

namespace nuvrel {
namespace {

TEST(LineLabelTest, StrikesThroughAtMidHeightInTheTextColour) {
  sim::ScreenFixture fixture{sim::ScreenBackend::FakeTransport};
  LineLabel price({0, 0, 80, 21});
  price.setText("¥99.00");
  price.setTextColor(ui::Color::rgb(153, 153, 153));
  const double textWidth = ui::text::width("¥99.00", price.font());
  const auto& drawing = price.drawing();
  ASSERT_EQ(drawing.size(), 1u);
  EXPECT_EQ(drawing[0].kind, ui::DrawCommand::Kind::Fill);
  EXPECT_EQ(drawing[0].path.shapeRect(), (ui::Rect{0, 10.5, textWidth, 1}));
  EXPECT_EQ(drawing[0].state.fillColor, ui::Color::rgb(153, 153, 153));

  // A new size or colour draws the line again.
  price.setFrame({0, 0, 120, 30});
  price.setTextColor(ui::Color::red());
  ASSERT_EQ(price.drawing().size(), 1u);
  EXPECT_EQ(price.drawing()[0].path.shapeRect(), (ui::Rect{0, 15, textWidth, 1}));
  EXPECT_EQ(price.drawing()[0].state.fillColor, ui::Color::red());

  // The line crosses the text and stops where the text stops.
  auto canvas = platform::render::renderView(price, 1);
  EXPECT_EQ(canvas->pixel(2, 15), ui::Color::red());
  EXPECT_TRUE(canvas->pixel(static_cast<int>(textWidth) + 3, 15).isClear());
  EXPECT_TRUE(canvas->pixel(115, 15).isClear());
}

// Wherever the alignment puts the text, the line lies over it only.
TEST(LineLabelTest, TheLineFollowsTheAlignedText) {
  sim::ScreenFixture fixture{sim::ScreenBackend::FakeTransport};
  struct Case {
    ui::TextAlignment alignment;
    double left;  // of the line, in a label 200 wide with a text 48 wide
  };
  for (const Case& c : {Case{ui::TextAlignment::Left, 0}, Case{ui::TextAlignment::Natural, 0},
                        Case{ui::TextAlignment::Center, 76}, Case{ui::TextAlignment::Right, 152}}) {
    LineLabel price({0, 0, 200, 20});
    price.setFont(ui::Font::system(12));
    price.setText("¥1200.00");  // eight narrow characters, 6 points each
    price.setTextAlignment(c.alignment);
    ASSERT_EQ(price.drawing().size(), 1u);
    EXPECT_EQ(price.drawing()[0].path.shapeRect(), (ui::Rect{c.left, 10, 48, 1}));
  }
  LineLabel empty({0, 0, 200, 20});
  EXPECT_TRUE(empty.drawing().empty());
}

}  // namespace
}  // namespace nuvrel
