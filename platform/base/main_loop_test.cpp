/*
 * Checks the order, timing and ownership rules of the main loop. Most tests use a manual clock, so
 * seconds pass only through advance() or runUntil() and the expected times are exact; the posting
 * tests add a real worker thread, and the last test runs on the system clock. They all share the
 * one process-wide loop, which is why it is reset around them.
 */
#include "platform/base/main_loop.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

namespace platform {
namespace {

class MainLoopTest : public ::testing::Test {
 protected:
  // Drops tasks and timers left by earlier tests and sets the time back to 0.
  void SetUp() override { MainLoop::main().reset(std::make_shared<ManualClock>()); }
  void TearDown() override { MainLoop::main().reset(std::make_shared<ManualClock>()); }
  MainLoop& loop = MainLoop::main();
};

TEST_F(MainLoopTest, TimersFireInDeadlineOrderWithTheClockAtTheirDeadline) {
  std::vector<std::pair<std::string, double>> fired;
  auto late = loop.after(0.5, [&] { fired.emplace_back("late", loop.now()); });
  auto early = loop.after(0.2, [&] { fired.emplace_back("early", loop.now()); });
  auto same = loop.after(0.2, [&] { fired.emplace_back("same", loop.now()); });
  loop.advance(0.1);
  // The clock is at 0.1 here, before the first deadline at 0.2.
  EXPECT_TRUE(fired.empty());
  loop.advance(0.9);
  ASSERT_EQ(fired.size(), 3u);
  EXPECT_EQ(fired[0].first, "early");
  EXPECT_EQ(fired[1].first, "same");  // same deadline: order of scheduling
  EXPECT_EQ(fired[2].first, "late");
  EXPECT_DOUBLE_EQ(fired[0].second, 0.2);
  EXPECT_DOUBLE_EQ(fired[2].second, 0.5);
  EXPECT_DOUBLE_EQ(loop.now(), 1.0);
  EXPECT_FALSE(late.active());
}

TEST_F(MainLoopTest, RepeatingTimerAndSelfCancel) {
  int ticks = 0;
  auto tick = loop.every(0.1, [&] { ++ticks; });
  loop.advance(1.0);
  EXPECT_EQ(ticks, 10);

  int own = 0;
  // Declared ahead of its timer because the task captures it by reference to cancel itself. The
  // loop has already queued the fourth run when the third one cancels, so that entry must be
  // dropped.
  TimerHandle self;
  self = loop.every(0.1, [&] {
    if (++own == 3) self.cancel();
  });
  loop.advance(1.0);
  EXPECT_EQ(own, 3);
  // The first timer kept running beside the other one: ten ticks in each of the two seconds.
  EXPECT_EQ(ticks, 20);
}

TEST_F(MainLoopTest, TimersScheduledByTimersFireWithinTheSameAdvance) {
  std::vector<double> at;
  TimerHandle second;
  // The inner delay counts from the outer timer's deadline, 0.3, and not from the end of the first
  // advance at 0.5. It is therefore due at 0.6, which the second advance just reaches.
  auto first = loop.after(0.3, [&] { second = loop.after(0.3, [&] { at.push_back(loop.now()); }); });
  loop.advance(0.5);
  EXPECT_TRUE(at.empty());
  loop.advance(0.1);
  ASSERT_EQ(at.size(), 1u);
  EXPECT_DOUBLE_EQ(at[0], 0.6);
}

TEST_F(MainLoopTest, DestroyedOrDetachedHandles) {
  int fired = 0;
  { auto handle = loop.after(0.1, [&] { ++fired; }); }
  loop.after(0.1, [&] { fired += 10; }).detach();
  loop.advance(1);
  // The destroyed handle's timer would have added 1; only the detached one ran. Moving a handle
  // keeps its timer alive, which adds 100 below.
  EXPECT_EQ(fired, 10);
  TimerHandle moved = loop.after(0.1, [&] { fired += 100; });
  TimerHandle target = std::move(moved);
  loop.advance(1);
  EXPECT_EQ(fired, 110);
}

TEST_F(MainLoopTest, PostFromAnotherThreadRunsOnTheMainThread) {
  bool ranOnMain = false;
  std::thread worker([&] {
    EXPECT_FALSE(loop.isMainThread());
    loop.post([&] { ranOnMain = loop.isMainThread(); });
  });
  worker.join();
  // The worker has finished, yet its task has not run: posting only queues it.
  EXPECT_FALSE(ranOnMain);
  EXPECT_EQ(loop.runPending(), 1u);
  EXPECT_TRUE(ranOnMain);
}

// The wait ends with another thread's post, long before its timeout, and
// runs nothing; with nothing posted it ends at the timeout.
TEST_F(MainLoopTest, WaitForPostedEndsWithAPostAndRunsNothing) {
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(loop.waitForPosted(std::chrono::milliseconds(20)));
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(20));

  bool ran = false;
  std::thread worker([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    loop.post([&] { ran = true; });
  });
  EXPECT_TRUE(loop.waitForPosted(std::chrono::seconds(30)));
  worker.join();
  EXPECT_FALSE(ran);
  EXPECT_TRUE(loop.waitForPosted(std::chrono::milliseconds(0))) << "still waiting to run";
  EXPECT_EQ(loop.runPending(), 1u);
  EXPECT_TRUE(ran);
}

TEST_F(MainLoopTest, PostedTasksRunInOrderAndRunUntilStops) {
  std::vector<int> order;
  loop.post([&] {
    order.push_back(1);
    loop.post([&] { order.push_back(3); });
  });
  loop.post([&] { order.push_back(2); });
  loop.runPending();
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));

  bool done = false;
  auto t = loop.after(2, [&] { done = true; });
  // This wait stops at time 1, before the timer at 2. The next may last until 6 and ends as soon
  // as the timer fires.
  EXPECT_FALSE(loop.runUntil([&] { return done; }, 1));
  EXPECT_TRUE(loop.runUntil([&] { return done; }, 5));
}

TEST(MainLoopSystemClock, RunQuitsWhenAskedFromATimer) {
  MainLoop& loop = MainLoop::main();
  loop.reset(std::make_shared<SystemClock>());
  int ticks = 0;
  auto t = loop.every(0.01, [&] {
    if (++ticks == 3) loop.quit();
  });
  loop.run();
  EXPECT_EQ(ticks, 3);
  // Puts a manual clock back, so the shared loop is not left on real time.
  loop.reset(std::make_shared<ManualClock>());
}

}  // namespace
}  // namespace platform
