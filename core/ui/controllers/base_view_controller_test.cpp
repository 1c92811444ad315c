/*
 * Puts base screens into a simulated window and checks what they leave behind: field text, view
 * trees, bar colours, calls recorded by a fake shell and page names in a recording analytics kit.
 * The tests show a screen alone, in a navigation stack or under a tab controller, act on it, then
 * read the result. Pushes, pops and timed HUDs finish on the harness clock, so runPending or
 * advance stands between an action and the checks that depend on it. The navigation bar and the
 * busy indicator are shared between screens, and several tests look at what one screen leaves
 * there for the next.
 */
#include "core/ui/controllers/base_view_controller.h"

#include "core/session/global_utils.h"
#include "core/ui/controllers/base_navigation_controller.h"
#include "core/ui/feedback/nuvrel_indicator.h"
#include "platform/ui/controllers/bar_button_item.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/small_controls.h"
#include "platform/ui/controllers/tab_bar_controller.h"
#include "platform/ui/controllers/window.h"
#include "testing/screen/screen_test.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace nuvrel {
namespace {

// Both classes are empty, so where they behave differently in a test, the base class is reacting
// to the type itself.
class DemoScreen : public BaseViewController {};
class ShopViewController : public BaseViewController {};
// A screen that declares a bar of its own.
class NearWhiteScreen : public BaseViewController {
 public:
  BarLook barLook() const override { return BarLook::nearWhite(); }
};

class BaseScreenTest : public sim::ScreenTest {
 protected:
  // A stack of base screens shown in the key window.
  std::shared_ptr<BaseNavigationController> showStack(std::shared_ptr<ui::ViewController> root) {
    auto nav = f.showStack(std::move(root));
    return nav;
  }

