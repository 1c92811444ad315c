/*
 * These tests drive the simulated UI through Harness, which shows a controller in a window or
 * launches an app delegate, delivers touches, text and shakes, and moves a simulated clock. Every
 * test builds its own harness, puts something on it, acts through it and then reads back counters,
 * recorded calls or view state. Small local screens and delegates do the recording, so a gesture
 * is judged by what the app code heard. Where a result depends on time, the test advances the
 * clock before checking it. ASSERT guards the steps without which later checks would mean nothing
 * or read an empty value.
 */
#include "platform/testing/harness.h"

#include "platform/ui/feedback/alert_controller.h"
#include "platform/ui/feedback/alert_view.h"
#include "platform/ui/views/animation.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/text/label.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controllers/tab_bar_controller.h"
#include "platform/ui/controllers/window.h"
#include "platform/ui/images/image_view.h"
#include "platform/ui/images/remote_image.h"
#include "platform/ui/lists/scroll_view.h"
#include "platform/ui/images/image_codec.h"
#include "platform/ui/images/snapshot.h"
#include "platform/ui/text/text_input.h"
#include "platform/render/renderer.h"

#include <filesystem>

#include <gtest/gtest.h>

namespace ui {
namespace {

// A screen with one button that counts its taps.
class ButtonScreen : public ViewController {
 public:
  void viewDidLoad() override {
    view()->setBackgroundColor(Color::white());
    button = std::make_shared<Button>(Rect{100, 200, 120, 40});
    button->setTitle("提交");
    // The closure holds a raw `this`. The screen owns the button, so a shared pointer captured
    // here would tie the two into a cycle.
    button->addTarget(this, [this](Control&) { ++taps; }, kControlEventTouchUpInside);
    view()->addSubview(button);
  }
  // Null until viewDidLoad has run, so a test must show the screen before using it.
  std::shared_ptr<Button> button;
  int taps = 0;
};

TEST(HarnessTest, TappingAButtonByItsTitleRunsItsActionOnce) {
  Harness h;
  auto screen = std::make_shared<ButtonScreen>();
  h.show(screen);
  EXPECT_TRUE(h.tap("提交"));
  EXPECT_EQ(screen->taps, 1);
  // A title that no view carries makes tap return false, and the count must stay where it was.
  EXPECT_FALSE(h.tap("没有这个"));
  EXPECT_EQ(screen->taps, 1);
}

// Each way a button can be out of reach: it must hear nothing.
TEST(HarnessTest, AButtonOutOfReachReceivesNothing) {
  // A case receives both views, so it can block the button itself or the parent above it. It runs
  // after the button is in the tree and has been tapped once.
  struct Case {
    const char* name;
    std::function<void(View& parent, Button& button)> setUp;
  };
  const Case cases[] = {
      {"parent without interaction", [](View& p, Button&) { p.setUserInteractionEnabled(false); }},
      {"parent at alpha 0", [](View& p, Button&) { p.setAlpha(0); }},
      {"button hidden", [](View&, Button& b) { b.setHidden(true); }},
      {"button outside a clipping parent",
       [](View& p, Button& b) {
         // The parent is 100 wide and the button moves to x 150 through 210, wholly past the right
         // edge. Its center, (180, 25) in the parent's coordinates, is therefore in the clipped
         // area.
         p.setClipsToBounds(true);
         b.setFrame({150, 10, 60, 30});
       }},
  };
  for (auto& c : cases) {
    // Adds the case's name to any failure inside this pass, as the assertions are the same for all
    // cases.
    SCOPED_TRACE(c.name);
    Harness h;
    auto screen = std::make_shared<ViewController>();
    h.show(screen);
    auto parent = std::make_shared<View>(Rect{20, 100, 100, 50});
    auto button = std::make_shared<Button>(Rect{10, 10, 60, 30});
    button->setTitle("确定");
    // Declared inside the loop, so each case counts from zero: 1 after the control tap, and still
    // 1 after the blocked one.
    int taps = 0;
    button->addTarget(nullptr, [&](Control&) { ++taps; }, kControlEventTouchUpInside);
    parent->addSubview(button);
    screen->view()->addSubview(parent);
    // Reachable first, so the case itself is what blocks it.
    EXPECT_TRUE(h.tap(button));
    EXPECT_EQ(taps, 1);
    c.setUp(*parent, *button);
    // This taps a bare point instead of asking for the button, so hit testing alone decides who
    // hears it. The point is computed after setUp so that it follows a button the case has moved.
    h.tapAt(Harness::frameInWindow(*button).center());
    EXPECT_EQ(taps, 1);
  }
}

TEST(HarnessTest, AClearFullWindowViewSwallowsEveryTapTheBarIncluded) {
  Harness h;
  auto screen = std::make_shared<ButtonScreen>();
  int backs = 0;
  auto nav = std::make_shared<NavigationController>(screen);
  auto window = h.show(nav);
  screen->navigationItem().setRightBarButtonItem(BarButtonItem::withTitle("编辑", BarButtonItemStyle::Plain, [&] { ++backs; }));
  // Proves the bar item can be tapped before anything covers it. Otherwise the refusals below
  // could pass for the wrong reason.
  ASSERT_TRUE(h.tap("编辑"));
  EXPECT_EQ(backs, 1);

  auto blocker = std::make_shared<View>(window->bounds());
  blocker->setBackgroundColor(Color::clear());
  blocker->setTag(999);
  // Added to the window and not to the screen's view, so it lies in front of the navigation bar as
  // well as the screen. Its clear color does not let touches through.
  window->addSubview(blocker);
  // The titled views are still in the tree, but the touch would land on the blocker, so tap
  // reports false and neither counter moves.
  EXPECT_FALSE(h.tap("编辑"));
  EXPECT_FALSE(h.tap("提交"));
  EXPECT_EQ(backs, 1);
  EXPECT_EQ(screen->taps, 0);
  EXPECT_EQ(h.findTag(999), blocker);
  blocker->removeFromSuperview();
  EXPECT_TRUE(h.tap("提交"));
  EXPECT_EQ(screen->taps, 1);
}

TEST(HarnessTest, NavigationBarShowsTitleBackButtonAndItemsInOrder) {
  Harness h;
  auto first = std::make_shared<ViewController>();
  first->setTitle("首页");
  auto nav = std::make_shared<NavigationController>(first);
  h.show(nav);
  auto second = std::make_shared<ViewController>();
  second->setTitle("详情");
  nav->pushViewController(second, true);
  // The push is animated, so the clock runs for the whole transition before the bar is read.
  h.advance(kNavigationTransitionDuration);
  auto& bar = nav->navigationBar();
  EXPECT_EQ(bar.titleText(), "详情");
  ASSERT_TRUE(bar.backButton());
  // The back button takes its text from the title of the controller below the top one.
  EXPECT_EQ(bar.backButton()->textContent(), "首页");
  // The back button pops, animated.
  ASSERT_TRUE(h.tap(bar.backButton()));
  h.advance(kNavigationTransitionDuration);
  // navigationStack gives the class names of the controllers, and one entry left means the pop
  // took place.
  EXPECT_EQ(Harness::navigationStack(*nav), (std::vector<std::string>{"ViewController"}));

  // A negative fixed space pulls a custom view toward the edge.
  auto custom = std::make_shared<Button>(Rect{0, 0, 80, 40});
  custom->setTitle("返回");
  first->navigationItem().setLeftBarButtonItems({BarButtonItem::fixedSpace(-10), BarButtonItem::withCustomView(custom)});
  // The custom view would start at kBarItemMargin; the leading space of -10 moves it to
  // kBarItemMargin - 10. Its own 80 by 40 size is kept.
  EXPECT_EQ(custom->frame(), (Rect{kBarItemMargin - 10, 2, 80, 40}));
  // The custom view sits directly in the bar's view, with no wrapper between them.
  EXPECT_EQ(custom->superview(), nav->navigationBarView().get());
}

TEST(HarnessTest, AlertControllerActionRunsItsHandlerAndDismisses) {
  Harness h;
  auto screen = std::make_shared<ButtonScreen>();
  h.show(screen);
  auto alert = AlertController::create("", "您的账号在另一地点登录");
  int confirmed = 0, cancelled = 0;
  alert->addAction(AlertAction::create("取消", AlertActionStyle::Cancel, [&](AlertAction&) { ++cancelled; }));
  alert->addAction(AlertAction::create("确定", AlertActionStyle::Default, [&](AlertAction&) {
    // The alert is gone by the time the handler runs.
    EXPECT_EQ(screen->presentedViewController(), nullptr);
    ++confirmed;
  }));
  ASSERT_TRUE(screen->presentViewController(alert, true));
  ASSERT_TRUE(h.alertText());
  EXPECT_EQ(h.alertText()->second, "您的账号在另一地点登录");
  // The screen under an alert stays in sight but out of reach.
  EXPECT_FALSE(h.tap("提交"));
  // The counters are read straight after this call with no clock advance, so both the dismissal
  // and the handler must be finished when it returns.
  EXPECT_TRUE(h.pickAlertAction("确定"));
  EXPECT_EQ(confirmed, 1);
  EXPECT_EQ(cancelled, 0);
  EXPECT_FALSE(h.alertText());
  // With no alert showing, picking an action returns false instead of running the old handler
  // again.
  EXPECT_FALSE(h.pickAlertAction("确定"));
  EXPECT_TRUE(h.tap("提交"));
  EXPECT_EQ(screen->taps, 1);
}

// Writes the callbacks of alerts and sheets into one list as a word and an index, so a test can
// check their order as well as their values.
class IndexRecorder : public AlertViewDelegate, public ActionSheetDelegate {
 public:
  void clickedButtonAtIndex(AlertView&, int index) override { events.push_back("click " + std::to_string(index)); }
  // Overriding this name hides the sheet delegate's member of the same name; the using declaration
  // below brings it back into scope.
  void didDismissWithButtonIndex(AlertView&, int index) override { events.push_back("gone " + std::to_string(index)); }
  using ActionSheetDelegate::didDismissWithButtonIndex;
  void clickedButtonAtIndex(ActionSheet&, int index) override { events.push_back("sheet " + std::to_string(index)); }
  std::vector<std::string> events;
};

TEST(HarnessTest, OldStyleAlertsAnswerByButtonIndex) {
  Harness h;
  h.show(std::make_shared<ViewController>());
  auto d = std::make_shared<IndexRecorder>();
  {
    // The cancel button comes first and the other titles follow. Here "确定" is passed as the cancel
    // title and gets index 0, so "取消" gets index 1, which is what the recorder hears below.
    auto alert = AlertView::create("提示", "确认退出？", d, std::string("确定"), {"取消"});
    EXPECT_EQ(alert->cancelButtonIndex(), 0);
    alert->show();
  }
  // The alert keeps itself alive while it shows.
  ASSERT_EQ(IndexedAlert::visibleAlerts().size(), 1u);
  EXPECT_TRUE(h.pickAlertAction("取消"));
  // The click is reported before the dismissal, both with the same index.
  EXPECT_EQ(d->events, (std::vector<std::string>{"click 1", "gone 1"}));
  EXPECT_TRUE(IndexedAlert::visibleAlerts().empty());

  // A sheet orders its buttons differently from an alert: destructive at 0, then the other titles,
  // then cancel at the end. With one other title, "举报" is 1 and cancel is 2.
  auto sheet = ActionSheet::create("", d, std::string("取消"), std::string("删除"), {"举报"});
  EXPECT_EQ(sheet->destructiveButtonIndex(), 0);
  EXPECT_EQ(sheet->cancelButtonIndex(), 2);
  sheet->showInView(*h.window());
  EXPECT_TRUE(h.pickAlertAction("举报"));
  // The list still holds the two alert events, so only the last entry is compared.
  EXPECT_EQ(d->events.back(), "sheet 1");
}

TEST(HarnessTest, LongPressFiresAtHalfASecondOnTheClock) {
  Harness h;
  auto screen = std::make_shared<ViewController>();
  h.show(screen);
  auto target = std::make_shared<View>(Rect{50, 50, 100, 100});
  int pressed = 0;
  target->addGestureRecognizer(std::make_shared<LongPressGestureRecognizer>([&](GestureRecognizer& g) {
    // A recognizer can report several states for one press, so counting Began alone gives one
    // count per press.
    if (g.state() == GestureState::Began) ++pressed;
  }));
  screen->view()->addSubview(target);
  // The two presses straddle the default threshold: 0.49 s must not fire and exactly 0.5 s must.
  // The call returns true both times, so its result does not tell whether the recognizer fired.
  EXPECT_TRUE(h.longPress(target, 0.49));
  EXPECT_EQ(pressed, 0);
  EXPECT_TRUE(h.longPress(target, 0.5));
  EXPECT_EQ(pressed, 1);
}

class ShakeScreen : public ViewController {
 public:
  bool canBecomeFirstResponder() const override { return true; }
  void motionEnded(MotionType type, const Event&) override {
    if (type == MotionType::Shake) ++shakes;
  }
  int shakes = 0;
};

TEST(HarnessTest, AShakeReachesTheFirstResponder) {
  Harness h;
  auto screen = std::make_shared<ShakeScreen>();
  h.show(screen);
  // The shake goes to the first responder, so the screen has to hold that role before h.shake().
  ASSERT_TRUE(screen->becomeFirstResponder());
  h.shake();
  EXPECT_EQ(screen->shakes, 1);
}

TEST(HarnessTest, EdgeSwipePopsUnlessTheGestureIsOff) {
  Harness h;
  auto nav = std::make_shared<NavigationController>(std::make_shared<ViewController>());
  h.show(nav);
  nav->pushViewController(std::make_shared<ButtonScreen>(), false);
  nav->interactivePopGestureRecognizer()->setEnabled(false);
  // The drag starts 5 points from the left edge, where the pop gesture begins, and ends past the
  // middle of a 375-point-wide screen.
  h.drag({5, 300}, {200, 300});
  // Gives a pop time to finish, so the unchanged count of 2 shows that none was started.
  h.advance(1);
  EXPECT_EQ(nav->viewControllers().size(), 2u);
  nav->interactivePopGestureRecognizer()->setEnabled(true);
  h.drag({5, 300}, {200, 300});
  h.advance(1);
  EXPECT_EQ(nav->viewControllers().size(), 1u);
  // With one screen left, nothing more happens.
  h.drag({5, 300}, {200, 300});
  EXPECT_EQ(nav->viewControllers().size(), 1u);
}

TEST(HarnessTest, SwipeReachesASwipeRecognizerOnlyInItsDirection) {
  Harness h;
  auto screen = std::make_shared<ViewController>();
  h.show(screen);
  int swipes = 0;
  // No direction is set, so this relies on the recognizer's default, which is right. The left
  // swipe comes first to show that the count stays at zero.
  auto right = std::make_shared<SwipeGestureRecognizer>([&](GestureRecognizer& g) {
    if (g.state() == GestureState::Ended) ++swipes;
  });
  screen->view()->addGestureRecognizer(right);
  h.swipe(screen->view(), kSwipeDirectionLeft);
  EXPECT_EQ(swipes, 0);
  h.swipe(screen->view(), kSwipeDirectionRight);
  EXPECT_EQ(swipes, 1);
}

TEST(HarnessTest, KeyWindowAndWindowLevels) {
  Harness h;
  auto main = h.show(std::make_shared<ViewController>());
  auto top = std::make_shared<Window>();
  top->windowLevel = 1;
  top->makeKeyAndVisible();
  // A later window of a lower level stands below the one above.
  auto low = std::make_shared<Window>();
  low->makeKeyAndVisible();
  // The key window is the one made key last, while lastWindow follows the stacking by level. The
  // two differ here because `top` stands at level 1 above `low`.
  EXPECT_EQ(h.app().keyWindow(), low);
  EXPECT_EQ(h.app().lastWindow(), top);
  EXPECT_FALSE(main->isKeyWindow());
  EXPECT_FALSE(top->isKeyWindow());
  // Hiding the key window hands the key to the window on top.
  low->hide();
  EXPECT_EQ(h.app().keyWindow(), top);
  EXPECT_TRUE(top->isKeyWindow());
  // `low` is still held by this test, yet hiding it takes it off the application's list, leaving
  // `main` and `top`.
  EXPECT_EQ(h.app().windows().size(), 2u);
}

TEST(HarnessTest, ExchangesGoThroughTheFakeTransportOnTheClock) {
  Harness h;
  h.transport().setHandler([](const platform::HttpRequest&) { return platform::FakeReply::ok("{}"); });
  // Empty means no answer has come yet, which keeps a missing reply apart from a failed one.
  std::optional<bool> ok;
  auto handle = platform::HttpClient::shared()->get("https://example.invalid/a", {}, [&](const platform::HttpResult& r) {
    ok = r.ok();
  });
  h.advance(0.1);
  ASSERT_TRUE(ok.has_value());
  EXPECT_TRUE(*ok);
}

TEST(HarnessTest, ModalChainAndStackReadAsClassNames) {
  Harness h;
  auto root = std::make_shared<ViewController>();
  h.show(root);
  auto nav = std::make_shared<NavigationController>(std::make_shared<ButtonScreen>());
  root->presentViewController(nav, false);
  EXPECT_EQ(h.modalChain(), (std::vector<std::string>{"ViewController", "NavigationController"}));
  // The top controller is the presented navigation controller itself, not the screen inside it;
  // navigationStack is what looks inside.
  EXPECT_EQ(h.topController(), nav.get());
  EXPECT_EQ(Harness::navigationStack(*nav), (std::vector<std::string>{"ButtonScreen"}));
}

TEST(HarnessTest, DumpReadsAsAnIndentedTree) {
  // The device profile is fixed because its 320 by 480 size appears in the expected text.
  Harness h(platform::DeviceProfile::phone320x480());
  auto screen = std::make_shared<ViewController>();
  h.show(screen);
  auto label = std::make_shared<Label>(Rect{10, 20, 100, 21});
  label->setText("正在加载...");
  label->setTag(7);
  auto hidden = std::make_shared<Label>(Rect{0, 0, 10, 10});
  hidden->setText("看不见");
  // Hidden views are left out of the dump, so this label must not appear below.
  hidden->setHidden(true);
  screen->view()->addSubview(label);
  screen->view()->addSubview(hidden);
  // Each level is indented by two spaces and gives class and frame, then the quoted text and the
  // tag after # where the view has them.
  EXPECT_EQ(h.dump(),
            "Window (0, 0, 320, 480)\n"
            "  View (0, 0, 320, 480)\n"
            "    Label (10, 20, 100, 21) \"正在加载...\" #7\n");
}

TEST(HarnessTest, ApplicationRecordsOpenedURLsAndPassesStateToItsDelegate) {
  struct Delegate : ApplicationDelegate {
    std::vector<std::string> calls;
    bool didFinishLaunchingWithOptions(Application& app, const platform::Json& options) override {
      // Any state other than inactive is written as "?", so a wrong launch state shows up in the
      // final comparison.
      calls.push_back(std::string("launch ") + (app.applicationState() == ApplicationState::Inactive ? "inactive" : "?"));
      return true;
    }
    void didBecomeActive(Application&) override { calls.push_back("active"); }
    void willResignActive(Application&) override { calls.push_back("resign"); }
    void didEnterBackground(Application&) override { calls.push_back("background"); }
    void willEnterForeground(Application&) override { calls.push_back("foreground"); }
    void didReceiveRemoteNotification(Application& app, const platform::Json&) override {
      calls.push_back(app.applicationState() == ApplicationState::Background ? "push in background" : "push");
    }
    void didRegisterUserNotificationSettings(Application&, const UserNotificationSettings&) override {
      calls.push_back("settings");
    }
  };
  Harness h;
  auto d = std::make_shared<Delegate>();
  EXPECT_TRUE(h.launch(d));
  // One call yields two callbacks, resign and then background. Likewise becomeActive from the
  // background yields foreground and then active.
  h.app().enterBackground();
  h.app().receiveRemoteNotification(platform::Json::object());
  h.app().becomeActive();
  h.app().registerUserNotificationSettings({true, true, true});
  // The settings callback is queued and not made inside the registering call, so "active" is still
  // last until runPending delivers it.
  EXPECT_EQ(d->calls.back(), "active");
  h.runPending();
  EXPECT_EQ(d->calls, (std::vector<std::string>{"launch inactive", "active", "resign", "background",
                                                "push in background", "foreground", "active", "settings"}));

  EXPECT_TRUE(h.app().openURL("tel://10086"));
  // A scheme not declared openable is refused and leaves no record, which is why this address
  // appears once in openedURLs although it is tried twice.
  EXPECT_FALSE(h.app().openURL("weixin://pay"));
  h.app().setCanOpenScheme("weixin", true);
  EXPECT_TRUE(h.app().openURL("weixin://pay"));
  EXPECT_EQ(h.app().openedURLs(), (std::vector<std::string>{"tel://10086", "weixin://pay"}));
  h.app().setApplicationIconBadgeNumber(-3);
  // Negative badge numbers are clamped to zero.
  EXPECT_EQ(h.app().applicationIconBadgeNumber(), 0);
}

TEST(HarnessTest, ResigningActiveCutsARunningAnimationShort) {
  Harness h;
  auto screen = std::make_shared<ViewController>();
  h.show(screen);
  auto v = std::make_shared<View>(Rect{0, 0, 10, 10});
  screen->view()->addSubview(v);
  std::optional<bool> finished;
  View::animateWithDuration(0.3, [&] { v->setAlpha(0); }, [&](bool f) { finished = f; });
  // The animated property takes its final value at once; the 0.3 s concern only the transition and
  // its completion.
  EXPECT_EQ(v->alpha(), 0);
  h.app().resignActive();
  // The clock is never advanced here, so the animation cannot have run its course. The completion
  // must still arrive, with false for cut short.
  h.runPending();
  ASSERT_TRUE(finished.has_value());
  EXPECT_FALSE(*finished);
}

// A screen with a red backdrop, a field and a long scrolling list.
class FormScreen : public ViewController {
 public:
  void viewDidLoad() override {
    view()->setBackgroundColor(Color::red());
    field = std::make_shared<TextField>(Rect{20, 80, 200, 30});
    view()->addSubview(field);
    list = std::make_shared<ScrollView>(Rect{0, 200, 375, 300});
    // Content 1200 high in a list 300 high leaves 900 points of vertical scrolling, ample for the
    // drag in the test.
    list->setContentSize({375, 1200});
    view()->addSubview(list);
    picture = std::make_shared<ImageView>(Rect{20, 520, 60, 60});
    view()->addSubview(picture);
  }
  std::shared_ptr<TextField> field;
  std::shared_ptr<ScrollView> list;
  std::shared_ptr<ImageView> picture;
};

TEST(HarnessTest, TypesPastesComposesAndDragsThroughTheHarness) {
  Harness h;
  auto screen = std::make_shared<FormScreen>();
  h.show(screen);
  screen->field->becomeFirstResponder();
  EXPECT_EQ(h.typeText(*screen->field, "138"), 3);
  // Pasting inserts at the caret, which typing left at the end: "138" and "00138000" give
  // "13800138000".
  EXPECT_TRUE(h.paste(*screen->field, "00138000"));
  EXPECT_EQ(screen->field->text(), "13800138000");
  screen->field->setText("");
  // Composing first sets "ni" as marked text and then commits "你" in its place, so no marked range
  // may remain afterwards.
  EXPECT_TRUE(h.compose(*screen->field, "ni", "你"));
  EXPECT_EQ(screen->field->text(), "你");
  EXPECT_FALSE(screen->field->markedTextRange());

  h.drag(*screen->list, 0, -200);
  // Checked loosely, as a 200-point drag need not scroll the list by exactly 200.
  EXPECT_GT(screen->list->contentOffset().y, 150);
  h.pull(*screen->list, 400);
  EXPECT_DOUBLE_EQ(screen->list->contentOffset().y, 0);  // pulled past the top, it springs back
}

TEST(HarnessTest, RemoteImagesGoThroughTheHarnessStandIn) {
  Harness h;
  auto screen = std::make_shared<FormScreen>();
  h.show(screen);
  RemoteImageLoader::shared().setImageWithURL(*screen->picture, "http://img.test/p.png");
  EXPECT_EQ(h.imageFetcher().requested(), (std::vector<std::string>{"http://img.test/p.png"}));
  EXPECT_TRUE(h.imageFetcher().fail("http://img.test/p.png"));
  EXPECT_FALSE(screen->picture->image());
}

TEST(HarnessTest, SnapshotsCarryTheScreensPixels) {
  std::filesystem::path png;
  {
    // The inner scope ends the harness before the last two checks, which look at the state it
    // leaves behind.
    Harness h;
    auto screen = std::make_shared<FormScreen>();
    h.show(screen);
    png = h.home() / "screen.png";
    // At scale 2 the 375 by 667 point screen becomes 750 by 1334 pixels.
    ASSERT_TRUE(h.snapshot(png.string(), 2));
    int w = 0, hgt = 0;
    ASSERT_TRUE(readImagePixelSize(png.string(), w, hgt));
    EXPECT_EQ(w, 750);
    EXPECT_EQ(hgt, 1334);

    // The key window as an image, blurred and tinted: red under half-white is pink.
    auto shot = snapshotOfKeyWindow();
    ASSERT_TRUE(shot);
    EXPECT_FALSE(shot->path().empty());
    EXPECT_EQ(shot->size(), (Size{375, 667}));
    auto jpeg = imageJPEGRepresentation(shot, 0.2);  // the harness encodes through the renderer
    ASSERT_TRUE(jpeg);
    // Encoded data carries pixels, so the scale of the shot is passed in to get the same size in
    // points back.
    EXPECT_EQ(imageWithData(*jpeg, shot->scale())->size(), (Size{375, 667}));
    // Half-opaque white over red (1, 0, 0) gives 0.5 + 0.5 = 1 for red and 0.5 + 0 = 0.5 for green
    // and blue, the values checked below.
    auto blurred = shot->blurred(20, Color::white(1, 0.5), 1);
    auto shown = std::make_shared<ImageView>(Rect{0, 0, 375, 667});
    shown->setImage(blurred);
    auto canvas = platform::render::renderView(*shown, 1);
    // At scale 1 pixels equal points. This one lies on the bare red backdrop, 50 points above the
    // field's top edge, so the blur has only red around it to mix in.
    Color c = canvas->pixel(300, 30);
    EXPECT_NEAR(c.r, 1, 0.03);
    EXPECT_NEAR(c.g, 0.5, 0.03);
    EXPECT_NEAR(c.b, 0.5, 0.03);
  }
  // Without the harness there is no painter and no encoder.
  EXPECT_FALSE(hasSnapshotPainter());
  EXPECT_FALSE(imageJPEGRepresentation(Image::sized({10, 10}), 0.2));
}

}  // namespace
}  // namespace ui
