#pragma once
// Setting and cancelling a member's reminder of an upcoming grab
// (`operation::activityRemind`), for the home rows and the activity detail
// screen alike. The reminder lives on the server (the member's flag and the
// count) and on the phone (a local notification at the start). A reply changes
// the shared model and the notifications even when the asking screen has gone;
// only the screen's own hooks, which it guards itself, are then skipped.
//
//   ActivityReminder::toggle(model, {
//       .busyStart = ..., .busyStop = ...,
//       .redraw = guarded(this, [](Screen& self) { self.table->reloadData(); })});
#include "services/home/home_models.h"

#include <functional>
#include <memory>
#include <string>

namespace nuvrel {

class ActivityReminder {
 public:
  static constexpr const char* kNetworkBusy = "网络有点忙,请稍后重试";
  static constexpr const char* kReminderSet = "提醒已设置，将于开奖前提醒您";
  static constexpr const char* kReminderCancelled = "提醒已取消";
  static constexpr const char* kBodySuffix = "，要开始了，快来抢吧";
  static constexpr const char* kActivityIdKey = "ActivityId";
  static constexpr const char* kAlertBodyKey = "alertBody";

  struct Hooks {
    std::function<void()> busyStart{};  // when the request goes out
    std::function<void()> busyStop{};   // on any reply, before anything else
    std::function<void()> redraw{};     // after the model changed
  };

  // Cancels when the model's isRemind is "1", else sets.
  static void toggle(const std::shared_ptr<WillRobActModel>& model, Hooks hooks);
  static void clickSetLoaclNotiBtn(const std::shared_ptr<WillRobActModel>& model, Hooks hooks);
  static void delLocalNotification(const std::shared_ptr<WillRobActModel>& model, Hooks hooks);
  // Schedules the reminder `seconds` from now, replacing any earlier one of
  // the activity (two would fire twice, and one cancel must take all).
  static void setLocalNotifications(const std::string& activityId, const std::string& name, float seconds);
  // Cancels every scheduled reminder of the activity.
  static void cancelLocalNotifications(const std::string& activityId);
  // A reminder request of the activity is on its way: a second tap sends nothing.
  static bool isInFlight(const std::string& activityId);

 private:
  static void send(const std::shared_ptr<WillRobActModel>& model, bool set, Hooks hooks);
};

}  // namespace nuvrel