  // Refers to the recorders of the same fixture that shows the screens; f comes from the base
  // class and so exists before this member is bound.
  platform::kits::RecordingKits& kits = f.kits();
};

TEST_F(BaseScreenTest, PhoneFieldFormatsWhileTypingAndDeleting) {
  auto screen = std::make_shared<DemoScreen>();
  h().show(screen);
  auto field = std::make_shared<ui::TextField>(ui::Rect{20, 100, 300, 40});
  screen->view()->addSubview(field);
  // Formatting hangs on the editing-changed event, so typing and deleting reach formatPhoneField
  // without the test calling it.
  field->addTarget(nullptr, [&](ui::Control&) { screen->formatPhoneField(*field); }, ui::kControlEventEditingChanged);

  std::vector<std::string> typed;
  // Digits go in singly because the formatter works on growth by one character; eleven at once are
  // left as they are, as the paste test shows.
  for (char digit : std::string("13812345678")) {
    ui::testing::typeText(*field, std::string(1, digit));
    typed.push_back(field->text());
  }
  // A space arrives with the digit that opens a new group, not with the one that fills the last:
  // "138" stays bare and the fourth digit makes it "138 1".
  EXPECT_EQ(typed, (std::vector<std::string>{"1", "13", "138", "138 1", "138 12", "138 123", "138 1234", "138 1234 5",
                                             "138 1234 56", "138 1234 567", "138 1234 5678"}));

  std::vector<std::string> deleted;
  // Deleting the first digit of a group takes its space too, so "138 1" becomes "138". If a space
  // were put back after each deletion, the field would never empty and this loop would not end.
  while (!field->text().empty()) {
    field->deleteBackward();
    deleted.push_back(field->text());
  }
  EXPECT_EQ(deleted, (std::vector<std::string>{"138 1234 567", "138 1234 56", "138 1234 5", "138 1234", "138 123",
                                               "138 12", "138 1", "138", "13", "1", ""}));
}

TEST_F(BaseScreenTest, PhoneFieldLeavesPastesAndTextFromCodeAlone) {
  auto screen = std::make_shared<DemoScreen>();
  h().show(screen);
  auto field = std::make_shared<ui::TextField>(ui::Rect{20, 100, 300, 40});
  screen->view()->addSubview(field);
  field->addTarget(nullptr, [&](ui::Control&) { screen->formatPhoneField(*field); }, ui::kControlEventEditingChanged);

  // The length jumps from 0 to 11 in a single change, which does not count as typing, so no spaces
  // are put in.
  ui::testing::paste(*field, "13812345678");
  EXPECT_EQ(field->text(), "13812345678");

  // Text from code is not formatted and the remembered length stays 11, so
  // the next typed digit after "138" is not split either.
  field->setText("138");
  EXPECT_EQ(field->text(), "138");
  ui::testing::typeText(*field, "1");
  EXPECT_EQ(field->text(), "1381");
}

TEST_F(BaseScreenTest, BackgroundTouchEndsEditingOnlyWhereTheScreenAsks) {
  // Each pass shows a new screen with a new field, so the focus from the first pass cannot affect
  // the second.
  for (bool ends : {false, true}) {
    SCOPED_TRACE(ends);
    auto screen = std::make_shared<DemoScreen>();
    h().show(screen);
    screen->endsEditingOnTouch = ends;
    auto field = std::make_shared<ui::TextField>(ui::Rect{20, 100, 300, 40});
    screen->view()->addSubview(field);
    ASSERT_TRUE(field->becomeFirstResponder());
    // The field covers y 100 to 140, so a touch at y 400 lands on the bare background of the
    // screen.
    h().tapAt({160, 400});
    EXPECT_EQ(field->isFirstResponder(), !ends);
  }
}

TEST_F(BaseScreenTest, IndicatorTurnsTouchesOffAndMovesBetweenScreens) {
  auto a = std::make_shared<DemoScreen>();
  auto b = std::make_shared<DemoScreen>();
  h().show(a);
  h().show(b);
  // There is one indicator for the whole app, which is why showing it on a second screen takes it
  // away from the first.
  auto indicator = NuvrelIndicator::getInstance();

  a->showHUD();
  EXPECT_FALSE(a->view()->isUserInteractionEnabled());
  EXPECT_EQ(indicator->superview(), a->view().get());
  // The first screen never hides its HUD here; the indicator simply changes parent, and the last
  // check shows what that means for the first screen's touches.
  b->showHUD();
  EXPECT_EQ(indicator->superview(), b->view().get());

  b->hideHUD();
  EXPECT_TRUE(b->view()->isUserInteractionEnabled());
  EXPECT_EQ(indicator->superview(), nullptr);
  EXPECT_FALSE(indicator->isAnimating());
  // Only the screen that hid it turned its touches back on.
  EXPECT_FALSE(a->view()->isUserInteractionEnabled());
}

TEST_F(BaseScreenTest, ToastSitsAboveTheBottomForTwoSecondsAndTwoBothShow) {
  auto screen = std::make_shared<DemoScreen>();
  h().show(screen);
  auto first = screen->showToastHUD("已发送", false);
  h().advance(0.5);
  screen->makeToast("验证码已发送");
  // The second toast is read from hudArrs, where the newest HUD is last, once the pending work has
  // run.
  h().runPending();
  auto second = std::dynamic_pointer_cast<NoticeHUD>(screen->hudArrs().back());

  // The cast gives null for a HUD of another type, so the test stops here before the loop uses
  // either pointer.
  ASSERT_TRUE(first && second);
  EXPECT_NE(first, second);
  double height = screen->view()->bounds().height();
  for (auto& hud : {first, second}) {
    EXPECT_EQ(hud->mode, ui::ProgressHUDMode::Text);
    EXPECT_EQ(hud->labelFont, ui::Font::system(14));
    // The offset counts from the middle of the screen: at a height of 667 it is 333.5 - 100 =
    // 233.5, which puts the box centre at 333.5 + 233.5 = 567, 100 above the bottom.
    EXPECT_DOUBLE_EQ(hud->yOffset, height / 2 - 100);
    EXPECT_DOUBLE_EQ(hud->boxFrame().midY(), height - 100);
  }
  // The second stands over the first.
  auto& subs = screen->view()->subviews();
  EXPECT_EQ(subs.back(), second);
  EXPECT_TRUE(h().findText("已发送"));
  EXPECT_TRUE(h().findText("验证码已发送"));

  // Each toast runs on its own two-second clock. The second was made at 0.5 s, so it is only 1.55
  // s old when the first has gone, and it goes in the next half second.
  h().advance(1.55);  // 2.05 s after the first
  EXPECT_FALSE(first->superview());
  EXPECT_TRUE(second->superview());
  h().advance(0.5);
  EXPECT_FALSE(second->superview());
  EXPECT_EQ(screen->hudArrs().size(), 2u);  // kept while the screen lives
}

TEST_F(BaseScreenTest, LabelledHudStaysAndHideHudLeavesIt) {
  auto screen = std::make_shared<DemoScreen>();
  h().show(screen);
  auto hud = screen->showHUD("正在提交", true);
  EXPECT_EQ(screen->view()->subviews().back(), hud);
  EXPECT_TRUE(hud->dimBackground);
  EXPECT_EQ(hud->labelText, "正在提交");
  ASSERT_EQ(screen->hudArrs().size(), 1u);
  // Ten seconds is far past the two a toast lasts, so this shows that a labelled HUD has no timer;
  // hideHUD then takes down only the shared indicator.
  h().advance(10);
  screen->hideHUD();
  EXPECT_EQ(hud->superview(), screen->view().get());
}

TEST_F(BaseScreenTest, LoadingLineShowsOnceAndNoBeforeYesMakesNothing) {
  auto screen = std::make_shared<DemoScreen>();
  h().show(screen);
  // Hiding before anything was shown must not build the loading line just to hide it.
  screen->showLoading(false);
  EXPECT_FALSE(screen->loadingView());

  screen->showLoading(true);
  screen->showLoading(true);
  auto line = screen->loadingView();
  ASSERT_TRUE(line);
  // The second showLoading(true) must find the line already in place; a second insertion would
  // make the count 2.
  EXPECT_EQ(std::count(screen->view()->subviews().begin(), screen->view()->subviews().end(), line), 1);
  // On a screen 667 high the line starts at 333.5 - 80 = 253.5 and spans the full width of 375.
  EXPECT_EQ(line->frame(), (ui::Rect{0, 667.0 / 2 - 80, 375, 20}));
  auto label = h().findText("正在加载...");
  ASSERT_TRUE(label);
  EXPECT_NEAR(label->frame().midX(), 375.0 / 2, 0.5);
  auto spinner = h().find<ui::ActivityIndicatorView>();
  ASSERT_TRUE(spinner);
  EXPECT_TRUE(spinner->isAnimating());
  // The label is centred by itself and the spinner hangs 5 to its left, so the pair as a whole
  // sits left of the middle.
  EXPECT_DOUBLE_EQ(spinner->frame().maxX(), label->frame().minX() - 5);

  screen->showLoading(false);
  EXPECT_FALSE(line->superview());
  // Hiding takes the line out of the view tree but the screen keeps the object.
  EXPECT_EQ(screen->loadingView(), line);
}

TEST_F(BaseScreenTest, VisibleOnlyWhenLoadedAndInAWindow) {
  auto screen = std::make_shared<DemoScreen>();
  EXPECT_FALSE(screen->isVisible());
  // Loading the view alone is not enough, since the view is not in a window yet.
  screen->loadViewIfNeeded();
  EXPECT_FALSE(screen->isVisible());
  h().show(screen);
  EXPECT_TRUE(screen->isVisible());
}

TEST_F(BaseScreenTest, BackButtonAndBackTitleFromTheScreenBelow) {
  auto root = std::make_shared<DemoScreen>();
  root->setTitle("我的");
  auto nav = showStack(root);
  auto second = std::make_shared<DemoScreen>();
  nav->pushViewController(second, false);
  h().runPending();
  EXPECT_EQ(second->backTitle(), "我的");
  // The root has no screen below it to take a title from, so the result is empty and not its own
  // title.
  EXPECT_EQ(root->backTitle(), "");

  // The image is registered only while the button is made. The name is looked up at that moment
  // and the button keeps the image, as the check after clearing the registry shows.
  ui::Image::registerNamed("back", {12, 21});
  second->setBackView("返回");
  ui::Image::clearRegistered();
  auto& items = second->navigationItem().leftBarButtonItems();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0]->kind(), ui::BarButtonItem::Kind::FixedSpace);
  EXPECT_EQ(items[0]->width(), -10);
  auto button = std::dynamic_pointer_cast<ui::Button>(items[1]->customView());
  ASSERT_TRUE(button);
  EXPECT_EQ(button->bounds().size, (ui::Size{80, 40}));
  EXPECT_EQ(button->currentTitle(), "返回");
  EXPECT_EQ(button->currentTitleColor(), ui::Color::rgb(80, 74, 77));
  EXPECT_EQ(button->titleLabel()->font(), ui::Font::system(15));
  EXPECT_EQ(button->contentHorizontalAlignment(), ui::ContentHorizontalAlignment::Left);
  ASSERT_TRUE(button->currentImage());
  EXPECT_EQ(button->currentImage()->name(), "back");

  h().runPending();
  EXPECT_TRUE(h().tap(button));
  // Gives the pop started by the tap time to finish before the stack is counted.
  h().advance(0.5);
  EXPECT_EQ(nav->viewControllers().size(), 1u);
}

