/*
 * Sends the reminder request and applies its reply. Setting and cancelling both end in send, which
 * lets one request per activity run at a time, whichever screen asked. A successful reply changes
 * the local notifications and the model, then redraws; a failed one only ends the busy state and
 * shows a notice.
 */
#include "home/activity/activity_reminder.h"

#include "core/net/data_service.h"
#include "core/ui/feedback/hud_notice.h"
#include "platform/kits/kits.h"
#include "platform/kits/local_notification_kit.h"

#include <set>

namespace nuvrel {
namespace {

// One set for the whole process, built on first use. It has no lock, so send and its reply handler
// must run on the same thread.
std::set<std::string>& activitiesInFlight() {
  static std::set<std::string> ids;
  return ids;
}

// The alert action's text: the localised text of the key "xxxxx", which no
// strings table holds, so the key itself.
constexpr const char* kAlertActionKey = "xxxxx";

}  // namespace

bool ActivityReminder::isInFlight(const std::string& activityId) { return activitiesInFlight().count(activityId) > 0; }

void ActivityReminder::toggle(const std::shared_ptr<WillRobActModel>& model, Hooks hooks) {
  if (!model) return;
  if (model->isRemind.text() == "1") {
    delLocalNotification(model, std::move(hooks));
  } else {
    clickSetLoaclNotiBtn(model, std::move(hooks));
  }
}

void ActivityReminder::clickSetLoaclNotiBtn(const std::shared_ptr<WillRobActModel>& model, Hooks hooks) {
  send(model, true, std::move(hooks));
}

void ActivityReminder::delLocalNotification(const std::shared_ptr<WillRobActModel>& model, Hooks hooks) {
  send(model, false, std::move(hooks));
}

void ActivityReminder::send(const std::shared_ptr<WillRobActModel>& model, bool set, Hooks hooks) {
  if (!model) return;
  // Copied here so that the reply handler erases the very key that was inserted.
  const std::string activityId = model->activityId.text();
  // Checked before any hook runs, so a dropped tap does not start a busy state that nothing would
  // stop.
  if (isInFlight(activityId)) return;
  activitiesInFlight().insert(activityId);

  platform::Json params = DataService::createDefaultParams();
  params["activityId"] = activityId;
  params["isRemind"] = set ? "1" : "0";
  if (hooks.busyStart) hooks.busyStart();
  // The model is held strongly: it is shared with the lists, which show
  // the change whenever they redraw.
  DataService::call(operation::activityRemind, params, [model, set, activityId, hooks](const Reply<>& reply) {
    // Erased before the success check: a failed reply must free the activity too, or later taps on
    // it would be dropped.
    activitiesInFlight().erase(activityId);
    if (hooks.busyStop) hooks.busyStop();
    if (!reply.isSuccessful()) {
      HudNotice::showError(kNetworkBusy);
      return;
    }
    platform::Value totalRemind = platform::Value::member(reply.data, "totalRemind");
    if (set) {
      platform::Value leftTime = platform::Value::member(reply.data, "leftTime");
      // leftTime is in milliseconds: 60000 gives 60 seconds. A reply without it counts as 0, so
      // the reminder fires at once.
      setLocalNotifications(activityId, model->name.text(), static_cast<float>(leftTime.doubleValue()) / 1000.0f);
      HudNotice::showError(kReminderSet);
      model->isRemind = platform::Value("1");
    } else {
      HudNotice::showError(kReminderCancelled);
      cancelLocalNotifications(activityId);
      model->isRemind = platform::Value("0");
    }
    // Both setting and cancelling take the server's count rather than adding or subtracting one
    // here.
    model->totalRemind = totalRemind;
    if (hooks.redraw) hooks.redraw();
  });
}

void ActivityReminder::setLocalNotifications(const std::string& activityId, const std::string& name, float seconds) {
  cancelLocalNotifications(activityId);
  platform::kits::LocalNotification notification;
  notification.fireDate = platform::kits::currentDate() + seconds;
  notification.alertBody = name + kBodySuffix;
  notification.soundName = platform::kits::kDefaultNotificationSound;
  notification.alertAction = kAlertActionKey;
  // The activity's id must go into userInfo, since cancelLocalNotifications finds a reminder by it
  // alone.
  notification.userInfo = {{kActivityIdKey, activityId}, {kAlertBodyKey, notification.alertBody}};
  platform::kits::Kits::localNotifications().schedule(notification);
}

void ActivityReminder::cancelLocalNotifications(const std::string& activityId) {
  auto& kit = platform::kits::Kits::localNotifications();
  for (const auto& scheduled : kit.scheduled()) {
    if (platform::Value::member(scheduled.userInfo, kActivityIdKey).text() == activityId) kit.cancel(scheduled.id);
  }
}

}  // namespace nuvrel
