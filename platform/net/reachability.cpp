/*
 * Reports whether the network is up and posts a notification when that changes. The process shares
 * one instance, created as a SystemReachability on first use unless setShared has put another in
 * its place. The system version inspects the network interfaces and, once startNotifier has run,
 * repeats this on a main loop timer. The fake takes its status from the test instead, and both
 * announce changes through postChanged.
 */
#include "platform/net/reachability.h"

#include "platform/base/notification_center.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <mutex>

namespace platform {
namespace {

struct SharedReachabilitySlot {
  std::mutex mutex;
  std::shared_ptr<Reachability> reachability;
};

SharedReachabilitySlot& sharedReachabilitySlot() {
  // Created on the first call, which C++ makes safe when several threads arrive at once.
  static SharedReachabilitySlot slot;
  return slot;
}

}  // namespace

std::shared_ptr<Reachability> Reachability::shared() {
  SharedReachabilitySlot& slot = sharedReachabilitySlot();
  std::lock_guard lock(slot.mutex);
  if (!slot.reachability) slot.reachability = std::make_shared<SystemReachability>();
  // Returns a shared copy, so a caller's instance stays alive even if setShared replaces it
  // meanwhile.
  return slot.reachability;
}

// Passing null empties the slot, and the next shared() then creates a system instance again. The
// old instance is destroyed outside the lock, because a destructor that called shared() would
// otherwise deadlock on the mutex.
void Reachability::setShared(std::shared_ptr<Reachability> reachability) {
  SharedReachabilitySlot& slot = sharedReachabilitySlot();
  std::shared_ptr<Reachability> old;  // released after the lock
  {
    std::lock_guard lock(slot.mutex);
    old = std::move(slot.reachability);
    slot.reachability = std::move(reachability);
  }
}

// The status travels as an int under "status", so observers must cast it back to NetworkStatus.
void Reachability::postChanged(NetworkStatus status) {
  NotificationCenter::defaultCenter().post(kChangedNotification, static_cast<Reachability*>(this),
                                           UserInfo{{"status", static_cast<int>(status)}}, this);
}

NetworkStatus SystemReachability::currentStatus() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return NetworkStatus::NotReachable;
  bool up = false;
  for (ifaddrs* it = list; it && !up; it = it->ifa_next) {
    // An interface without an address has a null pointer here.
    if (!it->ifa_addr) continue;
    int family = it->ifa_addr->sa_family;
    if (family != AF_INET && family != AF_INET6) continue;
    unsigned flags = it->ifa_flags;
    // IFF_UP means enabled and IFF_RUNNING means operational; both are needed. Loopback is left
    // out, as it would make an offline machine look connected.
    if ((flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK)) up = true;
  }
  freeifaddrs(list);
  // A desktop has no cellular link: any working interface counts as Wi-Fi.
  return up ? NetworkStatus::ReachableViaWiFi : NetworkStatus::NotReachable;
}

// Needs the name to resolve and at least one of its addresses to have a route. The lookup blocks
// the calling thread, and a true result does not mean that the host answered.
bool SystemReachability::isHostReachable(const std::string& host) {
  if (host.empty()) return false;
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_DGRAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(host.c_str(), "80", &hints, &found) != 0) return false;
  bool reachable = false;
  for (addrinfo* it = found; it && !reachable; it = it->ai_next) {
    // Connecting a datagram socket only asks the kernel for a route; nothing is sent.
    int fd = socket(it->ai_family, it->ai_socktype | SOCK_CLOEXEC, it->ai_protocol);
    // The address family may be unsupported here, so the next address gets its turn.
    if (fd < 0) continue;
    reachable = connect(fd, it->ai_addr, it->ai_addrlen) == 0;
    close(fd);
  }
  freeaddrinfo(found);
  return reachable;
}

void SystemReachability::startNotifier() {
  // The starting status is taken before the timer is set, so the first poll posts only if
  // something has changed since.
  last_ = currentStatus();
  poll_ = MainLoop::main().every(kPollInterval, [this] {
    NetworkStatus now = currentStatus();
    if (now == last_) return;
    // Stored before posting, so one change is announced once and not again at the next poll.
    last_ = now;
    postChanged(now);
  });
}

void SystemReachability::stopNotifier() { poll_.cancel(); }

// The caller gets the same object that shared() returns, so its setStatus() acts on what the code
// under test sees.
std::shared_ptr<FakeReachability> FakeReachability::installShared(NetworkStatus status) {
  auto fake = std::make_shared<FakeReachability>(status);
  setShared(fake);
  return fake;
}

void FakeReachability::setStatus(NetworkStatus status) {
  if (status == status_) return;
  status_ = status;
  // The new status is kept even when nobody is notified, so later queries see it.
  if (notifying_) postChanged(status);
}

// Each probe is recorded, repeats included. An answer set for the host wins over the general
// status: a host set to false is unreachable even while the status is Wi-Fi.
bool FakeReachability::isHostReachable(const std::string& host) {
  probed_.push_back(host);
  auto it = hosts_.find(host);
  if (it != hosts_.end()) return it->second;
  return status_ != NetworkStatus::NotReachable;
}

}  // namespace platform
