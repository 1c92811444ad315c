/*
 * Checks when the HUD leaves its view and which calls the countdown button makes on its way to the
 * end. The main loop runs on a manual clock, so time passes only where a test advances it and a
 * delay can be checked just before and just at its end. Most counts are compared after advancing
 * well past the expected end, which shows that the timer has stopped as well as that it fired.
 */
#include "platform/ui/feedback/hud.h"

#include "platform/base/main_loop.h"
#include "platform/ui/views/test_root.h"
#include "platform/ui/views/touch_driver.h"

#include <gtest/gtest.h>

namespace ui {
namespace {

class HudTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::MainLoop::main().reset(std::make_shared<platform::ManualClock>()); }
  // The middle of this root is at y 240, which the box position below is measured from.
  std::shared_ptr<testing::TestRoot> root = std::make_shared<testing::TestRoot>(Rect{0, 0, 320, 480});
};

TEST_F(HudTest, TextHudHidesAfterItsDelay) {
  auto hud = ProgressHUD::showHUDAddedTo(*root, true);
  // The fields are set after the HUD is shown, and the layout further down picks them up.
  hud->mode = ProgressHUDMode::Text;
  hud->labelText = "已保存";
  hud->yOffset = 100;
  int done = 0;
  hud->completionBlock = [&] { ++done; };
  hud->hide(true, 2);
  root->layoutIfNeeded();
  // The box is centred at 240 and moved down by the offset of 100, to 340.
  EXPECT_EQ(hud->boxFrame().midY(), 240 + 100);
  // Just short of the two seconds the HUD must still be there, and the next 0.1 completes the
  // delay.
  platform::MainLoop::main().advance(1.9);
  EXPECT_EQ(ProgressHUD::HUDForView(*root), hud);
  platform::MainLoop::main().advance(0.1);
  EXPECT_FALSE(ProgressHUD::HUDForView(*root));
  EXPECT_EQ(done, 1);
}

TEST_F(HudTest, HideForViewTakesTheFrontHudAndShowCancelsAPendingHide) {
  // With no HUD over the view there is nothing to hide, and the call says so.
  EXPECT_FALSE(ProgressHUD::hideHUDForView(*root, true));
  auto first = ProgressHUD::showHUDAddedTo(*root, true);
  auto second = ProgressHUD::showHUDAddedTo(*root, true);
  second->dimBackground = true;
  // Dimming takes effect in layout, so setting the field alone would leave the background empty.
  root->layoutIfNeeded();
  EXPECT_TRUE(second->backgroundColor().has_value());
  EXPECT_TRUE(ProgressHUD::hideHUDForView(*root, true));
  EXPECT_EQ(ProgressHUD::HUDForView(*root), first);

  first->hide(true, 1);
  first->show(true);
  // Twice the cancelled delay, so a timer still pending would have hidden the HUD by now.
  platform::MainLoop::main().advance(2);
  EXPECT_TRUE(first->isShowing());
}

TEST_F(HudTest, CountdownCallsItsTitleBlockEachSecondAndFinishesOnce) {
  auto button = std::make_shared<CountdownButton>(Rect{0, 0, 100, 40});
  root->addSubview(button);
  std::vector<int> seconds;
  int finished = 0;
  button->didChange([&](CountdownButton&, int s) {
    seconds.push_back(s);
    return std::to_string(s) + "秒后重发";
  });
  button->didFinished([&](CountdownButton&, int) {
    ++finished;
    return std::string("重新获取");
  });
  button->startWithSecond(20);
  // The first title is set by the start itself, before a second has passed.
  EXPECT_EQ(button->currentTitle(), "20秒后重发");
  // Five seconds more than needed. The start gives 20, ticks 1 to 19 give 19 down to 1, and tick
  // 20 calls the finish block, so there are 20 titles and one finish.
  platform::MainLoop::main().advance(25);
  EXPECT_EQ(seconds.size(), 20u);
  EXPECT_EQ(seconds.front(), 20);
  EXPECT_EQ(seconds.back(), 1);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(button->currentTitle(), "重新获取");
  EXPECT_FALSE(button->isCounting());
}

