/*
 * Drives single reels tick by tick, then the three reels of a SignView through the harness clock.
 * Putting a reel into the holder gives it a superview, which makes it show initNumber. The tests
 * read the strips' position back as a digit; with the default three steps a digit they count ticks
 * and expect -1 in between.
 */
#include "earning/signin/scroll_number_view.h"

#include "earning/signin/sign_view.h"
#include "platform/testing/harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace nuvrel {
namespace {

class ScrollNumberViewTest : public ::testing::Test {
 protected:
  explicit ScrollNumberViewTest(platform::DeviceProfile profile = platform::DeviceProfile::phone375x667())
      : h(profile) {}

  std::shared_ptr<ScrollNumberView> reelInWindow(int initNumber = 0) {
    auto reel = ScrollNumberView::load();
    reel->initNumber = initNumber;
    holder->addSubview(reel);
    return reel;
  }

  // Declared before holder, so it is built first and destroyed last; the reels take their size
  // from the screen of this profile.
  ui::Harness h;
  std::shared_ptr<ui::View> holder = std::make_shared<ui::View>(ui::Rect{0, 0, 100, 100});
};

TEST_F(ScrollNumberViewTest, ReadsItsDigitAtRestAndNoneHalfway) {
  auto reel = reelInWindow(7);
  EXPECT_EQ(reel->getCurrentNumber(), 7);
  // From 7.5 pitches the centre line goes to 7.83, 8.17 and 8.5: after the second tick it is
  // already on the 8, but too far from its middle to be read.
  reel->moveNumber();
  EXPECT_EQ(reel->getCurrentNumber(), -1);
  reel->moveNumber();
  EXPECT_EQ(reel->getCurrentNumber(), -1);
  reel->moveNumber();
  EXPECT_EQ(reel->getCurrentNumber(), 8);
}

// Exactly one tick in three reads a digit, counting up through the strip
// changes, also after many turns.
TEST_F(ScrollNumberViewTest, TurningReadsEveryThirdTickWithoutAGap) {
  auto reel = reelInWindow();
  bool aLeadingBefore = reel->numberStripALeading;
  int leadershipChanges = 0;
  for (int tick = 1; tick <= 1000; ++tick) {
    reel->moveNumber();
    // Tick 30 gives 10 % 10 = 0, read while A still leads; the lead changes a little later, once A
    // has left the frame.
    const int expected = tick % 3 == 0 ? (tick / 3) % 10 : -1;
    ASSERT_EQ(reel->getCurrentNumber(), expected) << "tick " << tick;
    if (reel->numberStripALeading != aLeadingBefore) ++leadershipChanges;
    aLeadingBefore = reel->numberStripALeading;
    // The two strips always touch: no gap opens between them.
    const double a = reel->numberStripATopConstraint->constant();
    const double b = reel->numberStripBTopConstraint->constant();
    const double height = reel->numberStripAHeightConstraint->constant();
    ASSERT_NEAR(std::abs(b - a), height, 1e-6) << "tick " << tick;
  }
  EXPECT_GE(leadershipChanges, 30);  // 1000 ticks are more than 33 turns
}

TEST_F(ScrollNumberViewTest, MoveToNumberJumpsAndLeavesTheShownDigitAlone) {
  auto reel = reelInWindow(4);
  const double before = reel->numberStripATopConstraint->constant();
  reel->moveToNumber(4);
  // Exact equality holds because a digit already centred is left untouched, not placed again.
  EXPECT_EQ(reel->numberStripATopConstraint->constant(), before);
  reel->startScroll();
  reel->moveToNumber(9);
  EXPECT_FALSE(reel->isScrolling());
  EXPECT_EQ(reel->getCurrentNumber(), 9);
}

TEST_F(ScrollNumberViewTest, ScrollToItsOwnDigitStopsAtOnceAndCallsBackOnALaterTurn) {
  auto reel = reelInWindow(3);
  int calls = 0;
  reel->scrollToNumber(3, [&] { ++calls; });
  EXPECT_FALSE(reel->isScrolling());
  EXPECT_EQ(calls, 0);
  h.runPending();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(reel->getCurrentNumber(), 3);
}

TEST_F(ScrollNumberViewTest, ScrollToAnotherDigitTurnsUntilItIsCentred) {
  auto reel = reelInWindow(2);
  int calls = 0;
  reel->scrollToNumber(6, [&] { ++calls; });
  EXPECT_TRUE(reel->isScrolling());
  // From 2 to 6 is four digits of three ticks, 12 * 0.05 = 0.6 seconds. Checking at 0.575 and
  // 0.625 keeps half a tick away from the moment the timer fires.
  h.advance(0.575);  // 11 ticks
  EXPECT_TRUE(reel->isScrolling());
  h.advance(0.05);  // the 12th tick centres 6
  EXPECT_FALSE(reel->isScrolling());
  EXPECT_EQ(reel->getCurrentNumber(), 6);
  EXPECT_EQ(calls, 1);
  h.advance(1);
  EXPECT_EQ(reel->getCurrentNumber(), 6);
}

TEST_F(ScrollNumberViewTest, ADiscardedReelStopsTurning) {
  auto reel = reelInWindow();
  reel->startScroll();
  // The timer is running while the last owner lets go: its callback must not keep the reel alive,
  // and it has to end with the reel.
  std::weak_ptr<ScrollNumberView> weak = reel;
  reel->removeFromSuperview();
  reel.reset();
  EXPECT_TRUE(weak.expired());
  EXPECT_EQ(platform::MainLoop::main().pendingTimerCount(), 0u);
}

class SignViewReelsTest : public ScrollNumberViewTest {
 protected:
  SignViewReelsTest() { view = SignView::load(); }

