/*
 * Checks the order of life-cycle calls across plain, navigation, tab and modal controllers.
 * Recorder screens append their calls to one log in the fixture, and tests compare what take()
 * returns after a step with the exact expected sequence. Animated transitions wait on a manual
 * clock, so advance() decides when their second half runs. Further tests cover window membership,
 * the navigation delegate, tab bar visibility and content frames.
 */
#include "platform/ui/controllers/view_controller.h"

#include "platform/base/main_loop.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controllers/tab_bar_controller.h"
#include "platform/ui/controllers/window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ui {
namespace {

using Log = std::vector<std::string>;

// Writes every life-cycle call as "name.call".
class Recorder : public ViewController {
 public:
  // The log is held by reference and shared, so calls from different screens land in one list and
  // their relative order can be tested. It must outlive the recorder.
  Recorder(std::string name, Log& log) : name_(std::move(name)), log_(log) {}
  void viewDidLoad() override { log_.push_back(name_ + ".load"); }
  void viewWillAppear(bool) override { log_.push_back(name_ + ".willAppear"); }
  void viewDidAppear(bool) override { log_.push_back(name_ + ".didAppear"); }
  void viewWillDisappear(bool) override { log_.push_back(name_ + ".willDisappear"); }
  void viewDidDisappear(bool) override { log_.push_back(name_ + ".didDisappear"); }

 private:
  std::string name_;
  Log& log_;
};

class ControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The main loop and the application are reached through static calls and outlast a single
    // test, so both are reset before and after it.
    platform::MainLoop::main().reset(std::make_shared<platform::ManualClock>());
    Application::reset();
  }
  void TearDown() override {
    Application::reset();
    platform::MainLoop::main().reset(std::make_shared<platform::ManualClock>());
  }
  std::shared_ptr<Recorder> make(const std::string& name) { return std::make_shared<Recorder>(name, log); }
  // Tests keep the returned window in a local for as long as they need the screens shown;
  // presentation is refused to a screen that stands in no window.
  std::shared_ptr<Window> showInWindow(std::shared_ptr<ViewController> root) {
    auto w = std::make_shared<Window>();
    w->setRootViewController(std::move(root));
    w->makeKeyAndVisible();
    return w;
  }
  // Reading also empties the log, so an expectation covers only the calls made since the previous
  // take().
  Log take() { return std::exchange(log, {}); }
  void advance(double s) { platform::MainLoop::main().advance(s); }

  Log log;
};

TEST_F(ControllerTest, ViewLoadsOnceOnFirstUse) {
  auto a = make("A");
  EXPECT_FALSE(a->isViewLoaded());
  auto v = a->view();
  // The second call must return the same view and leave a single load entry in the log.
  EXPECT_EQ(a->view(), v);
  EXPECT_EQ(take(), (Log{"A.load"}));
  EXPECT_EQ(v->owningController().get(), a.get());
}

TEST_F(ControllerTest, PushAndPopCallTheAppearanceCallsInOrder) {
  auto a = make("A");
  auto nav = std::make_shared<NavigationController>(a);
  auto w = showInWindow(nav);
  EXPECT_EQ(take(), (Log{"A.load", "A.willAppear", "A.didAppear"}));

  auto b = make("B");
  nav->pushViewController(b, false);
  // Both "will" calls come before both "did" calls, with the outgoing screen first in each pair;
  // the new view is loaded before any of them.
  EXPECT_EQ(take(), (Log{"B.load", "A.willDisappear", "B.willAppear", "A.didDisappear", "B.didAppear"}));
  EXPECT_EQ(nav->topViewController(), b);
  EXPECT_EQ(b->navigationController(), nav.get());

  nav->popViewController(false);
  EXPECT_EQ(take(), (Log{"B.willDisappear", "A.willAppear", "B.didDisappear", "A.didAppear"}));
  EXPECT_EQ(b->parentViewController(), nullptr);
  // A popped screen keeps its loaded view, which only leaves the window.
  EXPECT_FALSE(b->viewIfLoaded()->window());
}

