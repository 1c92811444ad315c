/*
 * Holds the process's single application object, moves it between active, inactive and background,
 * and passes outside events to the delegate. The four state changes set state_ first, then call
 * the delegate, then post a notification, so those listening already read the new state. Larger
 * moves run through the smaller ones. With no delegate the state changes and posts still happen,
 * deliveries are dropped and return URLs are answered false. Windows are kept sorted by level,
 * with the key window held only weakly beside them.
 */
#include "platform/ui/controllers/application.h"

#include "platform/base/main_loop.h"
#include "platform/base/notification_center.h"
#include "platform/ui/views/animation.h"
#include "platform/ui/controllers/window.h"

#include <algorithm>
#include <cctype>

namespace ui {

namespace {

std::unique_ptr<Application>& instance() {
  static std::unique_ptr<Application> app;
  return app;
}

std::string schemeOf(const std::string& url) {
  auto colon = url.find(':');
  if (colon == std::string::npos || colon == 0) return {};
  std::string scheme = url.substr(0, colon);
  for (char c : scheme) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return {};
  }
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return scheme;
}

void postState(const char* name) { platform::NotificationCenter::defaultCenter().post(name); }

}  // namespace

Application& Application::shared() {
  auto& app = instance();
  if (!app) app.reset(new Application());
  return *app;
}

void Application::reset() {
  // Windows may hold controllers whose destructors reach for the application;
  // let them go while the old one still exists.
  auto& app = instance();
  if (app) {
    // The list is emptied before the windows go, so a destructor calling windowHidden finds no
    // entry and returns.
    auto windows = std::move(app->windows_);
    app->windows_.clear();
    windows.clear();
  }
  app.reset(new Application());
}

bool Application::launch(const platform::Json& options) {
  launched_ = true;
  // A fresh application starts Active; without this step becomeActive() would return early and
  // didBecomeActive would not be sent.
  state_ = ApplicationState::Inactive;
  bool answer = delegate_ ? delegate_->didFinishLaunchingWithOptions(*this, options) : true;
  becomeActive();
  return answer;
}

void Application::resignActive() {
  if (state_ != ApplicationState::Active) return;
  state_ = ApplicationState::Inactive;
  // Running animations end short, as they do when the platform's app goes inactive.
  AnimationSupport::cancelAll();
  if (delegate_) delegate_->willResignActive(*this);
  postState(kApplicationWillResignActiveNotification);
}

void Application::enterBackground() {
  if (state_ == ApplicationState::Background) return;
  // Does nothing when already inactive, so willResignActive is not sent twice.
  resignActive();
  state_ = ApplicationState::Background;
  if (delegate_) delegate_->didEnterBackground(*this);
  postState(kApplicationDidEnterBackgroundNotification);
}

void Application::enterForeground() {
  if (state_ != ApplicationState::Background) return;
  state_ = ApplicationState::Inactive;
  if (delegate_) delegate_->willEnterForeground(*this);
  postState(kApplicationWillEnterForegroundNotification);
}

void Application::becomeActive() {
  // This leaves the state Inactive, so the check below passes and the delegate gets
  // willEnterForeground, then didBecomeActive.
  if (state_ == ApplicationState::Background) enterForeground();
  if (state_ == ApplicationState::Active) return;
  state_ = ApplicationState::Active;
  if (delegate_) delegate_->didBecomeActive(*this);
  postState(kApplicationDidBecomeActiveNotification);
}

void Application::terminate() {
  enterBackground();
  if (delegate_) delegate_->willTerminate(*this);
}

void Application::receiveRemoteNotification(const platform::Json& userInfo) {
  if (delegate_) delegate_->didReceiveRemoteNotification(*this, userInfo);
}

void Application::receiveLocalNotification(const LocalNotification& notification) {
  if (delegate_) delegate_->didReceiveLocalNotification(*this, notification);
}

bool Application::handleReturnURL(const std::string& url, const std::string& sourceApplication,
                                  const platform::Json& annotation) {
  return delegate_ ? delegate_->openURL(*this, url, sourceApplication, annotation) : false;
}

bool Application::handleOpenURLOldStyle(const std::string& url) {
  return delegate_ ? delegate_->handleOpenURL(*this, url) : false;
}

void Application::registerUserNotificationSettings(const UserNotificationSettings& settings) {
  registeredSettings_.push_back(settings);
  // The platform confirms on a later turn, after the member answered.
  platform::MainLoop::main().post([settings] {
    // Looked up when the task runs, since reset() may have replaced the application that posted
    // it.
    auto& app = Application::shared();
    if (app.delegate_) app.delegate_->didRegisterUserNotificationSettings(app, settings);
  });
}

void Application::registerForRemoteNotifications() { ++remoteRegistrations_; }

void Application::deliverDeviceToken(const std::string& token) {
  if (delegate_) delegate_->didRegisterForRemoteNotificationsWithDeviceToken(*this, token);
}

void Application::failRemoteRegistration(const std::string& error) {
  if (delegate_) delegate_->didFailToRegisterForRemoteNotificationsWithError(*this, error);
}

bool Application::openURL(const std::string& url) {
  bool can = canOpenURL(url);
  if (can) openedURLs_.push_back(url);
  return can;
}

bool Application::canOpenURL(const std::string& url) const {
  std::string scheme = schemeOf(url);
  if (scheme.empty()) return false;
  // Newest first, so the last declaration of a scheme wins, also over the known list: after
  // setCanOpenScheme("tel", false), "tel:1" is refused.
  for (auto it = schemes_.rbegin(); it != schemes_.rend(); ++it) {
    if (it->first == scheme) return it->second;
  }
  static const char* known[] = {"http", "https", "tel", "telprompt", "sms", "mailto"};
  return std::any_of(std::begin(known), std::end(known), [&](const char* k) { return scheme == k; });
}

void Application::setCanOpenScheme(const std::string& scheme, bool can) {
  std::string lower = scheme;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  schemes_.emplace_back(lower, can);
}

std::shared_ptr<Window> Application::keyWindow() const { return keyWindow_.lock(); }

// Showing a window again moves it to the top of its own level. With levels 0, 0, 1, a new window
// of level 0 lands third, below the level 1 window; the stable sort keeps equal levels in the
// order shown.
void Application::windowBecameVisible(const std::shared_ptr<Window>& window) {
  auto it = std::find(windows_.begin(), windows_.end(), window);
  if (it != windows_.end()) windows_.erase(it);
  windows_.push_back(window);
  std::stable_sort(windows_.begin(), windows_.end(),
                   [](const auto& a, const auto& b) { return a->windowLevel < b->windowLevel; });
}

void Application::windowBecameKey(Window* window) {
  // Locked before the loop overwrites keyWindow_, because the old key window is told to resign
  // only after the change.
  auto previous = keyWindow_.lock();
  if (previous.get() == window) return;
  for (auto& w : windows_) {
    if (w.get() == window) keyWindow_ = w;
  }
  if (previous) previous->resignKeyWindow();
}

void Application::windowHidden(Window* window) {
  auto it = std::find_if(windows_.begin(), windows_.end(), [&](auto& w) { return w.get() == window; });
  if (it == windows_.end()) return;
  // The list may be the last owner; this keeps the window alive through the erase, so the key
  // comparison below still matches.
  auto keep = *it;
  windows_.erase(it);
  if (keyWindow_.lock().get() == window) {
    // Cleared first, so windowBecameKey finds no previous window to resign.
    keyWindow_.reset();
    // The platform hands the key to the window below.
    if (!windows_.empty()) windows_.back()->makeKeyWindow();
  }
}

}  // namespace ui
