#pragma once
// What the platform hands to the application delegate on behalf of the kits:
// return URLs from other apps, the device token, remote and local
// notifications and shake phases. The application implements this (or a small
// object that forwards to it) and installs it with Kits::setDelegate; the kits
// never depend on the UI toolkit.
//
// Every call arrives on the main thread, on a later turn than the call that
// caused it.
#include "platform/base/json_fwd.h"

#include <string>

namespace platform::kits {

struct LocalNotification;
struct MotionEvent;

class KitDelegate {
 public:
  virtual ~KitDelegate() = default;

  // Another app (a pay app, a social app) returned to this one with `url`.
  virtual void openURL(const std::string& url, const std::string& sourceApplication) {}
  // Registration for remote notifications gave this device token.
  virtual void didRegisterForRemoteNotifications(const std::string& deviceToken) {}
  // A push arrived while the app runs.
  virtual void didReceiveRemoteNotification(const Json& userInfo) {}
  // A local notification reached its fire date.
  virtual void didReceiveLocalNotification(const LocalNotification& notification) {}
  // A shake phase; the application hands it to the first responder.
  virtual void motion(const MotionEvent& event) {}
};

}  // namespace platform::kits
