#pragma once
// Remote-push kit: registration at launch, the device token, the binding of a
// push channel and the hand-over of a push that launched the app.
#include "platform/base/json_fwd.h"

#include <functional>
#include <string>

namespace platform::kits {

// Keys of the bind result.
inline constexpr const char* kPushErrorCode = "error_code";  // number, 0 = bound
inline constexpr const char* kPushUserId = "user_id";        // text
inline constexpr const char* kPushChannelId = "channel_id";  // text

class PushKit {
 public:
  using BindCompletion = std::function<void(const Json& result)>;

  virtual ~PushKit() = default;

  // The platform's side: asks for a device token for remote notifications;
  // it reaches KitDelegate::didRegisterForRemoteNotifications on a later turn.
  virtual void registerForRemoteNotifications() = 0;
  // Registers the app with the push API key. `launchOptions` is the launch
  // dictionary as the application got it; `pushMode` 1 is production.
  virtual void registerChannel(const Json& launchOptions, const std::string& apiKey, int pushMode, bool debug) = 0;
  // Hands over the push that launched the app (its dictionary).
  virtual void handleNotification(const Json& userInfo) = 0;
  virtual void registerDeviceToken(const std::string& deviceToken) = 0;
  // Binds a push channel; `completion` gets {"error_code", "user_id",
  // "channel_id"} on a later turn.
  virtual void bindChannel(BindCompletion completion) = 0;
};

}  // namespace platform::kits