  // A reel between two digits adds "-1", so a match with three digits also proves that all three
  // reels are centred.
  std::string digits() const {
    std::string shown;
    for (const auto& reel : {view->scrollNumberViewA, view->scrollNumberViewB, view->scrollNumberViewC})
      shown += std::to_string(reel->getCurrentNumber());
    return shown;
  }

  std::shared_ptr<SignView> view;
};

TEST_F(SignViewReelsTest, MoveToValueShowsTheLastThreeDigitsAndNegativesAsZero) {
  const std::pair<long, const char*> cases[] = {{5, "005"}, {1234, "234"}, {307, "307"}, {-7, "000"}};
  for (auto [value, shown] : cases) {
    view->moveToValue(value);
    EXPECT_EQ(digits(), shown) << value;
  }
}

TEST_F(SignViewReelsTest, ScrollToValueStopsTheReelsLeftToRightThenCallsBackHalfASecondLater) {
  view->moveToValue(0);
  for (const auto& reel : {view->scrollNumberViewA, view->scrollNumberViewB, view->scrollNumberViewC})
    reel->startScroll();
  double calledAt = -1;
  const double start = h.clock().now();
  view->scrollToValue(307, [&] { calledAt = h.clock().now() - start; });
  std::vector<std::string> stops;
  double lastStop = -1;
  // At most 200 steps of 0.05, ten seconds, so a callback that does not come ends in the assertion
  // below and not in an endless loop.
  for (int step = 0; step < 200 && calledAt < 0; ++step) {
    h.advance(0.05);
    const std::pair<const char*, std::shared_ptr<ScrollNumberView>> reels[] = {
        {"A", view->scrollNumberViewA}, {"B", view->scrollNumberViewB}, {"C", view->scrollNumberViewC}};
    for (const auto& [name, reel] : reels) {
      if (!reel->isScrolling() && std::find(stops.begin(), stops.end(), name) == stops.end()) {
        stops.push_back(name);
        lastStop = h.clock().now() - start;
      }
    }
  }
  EXPECT_EQ(stops, (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(digits(), "307");
  ASSERT_GE(calledAt, 0);
  // A stop is noticed only after the step it happened in, so the difference may be off by one step
  // of 0.05; the extra 0.001 absorbs rounding.
  EXPECT_NEAR(calledAt - lastStop, 0.5, 0.051);
}

TEST_F(SignViewReelsTest, ADiscardedViewEndsTheChain) {
  int calls = 0;
  view->scrollToValue(999, [&] { ++calls; });
  view.reset();
  // A reel at rest needs at most 27 ticks, 1.35 seconds, to reach its digit, so ten seconds would
  // be enough for three such turns and the pause.
  h.advance(10);
  EXPECT_EQ(calls, 0);
}

class SmallScreenReelTest : public ScrollNumberViewTest {
 protected:
  SmallScreenReelTest() : ScrollNumberViewTest(platform::DeviceProfile::phone320x480()) {}
};

TEST_F(SmallScreenReelTest, SizesFollowTheScreenWidth) {
  auto view = SignView::load();
  view->layoutIfNeeded();
  // The 104 scales to 80.39 here. 1242 is three times 414, so the 268 below equals 89.33 on the
  // reel's own scale; the view's height comes to 289.08 + 10.
  EXPECT_NEAR(view->scrollNumberViewA->frameHeight, 320.0 / 414 * 104, 1e-9);
  auto frame = view->numberAFrameImageView.lock();
  ASSERT_TRUE(frame);
  EXPECT_NEAR(frame->frame().size.width, 320.0 / 1242 * 268, 1e-9);
  EXPECT_NEAR(frame->frame().size.height, 320.0 / 414 * 104, 1e-9);
  EXPECT_NEAR(view->getViewHeight(), 320.0 / 1242 * (284 + 838) + 10, 1e-9);
}

}  // namespace
}  // namespace nuvrel
