/*
 * Provides desktop versions of the platform kits, answering with fixed or configured results in
 * place of real services. Answers are mostly posted through a Lifeline, so they come after the
 * asking call has returned and are dropped if the kit is gone. The two payment kits hand the order
 * to an optional settler and count open payments until a result is delivered. installDesktopKits
 * registers the whole set with Kits.
 */
#include "platform/kits/desktop_kits.h"

#include "platform/kits/url_parts.h"

#include <filesystem>

namespace platform::kits {

void DesktopPushKit::registerForRemoteNotifications() { Kits::deliverDeviceToken(kDeviceToken); }

void DesktopPushKit::bindChannel(BindCompletion completion) {
  // Without a device token the platform kit can not bind either.
  Json result = deviceToken_.empty()
                    ? Json{{kPushErrorCode, 1}, {kPushUserId, ""}, {kPushChannelId, ""}}
                    : Json{{kPushErrorCode, 0}, {kPushUserId, kUserId}, {kPushChannelId, kChannelId}};
  life_.later([completion = std::move(completion), result = std::move(result)] {
    if (completion) completion(result);
  });
}

void DesktopShareKit::post(const SharePost&, const void*, Completion completion) {
  // The code is copied now, so changing responseCode_ afterwards affects later posts only.
  life_.later([completion = std::move(completion), code = responseCode_] {
    if (completion) completion(code);
  });
}

void DesktopAlipayKit::pay(const std::string& orderString, const std::string& appScheme, ResultCallback callback) {
  // Raised before the settler runs, because the settler may answer at once. It comes down only
  // when the result is delivered, not when the status is chosen.
  ++open_;
  // Shared between all copies of the answer function, so a settler that copies it and calls twice
  // still delivers one result.
  auto answered = std::make_shared<bool>(false);
  auto answer = [this, alive = life_.watch(), answered, callback = std::move(callback)](const std::string& status) {
    // The lifetime test must come first: a settler may keep the answer longer than the kit lives,
    // and the lines below use this.
    if (alive.expired() || *answered) return;
    *answered = true;
    life_.later([this, callback, result = alipayResult(status)] {
      --open_;
      if (callback) callback(result);
    });
  };
  if (settler_) settler_(orderString, std::move(answer));
  else answer(kAlipayCancelled);
}

void DesktopAlipayKit::processPaymentReturn(const std::string& url, ResultCallback callback) {
  // A URL of another host, or one without a readable result, ends here and the callback is not
  // called.
  if (auto result = alipayResultFromUrl(url, kAlipayPaymentHost))
    life_.later([callback = std::move(callback), result = std::move(*result)] {
      if (callback) callback(result);
    });
}

void DesktopAlipayKit::processAuthReturn(const std::string& url, ResultCallback callback) {
  if (auto result = alipayResultFromUrl(url, kAlipayAuthHost))
    life_.later([callback = std::move(callback), result = std::move(*result)] {
      if (callback) callback(result);
    });
}

bool DesktopWeChatKit::registerApp(const std::string& appId) {
  appId_ = appId;
  return !appId.empty();
}

bool DesktopWeChatKit::sendPayRequest(const WeChatPayRequest& request) {
  // A successful registerApp must come first; without an application id nothing is counted or
  // sent.
  if (appId_.empty()) return false;
  // The return URL reaches the app delegate on a later turn.
  ++open_;
  auto answered = std::make_shared<bool>(false);
  // Takes the application id by value, so the return URL carries the id the request was made with
  // even if registerApp is called again meanwhile.
  auto answer = [alive = life_.watch(), answered, appId = appId_](int code) {
    if (alive.expired() || *answered) return;
    *answered = true;
    // The result goes out as a return URL, and open_ stays raised until that URL comes back
    // through handleOpenURL.
    Kits::deliverOpenURL(weChatPayReturnUrl(appId, code), "wechat");
  };
  if (settler_) settler_(request, std::move(answer));
  else answer(kWeChatUserCancelled);
  return true;
}

bool DesktopWeChatKit::handleOpenURL(const std::string& url, ResponseHandler handler) {
  // Parsed against the registered id; a URL that does not match is left to other handlers by
  // returning false.
  auto response = weChatResponseFromUrl(url, appId_);
  if (!response) return false;
  life_.later([this, handler = std::move(handler), response = *response] {
    // A return URL can arrive without a request of this kit, so the count is kept from falling
    // below zero.
    if (open_ > 0) --open_;
    if (handler) handler(response);
  });
  return true;
}

bool DesktopUrlOpener::canOpenURL(const std::string& url) const {
  auto parts = parseUrl(url);
  return parts && (parts->scheme == "tel" || parts->scheme == "http" || parts->scheme == "https" ||
                   parts->scheme == "itms-apps");
}

bool DesktopUrlOpener::openURL(const std::string& url) {
  // Refused URLs are not logged, so opened_ holds just those reported as opened.
  if (!canOpenURL(url)) return false;
  opened_.push_back(url);
  return true;
}

SoundId DesktopSoundKit::createSound(const std::string& name, const std::string& type) {
  // Only a plain resource name is looked up: no folders, no way out of the bundle.
  if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos ||
      type.find('/') != std::string::npos)
    return 0;
  std::error_code ec;
  // The error_code overload makes a file system error count as a missing file instead of throwing.
  if (!std::filesystem::is_regular_file(std::filesystem::path(folder_) / (name + "." + type), ec)) return 0;
  const SoundId id = next_++;
  sounds_[id] = name;
  return id;
}

void DesktopSoundKit::playSound(SoundId sound) {
  // An id that createSound did not hand out is ignored.
  if (sounds_.count(sound)) ++plays_;
}

void DesktopLocationKit::requestWhenInUseAuthorization() {
  life_.later([this] {
    // Set before the callback, so code that reads the state from inside it sees the new
    // authorization.
    authorization_ = LocationAuthorization::AuthorizedWhenInUse;
    if (callbacks_.didChangeAuthorization) callbacks_.didChangeAuthorization(authorization_);
  });
}

void DesktopLocationKit::startUpdating() {
  updating_ = true;
  life_.later([this] {
    // Looked at again when the task runs: if updating ended in between, no location is reported.
    // Each start posts a single update.
    if (!updating_ || !callbacks_.didUpdateLocation) return;
    callbacks_.didUpdateLocation({where_, 10, currentDate()});
  });
}

DesktopKits installDesktopKits(const std::string& resourceFolder) {
  // These two are created first and returned as well as registered, so the caller shares the very
  // instances that Kits uses and can configure them.
  DesktopKits kits{std::make_shared<DesktopAlipayKit>(), std::make_shared<DesktopWeChatKit>()};
  Kits::setPush(std::make_shared<DesktopPushKit>());
  Kits::setAnalytics(std::make_shared<DesktopAnalyticsKit>());
  Kits::setShare(std::make_shared<DesktopShareKit>());
  Kits::setAlipay(kits.alipay);
  Kits::setWeChat(kits.weChat);
  Kits::setLocalNotifications(std::make_shared<TimedLocalNotificationKit>());
  Kits::setUrlOpener(std::make_shared<DesktopUrlOpener>());
  Kits::setSound(std::make_shared<DesktopSoundKit>(resourceFolder));
  Kits::setMotion(std::make_shared<MotionKit>());
  Kits::setLocation(std::make_shared<DesktopLocationKit>(Coordinate{31.2304, 121.4737}));
  return kits;
}

}  // namespace platform::kits
