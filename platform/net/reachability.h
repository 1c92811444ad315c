#pragma once
// Network reachability: the current status, a notification when it changes,
// and a synchronous probe of one host. The app uses SystemReachability; tests
// install a FakeReachability and set what it reports.
#include "platform/base/main_loop.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {

enum class NetworkStatus {
  NotReachable = 0,
  ReachableViaWiFi = 1,
  ReachableViaWWAN = 2,
};

class Reachability {
 public:
  // Posted on the default notification center, on the main thread, when the
  // status changes. Object: the Reachability* that changed; user info "status"
  // holds the new NetworkStatus as an int.
  static constexpr const char* kChangedNotification = "ReachabilityChangedNotification";

  virtual ~Reachability() = default;

  // The process's instance: a SystemReachability unless replaced.
  static std::shared_ptr<Reachability> shared();
  static void setShared(std::shared_ptr<Reachability> reachability);

  virtual NetworkStatus currentStatus() = 0;
  bool isReachable() { return currentStatus() != NetworkStatus::NotReachable; }
  // Whether `host` (name or address) could be reached now: it resolves and a
  // route to it exists. Blocks while the name is resolved; sends no data.
  virtual bool isHostReachable(const std::string& host) = 0;

  // Change notifications are posted only between these calls.
  virtual void startNotifier() = 0;
  virtual void stopNotifier() = 0;

 protected:
  void postChanged(NetworkStatus status);
};

// Reads the machine's interfaces: reachable while any interface other than
// loopback is up with an address. Changes are noticed by a main-loop timer.
class SystemReachability final : public Reachability {
 public:
  static constexpr double kPollInterval = 2.0;

  NetworkStatus currentStatus() override;
  bool isHostReachable(const std::string& host) override;
  void startNotifier() override;
  void stopNotifier() override;

 private:
  TimerHandle poll_;
  NetworkStatus last_ = NetworkStatus::NotReachable;
};

// The test stand-in: reports what the test sets and records the probes.
class FakeReachability final : public Reachability {
 public:
  explicit FakeReachability(NetworkStatus status = NetworkStatus::ReachableViaWiFi) : status_(status) {}

  // A FakeReachability installed as Reachability::shared().
  static std::shared_ptr<FakeReachability> installShared(NetworkStatus status = NetworkStatus::ReachableViaWiFi);

  // Sets the status; while the notifier runs, a change posts the notification
  // at once.
  void setStatus(NetworkStatus status);
  // Fixes the probe's answer for one host; other hosts are reachable exactly
  // when the status is not NotReachable.
  void setHostReachable(const std::string& host, bool reachable) { hosts_[host] = reachable; }
  const std::vector<std::string>& probedHosts() const { return probed_; }
  bool notifierRunning() const { return notifying_; }

  NetworkStatus currentStatus() override { return status_; }
  bool isHostReachable(const std::string& host) override;
  void startNotifier() override { notifying_ = true; }
  void stopNotifier() override { notifying_ = false; }

 private:
  NetworkStatus status_;
  bool notifying_ = false;
  std::map<std::string, bool> hosts_;
  std::vector<std::string> probed_;
};

}  // namespace platform
