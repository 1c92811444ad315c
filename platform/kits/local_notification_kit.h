#pragma once
// Local notifications: scheduled for a fire date, listed in the order they
// were scheduled, cancelled one by one or all at once, and delivered at their
// fire date on the main loop's clock to the application (Kits'
// local-notification sink).
#include "platform/base/json.h"
#include "platform/base/main_loop.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace platform::kits {

inline constexpr const char* kDefaultNotificationSound = "default";

struct LocalNotification {
  // Set by the kit when scheduling; identifies the notification for cancel().
  uint64_t id = 0;
  // Wall-clock seconds since 1970-01-01 UTC.
  double fireDate = 0;
  // Empty: the device's default time zone.
  std::string timeZone;
  std::string alertBody;
  std::string alertAction;
  // kDefaultNotificationSound or a bundled sound name; empty for silence.
  std::string soundName;
  Json userInfo = Json::object();
};

// The current wall-clock time on the main loop's clock, in seconds.
double currentDate();

class LocalNotificationKit {
 public:
  virtual ~LocalNotificationKit() = default;

  // Schedules a copy of `notification`; returns its id.
  virtual uint64_t schedule(const LocalNotification& notification) = 0;
  // Scheduled and not yet delivered, in the order of scheduling.
  virtual std::vector<LocalNotification> scheduled() const = 0;
  virtual void cancel(uint64_t id) = 0;
  virtual void cancelAll() = 0;
};

// Keeps scheduled notifications on main-loop timers; at each fire date the
// notification leaves the list and goes to the local-notification sink.
class TimedLocalNotificationKit : public LocalNotificationKit {
 public:
  uint64_t schedule(const LocalNotification& notification) override;
  std::vector<LocalNotification> scheduled() const override;
  void cancel(uint64_t id) override;
  void cancelAll() override;

 protected:
  // Called at the fire date, after the notification left the list and before
  // it goes to the sink.
  virtual void willDeliver(const LocalNotification& notification) {}

 private:
  struct Entry {
    LocalNotification notification;
    TimerHandle timer;
  };
  void fire(uint64_t id);

  std::map<uint64_t, Entry> entries_;  // ids grow, so this is scheduling order
  uint64_t nextId_ = 1;
};

}  // namespace platform::kits