TEST_F(ControllerTest, AnimatedPushEndsOnTheClock) {
  auto a = make("A");
  auto nav = std::make_shared<NavigationController>(a);
  auto w = showInWindow(nav);
  take();
  auto b = make("B");
  nav->pushViewController(b, true);
  EXPECT_EQ(take(), (Log{"B.load", "A.willDisappear", "B.willAppear"}));
  // Stops just short of the end to show that the "did" calls wait for the full duration and are
  // not made early.
  advance(kNavigationTransitionDuration - 0.01);
  EXPECT_TRUE(take().empty());
  advance(0.01);
  EXPECT_EQ(take(), (Log{"A.didDisappear", "B.didAppear"}));
}

TEST_F(ControllerTest, AChangeDuringAnAnimatedPushFinishesThePushFirst) {
  auto a = make("A");
  auto nav = std::make_shared<NavigationController>(a);
  auto w = showInWindow(nav);
  take();
  nav->pushViewController(make("B"), true);
  // The pop arrives while B is still coming in. The push's "did" calls must appear first, so that
  // B is fully shown before it starts to leave.
  nav->popViewController(false);
  EXPECT_EQ(take(), (Log{"B.load", "A.willDisappear", "B.willAppear", "A.didDisappear", "B.didAppear",
                         "B.willDisappear", "A.willAppear", "B.didDisappear", "A.didAppear"}));
  // The clock passes the time at which the push would have ended; nothing may be reported twice.
  advance(1);
  EXPECT_TRUE(take().empty());
}

TEST_F(ControllerTest, PopToRootAndReplaceTheStack) {
  auto a = make("A");
  auto nav = std::make_shared<NavigationController>(a);
  auto w = showInWindow(nav);
  auto b = make("B");
  auto c = make("C");
  nav->pushViewController(b, false);
  nav->pushViewController(c, false);
  take();
  auto popped = nav->popToRootViewController(false);
  // The popped screens come back in stack order, B and then C, without the root.
  ASSERT_EQ(popped.size(), 2u);
  EXPECT_EQ(popped[0], b);
  // B was covered already: only the screen on top and the root hear anything.
  EXPECT_EQ(take(), (Log{"C.willDisappear", "A.willAppear", "C.didDisappear", "A.didAppear"}));

  auto d = make("D");
  nav->setViewControllers({d}, false);
  EXPECT_EQ(take(), (Log{"D.load", "A.willDisappear", "D.willAppear", "A.didDisappear", "D.didAppear"}));
  EXPECT_EQ(nav->viewControllers().size(), 1u);
  EXPECT_EQ(a->parentViewController(), nullptr);
}

TEST_F(ControllerTest, PopOnASingleScreenStackDoesNothing) {
  auto a = make("A");
  auto nav = std::make_shared<NavigationController>(a);
  auto w = showInWindow(nav);
  take();
  // The root cannot be popped: the result is null and, even when animation is asked for, no
  // transition starts.
  EXPECT_EQ(nav->popViewController(true), nullptr);
  EXPECT_TRUE(take().empty());
}

