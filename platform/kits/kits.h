#pragma once
// The process-wide registry of the kits, and the delegate through which the
// kits reach the application.
//
// The client reaches each kit through Kits (Kits::alipay().pay(...)). Tests
// install recording stand-ins (installRecordingKits, recording_kits.h); the
// desktop app installs its own (installDesktopKits, desktop_kits.h). A kit
// asked for before anything was installed is a fresh recording stand-in, so
// nothing ever leaves the machine by accident.
//
// What the platform hands to the application delegate (return URLs, the
// device token, pushes, local notifications, shakes) goes to the KitDelegate
// installed here, always on a later turn than the call that caused it. The
// delegate is held weakly; with none installed (or a gone one) the delivery
// is dropped.
#include "platform/base/json_fwd.h"
#include "platform/kits/alipay_kit.h"
#include "platform/kits/analytics_kit.h"
#include "platform/kits/kit_delegate.h"
#include "platform/kits/local_notification_kit.h"
#include "platform/kits/location_kit.h"
#include "platform/kits/motion_kit.h"
#include "platform/kits/push_kit.h"
#include "platform/kits/share_kit.h"
#include "platform/kits/sound_kit.h"
#include "platform/kits/url_opener.h"
#include "platform/kits/wechat_kit.h"

#include <functional>
#include <memory>
#include <string>

namespace platform::kits {

class Kits {
 public:
  static PushKit& push();
  static AnalyticsKit& analytics();
  static ShareKit& share();
  static AlipayKit& alipay();
  static WeChatKit& weChat();
  static LocalNotificationKit& localNotifications();
  static UrlOpener& urlOpener();
  static SoundKit& sound();
  static MotionKit& motion();
  static LocationKit& location();

  static void setPush(std::shared_ptr<PushKit> kit);
  static void setAnalytics(std::shared_ptr<AnalyticsKit> kit);
  static void setShare(std::shared_ptr<ShareKit> kit);
  static void setAlipay(std::shared_ptr<AlipayKit> kit);
  static void setWeChat(std::shared_ptr<WeChatKit> kit);
  static void setLocalNotifications(std::shared_ptr<LocalNotificationKit> kit);
  static void setUrlOpener(std::shared_ptr<UrlOpener> kit);
  static void setSound(std::shared_ptr<SoundKit> kit);
  static void setMotion(std::shared_ptr<MotionKit> kit);
  static void setLocation(std::shared_ptr<LocationKit> kit);

  static void setDelegate(std::weak_ptr<KitDelegate> delegate);
  static std::shared_ptr<KitDelegate> delegate();

  // Post to a later turn; the delegate installed at that moment gets it.
  static void deliverOpenURL(std::string url, std::string sourceApplication);
  static void deliverDeviceToken(std::string deviceToken);
  static void deliverRemoteNotification(Json userInfo);
  static void deliverMotion(MotionEvent event);
  // Called on the turn of the fire date itself: hands over at once.
  static void deliverLocalNotification(const LocalNotification& notification);

  // Drops every kit and the delegate (the next use makes fresh stand-ins).
  static void reset();
};

}  // namespace platform::kits
