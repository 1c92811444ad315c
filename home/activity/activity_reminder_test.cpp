/*
 * Drives ActivityReminder against a simulated server and notification kit. The tests start from a
 * shared fixture whose model has the flag at 0 and a count of 36, tap through toggle, and advance
 * the harness clock so that the reply arrives. They then check what the reply may change: the
 * model, the scheduled notifications, the notice and the order of the hooks.
 */
#include "home/activity/activity_reminder.h"

#include "core/net/data_service.h"

#include "platform/kits/local_notification_kit.h"
#include "platform/ui/controllers/view_controller.h"
#include "sim/handlers.h"
#include "testing/screen/screen_test.h"

#include <gtest/gtest.h>

namespace nuvrel {
namespace {

using platform::Json;

// The login matters because the request's default parameters carry the member's id. `events`
// records the hooks in the order they ran.
class ActivityReminderTest : public sim::ScreenTest {
 protected:
  ActivityReminderTest() {
    f.loginDemoMember();
    f.showStack(std::make_shared<ui::ViewController>());
    model = modelFromData<WillRobActModel>(
        Json{{"name", "进口零食大礼包"}, {"activityId", "701"}, {"totalRemind", "36"}, {"isRemind", "0"}});
  }
  ActivityReminder::Hooks hooks() {
    return {.busyStart = [this] { events.push_back("busy"); },
            .busyStop = [this] { events.push_back("idle"); },
            .redraw = [this] { events.push_back("redraw"); }};
  }
  std::vector<platform::kits::LocalNotification> scheduled() { return f.kits().localNotifications->scheduled(); }
  void answer(std::optional<Json> data) { f.override(operation::activityRemind, sim::Answer::ok(std::move(data))); }