TEST_F(BaseScreenTest, StandardBarLookOnEveryAppearance) {
  auto screen = std::make_shared<DemoScreen>();
  auto nav = showStack(screen);
  auto& bar = nav->navigationBar();
  EXPECT_EQ(bar.barTintColor(), ui::Color::rgb(247, 248, 249));
  EXPECT_FALSE(bar.isTranslucent());
  EXPECT_EQ(bar.titleTextAttributes().foregroundColor, ui::Color::rgb(80, 72, 75));
  EXPECT_TRUE(screen->extendedLayoutIncludesOpaqueBars);
  EXPECT_EQ(screen->edgesForExtendedLayout, ui::kRectEdgeNone);
  EXPECT_EQ(h().app().statusBarStyle(), ui::StatusBarStyle::Default);

  // Changes the bar, which belongs to the stack and not to the screen. The next screen to appear
  // must set the standard colours again, or it would inherit the white title.
  screen->loadBlueNavView();
  EXPECT_EQ(bar.titleTextAttributes().foregroundColor, ui::Color::white());
  auto other = std::make_shared<DemoScreen>();
  nav->pushViewController(other, false);
  h().runPending();
  EXPECT_EQ(bar.titleTextAttributes().foregroundColor, ui::Color::rgb(80, 72, 75));
}

