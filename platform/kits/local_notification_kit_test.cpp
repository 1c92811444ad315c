/*
 * Drives the recording local-notification kit with the main loop's clock and compares what the
 * application's delegate received with what the kit still lists. Reminders are scheduled relative
 * to the current date, then the clock advances and both sides are read back by the ActivityId in
 * userInfo. Nothing is delivered inside schedule(), so a test must advance the clock or take a
 * turn before it expects a delivery.
 */
#include "testing/platform/kit_test_support.h"

namespace platform::kits {
namespace {

class LocalNotificationKitTest : public KitsTest {
 protected:
  // A zero or negative offset gives a date that is already due; userInfo carries the id that the
  // two readers below look for.
  uint64_t remind(double inSeconds, const std::string& activityId) {
    LocalNotification n;
    n.fireDate = currentDate() + inSeconds;
    n.alertBody = activityId + "，要开始了，快来抢吧";
    n.soundName = kDefaultNotificationSound;
    n.userInfo = {{"ActivityId", activityId}, {"alertBody", n.alertBody}};
    return Kits::localNotifications().schedule(n);
  }
  std::vector<std::string> deliveredIds() const {
    std::vector<std::string> ids;
    for (const auto& n : delegate->localNotifications) ids.push_back(n.userInfo.value("ActivityId", ""));
    return ids;
  }
  std::vector<std::string> scheduledIds() const {
    std::vector<std::string> ids;
    for (const auto& n : Kits::localNotifications().scheduled()) ids.push_back(n.userInfo.value("ActivityId", ""));
    return ids;
  }
};

TEST_F(LocalNotificationKitTest, DeliveredAtTheFireDateAndNotBefore) {
  remind(60, "a1");
  MainLoop::main().advance(59.9);
  EXPECT_TRUE(delegate->localNotifications.empty());
  EXPECT_EQ(scheduledIds(), std::vector<std::string>{"a1"});
  // 59.9 plus 0.1 completes the 60 seconds, which pins delivery to the date itself.
  MainLoop::main().advance(0.1);
  EXPECT_EQ(deliveredIds(), std::vector<std::string>{"a1"});
  EXPECT_EQ(delegate->localNotifications[0].userInfo["alertBody"], "a1，要开始了，快来抢吧");
  EXPECT_EQ(delegate->localNotifications[0].soundName, "default");
  // Delivered once, and gone from the list.
  EXPECT_TRUE(scheduledIds().empty());
  MainLoop::main().advance(3600);
  EXPECT_EQ(deliveredIds().size(), 1u);
  EXPECT_EQ(kits.localNotifications->delivered().size(), 1u);
}

TEST_F(LocalNotificationKitTest, CancelledNotificationsAreNeverDelivered) {
  const uint64_t first = remind(60, "a1");
  remind(30, "a2");
  remind(90, "a3");
  EXPECT_EQ(scheduledIds(), (std::vector<std::string>{"a1", "a2", "a3"}));  // order of scheduling
  Kits::localNotifications().cancel(first);
  Kits::localNotifications().cancel(9999);  // unknown: nothing
  EXPECT_EQ(scheduledIds(), (std::vector<std::string>{"a2", "a3"}));
  MainLoop::main().advance(60);
  EXPECT_EQ(deliveredIds(), std::vector<std::string>{"a2"});
  // At 60 seconds a3, due at 90, is still pending, so cancelAll() has a timer to remove and the
  // next 600 seconds would expose a survivor.
  Kits::localNotifications().cancelAll();
  EXPECT_TRUE(scheduledIds().empty());
  MainLoop::main().advance(600);
  EXPECT_EQ(deliveredIds(), std::vector<std::string>{"a2"});
  EXPECT_EQ(kits.localNotifications->callNames(),
            (std::vector<std::string>{"schedule", "schedule", "schedule", "cancel", "cancel", "cancelAll"}));
}

TEST_F(LocalNotificationKitTest, FireDateNowOrPastIsDeliveredOnTheNextTurn) {
  remind(0, "now");
  remind(-5, "past");
  EXPECT_TRUE(delegate->localNotifications.empty());
  turn();
  EXPECT_EQ(deliveredIds(), (std::vector<std::string>{"now", "past"}));
}

TEST_F(LocalNotificationKitTest, EqualFireDatesAreDeliveredInSchedulingOrder) {
  remind(10, "x");
  remind(10, "y");
  // Scheduled last but due first: the date decides, and scheduling order settles the tie between x
  // and y.
  remind(5, "z");
  MainLoop::main().advance(10);
  EXPECT_EQ(deliveredIds(), (std::vector<std::string>{"z", "x", "y"}));
}

TEST_F(LocalNotificationKitTest, DroppingTheKitDropsItsReminders) {
  remind(10, "a1");
  // The kit goes before the clock moves, so its timer due at 10 must go with it.
  Kits::setLocalNotifications(nullptr);
  kits.localNotifications.reset();
  MainLoop::main().advance(20);
  EXPECT_TRUE(delegate->localNotifications.empty());
}

}  // namespace
}  // namespace platform::kits