// Launch screen as the window's root presents the login stack, which presents
// the tab shell; dismissing the shell shows the login stack again.
TEST_F(ControllerTest, DismissingTheShellUncoversTheLoginStack) {
  auto launch = make("Launch");
  auto w = showInWindow(launch);
  auto login = make("Login");
  auto loginStack = std::make_shared<NavigationController>(login);
  take();

  // The presented controller is the stack, but the log names Login, because the stack passes its
  // appearance calls on to its top screen.
  ASSERT_TRUE(launch->presentViewController(loginStack, false));
  EXPECT_EQ(take(), (Log{"Login.load", "Launch.willDisappear", "Login.willAppear", "Launch.didDisappear",
                         "Login.didAppear"}));
  EXPECT_EQ(launch->presentedViewController(), loginStack);
  EXPECT_EQ(loginStack->presentingViewController(), launch.get());

  auto home = make("Home");
  auto shell = std::make_shared<TabBarController>();
  shell->setViewControllers({std::make_shared<NavigationController>(home)});
  bool presented = false;
  // Presented from the screen inside the stack: the stack presents.
  ASSERT_TRUE(login->presentViewController(shell, true, [&] { presented = true; }));
  // login has a parent, so the request climbs to loginStack, which becomes the presenter.
  EXPECT_EQ(loginStack->presentedViewController(), shell);
  EXPECT_FALSE(presented);
  advance(kModalTransitionDuration);
  EXPECT_TRUE(presented);
  EXPECT_EQ(take(), (Log{"Home.load", "Login.willDisappear", "Home.willAppear", "Login.didDisappear",
                         "Home.didAppear"}));
  // Only the stack's view was taken out of the window, and login's view went with it as a
  // descendant.
  EXPECT_FALSE(login->viewIfLoaded()->window());

  // The login stack changes under the shell: nobody hears anything yet.
  auto other = make("Other");
  // Views are still loaded for a covered stack, but appearance calls wait until the stack itself
  // is in sight.
  loginStack->setViewControllers({other}, false);
  loginStack->pushViewController(make("Third"), false);
  loginStack->popViewController(false);
  EXPECT_EQ(take(), (Log{"Other.load", "Third.load"}));

  bool dismissed = false;
  // The shell presents nothing, so the call goes to its presenter. Other is uncovered in place of
  // Login, because it is now the top of the changed stack.
  shell->dismissViewController(true, [&] { dismissed = true; });
  EXPECT_EQ(take(), (Log{"Home.willDisappear", "Other.willAppear"}));
  advance(kModalTransitionDuration);
  EXPECT_TRUE(dismissed);
  EXPECT_EQ(take(), (Log{"Home.didDisappear", "Other.didAppear"}));
  EXPECT_EQ(loginStack->presentedViewController(), nullptr);
  EXPECT_EQ(shell->presentingViewController(), nullptr);
  EXPECT_TRUE(other->viewIfLoaded()->window());
  EXPECT_FALSE(shell->viewIfLoaded()->window());
  // The launch screen stays covered under the login stack.
  EXPECT_FALSE(launch->viewIfLoaded()->window());
}

TEST_F(ControllerTest, PresentingIsRefusedWhileAlreadyPresentingOrOutOfAWindow) {
  auto a = make("A");
  auto offscreen = make("Off");
  // This screen has no loaded view and so no window; the refusal comes before X is touched.
  EXPECT_FALSE(offscreen->presentViewController(make("X"), false));

  auto w = showInWindow(a);
  ASSERT_TRUE(a->presentViewController(make("B"), false));
  bool ran = false;
  // The presentation of B has ended, but B is still shown, so C is refused and its completion is
  // dropped.
  EXPECT_FALSE(a->presentViewController(make("C"), false, [&] { ran = true; }));
  EXPECT_FALSE(ran);
}

TEST_F(ControllerTest, DismissingFromTheBottomTakesTheWholeChainAway) {
  auto a = make("A");
  auto w = showInWindow(a);
  auto b = make("B");
  auto c = make("C");
  a->presentViewController(b, false);
  b->presentViewController(c, false);
  take();
  // The chain is [B, C], taken from the top: C hears its calls, B is already Disappeared and stays
  // silent, and A's view is put back in the window.
  a->dismissViewController(false);
  // B was covered by C and hears nothing; C goes and A comes back.
  EXPECT_EQ(take(), (Log{"C.willDisappear", "A.willAppear", "C.didDisappear", "A.didAppear"}));
  EXPECT_EQ(a->presentedViewController(), nullptr);
  EXPECT_EQ(b->presentedViewController(), nullptr);
  // A single subview shows that the views of B and C were removed and that A's was inserted only
  // once.
  ASSERT_EQ(w->subviews().size(), 1u);
  EXPECT_EQ(w->subviews()[0], a->viewIfLoaded());
}

