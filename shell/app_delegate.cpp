/*
 * Connects the application's life cycle to the session, the push service, the payment kits and the
 * first screens. Launch sets up the window, kits and observers, then shows a launch screen that
 * leads to the login stack. Push binding takes several steps: the device token leads to a channel
 * result kept in res_, and a notification then sends it to the server once a member is logged in.
 * The pushSuccess_ flag set by that reply decides whether returning to the foreground asks if the
 * binding is still online. Pushes and payment results are passed on to the screens as
 * notifications.
 */
#include "shell/app_delegate.h"

#include "core/model/member.h"
#include "core/model/member_ext.h"
#include "core/net/data_service.h"
#include "core/net/my_encrypt.h"
#include "core/session/check_pay_order_status.h"
#include "core/session/global_utils.h"
#include "core/store/settings_keys.h"
#include "core/style/style_version_manage.h"
#include "core/ui/controllers/base_navigation_controller.h"
#include "core/model/weak_self.h"
#include "member/login/auto_login_view_controller.h"
#include "member/login/login_servers.h"
#include "member/login/login_view_controller.h"
#include "platform/base/main_loop.h"
#include "platform/base/value.h"
#include "platform/kits/kits.h"
#include "platform/kits/local_notification_kit.h"
#include "platform/kits/url_parts.h"
#include "platform/net/reachability.h"
#include "platform/store/config.h"
#include "platform/store/device_profile.h"
#include "platform/store/settings_store.h"
#include "platform/ui/feedback/hud.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/views/responder.h"
#include "platform/ui/controllers/view_controller.h"
#include "platform/ui/controllers/window.h"
#include "shell/launch_image_transition.h"

#include <cstdint>