TEST_F(HudTest, TappingTheCountdownStopsItAndRunsTheTapBlock) {
  auto button = std::make_shared<CountdownButton>(Rect{0, 0, 100, 40});
  root->addSubview(button);
  int titles = 0, taps = 0, finished = 0;
  button->didChange([&](CountdownButton&, int) { ++titles; return std::string("x"); });
  button->didFinished([&](CountdownButton&, int) { ++finished; return std::string("y"); });
  button->addToucheHandler([&](CountdownButton&, int) { ++taps; });
  button->startWithSecond(5);
  platform::MainLoop::main().advance(2);
  // A drag of no distance, which the button takes as a tap.
  testing::drag(*button, 0, 0);
  // Longer than the three seconds that were left, so a count still running would have added titles
  // or finished.
  platform::MainLoop::main().advance(10);
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(titles, 3);  // 5, 4, 3
  EXPECT_EQ(finished, 0);
}

// The pop-ups' countdown: titles at each tick from n-1 down to 0, the end
// one tick later or when stopped from outside, with the finish block and the
// title left as it was; a tap ends it without the finish block.
TEST_F(HudTest, ACountdownEndingBelowZeroFinishesOnceByTimeOrByStopButNotByTap) {
  // The blocks keep a reference to their Run, so it must be declared outside the helper and live
  // as long as the loop can tick.
  struct Run {
    std::vector<int> seconds;
    int finished = 0, taps = 0;
  };
  auto start = [&](Run& run) {
    auto button = std::make_shared<CountdownButton>(Rect{0, 0, 100, 40});
    root->addSubview(button);
    button->ending = CountdownButton::Ending::BelowZero;
    button->setTitle("first");
    button->didChange([&run](CountdownButton&, int s) {
      run.seconds.push_back(s);
      return std::to_string(s);
    });
    button->didFinished([&run](CountdownButton&, int s) {
      EXPECT_EQ(s, 0);
      ++run.finished;
      return std::string("unused");
    });
    button->addToucheHandler([&run](CountdownButton&, int) { ++run.taps; });
    button->startWithSecond(3);
    return button;
  };
  Run alone;
  auto button = start(alone);
  // In this mode the start sets no title, so the earlier one stays until the first tick.
  EXPECT_EQ(button->currentTitle(), "first");
  // The third tick gives the title for 0, yet the count is still running.
  platform::MainLoop::main().advance(3);
  EXPECT_EQ(alone.seconds, (std::vector<int>{2, 1, 0}));
  EXPECT_EQ(alone.finished, 0);
  platform::MainLoop::main().advance(1);
  EXPECT_EQ(alone.finished, 1);
  // The finish block returned another text, which is not used as a title.
  EXPECT_EQ(button->currentTitle(), "0");
  button->stop();  // already over: nothing more
  platform::MainLoop::main().advance(5);
  EXPECT_EQ(alone.finished, 1);

  Run stopped;
  button = start(stopped);
  platform::MainLoop::main().advance(1);
  // Finishes at once with two seconds left, and the five seconds that follow add neither a title
  // nor a second finish.
  button->stop();
  platform::MainLoop::main().advance(5);
  EXPECT_EQ(stopped.finished, 1);
  EXPECT_EQ(stopped.seconds, (std::vector<int>{2}));

  Run tapped;
  button = start(tapped);
  // Tapped before the first tick, so no title has been asked for.
  testing::drag(*button, 0, 0);
  platform::MainLoop::main().advance(5);
  EXPECT_EQ(tapped.taps, 1);
  EXPECT_EQ(tapped.finished, 0);
  EXPECT_TRUE(tapped.seconds.empty());
}

}  // namespace
}  // namespace ui
