/*
 * Checks the split between title and picture, once through a real layout and once by calling the
 * rect methods directly.
 */
#include "core/ui/controls/my_button.h"

#include "testing/screen/screen_fixture.h"

#include <gtest/gtest.h>

namespace nuvrel {
namespace {

TEST(MyButtonTest, TitleRightAlignedBesideTheTwentyPointPicture) {
  sim::ScreenFixture fixture{sim::ScreenBackend::FakeTransport};
  ui::Image::registerNamed("更多箭头", {7, 12});
  // Of the 60-point width 20 goes to the picture, so the title must take 40; the button's own
  // origin of 300, 10 must not show in either child frame.
  MyButton more({300, 10, 60, 30});
  more.setTitle("更多");
  more.setImage(ui::Image::named("更多箭头"));
  more.layoutIfNeeded();
  EXPECT_EQ(more.titleLabel()->frame(), (ui::Rect{0, 0, 40, 30}));
  EXPECT_EQ(more.imageView()->frame(), (ui::Rect{40, 0, 20, 30}));
  EXPECT_EQ(more.titleLabel()->textAlignment(), ui::TextAlignment::Right);
  EXPECT_EQ(more.titleLabel()->font(), ui::Font::system(14));
  EXPECT_EQ(more.imageView()->contentMode(), ui::ContentMode::Center);
  EXPECT_FALSE(more.adjustsImageWhenHighlighted);
  // The rects follow the content rect's size, not its place.
  EXPECT_EQ(more.imageRectForContentRect({5, 5, 50, 20}), (ui::Rect{30, 0, 20, 20}));
  EXPECT_EQ(more.titleRectForContentRect({5, 5, 50, 20}), (ui::Rect{0, 0, 30, 20}));
}

}  // namespace
}  // namespace nuvrel