// The two tints are close, 247, 248, 249 against 253, 254, 255, so exact values are compared to
// tell which screen's look is on the shared bar.
TEST_F(BaseScreenTest, AScreensOwnBarLookHoldsOnEachAppearanceAndGoesWithIt) {
  auto standard = std::make_shared<DemoScreen>();
  auto nav = showStack(standard);
  auto& bar = nav->navigationBar();
  auto own = std::make_shared<NearWhiteScreen>();
  nav->pushViewController(own, false);
  h().runPending();
  EXPECT_EQ(bar.barTintColor(), ui::Color::rgb(253, 254, 255));
  EXPECT_EQ(bar.titleTextAttributes().foregroundColor, ui::Color::black());
  EXPECT_FALSE(bar.isTranslucent());
  // Back on the screen below, its own look again.
  nav->popViewController(false);
  h().runPending();
  EXPECT_EQ(bar.barTintColor(), ui::Color::rgb(247, 248, 249));
  EXPECT_EQ(bar.titleTextAttributes().foregroundColor, ui::Color::rgb(80, 72, 75));
}

TEST_F(BaseScreenTest, PageViewsNameTheCommunityAndTheClassExceptTheShop) {
  // The login supplies the current community, whose name stands in front of the class name in the
  // log.
  f.loginDemoMember();
  auto root = std::make_shared<DemoScreen>();
  auto nav = showStack(root);
  nav->pushViewController(std::make_shared<ShopViewController>(), false);
  h().runPending();
  nav->popViewController(false);
  h().runPending();

  using PageView = platform::kits::RecordingAnalyticsKit::PageView;
  // True marks a page that starts and false one that ends. The root ends when the shop covers it
  // and starts again after the pop; the shop's own start and end are missing between them.
  EXPECT_EQ(kits.analytics->pageLog(), (std::vector<PageView>{{true, "锦绣花园DemoScreen"},
                                                              {false, "锦绣花园DemoScreen"},
                                                              {true, "锦绣花园DemoScreen"}}));

  // With no current community the name is the class name alone.
  GlobalUtils::getInstance().setCurrAreaGroup(nullptr);
  nav->pushViewController(std::make_shared<DemoScreen>(), false);
  h().runPending();
  EXPECT_EQ(kits.analytics->pageLog().back(), (PageView{true, "DemoScreen"}));
  // This page started under the longer name but ends under the short one, so the name is built
  // anew for each event and not remembered from the start.
  EXPECT_EQ(kits.analytics->pageLog()[kits.analytics->pageLog().size() - 2], (PageView{false, "DemoScreen"}));
}

