/*
 * Checks both kinds of reachability against the rules their header states. The fake is given
 * statuses and fixed hosts, and its notifications and probe records are read back; the system one
 * works on the machine's real interfaces, under a manual clock that moves only when a test
 * advances the main loop. Loop, notification center and shared instance belong to the whole
 * process, so the fixture resets them around the tests.
 */
#include "platform/net/reachability.h"

#include "platform/base/notification_center.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

class ReachabilityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MainLoop::main().reset(std::make_shared<ManualClock>());
    NotificationCenter::defaultCenter().reset();
  }
  void TearDown() override {
    Reachability::setShared(nullptr);
    NotificationCenter::defaultCenter().reset();
  }
};

TEST_F(ReachabilityTest, FakeNotifiesChangesOnlyWhileTheNotifierRuns) {
  auto fake = FakeReachability::installShared(NetworkStatus::ReachableViaWiFi);
  EXPECT_EQ(Reachability::shared().get(), fake.get());
  std::vector<int> heard;
  ObserverToken token = NotificationCenter::defaultCenter().observe(
      Reachability::kChangedNotification, [&](const Notification& n) {
        EXPECT_EQ(n.sender, fake.get());
        ASSERT_NE(n.info<int>("status"), nullptr);
        heard.push_back(*n.info<int>("status"));
      });
  // The status changes here unheard, which makes the next call with the same value no change.
  fake->setStatus(NetworkStatus::NotReachable);  // notifier off
  fake->startNotifier();
  fake->setStatus(NetworkStatus::NotReachable);  // no change
  fake->setStatus(NetworkStatus::ReachableViaWWAN);
  fake->stopNotifier();
  fake->setStatus(NetworkStatus::ReachableViaWiFi);
  // Of the four calls only the third is a change made while the notifier runs.
  EXPECT_EQ(heard, (std::vector<int>{static_cast<int>(NetworkStatus::ReachableViaWWAN)}));
  EXPECT_TRUE(fake->isReachable());
}

TEST_F(ReachabilityTest, FakeHostProbeFollowsTheStatusUnlessFixed) {
  FakeReachability fake(NetworkStatus::NotReachable);
  fake.setHostReachable("www.example.net", true);
  EXPECT_TRUE(fake.isHostReachable("www.example.net"));
  EXPECT_FALSE(fake.isHostReachable("other.example.net"));
  fake.setStatus(NetworkStatus::ReachableViaWiFi);
  EXPECT_TRUE(fake.isHostReachable("other.example.net"));
  fake.setHostReachable("www.example.net", false);
  EXPECT_FALSE(fake.isHostReachable("www.example.net"));
  // A fixed answer is recorded as a probe too, and a repeated host counts again.
  EXPECT_EQ(fake.probedHosts().size(), 4u);
}

TEST_F(ReachabilityTest, SystemProbeFindsLoopbackAndRefusesAnEmptyHost) {
  SystemReachability system;
  EXPECT_TRUE(system.isHostReachable("127.0.0.1"));
  EXPECT_FALSE(system.isHostReachable(""));
}

TEST_F(ReachabilityTest, SystemNotifierPollsOnTheMainLoop) {
  SystemReachability system;
  int heard = 0;
  ObserverToken token = NotificationCenter::defaultCenter().observe(
      Reachability::kChangedNotification, [&](const Notification&) { ++heard; });
  system.startNotifier();
  EXPECT_EQ(MainLoop::main().pendingTimerCount(), 1u);
  // Three intervals make 6 seconds of manual time, so polls fall due without any real waiting.
  MainLoop::main().advance(SystemReachability::kPollInterval * 3);
  EXPECT_EQ(heard, 0) << "the machine's interfaces did not change";
  system.stopNotifier();
  EXPECT_EQ(MainLoop::main().pendingTimerCount(), 0u);
}

}  // namespace
}  // namespace platform