  std::shared_ptr<WillRobActModel> model;
  std::vector<std::string> events;
};

TEST_F(ActivityReminderTest, SettingSchedulesTheReminderAtTheStartAndTakesTheCount) {
  answer(Json{{"leftTime", "60000"}, {"totalRemind", "37"}});
  // Read before the tap, while the fire date counts from the reply. That comes within the 0.1 s
  // advance, so the check below allows 0.2 s.
  const double now = platform::kits::currentDate();
  ActivityReminder::toggle(model, hooks());
  f.harness().advance(0.1);

  ASSERT_EQ(f.calls(operation::activityRemind).size(), 1u);
  EXPECT_EQ(f.calls(operation::activityRemind)[0].params,
            (Json{{"memberId", sim::kDemoMemberId}, {"activityId", "701"}, {"isRemind", "1"}}));
  ASSERT_EQ(scheduled().size(), 1u);
  const auto reminder = scheduled()[0];
  EXPECT_NEAR(reminder.fireDate, now + 60, 0.2);
  EXPECT_EQ(reminder.alertBody, "进口零食大礼包，要开始了，快来抢吧");
  EXPECT_EQ(reminder.alertAction, "xxxxx");
  EXPECT_EQ(reminder.soundName, platform::kits::kDefaultNotificationSound);
  EXPECT_EQ(reminder.timeZone, "");
  EXPECT_EQ(reminder.userInfo, (Json{{"ActivityId", "701"}, {"alertBody", "进口零食大礼包，要开始了，快来抢吧"}}));
  EXPECT_TRUE(f.shows(ActivityReminder::kReminderSet));
  EXPECT_EQ(model->isRemind.text(), "1");
  EXPECT_EQ(model->totalRemind.text(), "37");
  // Busy ends before the redraw, and each hook runs exactly once.
  EXPECT_EQ(events, (std::vector<std::string>{"busy", "idle", "redraw"}));

  // Setting again replaces the reminder rather than adding a second one.
  model->isRemind = platform::Value("0");
  // The flag was put back to 0 first, as toggle would otherwise have cancelled.
  ActivityReminder::toggle(model, hooks());
  f.harness().advance(0.1);
  EXPECT_EQ(scheduled().size(), 1u);
}

TEST_F(ActivityReminderTest, NoTimeLeftFiresAtOnce) {
  // A leftTime of 0 and a missing one both come to 0 seconds. The fire date is then the current
  // time, so the kit delivers the reminder instead of keeping it scheduled.
  for (const std::optional<Json>& data : {std::optional<Json>(Json{{"leftTime", 0}, {"totalRemind", "1"}}),
                                          std::optional<Json>(Json{{"totalRemind", "1"}})}) {
    // The first pass left the flag at 1, which would turn the second tap into a cancel.
    model->isRemind = platform::Value("0");
    answer(data);
    // Deliveries add up over the passes, so each pass compares with its own starting count.
    size_t before = f.kits().localNotifications->delivered().size();
    ActivityReminder::toggle(model, hooks());
    f.harness().advance(0.1);
    EXPECT_TRUE(scheduled().empty());
    EXPECT_EQ(f.kits().localNotifications->delivered().size(), before + 1);
  }
}

TEST_F(ActivityReminderTest, CancellingTakesEveryReminderOfTheActivityEvenWhenNoneIsScheduled) {
  // Nothing is scheduled yet, but the notice, the flag and the count must still change.
  model->isRemind = platform::Value("1");
  answer(Json{{"totalRemind", "35"}});
  ActivityReminder::toggle(model, hooks());
  f.harness().advance(0.1);
  EXPECT_EQ(f.calls(operation::activityRemind)[0].params["isRemind"], "0");
  EXPECT_TRUE(f.shows(ActivityReminder::kReminderCancelled));
  EXPECT_EQ(model->isRemind.text(), "0");
  EXPECT_EQ(model->totalRemind.text(), "35");

  // Two reminders of the activity (an older build scheduled one per tap) and
  // one of another: one cancel takes both of 701.
  auto& kit = platform::kits::Kits::localNotifications();
  // The other activity stands between the two of 701, so the cancel has to go on past an entry
  // that does not match.
  for (const char* id : {"701", "702", "701"}) {
    platform::kits::LocalNotification n;
    // Ten minutes ahead, so that none fires during the test and leaves the schedule by itself.
    n.fireDate = platform::kits::currentDate() + 600;
    n.userInfo = {{"ActivityId", id}};
    kit.schedule(n);
  }
  // The first cancel left the flag at 0, and toggle would now set a reminder.
  model->isRemind = platform::Value("1");
  ActivityReminder::toggle(model, hooks());
  f.harness().advance(0.1);
  ASSERT_EQ(scheduled().size(), 1u);
  EXPECT_EQ(scheduled()[0].userInfo["ActivityId"], "702");
}

TEST_F(ActivityReminderTest, ARefusalOrNoReplyChangesNothing) {
  // The notice shows for 0.6 s once the answer (or the 10 s timeout) came.
  for (auto [refusal, wait] : {std::pair{sim::Answer::refuse("活动已开始"), 0.1}, {sim::Answer::none(), 10.1}}) {
    f.override(operation::activityRemind, refusal);
    // Without this the second pass would also see the first one's events.
    events.clear();
    ActivityReminder::toggle(model, hooks());
    f.harness().advance(wait);
    EXPECT_TRUE(f.shows(ActivityReminder::kNetworkBusy));
    EXPECT_EQ(model->isRemind.text(), "0");
    EXPECT_EQ(model->totalRemind.text(), "36");
    EXPECT_TRUE(scheduled().empty());
    // Busy ends on a failure as well, but there is no redraw since the model has not changed.
    EXPECT_EQ(events, (std::vector<std::string>{"busy", "idle"}));
  }
}

TEST_F(ActivityReminderTest, ASecondTapWhileOnItsWaySendsNothing) {
  // The reply is held back for 1 s so that the second tap falls while the first is still on its
  // way.
  f.override(operation::activityRemind, sim::Answer::ok(Json{{"leftTime", "60000"}, {"totalRemind", "37"}}).after(1));
  ActivityReminder::toggle(model, hooks());
  // True without any advance of the clock, because send marks the activity before it returns.
  EXPECT_TRUE(ActivityReminder::isInFlight("701"));
  ActivityReminder::toggle(model, hooks());
  f.harness().advance(2);
  EXPECT_EQ(f.calls(operation::activityRemind).size(), 1u);
  EXPECT_FALSE(ActivityReminder::isInFlight("701"));
  EXPECT_EQ(scheduled().size(), 1u);
}

TEST_F(ActivityReminderTest, AReplyAfterTheScreenWentStillChangesTheModel) {
  answer(Json{{"leftTime", "60000"}, {"totalRemind", "37"}});
  auto screen = std::make_shared<int>(0);
  std::weak_ptr<int> weak = screen;
  int redraws = 0;
  // Only redraw is given; send has to skip the two empty hooks. The weak pointer plays the part of
  // a screen that guards its own hook.
  ActivityReminder::toggle(model, {.redraw = [weak, &redraws] {
                                     if (weak.lock()) ++redraws;
                                   }});
  // The screen goes after the request was sent and before its reply.
  screen.reset();
  f.harness().advance(0.1);
  EXPECT_EQ(model->isRemind.text(), "1");
  EXPECT_EQ(scheduled().size(), 1u);
  EXPECT_EQ(redraws, 0);
}

}  // namespace
}  // namespace nuvrel

namespace nuvrel {
namespace {

TEST_F(ActivityReminderTest, TheStandInKeepsTheMembersFlagForTheUpcomingList) {
  // No override here, so the simulated server's own handler answers: the count goes from 36 to 37,
  // and the time left is 7200 s.
  ActivityReminder::toggle(model, hooks());  // the stand-in's own answer
  f.harness().advance(0.1);
  EXPECT_EQ(model->totalRemind.text(), "37");
  ASSERT_EQ(scheduled().size(), 1u);
  EXPECT_NEAR(scheduled()[0].fireDate - platform::kits::currentDate(), 7200, 1);
  bool flagged = false;
  // Asks the server for its list, because the local model's flag would not show that the server
  // kept it.
  DataService::call(operation::willRobList, Json{{"memberId", sim::kDemoMemberId}, {"areaId", "101"}},
                    [&](const Reply<>& reply) { flagged = reply.data[0]["isRemind"] == "1"; });
  f.harness().advance(0.1);
  EXPECT_TRUE(flagged);
}

}  // namespace
}  // namespace nuvrel
