#pragma once
// The desktop app's kits. Nothing here reaches outside this machine: push,
// sharing and the pay kits answer locally (the pay kits through a settler the
// app wires to the local operator stand-in), analytics keeps its page log in
// memory, the URL opener and sounds only note what they were asked.
#include "platform/kits/call_recorder.h"
#include "platform/kits/kits.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform::kits {

class DesktopPushKit final : public PushKit {
 public:
  static constexpr const char* kDeviceToken = "desktop-device-token";
  static constexpr const char* kUserId = "desktop-user";
  static constexpr const char* kChannelId = "desktop-channel";

  void registerForRemoteNotifications() override;
  void registerChannel(const Json& launchOptions, const std::string& apiKey, int pushMode, bool debug) override {}
  void handleNotification(const Json& userInfo) override {}
  void registerDeviceToken(const std::string& deviceToken) override { deviceToken_ = deviceToken; }
  // Binds at once to a fixed local channel once a device token was given.
  void bindChannel(BindCompletion completion) override;

 private:
  std::string deviceToken_;
  Lifeline life_;
};

class DesktopAnalyticsKit final : public AnalyticsKit {
 public:
  void start(const std::string& appKey, int reportPolicy, const std::string& channelId) override {}
  void beginLogPageView(const std::string& pageName) override { pages_.push_back(pageName); }
  void endLogPageView(const std::string& pageName) override {}
  // Pages begun, in order.
  const std::vector<std::string>& pages() const { return pages_; }

 private:
  std::vector<std::string> pages_;
};

// Shares go nowhere; every post answers `responseCode` (200 by default).
class DesktopShareKit final : public ShareKit {
 public:
  void setAppKey(const std::string&) override {}
  void setWeChat(const std::string&, const std::string&, const std::string&) override {}
  void setWeiboSso(const std::string&) override {}
  void setEndNoticeHidden(bool) override {}
  void post(const SharePost& post, const void* presenter, Completion completion) override;
  // Nothing is shown: the desktop has no social apps to offer.
  void showIconSheet(const ShareSheet&, const void*) override {}
  bool handleOpenURL(const std::string& url) override { return false; }

  void setResponseCode(int code) { responseCode_ = code; }

 private:
  int responseCode_ = kShareResponseSuccess;
  Lifeline life_;
};

// Pays through a settler: it gets the order string and answers the result
// status ("9000", "6001", ...) when it is ready, as the pay app does after
// the member decided. The app wires it to a pay sheet and the local operator
// stand-in, so the order is really settled there; without one every payment
// is cancelled ("6001"). The result reaches the pay call's callback on a
// later turn.
class DesktopAlipayKit final : public AlipayKit {
 public:
  using Answer = std::function<void(const std::string& resultStatus)>;
  using Settler = std::function<void(const std::string& orderString, Answer answer)>;
  void setSettler(Settler settler) { settler_ = std::move(settler); }

  void pay(const std::string& orderString, const std::string& appScheme, ResultCallback callback) override;
  void processPaymentReturn(const std::string& url, ResultCallback callback) override;
  void processAuthReturn(const std::string& url, ResultCallback callback) override;
  // From the pay call until its result reached the callback.
  bool awaitsResult() const override { return open_ > 0; }

 private:
  Settler settler_;
  size_t open_ = 0;
  Lifeline life_;
};

// WeChat pays through a settler too, answering an error code (0, -1 or -2)
// when ready; the answer returns as the app's WeChat return URL, as the real
// app does. Without a settler every request is cancelled (-2).
class DesktopWeChatKit final : public WeChatKit {
 public:
  using Answer = std::function<void(int errorCode)>;
  using Settler = std::function<void(const WeChatPayRequest& request, Answer answer)>;
  void setSettler(Settler settler) { settler_ = std::move(settler); }

  bool registerApp(const std::string& appId) override;
  bool isInstalled() const override { return true; }
  bool supportsPay() const override { return true; }
  bool sendPayRequest(const WeChatPayRequest& request) override;
  bool handleOpenURL(const std::string& url, ResponseHandler handler) override;
  // From the request until its response came back through the return URL.
  bool awaitsResult() const override { return open_ > 0; }

 private:
  std::string appId_;
  Settler settler_;
  size_t open_ = 0;
  Lifeline life_;
};

// Notes what it was asked to open; launches nothing.
class DesktopUrlOpener final : public UrlOpener {
 public:
  bool canOpenURL(const std::string& url) const override;
  bool openURL(const std::string& url) override;
  const std::vector<std::string>& opened() const { return opened_; }

 private:
  std::vector<std::string> opened_;
};

// Sounds from the bundled resources under `resourceFolder` ("<name>.<type>");
// playing only counts (the desktop app has no audio output).
class DesktopSoundKit final : public SoundKit {
 public:
  explicit DesktopSoundKit(std::string resourceFolder) : folder_(std::move(resourceFolder)) {}
  SoundId createSound(const std::string& name, const std::string& type) override;
  void playSound(SoundId sound) override;
  void disposeSound(SoundId sound) override { sounds_.erase(sound); }
  size_t playCount() const { return plays_; }

 private:
  std::string folder_;
  std::map<SoundId, std::string> sounds_;
  SoundId next_ = 1;
  size_t plays_ = 0;
};

// A fixed position (the demo community), authorised when in use.
class DesktopLocationKit final : public LocationKit {
 public:
  explicit DesktopLocationKit(Coordinate where) : where_(where) {}
  bool servicesEnabled() const override { return true; }
  LocationAuthorization authorization() const override { return authorization_; }
  bool canRequestWhenInUseAuthorization() const override { return true; }
  void requestWhenInUseAuthorization() override;
  void setDesiredAccuracy(double) override {}
  void setCallbacks(LocationCallbacks callbacks) override { callbacks_ = std::move(callbacks); }
  void startUpdating() override;
  void stopUpdating() override { updating_ = false; }

 private:
  Coordinate where_;
  LocationAuthorization authorization_ = LocationAuthorization::NotDetermined;
  LocationCallbacks callbacks_;
  bool updating_ = false;
  Lifeline life_;
};

struct DesktopKits {
  std::shared_ptr<DesktopAlipayKit> alipay;
  std::shared_ptr<DesktopWeChatKit> weChat;
};

// Installs the desktop kits in Kits; the pay kits are returned so the app can
// give them their settlers. `resourceFolder` holds the bundled sounds.
DesktopKits installDesktopKits(const std::string& resourceFolder);

}  // namespace platform::kits
