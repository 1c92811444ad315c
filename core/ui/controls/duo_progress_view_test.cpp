/*
 * Checks the bar through its public parts: the progress it keeps, the frames it gives its parts,
 * where colours and text end up, and the pixels it paints. The layout and colour tests work on a
 * bare view, while the painting test first sets up a screen fixture. Expected sizes follow from a
 * bar 200 by 20, so half progress means a fill 100 wide.
 */
#include "core/ui/controls/duo_progress_view.h"

#include "platform/render/renderer.h"
#include "testing/screen/screen_fixture.h"

#include <gtest/gtest.h>

namespace nuvrel {
namespace {

TEST(DuoProgressViewTest, ProgressIsHeldOffTheEndsButZeroAndOneStay) {
  struct Case {
    double given;
    double kept;
  };
  // The long decimals are 0.95 and 0.05 rounded to single precision. The ends given exactly are
  // not held, so they keep their double values, and EXPECT_DOUBLE_EQ is fine enough to tell the
  // two forms apart.
  const Case cases[] = {
      {0.97, 0.949999988079071}, {0.999, 0.949999988079071}, {0.95, 0.95},
      {0.01, 0.05000000074505806}, {0.0001, 0.05000000074505806}, {0.05, 0.05},
      {0, 0}, {1, 1}, {0.5, 0.5},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.given);
    DuoProgressView bar({0, 0, 200, 20});
    bar.setProgress(c.given);
    EXPECT_DOUBLE_EQ(bar.progress(), c.kept);
    EXPECT_DOUBLE_EQ(bar.oneView()->frame().width(), 200 * c.kept);
    EXPECT_EQ(bar.oneView()->frame().height(), 20);
    // Only a full bar gets round ends on its fill.
    EXPECT_EQ(bar.oneView()->layer().cornerRadius, c.given == 1 ? 10 : 0);
  }
}

TEST(DuoProgressViewTest, FrameLaysOutThePartsAndKeepsTheFill) {
  DuoProgressView bar({0, 0, 200, 20});
  EXPECT_EQ(bar.layer().borderWidth, 1);
  EXPECT_EQ(bar.layer().cornerRadius, 10);
  // Subview order is paint order, so these positions are what puts the fill above the lower label.
  ASSERT_EQ(bar.subviews().size(), 3u);
  EXPECT_EQ(bar.subviews()[0], bar.twoView());
  EXPECT_EQ(bar.subviews()[1], bar.twoLabel());
  EXPECT_EQ(bar.subviews()[2], bar.oneView());
  EXPECT_EQ(bar.oneLabel()->superview(), bar.oneView().get());
  EXPECT_TRUE(bar.oneView()->clipsToBounds());
  EXPECT_EQ(bar.oneView()->layer().mask,
            (ui::CornerMask{ui::kCornerTopLeft | ui::kCornerBottomLeft, {10, 10}}));

  // Progress is set before the frame to show that a resize reuses it: 300 * 0.5 gives the fill
  // width of 150, and the new height of 30 gives a corner radius of 15.
  bar.setProgress(0.5);
  bar.setFrame({10, 10, 300, 30});
  EXPECT_EQ(bar.layer().cornerRadius, 15);
  // The labels are cast to ui::View because a braced list in a range loop needs one element type.
  for (auto& part : {bar.twoView(), std::static_pointer_cast<ui::View>(bar.twoLabel()),
                     std::static_pointer_cast<ui::View>(bar.oneLabel())})
    EXPECT_EQ(part->frame(), (ui::Rect{0, 0, 300, 30}));
  EXPECT_EQ(bar.oneView()->frame(), (ui::Rect{0, 0, 150, 30}));
}

TEST(DuoProgressViewTest, ColoursTextAndBorderGoToTheirParts) {
  DuoProgressView bar({0, 0, 200, 20});
  const ui::Color white = ui::Color::white();
  const ui::Color orange = ui::Color::rgb(243, 112, 33);
  // The two colours cross over: white goes to the upper text and the lower background, orange to
  // the lower text and the upper background.
  bar.setNoColor(white);
  bar.setPrsColor(orange);
  bar.setText("已抢50%");
  bar.setTextFont(ui::Font::system(11));
  bar.setBorderWidth(2);
  EXPECT_EQ(bar.oneLabel()->textColor(), white);
  EXPECT_EQ(bar.twoView()->backgroundColor(), white);
  EXPECT_EQ(bar.layer().borderColor, orange);
  EXPECT_EQ(bar.twoLabel()->textColor(), orange);
  EXPECT_EQ(bar.oneView()->backgroundColor(), orange);
  EXPECT_EQ(bar.layer().borderWidth, 2);
  for (auto& label : {bar.oneLabel(), bar.twoLabel()}) {
    EXPECT_EQ(label->text(), "已抢50%");
    EXPECT_EQ(label->font(), ui::Font::system(11));
    EXPECT_EQ(label->textAlignment(), ui::TextAlignment::Center);
  }
}

TEST(DuoProgressViewTest, PaintsTheFilledPartInOneColourAndTheRestInTheOther) {
  sim::ScreenFixture fixture{sim::ScreenBackend::FakeTransport};
  DuoProgressView bar({0, 0, 200, 20});
  bar.setNoColor(ui::Color::white());
  bar.setPrsColor(ui::Color::rgb(243, 112, 33));
  // The fill now ends at x = 100, so the samples at x = 40 and x = 160 fall on either side of it.
  bar.setProgress(0.5);
  auto canvas = platform::render::renderView(bar, 1);
  ASSERT_NE(canvas, nullptr);
  // Sample away from the centred text and the curved ends.
  EXPECT_EQ(canvas->pixel(40, 3).red8(), 243);
  EXPECT_EQ(canvas->pixel(40, 3).blue8(), 33);
  EXPECT_EQ(canvas->pixel(160, 3), ui::Color::white());
}

}  // namespace
}  // namespace nuvrel
