/*
 * Delivers named notifications to observers, synchronously and in the order they registered. An
 * entry and its token share one alive flag: removing the token clears the flag, and the entry
 * itself is erased at the next post. While recording is on, posts are also kept for postedNamed to
 * search.
 */
#include "platform/base/notification_center.h"

#include "platform/base/value.h"

namespace platform {

std::string Notification::objectText() const {
  if (auto* s = std::any_cast<std::string>(&object)) return *s;
  // any_cast matches the exact stored type, so a text literal, held as const char*, needs its own
  // case.
  if (auto* c = std::any_cast<const char*>(&object)) return *c ? *c : "";
  return "";
}

// Turns the common value types into text, with true as "1" and false as "0". A missing key, a null
// pointer or another type gives an empty text.
std::string Notification::infoText(const std::string& key) const {
  auto it = userInfo.find(key);
  if (it == userInfo.end()) return "";
  const std::any& v = it->second;
  if (auto* s = std::any_cast<std::string>(&v)) return *s;
  if (auto* c = std::any_cast<const char*>(&v)) return *c ? *c : "";
  if (auto* i = std::any_cast<int>(&v)) return std::to_string(*i);
  if (auto* l = std::any_cast<int64_t>(&v)) return std::to_string(*l);
  if (auto* d = std::any_cast<double>(&v)) return formatDouble(*d);
  if (auto* b = std::any_cast<bool>(&v)) return *b ? "1" : "0";
  if (auto* val = std::any_cast<Value>(&v)) return val->text();
  return "";
}

ObserverToken& ObserverToken::operator=(ObserverToken&& other) noexcept {
  if (this != &other) {
    remove();
    alive_ = std::move(other.alive_);
  }
  return *this;
}

void ObserverToken::remove() {
  if (alive_) *alive_ = false;
  alive_.reset();
}

NotificationCenter& NotificationCenter::defaultCenter() {
  static NotificationCenter center;
  return center;
}

ObserverToken NotificationCenter::observe(const std::string& name, Handler handler, const void* sender) {
  auto alive = std::make_shared<bool>(true);
  // The handler sits behind a shared pointer, so snapshot copies call the same function object and
  // keep it alive during delivery.
  entries_.push_back(Entry{name, sender, std::make_shared<Handler>(std::move(handler)), alive});
  return ObserverToken(alive);
}

void NotificationCenter::post(const std::string& name, std::any object, UserInfo userInfo, const void* sender) {
  post(Notification{name, std::move(object), sender, std::move(userInfo)});
}

void NotificationCenter::post(Notification notification) {
  // Forget observers whose tokens are gone, then deliver to a snapshot so that
  // observers added or removed during delivery cannot disturb the walk.
  std::erase_if(entries_, [](const Entry& e) { return !*e.alive; });
  std::vector<Entry> snapshot;
  for (const Entry& e : entries_)
    if (e.name == notification.name && (!e.sender || e.sender == notification.sender)) snapshot.push_back(e);
  // Recorded before delivery, so a notification posted by a handler comes after the one that
  // caused it.
  if (recording_) posted_.push_back(notification);
  for (const Entry& e : snapshot) {
    // Checked again because an earlier handler in this walk may have removed this observer.
    if (*e.alive) (*e.handler)(notification);
  }
}

std::vector<Notification> NotificationCenter::postedNamed(const std::string& name) const {
  std::vector<Notification> out;
  for (const auto& n : posted_)
    if (n.name == name) out.push_back(n);
  return out;
}

void NotificationCenter::reset() {
  // Clearing the flags also stops a delivery in progress from reaching the remaining observers in
  // its snapshot.
  for (auto& e : entries_) *e.alive = false;
  entries_.clear();
  posted_.clear();
}

}  // namespace platform
