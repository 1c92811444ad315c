#pragma once
// AppDelegate: everything between the platform and the client as a whole.
// The launch sequence and the first screen, the outside kits, the binding of
// the device's push channel to the logged-in member at the push service and
// the check that this device is still the member's online device, pushes
// routed into named notifications, the pay and sharing kits' return URLs,
// the network-lost notice and the work done on each return to the foreground.
#include "platform/base/json.h"
#include "platform/base/notification_center.h"
#include "platform/kits/kit_delegate.h"
#include "platform/kits/wechat_kit.h"
#include "platform/ui/controllers/application.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace ui {
class ProgressHUD;
class ViewController;
class Window;
}  // namespace ui

namespace nuvrel {

class AppDelegate : public ui::ApplicationDelegate, public std::enable_shared_from_this<AppDelegate> {
 public:
  // Notification names this class posts or observes.
  static constexpr const char* kPushNotoNotification = "pushNoto";
  static constexpr const char* kChangePushRegNotification = "changePushReg";
  static constexpr const char* kPushUserOffNotification = "push_userOff";
  static constexpr const char* kPushNotifyNotification = "push_notify";
  static constexpr const char* kBgPushNotifyNotification = "bgPush_notify";
  static constexpr const char* kPrizesQuestionnaireNotification = "KVRPrizesQuestionnaireNotification";
  static constexpr const char* kBgPrizesQuestionnaireNotification = "KVRBgPrizesQuestionnaireNotification";
  static constexpr const char* kBecomeActiveNotification = "becomeActive";
  static constexpr const char* kAlertLocalNotiNotification = "alertLocalNoti";
  // The field of a push that holds its enciphered payload, and the payload's type.
  static constexpr const char* kPushParameterKey = "parameter";
  static constexpr const char* kPushTypeKey = "type";
  static constexpr int kPushTypeHome = 500;
  static constexpr int kPushTypeForcedLogout = 900;
  // The notice shown when the network is lost, and how long it stays.
  static constexpr const char* kNetworkLostNotice = "网络无连接";
  static constexpr double kNoticeSeconds = 3.0;
  // The launch screen's countdown and its transition (cross dissolve).
  static constexpr double kLaunchDelay = 3.0;
  static constexpr int kLaunchTransition = 2;

  AppDelegate();
  ~AppDelegate() override;

  // ---- platform delegate operations
  bool didFinishLaunchingWithOptions(ui::Application& app, const platform::Json& options) override;
  void didBecomeActive(ui::Application& app) override;
  void willEnterForeground(ui::Application& app) override;
  void didRegisterUserNotificationSettings(ui::Application& app, const ui::UserNotificationSettings& settings) override;
  void didRegisterForRemoteNotificationsWithDeviceToken(ui::Application& app, const std::string& token) override;
  void didFailToRegisterForRemoteNotificationsWithError(ui::Application& app, const std::string& error) override {}
  void didReceiveRemoteNotification(ui::Application& app, const platform::Json& userInfo) override;
  void didReceiveLocalNotification(ui::Application& app, const ui::LocalNotification& notification) override;
  bool handleOpenURL(ui::Application& app, const std::string& url) override;
  bool openURL(ui::Application& app, const std::string& url, const std::string& sourceApplication,
               const platform::Json& annotation) override;

  // Response receiver of the WeChat kit.
  void onResp(const platform::kits::WeChatResponse& response);

  // ---- own operations
  // On "pushNoto" (a login, or the push kit's bind): sends "/put" when a
  // member is logged in and the kept bind result says bound.
  void addPushNoti(const platform::Notification& notification);
  // On each return to the foreground while bound: asks "/isOnline".
  void chectIsOnline();
  // On "changePushReg": bound exactly when the object reads as 1.
  void changePushReg(const platform::Notification& notification);
  void reachabilityChanged(const platform::Notification& notification);
  // Keeps the push kit's bind result and posts "pushNoto".
  void onMethod(const platform::Json& result);
  // A text-only HUD over the window, removed after three seconds.
  void showHUD(const std::string& text, bool isDim);
  // Schedules one local notification two seconds ahead (nothing calls it).
  void pushLocalNotification();

  // ---- state
  std::shared_ptr<ui::Window> window() const { return window_; }
  // The push kit's last bind result, when one came.
  const std::optional<platform::Json>& res() const { return res_; }
  bool pushSuccess() const { return pushSuccess_; }
  // The network notice on screen (the last one shown), while it shows.
  std::shared_ptr<ui::ProgressHUD> networkNotice() const;
  // The navigation stack made at launch (the launch screen's target).
  std::shared_ptr<ui::ViewController> loginStack() const { return loginStack_; }

  // The payload of a push: its "parameter" deciphered with the request
  // cipher and parsed; nothing when absent, undecipherable, empty or not a
  // JSON object.
  static std::optional<platform::Json> pushPayload(const platform::Json& userInfo);

 private:
  void recordFirstLaunchFlags();
  std::shared_ptr<ui::ViewController> makeLoginStack();
  std::shared_ptr<ui::ViewController> makeLaunchScreen(std::shared_ptr<ui::ViewController> target);
  void keepLaunchPush(ui::Application& app, const platform::Json& options);
  void startStyleCheck();
  void dailyRelogin();

  std::shared_ptr<ui::Window> window_;
  std::shared_ptr<ui::ViewController> loginStack_;
  std::weak_ptr<ui::ProgressHUD> networkNotice_;
  std::optional<platform::Json> res_;
  bool pushSuccess_ = false;
  std::shared_ptr<platform::kits::KitDelegate> kitBridge_;
  platform::ObserverToken reachabilityObserver_;
  platform::ObserverToken pushNotoObserver_;
  platform::ObserverToken changePushRegObserver_;
};

}  // namespace nuvrel
