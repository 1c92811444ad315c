#pragma once
// Named notifications, delivered synchronously on the posting thread in
// registration order. Observing returns a token; a destroyed token hears
// nothing more, even in the middle of a delivery.
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {

using UserInfo = std::map<std::string, std::any>;

struct Notification {
  std::string name;
  // Whatever the poster passes as the object (often a text such as "1").
  std::any object;
  // Identity of the sender, for observers that filter by object.
  const void* sender = nullptr;
  UserInfo userInfo;

  // The object when it is a text, else "".
  std::string objectText() const;
  // A user-info entry when it holds a T, else nullptr.
  template <class T>
  const T* info(const std::string& key) const {
    auto it = userInfo.find(key);
    return it == userInfo.end() ? nullptr : std::any_cast<T>(&it->second);
  }
  // A user-info entry as text (texts as themselves, integers and doubles in decimal).
  std::string infoText(const std::string& key) const;
};

class ObserverToken {
 public:
  ObserverToken() = default;
  ObserverToken(ObserverToken&&) noexcept = default;
  ObserverToken& operator=(ObserverToken&& other) noexcept;
  ObserverToken(const ObserverToken&) = delete;
  ObserverToken& operator=(const ObserverToken&) = delete;
  ~ObserverToken() { remove(); }
  void remove();
  bool active() const { return alive_ && *alive_; }

 private:
  friend class NotificationCenter;
  explicit ObserverToken(std::shared_ptr<bool> alive) : alive_(std::move(alive)) {}
  std::shared_ptr<bool> alive_;
};

class NotificationCenter {
 public:
  using Handler = std::function<void(const Notification&)>;

  static NotificationCenter& defaultCenter();

  // Observes `name`; with `sender` set, only notifications from that sender.
  [[nodiscard]] ObserverToken observe(const std::string& name, Handler handler, const void* sender = nullptr);
  void post(Notification notification);
  void post(const std::string& name, std::any object = {}, UserInfo userInfo = {}, const void* sender = nullptr);

  // The recording spy for tests: while on, every posted notification is kept.
  void setRecording(bool on) { recording_ = on; }
  // Every notification posted since the last clear while recording was on.
  const std::vector<Notification>& posted() const { return posted_; }
  std::vector<Notification> postedNamed(const std::string& name) const;
  void clearPosted() { posted_.clear(); }
  // Drops every observer and the record (tests start clean).
  void reset();

 private:
  struct Entry {
    std::string name;
    const void* sender;
    std::shared_ptr<Handler> handler;
    std::shared_ptr<bool> alive;
  };
  std::vector<Entry> entries_;
  std::vector<Notification> posted_;
  bool recording_ = false;
};

}  // namespace platform