TEST_F(ControllerTest, PresentationSurvivesThePresentingScreenLeavingItsStack) {
  auto a = make("A");
  auto nav = std::make_shared<NavigationController>(a);
  auto w = showInWindow(nav);
  auto b = make("B");
  nav->pushViewController(b, false);
  auto modal = make("M");
  // The presenter is nav, B's top-most parent, so nothing in the presentation refers to B.
  b->presentViewController(modal, false);
  // B leaves the stack (and is released) while M shows.
  nav->setViewControllers({a}, false);
  std::weak_ptr<ViewController> weakB = b;
  b.reset();
  // Expiry proves that neither the stack nor the presentation still owns B once the test drops its
  // own reference.
  EXPECT_TRUE(weakB.expired());
  EXPECT_EQ(nav->presentedViewController(), modal);
  take();
  modal->dismissViewController(false);
  EXPECT_EQ(take(), (Log{"M.willDisappear", "A.willAppear", "M.didDisappear", "A.didAppear"}));
}

TEST_F(ControllerTest, OverFullScreenPresentationLeavesThePresenterInSight) {
  auto a = make("A");
  auto w = showInWindow(a);
  auto over = make("Over");
  over->modalPresentationStyle = ModalPresentationStyle::OverFullScreen;
  take();
  a->presentViewController(over, false);
  // A is silent because this style starts no disappearance for the presenter.
  EXPECT_EQ(take(), (Log{"Over.load", "Over.willAppear", "Over.didAppear"}));
  EXPECT_TRUE(a->viewIfLoaded()->window());
  over->dismissViewController(false);
  // On dismissal A is asked to appear, but it never left the Appeared state, so the call has no
  // effect.
  EXPECT_EQ(take(), (Log{"Over.willDisappear", "Over.didDisappear"}));
}

TEST_F(ControllerTest, TabSwitchMovesAppearanceBetweenTabs) {
  auto a = make("A");
  auto b = make("B");
  auto tabs = std::make_shared<TabBarController>();
  tabs->setViewControllers({a, b});
  auto w = showInWindow(tabs);
  // B is not loaded until its tab is first selected.
  EXPECT_EQ(take(), (Log{"A.load", "A.willAppear", "A.didAppear"}));
  tabs->setSelectedIndex(1);
  EXPECT_EQ(take(), (Log{"B.load", "A.willDisappear", "B.willAppear", "A.didDisappear", "B.didAppear"}));
  // Selecting the current tab, or index 7 when there are only two tabs, must change nothing.
  tabs->setSelectedIndex(1);
  tabs->setSelectedIndex(7);
  EXPECT_TRUE(take().empty());
  EXPECT_EQ(b->tabBarController(), tabs.get());
}

TEST_F(ControllerTest, APushedScreenCanHideTheTabBarUntilItIsPopped) {
  auto nav = std::make_shared<NavigationController>(make("A"));
  auto other = make("Other");
  auto tabs = std::make_shared<TabBarController>();
  tabs->setViewControllers({nav, other});
  auto w = showInWindow(tabs);
  auto b = make("B");
  b->hidesBottomBarWhenPushed = true;
  nav->pushViewController(b, false);
  EXPECT_TRUE(tabs->tabBar().isHidden());
  // C does not ask for hiding itself; the bar stays hidden because B is still in the stack below
  // it.
  nav->pushViewController(make("C"), false);
  EXPECT_TRUE(tabs->tabBar().isHidden());
  // Visibility follows the selected tab: Other shows the bar, and going back to the stack that
  // holds B hides it again.
  tabs->setSelectedIndex(1);
  EXPECT_FALSE(tabs->tabBar().isHidden());
  tabs->setSelectedIndex(0);
  EXPECT_TRUE(tabs->tabBar().isHidden());
  nav->popToRootViewController(false);
  EXPECT_FALSE(tabs->tabBar().isHidden());
}

