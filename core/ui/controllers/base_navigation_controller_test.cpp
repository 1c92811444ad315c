/*
 * Checks the navigation stack through simulated swipes and taps, and the free functions that give
 * a screen its bar look and back button. stackOf() shows a stack on the harness and lets its
 * pushes settle; the tests then act on the top screen and mostly judge by the number of screens
 * left. An animated push is looked at half-way by holding back the harness clock.
 */
#include "core/ui/controllers/base_navigation_controller.h"

#include "core/ui/controllers/base_view_controller.h"
#include "core/ui/controllers/navigation_bar.h"
#include "testing/screen/screen_test.h"
#include "platform/ui/controllers/bar_button_item.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controllers/window.h"

#include <gtest/gtest.h>

namespace nuvrel {
namespace {

// Not a BaseViewController, so the bar look seen in these tests comes from the stack or the free
// functions and not from the screen.
class PlainScreen : public ui::ViewController {};

class BaseNavigationTest : public sim::ScreenTest {
 protected:
  BaseNavigationTest() : ScreenTest(sim::ScreenBackend::FakeTransport) {}
  // The root is the first screen, so the loop starts at 1: stackOf(3) pushes two more, and
  // stackOf(1) pushes none.
  std::shared_ptr<BaseNavigationController> stackOf(int screens) {
    auto nav = std::make_shared<BaseNavigationController>(std::make_shared<PlainScreen>());
    h().show(nav);
    for (int i = 1; i < screens; ++i) nav->pushViewController(std::make_shared<PlainScreen>(), false);
    h().runPending();
    return nav;
  }
  // The half second lets an animated pop finish before the caller counts the screens.
  void swipeRight(BaseNavigationController& nav) {
    h().swipe(nav.topViewController()->view(), ui::kSwipeDirectionRight);
    h().advance(0.5);
  }
};

// Both constructors set the colour themselves, so each is tried, and on a stack that was never
// shown.
TEST_F(BaseNavigationTest, WhiteTitlesWhateverTheCreationPath) {
  EXPECT_EQ(BaseNavigationController().navigationBar().titleTextAttributes().foregroundColor, ui::Color::white());
  BaseNavigationController withRoot(std::make_shared<PlainScreen>());
  EXPECT_EQ(withRoot.navigationBar().titleTextAttributes().foregroundColor, ui::Color::white());
}

TEST_F(BaseNavigationTest, RightSwipePopsOnlyWithTwoScreensAndGenBackOff) {
  struct Case {
    int screens;
    bool genBack;
    size_t left;
  };
  // One swipe takes off one screen at most: 3 leave 2 and 2 leave 1, while a lone root stays and
  // isGenBack keeps both of 2.
  for (const Case& c : {Case{1, false, 1}, Case{2, false, 1}, Case{3, false, 2}, Case{2, true, 2}}) {
    SCOPED_TRACE(testing::Message() << c.screens << " screens, isGenBack " << c.genBack);
    auto nav = stackOf(c.screens);
    nav->setIsGenBack(c.genBack);
    swipeRight(*nav);
    EXPECT_EQ(nav->viewControllers().size(), c.left);
  }
}

TEST_F(BaseNavigationTest, GenBackKeepsTheSwipeFromEvenStarting) {
  auto nav = stackOf(2);
  nav->setIsGenBack(true);
  h().swipe(nav->topViewController()->view(), ui::kSwipeDirectionRight);
  // The count alone could not tell a refused touch from a swipe that swipAction() turned down; a
  // state still at Possible shows the recognizer never got going.
  EXPECT_EQ(nav->swipeRecognizer()->state(), ui::GestureState::Possible);
  EXPECT_EQ(nav->viewControllers().size(), 2u);
}

TEST_F(BaseNavigationTest, LeftSwipeDoesNothing) {
  auto nav = stackOf(2);
  h().swipe(nav->topViewController()->view(), ui::kSwipeDirectionLeft);
  h().advance(0.5);
  EXPECT_EQ(nav->viewControllers().size(), 2u);
}

TEST_F(BaseNavigationTest, NoSwipeGoesBackInTheMiddleOfAPush) {
  auto nav = stackOf(2);
  auto* pop = nav->interactivePopGestureRecognizer();
  ASSERT_TRUE(pop);
  EXPECT_TRUE(pop->isEnabled());
  // Animated, so the push is still under way on the next lines and the pop gesture has not been
  // turned on again.
  nav->pushViewController(std::make_shared<PlainScreen>(), true);
  EXPECT_FALSE(pop->isEnabled());
  nav->swipAction(*nav->swipeRecognizer());  // not recognized: nothing
  EXPECT_EQ(nav->viewControllers().size(), 3u);
  h().advance(0.4);  // the pushed screen shows
  EXPECT_TRUE(pop->isEnabled());
  swipeRight(*nav);
  EXPECT_EQ(nav->viewControllers().size(), 2u);
}

TEST_F(BaseNavigationTest, CategoryGivesPlainScreensTheNearWhiteBarAndBackButton) {
  auto nav = stackOf(2);
  auto screen = nav->topViewController();
  initNavigationBar(*screen);
  auto& bar = nav->navigationBar();
  EXPECT_EQ(bar.barTintColor(), ui::Color::rgb(253, 254, 255));
  EXPECT_FALSE(bar.isTranslucent());
  EXPECT_TRUE(screen->extendedLayoutIncludesOpaqueBars);
  EXPECT_EQ(bar.titleTextAttributes().foregroundColor, ui::Color::black());
  auto& items = screen->navigationItem().leftBarButtonItems();
  ASSERT_EQ(items.size(), 2u);
  // A spacer of negative width comes first, which is why the button is item 1.
  EXPECT_EQ(items[0]->width(), -10);
  auto button = std::dynamic_pointer_cast<ui::Button>(items[1]->customView());
  ASSERT_TRUE(button);
  EXPECT_EQ(button->currentTitle(), "返回");
  EXPECT_EQ(button->currentTitleColor(), ui::Color::black());
  h().runPending();
  EXPECT_TRUE(h().tap(button));
  h().advance(0.5);
  EXPECT_EQ(nav->viewControllers().size(), 1u);
}

// Offers its own back action without the base class, through BackActionHandler alone; it counts
// the calls and pops nothing.
class CustomBack : public ui::ViewController, public BackActionHandler {
 public:
  void backAction() override { ++backs; }
  int backs = 0;
};

class BaseWithBack : public BaseViewController {
 public:
  void backAction() override { ++backs; }
  int backs = 0;
};

TEST_F(BaseNavigationTest, ScreensOwnBackActionWinsOverTheCategory) {
  auto nav = stackOf(1);
  auto custom = std::make_shared<CustomBack>();
  auto base = std::make_shared<BaseWithBack>();
  nav->pushViewController(custom, false);
  nav->pushViewController(base, false);
  h().runPending();

  setBackView(*base, "取消");  // the base's own button: its grey title
  auto button = std::dynamic_pointer_cast<ui::Button>(base->navigationItem().leftBarButtonItems()[1]->customView());
  EXPECT_EQ(button->currentTitleColor(), ui::Color::rgb(80, 74, 77));
  EXPECT_TRUE(h().tap(button));
  EXPECT_EQ(base->backs, 1);
  backAction(*custom);
  EXPECT_EQ(custom->backs, 1);
  // The root and two pushes make 3; a default back action in either call would have popped one.
  EXPECT_EQ(nav->viewControllers().size(), 3u);
}

}  // namespace
}  // namespace nuvrel
