/*
 * Stands in for the platform's services: calls from the application are recorded, and the test
 * plays the other side by scripting answers beforehand or giving them later. Requests that expect
 * a reply take the oldest scripted answer if there is one and otherwise wait, first in first out,
 * until the test answers. Replies are queued on the kit's lifeline or sent through Kits, so they
 * do not run inside the call that asked for them. Payment answers sent as URLs make a detour
 * through the application, which must hand the URL back to the kit before a handler runs. Counters
 * keep such a result owed in the meantime.
 */
#include "platform/kits/recording_kits.h"

#include <algorithm>

namespace platform::kits {

// Push

void RecordingPushKit::registerForRemoteNotifications() {
  record("registerForRemoteNotifications");
  // The exchange empties the scripted token before delivery, so it is good for one registration; a
  // second one delivers nothing unless a new token is set.
  if (scriptedToken_) Kits::deliverDeviceToken(*std::exchange(scriptedToken_, std::nullopt));
}

void RecordingPushKit::registerChannel(const Json& launchOptions, const std::string& apiKey, int pushMode, bool debug) {
  record("registerChannel",
         {{"launchOptions", launchOptions}, {"apiKey", apiKey}, {"pushMode", pushMode}, {"debug", debug}});
}

void RecordingPushKit::handleNotification(const Json& userInfo) { record("handleNotification", {{"userInfo", userInfo}}); }

void RecordingPushKit::registerDeviceToken(const std::string& deviceToken) {
  record("registerDeviceToken", {{"deviceToken", deviceToken}});
  deviceToken_ = deviceToken;
}

// A scripted result goes out on a later turn and the request never enters the waiting queue.
// Without a script the completion is kept, even an empty one, so that answerBind() still has a
// request to take.
void RecordingPushKit::bindChannel(BindCompletion completion) {
  record("bindChannel");
  if (!scripted_.empty()) {
    Json result = std::move(scripted_.front());
    scripted_.pop_front();
    // Completion and result are moved into the lambda because both must outlive this call; the
    // front entry is already popped by then.
    life_.later([completion = std::move(completion), result = std::move(result)] {
      if (completion) completion(result);
    });
    return;
  }
  waiting_.push_back(std::move(completion));
}

Json RecordingPushKit::bindResult(int errorCode, const std::string& userId, const std::string& channelId) {
  return Json{{kPushErrorCode, errorCode}, {kPushUserId, userId}, {kPushChannelId, channelId}};
}

void RecordingPushKit::scriptBind(Json result) { scripted_.push_back(std::move(result)); }

// Answers the oldest waiting bind. It returns false if none waits, and the result is then
// discarded, not saved for a later bindChannel().
bool RecordingPushKit::answerBind(Json result) {
  if (waiting_.empty()) return false;
  BindCompletion completion = std::move(waiting_.front());
  waiting_.pop_front();
  life_.later([completion = std::move(completion), result = std::move(result)] {
    if (completion) completion(result);
  });
  return true;
}

void RecordingPushKit::pushArrives(Json userInfo) { Kits::deliverRemoteNotification(std::move(userInfo)); }

// Analytics

void RecordingAnalyticsKit::start(const std::string& appKey, int reportPolicy, const std::string& channelId) {
  record("start", {{"appKey", appKey}, {"reportPolicy", reportPolicy}, {"channelId", channelId}});
  appKey_ = appKey;
}

void RecordingAnalyticsKit::beginLogPageView(const std::string& pageName) {
  record("beginLogPageView", {{"pageName", pageName}});
  pageLog_.push_back({true, pageName});
}

void RecordingAnalyticsKit::endLogPageView(const std::string& pageName) {
  record("endLogPageView", {{"pageName", pageName}});
  pageLog_.push_back({false, pageName});
}

// Replays the log to find pages begun but not ended, oldest first. Begin A, begin B, begin A, end
// A leaves A, B: an end closes the latest open view of that name. An end without a matching begin
// is ignored.
std::vector<std::string> RecordingAnalyticsKit::openPages() const {
  std::vector<std::string> open;
  for (const auto& view : pageLog_) {
    if (view.begin) {
      open.push_back(view.page);
    } else if (auto it = std::find(open.rbegin(), open.rend(), view.page); it != open.rend()) {
      // A reverse iterator's base() points one element past the one it refers to, so it is
      // advanced once first to make erase() hit the match itself.
      open.erase(std::next(it).base());
    }
  }
  return open;
}

// Sharing

void RecordingShareKit::setAppKey(const std::string& appKey) {
  record("setAppKey", {{"appKey", appKey}});
  appKey_ = appKey;
}

void RecordingShareKit::setWeChat(const std::string& appId, const std::string& appSecret, const std::string& siteUrl) {
  // The secret goes into its member below but is left out of the recorded arguments.
  record("setWeChat", {{"appId", appId}, {"siteUrl", siteUrl}});
  weChatAppId_ = appId;
  weChatAppSecret_ = appSecret;
  siteUrl_ = siteUrl;
}

void RecordingShareKit::setWeiboSso(const std::string& redirectUrl) {
  record("setWeiboSso", {{"redirectUrl", redirectUrl}});
}

void RecordingShareKit::setEndNoticeHidden(bool hidden) {
  record("setEndNoticeHidden", {{"hidden", hidden}});
  endNoticeHidden_ = hidden;
}

void RecordingShareKit::post(const SharePost& post, const void* presenter, Completion completion) {
  record("post", {{"target", shareTargetName(post.target)},
                  {"content", post.content},
                  {"title", post.title},
                  {"url", post.url},
                  {"resourceUrl", post.resourceUrl},
                  {"resourceKind", post.resourceKind}});
  // The presenter is kept as a bare address for comparison; it is not dereferenced or owned here.
  posts_.push_back({post, presenter});
  if (!scripted_.empty()) {
    // An entry without a code means this post is never answered. It still uses up its place in the
    // script, and the completion is dropped instead of joining the waiting queue.
    std::optional<int> code = scripted_.front();
    scripted_.pop_front();
    if (code)
      life_.later([completion = std::move(completion), code = *code] {
        if (completion) completion(code);
      });
    return;
  }
  waiting_.push_back(std::move(completion));
}

void RecordingShareKit::showIconSheet(const ShareSheet& sheet, const void* presenter) {
  record("showIconSheet", {{"appKey", sheet.appKey},
                           {"text", sheet.text},
                           {"imageName", sheet.imageName},
                           {"platforms", sheet.platforms}});
  sheets_.push_back({sheet, presenter});
}

// The call is recorded whether or not the URL is taken. With no accepted prefixes the answer is
// false.
bool RecordingShareKit::handleOpenURL(const std::string& url) {
  record("handleOpenURL", {{"url", url}});
  return std::any_of(acceptedPrefixes_.begin(), acceptedPrefixes_.end(),
                     [&](const std::string& prefix) { return url.starts_with(prefix); });
}

void RecordingShareKit::scriptResponse(std::optional<int> responseCode) { scripted_.push_back(responseCode); }

// Serves posts in the order they were made; false means none was waiting.
bool RecordingShareKit::answer(int responseCode) {
  if (waiting_.empty()) return false;
  Completion completion = std::move(waiting_.front());
  waiting_.pop_front();
  life_.later([completion = std::move(completion), responseCode] {
    if (completion) completion(responseCode);
  });
  return true;
}

// Alipay

void RecordingAlipayKit::pay(const std::string& orderString, const std::string& appScheme, ResultCallback callback) {
  record("pay", {{"orderString", orderString}, {"appScheme", appScheme}});
  payments_.push_back({orderString, appScheme});
  Waiting waiting{appScheme, std::move(callback)};
  if (!scripted_.empty()) {
    // Plain auto copies the pair, so status stays valid after pop_front().
    auto [status, via] = scripted_.front();
    scripted_.pop_front();
    deliver(std::move(waiting), status, via);
    return;
  }
  waiting_.push_back(std::move(waiting));
}

void RecordingAlipayKit::processPaymentReturn(const std::string& url, ResultCallback callback) {
  processReturn("processPaymentReturn", url, kAlipayPaymentHost, std::move(callback));
}

void RecordingAlipayKit::processAuthReturn(const std::string& url, ResultCallback callback) {
  processReturn("processAuthReturn", url, kAlipayAuthHost, std::move(callback));
}

// Both public entry points end here and differ in the recorded name and the host they accept. A
// URL of another host, or one without a readable result, is recorded and then dropped without a
// callback.
void RecordingAlipayKit::processReturn(const char* name, const std::string& url, const char* host,
                                       ResultCallback callback) {
  record(name, {{"url", url}});
  auto result = alipayResultFromUrl(url, host);
  if (!result) return;
  // The count is checked before it is lowered because a test may pass in a URL that no payment
  // sent out.
  life_.later([this, callback = std::move(callback), result = std::move(*result)] {
    // A payment's result that went out as a return URL is back.
    if (resultsOnTheirWay_ > 0) --resultsOnTheirWay_;
    if (callback) callback(result);
  });
}

void RecordingAlipayKit::script(std::string resultStatus, AlipayDelivery via) {
  scripted_.emplace_back(std::move(resultStatus), via);
}

bool RecordingAlipayKit::answer(const std::string& resultStatus, AlipayDelivery via) {
  if (waiting_.empty()) return false;
  Waiting waiting = std::move(waiting_.front());
  waiting_.pop_front();
  deliver(std::move(waiting), resultStatus, via);
  return true;
}

// Sends a payment's result by the chosen road. The stored callback is used on the Callback road
// alone; with ReturnUrl the result goes to whatever handler the application passes to
// processPaymentReturn. None drops the payment, and nothing stays owed.
void RecordingAlipayKit::deliver(Waiting waiting, const std::string& resultStatus, AlipayDelivery via) {
  switch (via) {
    case AlipayDelivery::Callback:
      ++resultsOnTheirWay_;
      life_.later([this, callback = std::move(waiting.callback), result = alipayResult(resultStatus)] {
        // Lowered before the callback runs, so a callback that asks whether a result is awaited no
        // longer counts its own.
        --resultsOnTheirWay_;
        if (callback) callback(result);
      });
      break;
    case AlipayDelivery::ReturnUrl:
      // Owed until the app hands the URL back to processPaymentReturn.
      ++resultsOnTheirWay_;
      Kits::deliverOpenURL(alipayReturnUrl(waiting.appScheme, kAlipayPaymentHost, alipayResult(resultStatus)),
                           "alipay");
      break;
    case AlipayDelivery::None:
      break;
  }
}

// WeChat

bool RecordingWeChatKit::registerApp(const std::string& appId) {
  record("registerApp", {{"appId", appId}});
  appId_ = appId;
  return !appId.empty();
}

bool RecordingWeChatKit::sendPayRequest(const WeChatPayRequest& request) {
  record("sendPayRequest", {{"openId", request.openId},
                            {"partnerId", request.partnerId},
                            {"prepayId", request.prepayId},
                            {"nonceStr", request.nonceStr},
                            {"timeStamp", request.timeStamp},
                            {"package", request.package},
                            {"sign", request.sign}});
  // WeChat missing or the app never registered: nothing is handed over.
  if (!installed_ || appId_.empty()) return false;
  payRequests_.push_back(request);
  if (!scripted_.empty()) {
    // An entry without a code accepts the request but owes no response: it returns true and leaves
    // the waiting count alone.
    std::optional<int> code = scripted_.front();
    scripted_.pop_front();
    if (code) returnToApp(*code);
    return true;
  }
  // A counter is enough here, unlike Alipay's queue: a request brings no callback of its own,
  // since the response goes to the handler given to handleOpenURL().
  ++waiting_;
  return true;
}

bool RecordingWeChatKit::handleOpenURL(const std::string& url, ResponseHandler handler) {
  record("handleOpenURL", {{"url", url}});
  // The registered app id decides which URLs are WeChat's own. Others are refused with false, and
  // the handler is never called.
  auto response = weChatResponseFromUrl(url, appId_);
  if (!response) return false;
  life_.later([this, handler = std::move(handler), response = *response] {
    // Guarded because a URL can arrive that no answered request produced; the count must not drop
    // below zero.
    if (responsesOnTheirWay_ > 0) --responsesOnTheirWay_;
    if (handler) handler(response);
  });
  return true;
}

void RecordingWeChatKit::script(std::optional<int> errorCode) { scripted_.push_back(errorCode); }

// Moves one request from waiting to on its way, so it stays owed until its URL has come back.
bool RecordingWeChatKit::answer(int errorCode) {
  if (waiting_ == 0) return false;
  --waiting_;
  returnToApp(errorCode);
  return true;
}

// Gives up one waiting request without a response; one already answered is out of its reach.
bool RecordingWeChatKit::abandon() {
  if (waiting_ == 0) return false;
  --waiting_;
  return true;
}

void RecordingWeChatKit::returnToApp(int errorCode) {
  // Owed until the app hands the URL back to handleOpenURL.
  ++responsesOnTheirWay_;
  Kits::deliverOpenURL(weChatPayReturnUrl(appId_, errorCode), "wechat");
}

// Local notifications

uint64_t RecordingLocalNotificationKit::schedule(const LocalNotification& notification) {
  // The base class schedules first because it assigns the id that the record needs; the id field
  // of the passed notification is not used for it.
  const uint64_t id = TimedLocalNotificationKit::schedule(notification);
  record("schedule", {{"id", id},
                      {"fireDate", notification.fireDate},
                      {"alertBody", notification.alertBody},
                      {"alertAction", notification.alertAction},
                      {"soundName", notification.soundName},
                      {"userInfo", notification.userInfo}});
  return id;
}

void RecordingLocalNotificationKit::cancel(uint64_t id) {
  // Recorded before the base class looks for the id, so cancelling an unknown one still appears
  // among the calls.
  record("cancel", {{"id", id}});
  TimedLocalNotificationKit::cancel(id);
}

void RecordingLocalNotificationKit::cancelAll() {
  record("cancelAll");
  TimedLocalNotificationKit::cancelAll();
}

// URL opener

bool RecordingUrlOpener::openURL(const std::string& url) {
  record("openURL", {{"url", url}});
  // A refused URL shows in the recorded calls but not in the list of opened ones.
  if (!answer_) return false;
  opened_.push_back(url);
  return true;
}

// Sound

SoundId RecordingSoundKit::createSound(const std::string& name, const std::string& type) {
  record("createSound", {{"name", name}, {"type", type}});
  // A sound marked missing yields 0 and uses up no id.
  if (std::find(missing_.begin(), missing_.end(), name) != missing_.end()) return 0;
  const SoundId id = next_++;
  sounds_[id] = name;
  return id;
}

void RecordingSoundKit::playSound(SoundId sound) {
  record("playSound", {{"sound", sound}});
  auto it = sounds_.find(sound);
  // An unknown or disposed id adds an empty name, so the list keeps one entry for each play call
  // and positions still match.
  played_.push_back(it == sounds_.end() ? std::string() : it->second);
}

void RecordingSoundKit::disposeSound(SoundId sound) {
  record("disposeSound", {{"sound", sound}});
  sounds_.erase(sound);
}

// Location

void RecordingLocationKit::requestWhenInUseAuthorization() { record("requestWhenInUseAuthorization"); }

void RecordingLocationKit::setDesiredAccuracy(double metres) { record("setDesiredAccuracy", {{"metres", metres}}); }

void RecordingLocationKit::startUpdating() {
  record("startUpdating");
  updating_ = true;
}

void RecordingLocationKit::stopUpdating() {
  record("stopUpdating");
  updating_ = false;
}

// Whether updates are on is checked on arrival, not here: a stopUpdating() between this call and
// the later turn drops the fix, and a startUpdating() in that gap lets it through.
void RecordingLocationKit::deliverFix(LocationFix fix) {
  life_.later([this, fix] {
    // A fix only reaches a service that is still updating when it arrives.
    if (updating_ && callbacks_.didUpdateLocation) callbacks_.didUpdateLocation(fix);
  });
}

void RecordingLocationKit::changeAuthorization(LocationAuthorization authorization) {
  // The stored state changes on the same later turn as the callback and just before it, so a
  // callback that reads it sees the new value.
  life_.later([this, authorization] {
    authorization_ = authorization;
    if (callbacks_.didChangeAuthorization) callbacks_.didChangeAuthorization(authorization);
  });
}

// Unlike a fix, an error is passed on even when updating is off.
void RecordingLocationKit::fail(LocationError error) {
  life_.later([this, error = std::move(error)] {
    if (callbacks_.didFail) callbacks_.didFail(error);
  });
}

// Makes a fresh set of kits, registers each with Kits and returns the same objects, so a test can
// script and inspect what the application reaches through Kits. The initialisers follow the member
// order of RecordingKits. To destroy a kit, a test clears both its registration and its pointer in
// the returned set.
RecordingKits installRecordingKits() {
  RecordingKits kits{std::make_shared<RecordingPushKit>(),
                     std::make_shared<RecordingAnalyticsKit>(),
                     std::make_shared<RecordingShareKit>(),
                     std::make_shared<RecordingAlipayKit>(),
                     std::make_shared<RecordingWeChatKit>(),
                     std::make_shared<RecordingLocalNotificationKit>(),
                     std::make_shared<RecordingUrlOpener>(),
                     std::make_shared<RecordingSoundKit>(),
                     std::make_shared<MotionKit>(),
                     std::make_shared<RecordingLocationKit>()};
  Kits::setPush(kits.push);
  Kits::setAnalytics(kits.analytics);
  Kits::setShare(kits.share);
  Kits::setAlipay(kits.alipay);
  Kits::setWeChat(kits.weChat);
  Kits::setLocalNotifications(kits.localNotifications);
  Kits::setUrlOpener(kits.urlOpener);
  Kits::setSound(kits.sound);
  Kits::setMotion(kits.motion);
  Kits::setLocation(kits.location);
  return kits;
}

}  // namespace platform::kits
