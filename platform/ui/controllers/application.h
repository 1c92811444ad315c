#pragma once
// The application object: one per process. It owns the windows, the app's
// state (active, inactive, background), the icon badge and the status bar, and
// it is the one place that calls the application delegate. Tests (through the
// harness) and the desktop app drive the state changes and the deliveries of
// pushes, return URLs and notifications; the URLs the client opens are
// recorded instead of leaving the process.
#include "platform/base/json.h"

#include <memory>
#include <string>
#include <vector>

namespace ui {

class Window;

enum class ApplicationState { Active, Inactive, Background };
enum class StatusBarStyle { Default, LightContent };

// Keys of the launch-options dictionary.
inline constexpr const char* kLaunchOptionsRemoteNotificationKey = "remoteNotification";
inline constexpr const char* kLaunchOptionsLocalNotificationKey = "localNotification";
inline constexpr const char* kLaunchOptionsURLKey = "url";
inline constexpr const char* kLaunchOptionsSourceApplicationKey = "sourceApplication";

// Notifications the application posts (no object) as its state changes.
inline constexpr const char* kApplicationDidBecomeActiveNotification = "ApplicationDidBecomeActive";
inline constexpr const char* kApplicationWillResignActiveNotification = "ApplicationWillResignActive";
inline constexpr const char* kApplicationDidEnterBackgroundNotification = "ApplicationDidEnterBackground";
inline constexpr const char* kApplicationWillEnterForegroundNotification = "ApplicationWillEnterForeground";

// What a user-notification settings registration asks for.
struct UserNotificationSettings {
  bool badge = false;
  bool sound = false;
  bool alert = false;
  bool operator==(const UserNotificationSettings&) const = default;
};

// A local notification as the application hands it to its delegate.
struct LocalNotification {
  std::string alertBody;
  std::string alertAction;
  std::string soundName;
  double fireDate = 0;  // main-loop clock seconds
  platform::Json userInfo = platform::Json::object();
};

class Application;

// Every operation has an empty default body; delegates override what they take.
class ApplicationDelegate {
 public:
  virtual ~ApplicationDelegate() = default;
  virtual bool didFinishLaunchingWithOptions(Application& app, const platform::Json& options) { return true; }
  virtual void didBecomeActive(Application& app) {}
  virtual void willResignActive(Application& app) {}
  virtual void didEnterBackground(Application& app) {}
  virtual void willEnterForeground(Application& app) {}
  virtual void willTerminate(Application& app) {}
  virtual void didRegisterUserNotificationSettings(Application& app, const UserNotificationSettings& settings) {}
  virtual void didRegisterForRemoteNotificationsWithDeviceToken(Application& app, const std::string& token) {}
  virtual void didFailToRegisterForRemoteNotificationsWithError(Application& app, const std::string& error) {}
  virtual void didReceiveRemoteNotification(Application& app, const platform::Json& userInfo) {}
  virtual void didReceiveLocalNotification(Application& app, const LocalNotification& notification) {}
  // The older return-URL entry.
  virtual bool handleOpenURL(Application& app, const std::string& url) { return false; }
  virtual bool openURL(Application& app, const std::string& url, const std::string& sourceApplication,
                       const platform::Json& annotation) {
    return false;
  }
};

class Application {
 public:
  // The one application (created on first use).
  static Application& shared();
  // Back to a fresh application: no delegate, no windows, not launched, in the
  // active state (a running app in front), badge 0, nothing recorded. Tests and
  // the harness call it between runs.
  static void reset();

  void setDelegate(std::shared_ptr<ApplicationDelegate> delegate) { delegate_ = std::move(delegate); }
  ApplicationDelegate* delegate() const { return delegate_.get(); }

  // Launch: the app is inactive while the delegate's didFinishLaunchingWithOptions
  // runs, then turns active (didBecomeActive). Returns what the delegate answered.
  bool launch(const platform::Json& options = platform::Json::object());
  bool launched() const { return launched_; }

  ApplicationState applicationState() const { return state_; }
  // State changes in the platform's order; each does nothing when the app is
  // already in the target state.
  void resignActive();       // active -> inactive: willResignActive
  void enterBackground();    // (resigns first) -> background: didEnterBackground
  void enterForeground();    // background -> inactive: willEnterForeground
  void becomeActive();       // (comes forward first) -> active: didBecomeActive
  void terminate();

  // Deliveries from outside the app.
  void receiveRemoteNotification(const platform::Json& userInfo);
  void receiveLocalNotification(const LocalNotification& notification);
  // A return URL from another app: the newer delegate entry.
  bool handleReturnURL(const std::string& url, const std::string& sourceApplication,
                       const platform::Json& annotation = platform::Json::object());
  // The older entry (no source application).
  bool handleOpenURLOldStyle(const std::string& url);

  // Remote-notification registration: the registrations are recorded; the
  // platform's answer comes on a later turn of the main loop through
  // deliverDeviceToken / failRemoteRegistration (tests) or, for settings, at once
  // on the next turn.
  void registerUserNotificationSettings(const UserNotificationSettings& settings);
  void registerForRemoteNotifications();
  const std::vector<UserNotificationSettings>& registeredUserNotificationSettings() const {
    return registeredSettings_;
  }
  int remoteNotificationRegistrationCount() const { return remoteRegistrations_; }
  void deliverDeviceToken(const std::string& token);
  void failRemoteRegistration(const std::string& error);

  int applicationIconBadgeNumber() const { return badge_; }
  void setApplicationIconBadgeNumber(int badge) { badge_ = badge < 0 ? 0 : badge; }

  StatusBarStyle statusBarStyle() const { return statusBarStyle_; }
  void setStatusBarStyle(StatusBarStyle style, bool animated = false) { statusBarStyle_ = style; }
  bool statusBarHidden() const { return statusBarHidden_; }
  void setStatusBarHidden(bool hidden, bool animated = false) { statusBarHidden_ = hidden; }

  // Opening a URL leaves nothing: it is recorded and answered YES for the
  // schemes the device knows ("http", "https", "tel", "telprompt", "sms",
  // "mailto") and for those declared with setCanOpenScheme.
  bool openURL(const std::string& url);
  bool canOpenURL(const std::string& url) const;
  void setCanOpenScheme(const std::string& scheme, bool can);
  const std::vector<std::string>& openedURLs() const { return openedURLs_; }

  // Windows, in the order they were made visible; the last is on top.
  const std::vector<std::shared_ptr<Window>>& windows() const { return windows_; }
  std::shared_ptr<Window> keyWindow() const;
  // The window on top ("the last window" of the screens).
  std::shared_ptr<Window> lastWindow() const { return windows_.empty() ? nullptr : windows_.back(); }

  // Called by Window.
  void windowBecameVisible(const std::shared_ptr<Window>& window);
  void windowBecameKey(Window* window);
  void windowHidden(Window* window);

 private:
  Application() = default;
  std::shared_ptr<ApplicationDelegate> delegate_;
  bool launched_ = false;
  ApplicationState state_ = ApplicationState::Active;
  int badge_ = 0;
  StatusBarStyle statusBarStyle_ = StatusBarStyle::Default;
  bool statusBarHidden_ = false;
  std::vector<std::string> openedURLs_;
  std::vector<std::pair<std::string, bool>> schemes_;
  std::vector<UserNotificationSettings> registeredSettings_;
  int remoteRegistrations_ = 0;
  std::vector<std::shared_ptr<Window>> windows_;
  std::weak_ptr<Window> keyWindow_;
};

}  // namespace ui