namespace nuvrel {

using platform::Json;
using platform::Value;

namespace {

// Forwards what the kits hand to the application (return URLs, the device
// token, pushes, local notifications, shakes) to the application object, which
// calls its delegate as the platform would.
class ApplicationKitBridge final : public platform::kits::KitDelegate {
 public:
  void openURL(const std::string& url, const std::string& sourceApplication) override {
    ui::Application::shared().handleReturnURL(url, sourceApplication);
  }
  void didRegisterForRemoteNotifications(const std::string& deviceToken) override {
    ui::Application::shared().deliverDeviceToken(deviceToken);
  }
  void didReceiveRemoteNotification(const Json& userInfo) override {
    ui::Application::shared().receiveRemoteNotification(userInfo);
  }
  void didReceiveLocalNotification(const platform::kits::LocalNotification& notification) override {
    // The kit and the application have separate notification types, so the four fields the
    // delegate can use are copied across.
    ui::LocalNotification local;
    local.alertBody = notification.alertBody;
    local.alertAction = notification.alertAction;
    local.soundName = notification.soundName;
    local.userInfo = notification.userInfo;
    ui::Application::shared().receiveLocalNotification(local);
  }
  void motion(const platform::kits::MotionEvent& event) override {
    // A shake is reported in phases, and acting only on its end passes it on once.
    if (event.subtype != platform::kits::MotionSubtype::Shake) return;
    if (event.phase != platform::kits::MotionPhase::Ended) return;
    // The shake goes to the first responder, else to the screen on top.
    ui::Responder* fallback = nullptr;
    // Walks the chain of presented controllers to its end, so a modal screen gets the shake
    // instead of the root beneath it. Without a key window the fallback stays null.
    if (auto window = ui::Application::shared().keyWindow()) {
      ui::ViewController* top = window->rootViewController().get();
      while (top && top->presentedViewController()) top = top->presentedViewController().get();
      fallback = top;
    }
    ui::Responder::sendMotion(ui::MotionType::Shake, fallback);
  }
};

// The whole-number value of a notification's object (a flag, a number or a text).
int64_t intValueOf(const std::any& object) {
  // any_cast matches only the exact stored type and converts nothing, so int, long and long long
  // each need their own branch. An empty object or a type not listed gives 0, and a double loses
  // its fraction, so 1.9 gives 1.
  if (!object.has_value()) return 0;
  if (auto* b = std::any_cast<bool>(&object)) return *b ? 1 : 0;
  if (auto* i = std::any_cast<int>(&object)) return *i;
  if (auto* l = std::any_cast<long>(&object)) return *l;
  if (auto* ll = std::any_cast<long long>(&object)) return *ll;
  if (auto* d = std::any_cast<double>(&object)) return static_cast<int64_t>(*d);
  if (auto* s = std::any_cast<std::string>(&object)) return Value(*s).intValue();
  if (auto* c = std::any_cast<const char*>(&object)) return Value(std::string(*c)).intValue();
  if (auto* j = std::any_cast<Json>(&object)) return Value(*j).intValue();
  if (auto* v = std::any_cast<Value>(&object)) return v->intValue();
  return 0;
}

void post(const char* name, std::any object = {}) {
  platform::NotificationCenter::defaultCenter().post(name, std::move(object));
}

// Empty when nobody is logged in, which the push methods take as the sign to send nothing.
std::string sessionMemberId() {
  auto member = GlobalUtils::getInstance().getMember();
  return member ? member->memberId.text() : std::string();
}

}  // namespace

AppDelegate::AppDelegate() = default;
AppDelegate::~AppDelegate() = default;

// Opens a push in stages: read the encrypted parameter, decrypt it with the configured request
// key, parse the result. Any stage that fails gives nothing, and so does JSON that is not an
// object, so callers may read members of the payload without checking its type again.
std::optional<Json> AppDelegate::pushPayload(const Json& userInfo) {
  if (!userInfo.is_object()) return std::nullopt;
  std::string parameter = Value::member(userInfo, kPushParameterKey).text();
  if (parameter.empty()) return std::nullopt;
  auto plain = MyEncrypt::decryptUseDES(parameter, platform::Config::current().requestKey);
  if (!plain || plain->empty()) return std::nullopt;
  auto payload = platform::parseJson(*plain);
  if (!payload || !payload->is_object()) return std::nullopt;
  return payload;
}

// ---- launch

bool AppDelegate::didFinishLaunchingWithOptions(ui::Application& app, const Json& options) {
  const platform::Config& config = platform::Config::current();
  const platform::DeviceProfile& device = platform::DeviceProfile::current();

  // The kits reach the application through this bridge.
  kitBridge_ = std::make_shared<ApplicationKitBridge>();
  // The bridge is also held in a member, so it lives as long as this delegate does.
  platform::kits::Kits::setDelegate(kitBridge_);

  // The window.
  window_ = std::make_shared<ui::Window>(ui::Rect(0, 0, device.width, device.height));
  window_->setBackgroundColor(ui::Color::white());
  app.setStatusBarStyle(ui::StatusBarStyle::LightContent);
  window_->makeKeyAndVisible();

  // First-launch flags.
  recordFirstLaunchFlags();

  // Sharing and analytics.
  platform::kits::Kits::share().setAppKey(config.analyticsAppKey);
  platform::kits::Kits::analytics().start(config.analyticsAppKey, 1, "");

  // Badge.
  app.setApplicationIconBadgeNumber(0);

  // The login stack, the window's root for now.
  loginStack_ = makeLoginStack();
  // The same stack is handed to the launch screen at the end of launch, which then takes its place
  // as the root.
  window_->setRootViewController(loginStack_);

  // The push that launched the app, kept for the shell.
  keepLaunchPush(app, options);

  // Reachability.
  auto& center = platform::NotificationCenter::defaultCenter();
  // Observing comes before startNotifier(), so a change posted while the notifier starts is not
  // missed.
  reachabilityObserver_ = center.observe(platform::Reachability::kChangedNotification,
                                         memberAction(this, &AppDelegate::reachabilityChanged));
  platform::Reachability::shared()->startNotifier();

  // Push binding and unbinding.
  pushNotoObserver_ = center.observe(kPushNotoNotification, memberAction(this, &AppDelegate::addPushNoti));
  changePushRegObserver_ = center.observe(kChangePushRegNotification, memberAction(this, &AppDelegate::changePushReg));

  // Notification permission.
  if (device.systemMajorVersion() >= 8) {
    // From system version 8 on, permission is asked for first and the device token is requested
    // later, in didRegisterUserNotificationSettings(). Older systems request the token right away
    // in the other branch.
    app.registerUserNotificationSettings({true, true, true});
  } else {
    app.registerForRemoteNotifications();
    platform::kits::Kits::push().registerForRemoteNotifications();
  }

  // The push kit.
  auto& push = platform::kits::Kits::push();
  push.registerChannel(options, config.pushApiKey, 1, false);
  // The push kit gets the launch push as it came. This is separate from keepLaunchPush(), which
  // decrypts it to decide whether to keep it for the app.
  if (options.is_object() && options.contains(ui::kLaunchOptionsRemoteNotificationKey)) {
    push.handleNotification(options[ui::kLaunchOptionsRemoteNotificationKey]);
  }

  // WeChat and the sharing kit's handlers.
  platform::kits::Kits::weChat().registerApp(config.wechatAppId);
  platform::kits::Kits::share().setWeChat(config.wechatAppId, config.wechatAppSecret, config.shareSiteUrl);
  platform::kits::Kits::share().setWeiboSso("");

  // The style check.
  startStyleCheck();

  // The launch screen over everything; it presents the login stack.
  window_->setRootViewController(makeLaunchScreen(loginStack_));

  // No uncaught-exception handler: a failure must not be swallowed.
  return true;
}

// Decides whether this start counts as a first launch. A fresh install sets the flag and stores
// the version. The next start with the same version clears it. After an update, say from 1.0 to
// 1.1, the stored text differs, so the flag is set again and the new version is stored.
void AppDelegate::recordFirstLaunchFlags() {
  auto& settings = platform::SettingsStore::standard();
  const std::string current = platform::DeviceProfile::current().appShortVersion;
  if (settings.boolValue(settings_keys::kLaunchedV1)) {
    settings.setBool(settings_keys::kFirstLaunch, false);
    if (settings.text(settings_keys::kAppVersion).value_or("") != current) {
      settings.setText(settings_keys::kAppVersion, current);
      settings.setBool(settings_keys::kFirstLaunch, true);
    }
  } else {
    settings.setBool(settings_keys::kLaunchedV1, true);
    settings.setBool(settings_keys::kFirstLaunch, true);
    settings.setText(settings_keys::kAppVersion, current);
  }
  // Written out once after either branch, so the flags and the version are stored together.
  settings.synchronize();
}

void AppDelegate::keepLaunchPush(ui::Application& app, const Json& options) {
  if (!options.is_object() || !options.contains(ui::kLaunchOptionsRemoteNotificationKey)) return;
  auto payload = pushPayload(options[ui::kLaunchOptionsRemoteNotificationKey]);
  if (!payload) return;
  // A forced logout is not kept, as it must not be replayed into the session that starts now. For
  // other types the complete launch options are saved, still encrypted, not the opened payload.
  if (Value::member(*payload, kPushTypeKey).intValue() != kPushTypeForcedLogout) {
    GlobalUtils::getInstance().saveUserInfo(options);
  }
  if (platform::DeviceProfile::current().systemMajorVersion() < 8) {
    // Launch has already set the badge to 0, so it goes to 1 first to make the 0 that follows a
    // real change.
    app.setApplicationIconBadgeNumber(1);
    app.setApplicationIconBadgeNumber(0);
  }
}

std::shared_ptr<ui::ViewController> AppDelegate::makeLoginStack() {
  std::shared_ptr<ui::ViewController> root;
  // The stored online flag picks the first screen: automatic login when it is set, the login form
  // otherwise. Either one becomes the root of a navigation controller.
  if (platform::SettingsStore::standard().boolValue(settings_keys::kIsOnline)) {
    root = std::make_shared<AutoLoginViewController>();
  } else {
    root = std::make_shared<LoginViewController>();
  }
  return std::make_shared<BaseNavigationController>(root);
}

std::shared_ptr<ui::ViewController> AppDelegate::makeLaunchScreen(std::shared_ptr<ui::ViewController> target) {
  return std::make_shared<LaunchImageTransition>(std::move(target), kLaunchTransition, kLaunchDelay);
}

void AppDelegate::startStyleCheck() { StyleVersionManage::getInstance().checkOrDownStyleVersion(); }

void AppDelegate::dailyRelogin() { LoginServers::checkLoginIned(); }

// ---- application state

void AppDelegate::didBecomeActive(ui::Application& app) { post(kBecomeActiveNotification); }

// Repeats on each return what may have gone stale in the background: the badge, the push binding,
// the login and the style version.
void AppDelegate::willEnterForeground(ui::Application& app) {
  app.setApplicationIconBadgeNumber(0);
  chectIsOnline();
  dailyRelogin();
  startStyleCheck();
}

// ---- push binding

void AppDelegate::didRegisterUserNotificationSettings(ui::Application& app,
                                                      const ui::UserNotificationSettings& settings) {
  // The permission answer is not examined: the device token is requested whatever the user chose.
  app.registerForRemoteNotifications();
  platform::kits::Kits::push().registerForRemoteNotifications();
}

void AppDelegate::didRegisterForRemoteNotificationsWithDeviceToken(ui::Application& app, const std::string& token) {
  auto& push = platform::kits::Kits::push();
  // The token is registered before the channel is bound, since the channel belongs to this device.
  push.registerDeviceToken(token);
  push.bindChannel(guarded(this, [](AppDelegate& self, const Json& result) {
    // An empty result is dropped, so a usable one stored earlier in res_ is not overwritten.
    if (result.is_null() || result.empty()) return;
    self.onMethod(result);
  }));
}

void AppDelegate::onMethod(const Json& result) {
  // The result must be stored before the post, because addPushNoti() reads res_ when the
  // notification reaches it.
  res_ = result;
  post(kPushNotoNotification);
}

void AppDelegate::addPushNoti(const platform::Notification&) {
  std::string memberId = sessionMemberId();
  // Binding needs both a logged-in member and a channel result, and either may come first. With
  // one missing nothing is sent, and the next post of the notification tries again.
  if (memberId.empty() || !res_) return;
  // Any error code other than 0 means the channel was not bound, so its ids are not sent to the
  // server.
  if (Value::member(*res_, platform::kits::kPushErrorCode).intValue() != 0) return;
  Json params = {{"userId", Value::member(*res_, platform::kits::kPushUserId).text()},
                 {"channelId", Value::member(*res_, platform::kits::kPushChannelId).text()},
                 {"memberId", memberId},
                 {"deviceType", "4"},
                 {"version", "3"}};
  DataService::call(operation::pushBind, params, guarded(this, [](AppDelegate& self, const Reply<>& reply) {
                      if (!reply.isSuccessful()) return;
                      Value pushSwitch = Value::member(reply.data, "pushSwitch");
                      // The member data is fetched when the reply arrives, not when the request is
                      // sent, because the session may have changed in between. It can be null, and
                      // then the switch is not stored.
                      if (auto ext = GlobalUtils::getInstance().getMemberExt()) ext->pushSwitch = pushSwitch;
                      self.pushSuccess_ = true;
                    }));
}

// Lets other code set or clear the bound flag by notification. Only the value 1 sets it: 0, 2 or
// an empty object clears it, and chectIsOnline() then sends nothing.
void AppDelegate::changePushReg(const platform::Notification& notification) {
  pushSuccess_ = intValueOf(notification.object) == 1;
}

void AppDelegate::chectIsOnline() {
  std::string memberId = sessionMemberId();
  // Asking makes sense only after the server has accepted a binding, so the flag is checked along
  // with the member id and the channel result.
  if (!pushSuccess_ || memberId.empty() || !res_) return;
  Json params = {{"userId", Value::member(*res_, platform::kits::kPushUserId).text()},
                 {"channelId", Value::member(*res_, platform::kits::kPushChannelId).text()},
                 {"memberId", memberId},
                 {"deviceType", "4"}};
  DataService::call(operation::pushIsOnline, params, [](const Reply<>& reply) {
    if (!reply.isSuccessful()) return;
    Value online = Value::member(reply.data, "isOnline");
    // hasValue() keeps a reply without "isOnline" from being read as 0, so the member is reported
    // offline only when the server says so.
    if (online.hasValue() && online.intValue() == 0) post(kPushUserOffNotification);
  });
}

// ---- remote and local notifications

void AppDelegate::didReceiveRemoteNotification(ui::Application& app, const Json& userInfo) {
  // Posted whatever the payload holds: the observers open it and decide.
  switch (app.applicationState()) {
    case ui::ApplicationState::Active:
      // An active app and an inactive one post different names, so observers can tell a push that
      // arrives during use from one that brings the user back. Each state posts two names with the
      // same encrypted userInfo.
      post(kPushNotifyNotification, userInfo);
      post(kPrizesQuestionnaireNotification, userInfo);
      break;
    case ui::ApplicationState::Inactive:
      post(kBgPushNotifyNotification, userInfo);
      post(kBgPrizesQuestionnaireNotification, userInfo);
      break;
    case ui::ApplicationState::Background:
      break;
  }
}

void AppDelegate::didReceiveLocalNotification(ui::Application& app, const ui::LocalNotification& notification) {
  post(kAlertLocalNotiNotification, Value::member(notification.userInfo, "alertBody").text());
}

void AppDelegate::pushLocalNotification() {
  platform::kits::LocalNotification notification;
  // The clock counts milliseconds and the fire date is in seconds, so the value is divided by
  // 1000.0 and set two seconds ahead: 10500 ms becomes 10.5 + 2 = 12.5.
  notification.fireDate = static_cast<double>(platform::MainLoop::main().clock().wallMilliseconds()) / 1000.0 + 2;
  notification.alertBody = "顶部提示内容，通知时间到啦";
  notification.alertAction = "你锁屏啦，通知时间到啦";
  notification.soundName = platform::kits::kDefaultNotificationSound;
  notification.userInfo = Json{{"nfkey", 1}};
  platform::kits::Kits::localNotifications().schedule(notification);
}

// ---- network

void AppDelegate::reachabilityChanged(const platform::Notification& notification) {
  // Reads the current status instead of the notification's object, and shows a notice only when
  // the network is lost. Its return is silent.
  if (platform::Reachability::shared()->currentStatus() == platform::NetworkStatus::NotReachable) {
    showHUD(kNetworkLostNotice, false);
  }
}

void AppDelegate::showHUD(const std::string& text, bool isDim) {
  if (!window_) return;
  auto hud = ui::ProgressHUD::showHUDAddedTo(*window_, true);
  hud->mode = ui::ProgressHUDMode::Text;
  hud->labelText = text;
  hud->dimBackground = isDim;
  // Removal on hiding is what networkNotice() relies on: it takes a missing superview to mean that
  // the notice is gone.
  hud->removeFromSuperViewOnHide = true;
  window_->bringSubviewToFront(hud.get());
  hud->setNeedsLayout();
  hud->hide(true, kNoticeSeconds);
  // The member does not own the notice and must be locked before use, so it doesn't keep a hidden
  // notice alive.
  networkNotice_ = hud;
}

std::shared_ptr<ui::ProgressHUD> AppDelegate::networkNotice() const {
  auto hud = networkNotice_.lock();
  // A notice that still exists but has left the window counts as gone, so callers get null for it.
  return hud && hud->superview() ? hud : nullptr;
}

// ---- return URLs

bool AppDelegate::openURL(ui::Application& app, const std::string& url, const std::string& sourceApplication,
                          const Json& annotation) {
  auto& kits = platform::kits::Kits::share();
  // The sharing kit is asked first, and a URL it accepts goes no further. The rest are told apart
  // by host for Alipay and by prefix for WeChat.
  if (kits.handleOpenURL(url)) return true;
  auto parts = platform::kits::parseUrl(url);
  std::string host = parts ? parts->host : std::string();
  // Payment and authorization returns share this block, so both report their result status under
  // the same key and notification.
  auto postAlipay = [](const Json& result) {
    post(kCheckPayOrderStatusNotification,
         Json{{kZFBPayCodeKey, Value::member(result, platform::kits::kAlipayResultStatus).text()}});
  };
  if (host == platform::kits::kAlipayPaymentHost) {
    platform::kits::Kits::alipay().processPaymentReturn(url, postAlipay);
    return true;
  }
  if (host == platform::kits::kAlipayAuthHost) {
    platform::kits::Kits::alipay().processAuthReturn(url, postAlipay);
    return true;
  }
  const std::string& weChatId = platform::Config::current().wechatAppId;
  if (!weChatId.empty() && url.rfind(weChatId, 0) == 0) {
    platform::kits::Kits::weChat().handleOpenURL(url, memberAction(this, &AppDelegate::onResp));
  }
  return true;
}

bool AppDelegate::handleOpenURL(ui::Application& app, const std::string& url) {
  // Here WeChat is asked before the sharing kit, and the result tells the caller whether either of
  // them took the URL.
  if (platform::kits::Kits::weChat().handleOpenURL(url, memberAction(this, &AppDelegate::onResp))) {
    return true;
  }
  return platform::kits::Kits::share().handleOpenURL(url);
}

void AppDelegate::onResp(const platform::kits::WeChatResponse& response) {
  // Other kinds of WeChat response, such as the outcome of a share, must not start a payment
  // check. The error code travels as text, like the Alipay status.
  if (response.kind != platform::kits::WeChatResponse::Kind::Pay) return;
  post(kCheckPayOrderStatusNotification, Json{{kWXPayCodeKey, std::to_string(response.errorCode)}});
}

}  // namespace nuvrel
