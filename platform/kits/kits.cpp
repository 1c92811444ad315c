#include "platform/kits/kits.h"

#include "platform/base/main_loop.h"
#include "platform/kits/recording_kits.h"

namespace platform::kits {
namespace {

// Shared pointers let the installer keep its own typed handle to a kit while callers reach the
// same object here. Null means not installed.
struct Registry {
  std::shared_ptr<PushKit> push;
  std::shared_ptr<AnalyticsKit> analytics;
  std::shared_ptr<ShareKit> share;
  std::shared_ptr<AlipayKit> alipay;
  std::shared_ptr<WeChatKit> weChat;
  std::shared_ptr<LocalNotificationKit> localNotifications;
  std::shared_ptr<UrlOpener> urlOpener;
  std::shared_ptr<SoundKit> sound;
  std::shared_ptr<MotionKit> motion;
  std::shared_ptr<LocationKit> location;
  std::weak_ptr<KitDelegate> delegate;
};

Registry& registry() {
  // Built on first use, so the registry is ready even when a kit is reached during static
  // initialisation.
  static Registry r;
  return r;
}

// A kit nobody installed is a recording stand-in, so nothing leaves the machine.
template <class Stub, class Kit>
Kit& kitOrStandIn(std::shared_ptr<Kit>& slot) {
  if (!slot) slot = std::make_shared<Stub>();
  return *slot;
}

// Runs `call` with the delegate installed at the time of the later turn.
void toDelegateLater(std::function<void(KitDelegate&)> call) {
  MainLoop::main().post([call = std::move(call)] {
    // lock() holds the delegate until the call returns, even if its last other owner lets go
    // meanwhile.
    if (auto delegate = registry().delegate.lock()) call(*delegate);
  });
}

}  // namespace

PushKit& Kits::push() { return kitOrStandIn<RecordingPushKit>(registry().push); }
AnalyticsKit& Kits::analytics() { return kitOrStandIn<RecordingAnalyticsKit>(registry().analytics); }
ShareKit& Kits::share() { return kitOrStandIn<RecordingShareKit>(registry().share); }
AlipayKit& Kits::alipay() { return kitOrStandIn<RecordingAlipayKit>(registry().alipay); }
WeChatKit& Kits::weChat() { return kitOrStandIn<RecordingWeChatKit>(registry().weChat); }
LocalNotificationKit& Kits::localNotifications() {
  return kitOrStandIn<RecordingLocalNotificationKit>(registry().localNotifications);
}
UrlOpener& Kits::urlOpener() { return kitOrStandIn<RecordingUrlOpener>(registry().urlOpener); }
SoundKit& Kits::sound() { return kitOrStandIn<RecordingSoundKit>(registry().sound); }
MotionKit& Kits::motion() { return kitOrStandIn<MotionKit>(registry().motion); }
LocationKit& Kits::location() { return kitOrStandIn<RecordingLocationKit>(registry().location); }

void Kits::setPush(std::shared_ptr<PushKit> kit) { registry().push = std::move(kit); }
void Kits::setAnalytics(std::shared_ptr<AnalyticsKit> kit) { registry().analytics = std::move(kit); }
void Kits::setShare(std::shared_ptr<ShareKit> kit) { registry().share = std::move(kit); }
void Kits::setAlipay(std::shared_ptr<AlipayKit> kit) { registry().alipay = std::move(kit); }
void Kits::setWeChat(std::shared_ptr<WeChatKit> kit) { registry().weChat = std::move(kit); }
void Kits::setLocalNotifications(std::shared_ptr<LocalNotificationKit> kit) {
  registry().localNotifications = std::move(kit);
}
void Kits::setUrlOpener(std::shared_ptr<UrlOpener> kit) { registry().urlOpener = std::move(kit); }
void Kits::setSound(std::shared_ptr<SoundKit> kit) { registry().sound = std::move(kit); }
void Kits::setMotion(std::shared_ptr<MotionKit> kit) { registry().motion = std::move(kit); }
void Kits::setLocation(std::shared_ptr<LocationKit> kit) { registry().location = std::move(kit); }

void Kits::setDelegate(std::weak_ptr<KitDelegate> delegate) { registry().delegate = std::move(delegate); }
std::shared_ptr<KitDelegate> Kits::delegate() { return registry().delegate.lock(); }

void Kits::deliverOpenURL(std::string url, std::string sourceApplication) {
  // The closure owns both strings, since it runs after the caller's have gone.
  toDelegateLater([url = std::move(url), source = std::move(sourceApplication)](KitDelegate& d) {
    d.openURL(url, source);
  });
}

void Kits::deliverDeviceToken(std::string deviceToken) {
  toDelegateLater([token = std::move(deviceToken)](KitDelegate& d) { d.didRegisterForRemoteNotifications(token); });
}

void Kits::deliverRemoteNotification(Json userInfo) {
  toDelegateLater([info = std::move(userInfo)](KitDelegate& d) { d.didReceiveRemoteNotification(info); });
}

void Kits::deliverMotion(MotionEvent event) {
  toDelegateLater([event](KitDelegate& d) { d.motion(event); });
}

void Kits::deliverLocalNotification(const LocalNotification& notification) {
  // Nothing outlives this call, so the notification can be passed on by reference.
  if (auto delegate = registry().delegate.lock()) delegate->didReceiveLocalNotification(notification);
}

// Posted deliveries are not withdrawn: they go to whichever delegate is installed at their turn,
// or to nobody.
void Kits::reset() { registry() = Registry{}; }

}  // namespace platform::kits