TEST_F(ControllerTest, ReplacingTheWindowRoot) {
  auto a = make("A");
  auto w = showInWindow(a);
  auto b = make("B");
  take();
  w->setRootViewController(b);
  // Unlike a push, the two screens do not overlap: A finishes disappearing before B is even
  // loaded.
  EXPECT_EQ(take(), (Log{"A.willDisappear", "A.didDisappear", "B.load", "B.willAppear", "B.didAppear"}));
  EXPECT_FALSE(a->viewIfLoaded()->window());
  EXPECT_EQ(b->viewIfLoaded()->frame(), w->bounds());
}

// Push order, and what the navigation delegate hears.
class ShowDelegate : public NavigationControllerDelegate {
 public:
  // Screens are identified here by title(), not by the recorder's name, so the tests set titles in
  // lower case to tell them apart.
  void willShowViewController(NavigationController&, ViewController& c, bool animated) override {
    seen.push_back("will " + c.title() + (animated ? " animated" : ""));
  }
  void didShowViewController(NavigationController&, ViewController& c, bool animated) override {
    seen.push_back("did " + c.title() + (animated ? " animated" : ""));
  }
  Log seen;
};

TEST_F(ControllerTest, NavigationDelegateHearsWhenAPushedScreenShows) {
  auto a = make("A");
  a->setTitle("a");
  auto nav = std::make_shared<NavigationController>(a);
  auto d = std::make_shared<ShowDelegate>();
  nav->setDelegate(d);
  auto w = showInWindow(nav);
  auto b = make("B");
  b->setTitle("b");
  nav->pushViewController(b, true);
  // The first showing in the window reports only "did", while the push reports "will" at once and
  // "did" when the clock reaches its end.
  EXPECT_EQ(d->seen, (Log{"did a", "will b animated"}));
  advance(kNavigationTransitionDuration);
  EXPECT_EQ(d->seen, (Log{"did a", "will b animated", "did b animated"}));
}

TEST_F(ControllerTest, ContentStartsBelowAnOpaqueBarOrWhenNotExtended) {
  auto a = make("A");
  auto nav = std::make_shared<NavigationController>(a);
  auto w = showInWindow(nav);
  w->layoutIfNeeded();
  // Translucent bar, all edges extended: under the bar.
  EXPECT_EQ(a->viewIfLoaded()->frame(), (Rect{0, 0, 375, 667}));
  a->edgesForExtendedLayout = kRectEdgeNone;
  nav->layoutContent();
  // With no edges extended the content starts at 64 and loses that height: 667 - 64 = 603.
  EXPECT_EQ(a->viewIfLoaded()->frame(), (Rect{0, 64, 375, 603}));
  a->edgesForExtendedLayout = kRectEdgeAll;
  nav->navigationBar().setTranslucent(false);
  nav->layoutContent();
  // All edges are extended again, yet an opaque bar still pushes the content down to 64.
  EXPECT_EQ(a->viewIfLoaded()->frame(), (Rect{0, 64, 375, 603}));
  a->extendedLayoutIncludesOpaqueBars = true;
  nav->layoutContent();
  // The flag lifts that limit, so the content fills the full 667 under the opaque bar.
  EXPECT_EQ(a->viewIfLoaded()->frame(), (Rect{0, 0, 375, 667}));
  nav->setNavigationBarHidden(true, true);
  // Edges are switched off again so that the full frame below can come only from the bar being
  // hidden.
  a->edgesForExtendedLayout = kRectEdgeNone;
  nav->layoutContent();
  EXPECT_EQ(a->viewIfLoaded()->frame(), (Rect{0, 0, 375, 667}));
  EXPECT_TRUE(nav->navigationBar().isHidden());
}

}  // namespace
}  // namespace ui
