/*
 * Checks that a tap on the scroll view also reaches the view around it while the end of a drag
 * does not, and, separately, how the search bar looks once constructed.
 */
#include "core/ui/lists/my_scroll_view.h"
#include "core/ui/text/my_search_bar.h"

#include "testing/screen/screen_fixture.h"
#include "platform/ui/views/touch_driver.h"
#include "platform/ui/controllers/view_controller.h"
#include "platform/ui/controllers/window.h"

#include <gtest/gtest.h>

namespace nuvrel {
namespace {

// The view behind the scroll view, counting the touches that reach it.
class Behind : public ui::View {
 public:
  using ui::View::View;
  int began = 0, ended = 0;
  void touchesBegan(const ui::Touches&, const ui::Event&) override { ++began; }
  void touchesEnded(const ui::Touches&, const ui::Event&) override { ++ended; }
};

TEST(MyScrollViewTest, ATapReachesTheViewBehindOnce) {
  sim::ScreenFixture fixture{sim::ScreenBackend::FakeTransport};
  ui::Harness& h = fixture.harness();
  auto screen = std::make_shared<ui::ViewController>();
  h.show(screen);
  auto behind = std::make_shared<Behind>(ui::Rect{0, 0, 375, 400});
  auto scroll = std::make_shared<MyScrollView>(ui::Rect{0, 0, 375, 300});
  // The content is 900 points high in a 300-point view, which leaves room for the drag below to
  // scroll.
  scroll->setContentSize({375, 900});
  // The scroll view is a child of the counting view, which makes that view its next responder.
  behind->addSubview(scroll);
  screen->view()->addSubview(behind);

  EXPECT_TRUE(h.tap(scroll));
  EXPECT_EQ(behind->began, 1);
  EXPECT_EQ(behind->ended, 1);

  // A drag scrolls; its end does not reach the view behind.
  ui::testing::drag(*scroll, 0, -150);
  // Moving the finger up raises the offset. The end count is still the tap's 1; the start count is
  // not compared, as a touch begins before it becomes a drag.
  EXPECT_GT(scroll->contentOffset().y, 0);
  EXPECT_EQ(behind->ended, 1);
}

TEST(MySearchBarTest, RoundedBorderInTheGivenColourAndItsPlaceholder) {
  MySearchBar bar({0, 0, 300, 44}, ui::Color::rgb(87, 130, 243));
  EXPECT_EQ(bar.placeholder(), "|搜索");
  EXPECT_EQ(bar.layer().cornerRadius, 15);
  EXPECT_TRUE(bar.clipsToBounds());
  EXPECT_EQ(bar.layer().borderWidth, 8);
  EXPECT_EQ(bar.layer().borderColor, ui::Color::rgb(87, 130, 243));
  EXPECT_EQ(bar.tintColor(), ui::Color::white());
}

}  // namespace
}  // namespace nuvrel
