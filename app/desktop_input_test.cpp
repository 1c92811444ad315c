// The desktop window's wheel: a scroll, or with Ctrl a pinch under the pointer.
#include "app/desktop_input.h"

#include "platform/testing/harness.h"
#include "platform/ui/images/image_picker.h"
#include "platform/ui/lists/scroll_view.h"
#include "platform/ui/controllers/view_controller.h"

#include <gtest/gtest.h>

#include <memory>

namespace nuvrel::app {
namespace {

TEST(DesktopInputTest, CtrlWithTheWheelZoomsTheCropperAtMostThreeTimes) {
  ui::Harness h;
  auto cropper = std::make_shared<ui::ImageCropperViewController>(ui::Image::sized({1280, 960}, 1, "head"),
                                                                  ui::Rect{0, 100, 375, 375}, 3);
  h.show(cropper);
  const ui::Point middle{187.5, 287.5};
  wheelAt(middle, 1, false);  // a plain wheel moves nothing here
  EXPECT_DOUBLE_EQ(cropper->zoomScale(), 1);
  wheelAt(middle, 1, true);
  EXPECT_DOUBLE_EQ(cropper->zoomScale(), kWheelPinch);
  wheelAt(middle, 2, true);
  EXPECT_NEAR(cropper->zoomScale(), kWheelPinch * kWheelPinch * kWheelPinch, 1e-9);
  for (int i = 0; i < 5; ++i) wheelAt(middle, 1, true);
  EXPECT_DOUBLE_EQ(cropper->zoomScale(), 3);
  wheelAt(middle, -1, true);
  EXPECT_DOUBLE_EQ(cropper->zoomScale(), 3 / kWheelPinch);
  wheelAt(middle, -20, true);
  EXPECT_DOUBLE_EQ(cropper->zoomScale(), 1);
  // The zoom keeps the image over the whole frame.
  EXPECT_TRUE(cropper->imageFrame().contains(cropper->cropFrame()));
}

TEST(DesktopInputTest, ThePlainWheelScrollsTheListUnderThePointer) {
  ui::Harness h;
  auto screen = std::make_shared<ui::ViewController>();
  h.show(screen);
  auto list = std::make_shared<ui::ScrollView>(ui::Rect{0, 100, 375, 300});
  list->setContentSize({375, 1000});
  screen->view()->addSubview(list);
  wheelAt({100, 200}, -2, false);  // toward the person: further down
  EXPECT_EQ(list->contentOffset().y, 2 * kWheelPoints);
  wheelAt({100, 200}, -2, true);  // Ctrl: a pinch, which nothing here takes
  EXPECT_EQ(list->contentOffset().y, 2 * kWheelPoints);
  wheelAt({100, 50}, -2, false);  // not over the list
  EXPECT_EQ(list->contentOffset().y, 2 * kWheelPoints);
}

}  // namespace
}  // namespace nuvrel::app
