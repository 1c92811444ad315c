#include "platform/kits/local_notification_kit.h"

#include "platform/kits/kits.h"

namespace platform::kits {

double currentDate() { return static_cast<double>(MainLoop::main().clock().wallMilliseconds()) / 1000.0; }

uint64_t TimedLocalNotificationKit::schedule(const LocalNotification& notification) {
  const uint64_t id = nextId_++;
  Entry entry{notification, {}};
  entry.notification.id = id;
  // A fire date in the past fires on the next turn, as the platform delivers it at once.
  double delay = notification.fireDate - currentDate();
  entry.timer = MainLoop::main().after(delay > 0 ? delay : 0, [this, id] { fire(id); });
  entries_.emplace(id, std::move(entry));
  return id;
}

std::vector<LocalNotification> TimedLocalNotificationKit::scheduled() const {
  std::vector<LocalNotification> list;
  list.reserve(entries_.size());
  for (const auto& [id, entry] : entries_) list.push_back(entry.notification);
  return list;
}

void TimedLocalNotificationKit::cancel(uint64_t id) { entries_.erase(id); }

void TimedLocalNotificationKit::cancelAll() { entries_.clear(); }

void TimedLocalNotificationKit::fire(uint64_t id) {
  auto it = entries_.find(id);
  if (it == entries_.end()) return;
  LocalNotification notification = std::move(it->second.notification);
  // The timer is running this very call; detach it rather than cancel it under itself.
  it->second.timer.detach();
  entries_.erase(it);
  willDeliver(notification);
  Kits::deliverLocalNotification(notification);
}

}  // namespace platform::kits
