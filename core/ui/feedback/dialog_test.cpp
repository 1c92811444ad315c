/*
 * Drives pop-ups, message and question boxes and the two alert tools on a simulated screen,
 * checking callback order, the backdrops in the window and which block a tap runs. The DialogTest
 * cases start from one shown window, while the older alert cases build their own fixture with a
 * lower system version. Tests move time with h.advance, choosing steps just short of or past the
 * 0.3 second fade. Blocks write into a local log, and comparing the whole log also catches a block
 * that runs twice or out of turn.
 */
#include "core/ui/feedback/dialog.h"

#include "core/ui/feedback/alert_tool.h"
#include "core/ui/feedback/message_box.h"
#include "platform/store/device_profile.h"
#include "testing/screen/screen_fixture.h"
#include "platform/ui/controllers/window.h"

#include <gtest/gtest.h>

#include <thread>

namespace nuvrel {
namespace {

class DialogTest : public ::testing::Test {
 protected:
  // A window is up before each test body, so showDialog has somewhere to put its backdrop.
  DialogTest() {
    screen = std::make_shared<ui::ViewController>();
    window = h.show(screen);
    h.runPending();
  }
  // Keeps the order of the window's subviews, so the last entry is the topmost backdrop. The raw
  // pointers are good only while the views live; tests call this again after time has moved
  // instead of keeping the result.
  std::vector<DialogBackdrop*> backdrops() const {
    std::vector<DialogBackdrop*> out;
    for (auto& sub : window->subviews())
      if (auto* b = dynamic_cast<DialogBackdrop*>(sub.get())) out.push_back(b);
    return out;
  }
  sim::ScreenFixture fixture{sim::ScreenBackend::FakeTransport};
  // Bound to the fixture, so it must be declared after it: members are initialised in declaration
  // order.
  ui::Harness& h = fixture.harness();
  std::shared_ptr<ui::ViewController> screen;
  std::shared_ptr<ui::Window> window;
};

// The blocks hold `log` by reference, so it has to outlive every callback. Callers declare the log
// before the dialog, which destroys it after.
std::shared_ptr<Dialog> makeDialog(std::vector<std::string>& log) {
  auto dialog = std::make_shared<Dialog>(ui::Rect{0, 0, 200, 120});
  dialog->setBackgroundColor(ui::Color::white());
  dialog->dialogWillShowBlock = [&log] { log.push_back("will show"); };
  dialog->dialogDidShowBlock = [&log] { log.push_back("did show"); };
  dialog->dialogWillCloseBlock = [&log] { log.push_back("will close"); };
  dialog->dialogDidCloseBlock = [&log] { log.push_back("did close"); };
  return dialog;
}

TEST_F(DialogTest, CallbacksRunAroundShowingAndClosing) {
  std::vector<std::string> log;
  auto dialog = makeDialog(log);
  bool inWindowAtDidShow = false;
  // Replaces the block from makeDialog to look at the dialog at that very moment: it must already
  // be in the window when the callback runs, although the backdrop is still fading in.
  dialog->dialogDidShowBlock = [&] {
    log.push_back("did show");
    inWindowAtDidShow = dialog->window() != nullptr;
  };
  dialog->showDialog();
  EXPECT_EQ(log, (std::vector<std::string>{"will show", "did show"}));
  EXPECT_TRUE(inWindowAtDidShow);

  // Centred on the screen, on a backdrop the size of the key window.
  EXPECT_EQ(dialog->center(), (ui::Point{375.0 / 2, 667.0 / 2}));
  auto all = backdrops();
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(dialog->superview(), all[0]);
  EXPECT_EQ(all[0]->frame(), window->bounds());
  // The backdrop fades to black at 50 % in 0.3 s; the dialog shows at once.
  EXPECT_EQ(all[0]->backgroundColor(), ui::Color::black().withAlpha(0.5));
  // The colour already reads as its end value while the fade runs, so the fade itself is checked
  // through the running animation.
  ASSERT_EQ(all[0]->runningAnimations().size(), 1u);
  EXPECT_DOUBLE_EQ(all[0]->runningAnimations()[0]->duration, 0.3);
  EXPECT_DOUBLE_EQ(dialog->alpha(), 1);

  // Well past the 0.3 second fade-in, so only the closing animation matters from here on.
  h.advance(1);
  dialog->closeDialog();
  EXPECT_EQ(log.back(), "will close");
  EXPECT_DOUBLE_EQ(dialog->alpha(), 0);
  // 0.29 seconds is just inside the fade and the later 0.02 brings the total to 0.31, just past
  // it. The pair pins the removal to 0.3 seconds.
  h.advance(0.29);
  EXPECT_EQ(backdrops().size(), 1u) << "the backdrop stays while the dialog fades";
  EXPECT_EQ(log.back(), "will close");
  bool goneAtDidClose = false;
  // Swapped in while the fade is under way. It still takes effect because closeDialog's completion
  // reads dialogDidCloseBlock when it runs, not when the close starts.
  dialog->dialogDidCloseBlock = [&] {
    log.push_back("did close");
    goneAtDidClose = backdrops().empty();
  };
  h.advance(0.02);
  EXPECT_EQ(log, (std::vector<std::string>{"will show", "did show", "will close", "did close"}));
  EXPECT_TRUE(goneAtDidClose);
  EXPECT_FALSE(dialog->superview());
}

TEST_F(DialogTest, WithoutBlocksShowsAndClosesQuietly) {
  auto dialog = std::make_shared<Dialog>(ui::Rect{0, 0, 100, 100});
  dialog->showDialog();
  EXPECT_EQ(backdrops().size(), 1u);
  dialog->closeDialog();
  dialog->closeDialog();  // a second close while the first runs does nothing
  h.advance(0.5);
  EXPECT_TRUE(backdrops().empty());
}

TEST_F(DialogTest, AutoCloseClosesOnATouchAnywhereTheDialogIncluded) {
  // The 200 x 120 dialog centred on a 375 x 667 screen covers x 87.5 to 287.5 and y 273.5 to
  // 393.5. So (10, 10) hits only the backdrop area, and the second point is the middle of the
  // dialog.
  for (ui::Point where : {ui::Point{10, 10}, ui::Point{375.0 / 2, 667.0 / 2}}) {
    std::vector<std::string> log;
    auto dialog = makeDialog(log);
    dialog->autoClose = true;
    dialog->showDialog();
    h.runPending();
    h.tapAt(where);
    h.advance(0.5);
    EXPECT_EQ(log, (std::vector<std::string>{"will show", "did show", "will close", "did close"}));
    EXPECT_TRUE(backdrops().empty());
  }
}

TEST_F(DialogTest, WithoutAutoCloseATouchOutsideDoesNothing) {
  std::vector<std::string> log;
  auto dialog = makeDialog(log);
  dialog->showDialog();
  h.runPending();
  h.tapAt({10, 10});
  // Longer than the fade, so a close started by the tap would have finished and shown up in both
  // checks below.
  h.advance(0.5);
  // The two entries are "will show" and "did show"; a close would have added more.
  EXPECT_EQ(log.size(), 2u);
  EXPECT_EQ(backdrops().size(), 1u);
}

TEST_F(DialogTest, TwoPopUpsStackTheirBackdropsAndClosingTheTopUncoversTheFirst) {
  // Plain views, not Dialogs: the free functions need no flags or callbacks.
  auto first = std::make_shared<ui::View>(ui::Rect{0, 0, 100, 100});
  auto second = std::make_shared<ui::View>(ui::Rect{0, 0, 100, 100});
  ASSERT_TRUE(showDialog(*first));
  ASSERT_TRUE(showDialog(*second));
  EXPECT_EQ(backdrops().size(), 2u);
  // The newer backdrop is the window's last subview, so it covers the first pop-up.
  EXPECT_EQ(window->subviews().back().get(), second->superview());
  closeDialog(*second);
  h.advance(0.31);
  ASSERT_EQ(backdrops().size(), 1u);
  EXPECT_EQ(backdrops()[0], first->superview());
}

TEST_F(DialogTest, NoWindowNoPopUp) {
  // Leaves neither a key window nor a last window, so showDialog reaches its null return before it
  // touches the view.
  window->hide();
  auto view = std::make_shared<ui::View>(ui::Rect{0, 0, 10, 10});
  EXPECT_FALSE(showDialog(*view));
  closeDialog(*view);  // stands on no backdrop: nothing
}

// ---- message and question boxes

TEST_F(DialogTest, MessageBoxKeepsBuiltPartsWhenGivenNothing) {
  // Only the text is given, so the button title and the empty image must come from the box itself.
  auto box = NuvrelMessageBox::showMessage("库存不足");
  ASSERT_TRUE(box);
  EXPECT_EQ(box->layer().cornerRadius, 10);
  EXPECT_EQ(box->okButton.lock()->layer().cornerRadius, 5);
  EXPECT_EQ(box->messageLabel.lock()->text(), "库存不足");
  EXPECT_EQ(box->okButton.lock()->currentTitle(), "确定");
  EXPECT_FALSE(box->imageView.lock()->image());
  EXPECT_TRUE(dialogBackdropOf(*box));
  h.runPending();
  EXPECT_TRUE(h.tap("确定"));
  // One step past the 0.3 second fade, after which the tapped box has taken its backdrop along.
  h.advance(0.31);
  EXPECT_TRUE(backdrops().empty());
}

TEST_F(DialogTest, MessageBoxRunsItsBlockBeforeTheFadeOut) {
  ui::Image::registerNamed("soldout", {60, 60});
  // No real alpha is negative, so the check below also fails if the block never ran.
  double alphaInBlock = -1;
  std::shared_ptr<NuvrelMessageBox> box;
  // The block captures `box` by reference because the variable is assigned only once showMessage
  // returns. That works since the block first runs at the tap.
  box = NuvrelMessageBox::showMessage("已售罄", ui::Image::named("soldout"), "知道了", [&] {
    alphaInBlock = box->alpha();
  });
  ASSERT_TRUE(box);
  EXPECT_EQ(box->imageView.lock()->image()->name(), "soldout");
  h.runPending();
  EXPECT_TRUE(h.tap("知道了"));
  // Starting the close sets alpha to 0 at once, so a value of 1 proves the block ran before it.
  EXPECT_DOUBLE_EQ(alphaInBlock, 1);
  EXPECT_EQ(backdrops().size(), 1u);
  h.advance(0.31);
  EXPECT_TRUE(backdrops().empty());
}

TEST_F(DialogTest, QuestionBoxRunsOnlyTheTappedButtonsBlock) {
  struct Case {
    std::string tap;
    std::string expected;
  };
  // One pass per button, each with a new box and log, so a block left over from the first pass
  // cannot satisfy the second.
  for (const Case& c : {Case{"离开", "yes"}, Case{"继续支付", "no"}}) {
    std::vector<std::string> log;
    std::shared_ptr<NuvrelQuestionBox> box;
    box = NuvrelQuestionBox::showQuestion(
        "确定要离开吗？", "离开", "继续支付",
        [&] { log.push_back("yes" + std::string(box->alpha() == 1 ? "" : " after fade")); },
        [&] { log.push_back("no" + std::string(box->alpha() == 1 ? "" : " after fade")); });
    ASSERT_TRUE(box);
    h.runPending();
    EXPECT_TRUE(h.tap(c.tap));
    h.advance(0.31);
    EXPECT_EQ(log, (std::vector<std::string>{c.expected}));
    EXPECT_TRUE(backdrops().empty());
  }
}

TEST_F(DialogTest, QuestionBoxLookAndBuiltTitles) {
  // Absent titles, unlike given ones, leave the built-in titles in place; the empty blocks must be
  // tolerated when a button is tapped.
  auto box = NuvrelQuestionBox::showQuestion("确定删除？", std::nullopt, std::nullopt, {}, {});
  ASSERT_TRUE(box);
  EXPECT_EQ(box->layer().cornerRadius, 10);
  auto yes = box->yesButton.lock();
  auto no = box->noButton.lock();
  EXPECT_EQ(yes->currentTitle(), "确定");
  EXPECT_EQ(no->currentTitle(), "取消");
  EXPECT_EQ(yes->layer().cornerRadius, 5);
  EXPECT_EQ(no->layer().cornerRadius, 5);
  EXPECT_EQ(no->layer().borderWidth, 1);
  EXPECT_EQ(no->layer().borderColor, ui::Color::rgb(153, 153, 153));
  h.runPending();
  EXPECT_TRUE(h.tap("取消"));  // no blocks: it just closes
  h.advance(0.31);
  EXPECT_TRUE(backdrops().empty());
}

// ---- two-button alerts

TEST_F(DialogTest, AlertToolsRunTheTappedActionsBlockOnly) {
  struct Case {
    bool kit;
    std::string tap;
    std::string expected;
  };
  // Covers both tools with both buttons. `kit` picks the shared UIAlertKit or a MyAlertTool made
  // for the case.
  for (const Case& c : {Case{false, "确定", "confirm"}, Case{false, "取消", "cancel"}, Case{true, "去设置", "confirm"},
                        Case{true, "取消", "cancel"}}) {
    SCOPED_TRACE(c.tap);
    std::vector<std::string> log;
    auto confirm = [&] { log.push_back("confirm"); };
    auto cancel = [&] { log.push_back("cancel"); };
    std::shared_ptr<ui::AlertController> alert;
    if (c.kit) {
      alert = UIAlertKit::sharedInstance().showAlertView(*screen, "提示", "未开启定位", "取消", "去设置", confirm, cancel);
    } else {
      // Owned by this branch alone, so the tool is gone before the button is picked and the blocks
      // must live on with the alert.
      auto tool = std::make_shared<MyAlertTool>();
      alert = tool->showAlertView(*screen, "提示", "确定退出？", "取消", "确定", confirm, cancel);
      // The caller may let go: the alert keeps its own blocks.
    }
    ASSERT_TRUE(alert);
    ASSERT_EQ(alert->actions().size(), 2u);
    // Both tools add the cancel action first, which differs from MyAlertTool's order in the older
    // alert view.
    EXPECT_EQ(alert->actions()[0]->style(), ui::AlertActionStyle::Cancel);
    EXPECT_EQ(alert->actions()[1]->style(), ui::AlertActionStyle::Default);
    h.advance(0.5);
    EXPECT_TRUE(h.pickAlertAction(c.tap));
    h.advance(0.5);
    EXPECT_EQ(log, (std::vector<std::string>{c.expected}));
    EXPECT_FALSE(screen->presentedViewController());
  }
}

TEST_F(DialogTest, AlertWithoutCancelBlockClosesQuietly) {
  MyAlertTool tool;
  int confirms = 0;
  // The cancel block is an empty std::function. Calling one throws std::bad_function_call, so the
  // tool has to test it before use.
  ASSERT_TRUE(tool.showAlertView(*screen, "提示", "内容", "取消", "确定", [&] { ++confirms; }, {}));
  h.advance(0.5);
  EXPECT_TRUE(h.pickAlertAction("取消"));
  h.advance(0.5);
  EXPECT_EQ(confirms, 0);
  EXPECT_FALSE(screen->presentedViewController());
}

// Before system version 8 both tools show the older alert view over the key
// window; the confirm title sits at index 0 for the tool and 1 for the kit.
TEST(OlderAlertViewTest, ToolsAnswerByButtonIndex) {
  auto profile = platform::DeviceProfile::phone320x480();
  // Set before the fixture is built from the profile, so the tools see the old version from their
  // first call.
  profile.systemVersion = "7.1";
  sim::ScreenFixture f(profile, sim::ScreenBackend::FakeTransport);
  ui::Harness& h = f.harness();
  auto screen = std::make_shared<ui::ViewController>();
  h.show(screen);
  h.runPending();
  struct Case {
    bool kit;
    std::string tap;
    std::vector<std::string> expected;
    // When false, `cancel` stays an empty function and tapping the cancel title must leave the log
    // empty.
    bool withCancel;
  };
  for (const Case& c : {Case{false, "确定", {"confirm"}, true}, Case{false, "取消", {"cancel"}, true},
                        Case{false, "取消", {}, false}, Case{true, "去设置", {"confirm"}, true},
                        Case{true, "取消", {"cancel"}, true}}) {
    SCOPED_TRACE(c.tap + (c.kit ? " kit" : " tool"));
    std::vector<std::string> log;
    auto confirm = [&] { log.push_back("confirm"); };
    std::function<void()> cancel;
    if (c.withCancel) cancel = [&] { log.push_back("cancel"); };
    MyAlertTool tool;
    std::shared_ptr<ui::AlertView> shown;
    if (c.kit) {
      // On this path no AlertController is returned, so the shown alert is reached through the
      // tool's alertView instead.
      EXPECT_FALSE(UIAlertKit::sharedInstance().showAlertView(*screen, "提示", "未开启定位", "取消", "去设置", confirm,
                                                              cancel));
      shown = UIAlertKit::sharedInstance().alertView;
      ASSERT_TRUE(shown);
      EXPECT_EQ(shown->buttonTitleAtIndex(0), "取消");
      EXPECT_EQ(shown->buttonTitleAtIndex(1), "去设置");
    } else {
      EXPECT_FALSE(tool.showAlertView(*screen, "提示", "确定退出？", "取消", "确定", confirm, cancel));
      shown = tool.alertView;
      ASSERT_TRUE(shown);
      EXPECT_EQ(shown->buttonTitleAtIndex(0), "确定");
      EXPECT_EQ(shown->buttonTitleAtIndex(1), "取消");
    }
    // The older view is not presented by the controller; its text is found through the harness.
    EXPECT_FALSE(screen->presentedViewController());
    ASSERT_TRUE(h.alertText());
    EXPECT_EQ(h.alertText()->second, c.kit ? "未开启定位" : "确定退出？");
    EXPECT_TRUE(h.pickAlertAction(c.tap));
    h.advance(0.5);
    EXPECT_EQ(log, c.expected);
    EXPECT_FALSE(h.alertText());
  }
  // The shared instance outlives this test, so its alert is released here, while the fixture still
  // exists.
  UIAlertKit::sharedInstance().alertView.reset();
}

TEST(UIAlertKitTest, OneSharedInstanceAcrossThreads) {
  UIAlertKit* a = nullptr;
  UIAlertKit* b = nullptr;
  std::thread t1([&] { a = &UIAlertKit::sharedInstance(); });
  std::thread t2([&] { b = &UIAlertKit::sharedInstance(); });
  // Each thread writes its own pointer and both are joined before the comparison, so the pointers
  // need no lock.
  t1.join();
  t2.join();
  EXPECT_EQ(a, b);
}

}  // namespace
}  // namespace nuvrel