TEST_F(BaseScreenTest, ShopScreenKeepsItsOwnBarLook) {
  auto shop = std::make_shared<ShopViewController>();
  auto nav = showStack(shop);
  EXPECT_NE(nav->navigationBar().barTintColor(), ui::Color::rgb(247, 248, 249));
  EXPECT_TRUE(kits.analytics->pageLog().empty());
}

TEST_F(BaseScreenTest, PushedScreensHideOrBringBackTheShellsTabBar) {
  auto shell = std::make_shared<sim::FakeShell>();
  auto root = std::make_shared<DemoScreen>();
  auto nav = std::make_shared<BaseNavigationController>(root);
  shell->setViewControllers({nav});
  h().show(shell);
  h().runPending();
  EXPECT_EQ(shell->log, (std::vector<std::string>{"show"}));
  // The system bar stays hidden even while the shell shows its own; the shell's log, not this
  // flag, tells whether tabs are on screen.
  EXPECT_TRUE(shell->tabBar().isHidden());

  struct Case {
    bool hides;
    bool atOnce;
    std::string expected;
  };
  // The table flag matters only when the pushed screen hides the bar: it chooses between hiding at
  // once and sliding. In the third case it is set as well, and the shell is still just told to
  // show.
  for (const Case& c : {Case{true, true, "hide at once"}, Case{true, false, "hide sliding"}, Case{false, true, "show"}}) {
    // Clearing before each step lets the checks demand exactly one call per push and one per pop.
    shell->log.clear();
    auto pushed = std::make_shared<DemoScreen>();
    pushed->hidesBottomBarWhenPushed = c.hides;
    pushed->setIsTableViewShow(c.atOnce);
    nav->pushViewController(pushed, false);
    h().runPending();
    EXPECT_EQ(shell->log, (std::vector<std::string>{c.expected}));
    EXPECT_TRUE(shell->tabBar().isHidden());
    shell->log.clear();
    nav->popViewController(false);
    h().runPending();
    EXPECT_EQ(shell->log, (std::vector<std::string>{"show"})) << "back on the root";
  }
}

// With no shell to talk to, the system bar must still go, and a screen without any tab controller
// must appear normally.
TEST_F(BaseScreenTest, PlainTabControllersOnlyLoseTheirSystemBar) {
  auto tabs = std::make_shared<ui::TabBarController>();
  auto screen = std::make_shared<DemoScreen>();
  screen->hidesBottomBarWhenPushed = true;
  tabs->setViewControllers({screen});
  h().show(tabs);
  h().runPending();
  EXPECT_TRUE(tabs->tabBar().isHidden());
  // The login stack: no tab controller at all.
  auto login = std::make_shared<DemoScreen>();
  showStack(login);
  EXPECT_TRUE(login->isVisible());
}

TEST_F(BaseScreenTest, RecognizersOfTheScreenBeginOnlyAboveTheRoot) {
  auto root = std::make_shared<DemoScreen>();
  auto nav = showStack(root);
  ui::SwipeGestureRecognizer recognizer;
  // At the root there is nothing to go back to, so a gesture that could pop is refused.
  EXPECT_FALSE(root->gestureRecognizerShouldBegin(recognizer));
  auto second = std::make_shared<DemoScreen>();
  nav->pushViewController(second, false);
  EXPECT_TRUE(second->gestureRecognizerShouldBegin(recognizer));
  // Outside any stack there is nothing to refuse.
  EXPECT_TRUE(std::make_shared<DemoScreen>()->gestureRecognizerShouldBegin(recognizer));
}

}  // namespace
}  // namespace nuvrel
