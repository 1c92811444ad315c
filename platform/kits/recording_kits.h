#pragma once
// Recording stand-ins of the kits, for tests. Each records every call it gets
// (CallRecorder) and answers only when the test says so: either scripted
// before the call (the answer then goes out on the next turn) or answered
// afterwards. An answer always arrives on a later main-loop turn, never inside
// the call that asked for it.
#include "platform/kits/call_recorder.h"
#include "platform/kits/kits.h"

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::kits {

class RecordingPushKit final : public PushKit, public CallRecorder {
 public:
  void registerForRemoteNotifications() override;
  void registerChannel(const Json& launchOptions, const std::string& apiKey, int pushMode, bool debug) override;
  void handleNotification(const Json& userInfo) override;
  void registerDeviceToken(const std::string& deviceToken) override;
  void bindChannel(BindCompletion completion) override;

  // {"error_code", "user_id", "channel_id"}.
  static Json bindResult(int errorCode, const std::string& userId, const std::string& channelId);
  // The answer to the next bind (sent on the turn after it).
  void scriptBind(Json result);
  // Answers the oldest waiting bind on a later turn; false when none waits.
  bool answerBind(Json result);
  size_t waitingBinds() const { return waiting_.size(); }

  // The device token the next registration for remote notifications gets
  // (on the turn after it). Without one the registration stays unanswered.
  void scriptDeviceToken(std::string token) { scriptedToken_ = std::move(token); }

  // The operator pushes `userInfo` to this device: it reaches the
  // remote-notification sink on a later turn.
  void pushArrives(Json userInfo);

  const std::string& deviceToken() const { return deviceToken_; }

 private:
  std::string deviceToken_;
  std::optional<std::string> scriptedToken_;
  std::deque<Json> scripted_;
  std::deque<BindCompletion> waiting_;
  Lifeline life_;
};

class RecordingAnalyticsKit final : public AnalyticsKit, public CallRecorder {
 public:
  struct PageView {
    bool begin = true;
    std::string page;
    bool operator==(const PageView&) const = default;
  };

  void start(const std::string& appKey, int reportPolicy, const std::string& channelId) override;
  void beginLogPageView(const std::string& pageName) override;
  void endLogPageView(const std::string& pageName) override;

  bool started() const { return callCount("start") > 0; }
  const std::string& appKey() const { return appKey_; }
  // Every begin and end, in order.
  const std::vector<PageView>& pageLog() const { return pageLog_; }
  // Pages begun and not yet ended, in the order they began.
  std::vector<std::string> openPages() const;

 private:
  std::string appKey_;
  std::vector<PageView> pageLog_;
};

class RecordingShareKit final : public ShareKit, public CallRecorder {
 public:
  struct Shared {
    SharePost post;
    const void* presenter = nullptr;
  };

  void setAppKey(const std::string& appKey) override;
  void setWeChat(const std::string& appId, const std::string& appSecret, const std::string& siteUrl) override;
  void setWeiboSso(const std::string& redirectUrl) override;
  void setEndNoticeHidden(bool hidden) override;
  void post(const SharePost& post, const void* presenter, Completion completion) override;
  void showIconSheet(const ShareSheet& sheet, const void* presenter) override;
  bool handleOpenURL(const std::string& url) override;

  // The response code of the next post (nothing: the post never answers).
  void scriptResponse(std::optional<int> responseCode);
  // Answers the oldest waiting post on a later turn; false when none waits.
  bool answer(int responseCode);
  size_t waitingPosts() const { return waiting_.size(); }
  // Return URLs beginning with `prefix` are taken by the kit.
  void acceptUrlsWithPrefix(std::string prefix) { acceptedPrefixes_.push_back(std::move(prefix)); }

  const std::vector<Shared>& posts() const { return posts_; }
  struct ShownSheet {
    ShareSheet sheet;
    const void* presenter = nullptr;
  };
  const std::vector<ShownSheet>& sheets() const { return sheets_; }
  const std::string& appKey() const { return appKey_; }
  const std::string& weChatAppId() const { return weChatAppId_; }
  const std::string& weChatAppSecret() const { return weChatAppSecret_; }
  const std::string& siteUrl() const { return siteUrl_; }
  bool endNoticeHidden() const { return endNoticeHidden_; }

 private:
  std::string appKey_, weChatAppId_, weChatAppSecret_, siteUrl_;
  bool endNoticeHidden_ = false;
  std::vector<Shared> posts_;
  std::vector<ShownSheet> sheets_;
  std::deque<std::optional<int>> scripted_;
  std::deque<Completion> waiting_;
  std::vector<std::string> acceptedPrefixes_;
  Lifeline life_;
};

// How a scripted Alipay answer comes back.
enum class AlipayDelivery {
  Callback,   // to the pay call's callback
  ReturnUrl,  // as "<scheme>://safepay/..." to the app's open-URL sink
  None,       // never
};

class RecordingAlipayKit final : public AlipayKit, public CallRecorder {
 public:
  struct Payment {
    std::string orderString;
    std::string appScheme;
  };

  void pay(const std::string& orderString, const std::string& appScheme, ResultCallback callback) override;
  void processPaymentReturn(const std::string& url, ResultCallback callback) override;
  void processAuthReturn(const std::string& url, ResultCallback callback) override;
  // A waiting payment, or a result scheduled and not yet handed to its callback.
  bool awaitsResult() const override { return !waiting_.empty() || resultsOnTheirWay_ > 0; }

  // The answer to the next pay: a result status ("9000", "6001", ...) and its way back.
  void script(std::string resultStatus, AlipayDelivery via = AlipayDelivery::Callback);
  void scriptNoAnswer() { script("", AlipayDelivery::None); }
  // Answers the oldest waiting payment on a later turn; false when none waits.
  bool answer(const std::string& resultStatus, AlipayDelivery via = AlipayDelivery::Callback);
  // The member leaves the pay app without finishing: the oldest waiting
  // payment is never answered. False when none waits.
  bool abandon() { return answer("", AlipayDelivery::None); }
  size_t waitingPayments() const { return waiting_.size(); }

  const std::vector<Payment>& payments() const { return payments_; }

 private:
  struct Waiting {
    std::string appScheme;
    ResultCallback callback;
  };
  void deliver(Waiting waiting, const std::string& resultStatus, AlipayDelivery via);
  void processReturn(const char* name, const std::string& url, const char* host, ResultCallback callback);

  std::vector<Payment> payments_;
  std::deque<std::pair<std::string, AlipayDelivery>> scripted_;
  std::deque<Waiting> waiting_;
  size_t resultsOnTheirWay_ = 0;
  Lifeline life_;
};

class RecordingWeChatKit final : public WeChatKit, public CallRecorder {
 public:
  bool registerApp(const std::string& appId) override;
  bool isInstalled() const override { return installed_; }
  bool supportsPay() const override { return installed_ && supportsPay_; }
  bool sendPayRequest(const WeChatPayRequest& request) override;
  bool handleOpenURL(const std::string& url, ResponseHandler handler) override;
  // A waiting request, or a response sent back and not yet handed over.
  bool awaitsResult() const override { return waiting_ > 0 || responsesOnTheirWay_ > 0; }

  void setInstalled(bool installed) { installed_ = installed; }
  void setSupportsPay(bool supports) { supportsPay_ = supports; }

  // The error code of the next sent pay request (nothing: no answer); it
  // comes back as a return URL to the app's open-URL sink.
  void script(std::optional<int> errorCode);
  // Answers the oldest waiting pay request on a later turn; false when none waits.
  bool answer(int errorCode);
  // The member leaves WeChat without finishing: the oldest waiting request is
  // never answered. False when none waits.
  bool abandon();
  size_t waitingPayments() const { return waiting_; }

  const std::string& appId() const { return appId_; }
  // Every request that was handed to WeChat.
  const std::vector<WeChatPayRequest>& payRequests() const { return payRequests_; }

 private:
  void returnToApp(int errorCode);

  std::string appId_;
  bool installed_ = true;
  bool supportsPay_ = true;
  std::vector<WeChatPayRequest> payRequests_;
  std::deque<std::optional<int>> scripted_;
  size_t waiting_ = 0;
  size_t responsesOnTheirWay_ = 0;
  Lifeline life_;
};

class RecordingLocalNotificationKit final : public TimedLocalNotificationKit, public CallRecorder {
 public:
  uint64_t schedule(const LocalNotification& notification) override;
  void cancel(uint64_t id) override;
  void cancelAll() override;

  // Every notification that reached its fire date, in order.
  const std::vector<LocalNotification>& delivered() const { return delivered_; }

 protected:
  void willDeliver(const LocalNotification& notification) override { delivered_.push_back(notification); }

 private:
  std::vector<LocalNotification> delivered_;
};

class RecordingUrlOpener final : public UrlOpener, public CallRecorder {
 public:
  bool canOpenURL(const std::string& url) const override { return answer_; }
  bool openURL(const std::string& url) override;

  void setAnswer(bool answer) { answer_ = answer; }
  const std::vector<std::string>& opened() const { return opened_; }

 private:
  bool answer_ = true;
  std::vector<std::string> opened_;
};

class RecordingSoundKit final : public SoundKit, public CallRecorder {
 public:
  SoundId createSound(const std::string& name, const std::string& type) override;
  void playSound(SoundId sound) override;
  void disposeSound(SoundId sound) override;

  // Resources that do not exist: creating a sound from one gives 0.
  void setMissing(const std::string& name) { missing_.push_back(name); }
  // Resource names of the sounds played, in order ("" for an unknown id).
  const std::vector<std::string>& played() const { return played_; }

 private:
  std::map<SoundId, std::string> sounds_;
  std::vector<std::string> missing_;
  std::vector<std::string> played_;
  SoundId next_ = 1;
};

class RecordingLocationKit final : public LocationKit, public CallRecorder {
 public:
  bool servicesEnabled() const override { return servicesEnabled_; }
  LocationAuthorization authorization() const override { return authorization_; }
  bool canRequestWhenInUseAuthorization() const override { return canRequest_; }
  void requestWhenInUseAuthorization() override;
  void setDesiredAccuracy(double metres) override;
  void setCallbacks(LocationCallbacks callbacks) override { callbacks_ = std::move(callbacks); }
  void startUpdating() override;
  void stopUpdating() override;

  void setServicesEnabled(bool enabled) { servicesEnabled_ = enabled; }
  void setCanRequestWhenInUse(bool can) { canRequest_ = can; }
  bool updating() const { return updating_; }

  // On a later turn: a fix (only while updating), a changed authorisation, an error.
  void deliverFix(LocationFix fix);
  void changeAuthorization(LocationAuthorization authorization);
  void fail(LocationError error);

 private:
  bool servicesEnabled_ = true;
  bool canRequest_ = true;
  bool updating_ = false;
  LocationAuthorization authorization_ = LocationAuthorization::NotDetermined;
  LocationCallbacks callbacks_;
  Lifeline life_;
};

// Fresh stand-ins of every kit, installed in Kits; the motion kit is the
// shared one (it records what it sent).
struct RecordingKits {
  std::shared_ptr<RecordingPushKit> push;
  std::shared_ptr<RecordingAnalyticsKit> analytics;
  std::shared_ptr<RecordingShareKit> share;
  std::shared_ptr<RecordingAlipayKit> alipay;
  std::shared_ptr<RecordingWeChatKit> weChat;
  std::shared_ptr<RecordingLocalNotificationKit> localNotifications;
  std::shared_ptr<RecordingUrlOpener> urlOpener;
  std::shared_ptr<RecordingSoundKit> sound;
  std::shared_ptr<MotionKit> motion;
  std::shared_ptr<RecordingLocationKit> location;
};

// Replaces every kit in Kits with a fresh stand-in (the delegate stays as it is).
RecordingKits installRecordingKits();

}  // namespace platform::kits
