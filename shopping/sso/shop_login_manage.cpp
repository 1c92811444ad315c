/*
 * Moves a sign-on from the stored record to one handed-out key. ValidateShopLoginKeyTime picks the
 * path: a login when the record is unusable, a renewal when its token has expired, else goLogin,
 * which hands out a key or, with one left, fetches a new list. Good replies update the record in
 * GlobalUtils and lead on to a key; failed ones clear it and retry after a pause, within limits.
 * Both ends, a key or giveUp, pass through finish, which frees the queue, runs the callback and
 * starts the next waiting sign-on.
 */
#include "shopping/sso/shop_login_manage.h"

#include "core/model/shop_login_info.h"
#include "core/net/my_encrypt.h"
#include "core/session/global_utils.h"
#include "core/store/settings_keys.h"
#include "platform/net/http_client.h"
#include "platform/store/credential_store.h"
#include "shopping/sso/shop_address.h"

#include <cmath>
#include <deque>
#include <utility>
#include <vector>

namespace nuvrel {
namespace {

// The sign-on that runs and the ones waiting for it. The running one is kept
// alive here. A sign-on whose HTTP client was replaced (a new test) can never
// end, so the queue starts afresh then.
struct SignOnQueue {
  std::shared_ptr<ShopLoginManage> running;
  std::weak_ptr<platform::HttpClient> client;
  std::deque<std::shared_ptr<ShopLoginManage>> waiting;
};

SignOnQueue& signOnQueue() {
  static SignOnQueue queue;
  return queue;
}

// The login's password digest: the session's, else the MD5 of the stored password.
std::string shopPasswordDigest() {
  const std::string& stored = GlobalUtils::getInstance().getPwdMd5();
  if (!stored.empty()) return stored;
  auto password = platform::CredentialStore::standard().item(settings_keys::kPassWordItem);
  if (!password || password->empty()) return {};
  return MyEncrypt::md5Hex(*password);
}

// The filled sign-on address, or nothing when it can not be formed safely.
std::optional<std::string> signOnAddress(ShopTemplate which, const std::vector<std::string>& values) {
  std::string pattern = shopTemplate(which);
  // The scheme is checked on the pattern, before the values go in, so an empty or plain http
  // template is refused whatever the values are.
  if (!isHttpsAddress(pattern)) return std::nullopt;
  return fillShopTemplate(pattern, values);
}

// The reply's "code" as a number, sent as an integer or as decimal text: 0 and "0" are the same
// and "-12" gives -12, while "", "-", "+1" and "1.0" give nothing.
std::optional<int64_t> shopReplyCode(const platform::Json& reply) {
  auto code = reply.find("code");
  if (code == reply.end()) return std::nullopt;
  if (code->is_number_integer() || code->is_number_unsigned()) return code->get<int64_t>();
  if (code->is_string()) {
    const std::string& text = code->get_ref<const std::string&>();
    // With at most 18 characters the largest value is 999999999999999999, which fits int64_t, so
    // the sum below can not overflow.
    if (text.empty() || text.size() > 18) return std::nullopt;
    int64_t value = 0;
    size_t at = (text[0] == '-') ? 1 : 0;
    if (at == text.size()) return std::nullopt;
    for (; at < text.size(); ++at) {
      if (text[at] < '0' || text[at] > '9') return std::nullopt;
      value = value * 10 + (text[at] - '0');
    }
    return text[0] == '-' ? -value : value;
  }
  return std::nullopt;
}

// Gives an index sent as 2 and one sent as "2" the same text; a value that is neither text nor
// integer gives an empty one.
std::string shopKeyText(const platform::Json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_number_integer() || value.is_number_unsigned()) return std::to_string(value.get<int64_t>());
  return {};
}

// A usable key list: a non-empty list of {"idx", "key"} with text keys.
bool isShopKeyList(const platform::Json& keys) {
  if (!keys.is_array() || keys.empty()) return false;
  for (const auto& entry : keys) {
    if (!entry.is_object() || !entry.contains("key") || !entry["key"].is_string() || !entry.contains("idx")) return false;
  }
  return true;
}

// An entry's "key" or "idx" as text.
std::string shopEntryText(const platform::Json& entry, const char* name) {
  return entry.is_object() && entry.contains(name) ? shopKeyText(entry[name]) : std::string();
}

// Removes the first key of the record and stores the record: a key is gone
// before anything uses it, so each is used once.
platform::Json takeFirstShopKey(const std::shared_ptr<ShopLoginInfo>& info) {
  // Copied before the erase, which would invalidate a reference to it. The list must not be empty
  // here; both callers check that first.
  platform::Json entry = info->keyDics.front();
  info->keyDics.erase(info->keyDics.begin());
  GlobalUtils::getInstance().setShopLoginInfo(info);
  return entry;
}

// The token's end as a wall-clock time in milliseconds, which ValidateShopLoginKeyTime compares
// with the clock. A missing or unreadable "elapse" gives 0, long past, so the next sign-on that
// finds keys renews the token.
int64_t shopExpiry(const platform::Json& reply) {
  auto elapse = reply.find("elapse");
  if (elapse == reply.end()) return 0;
  if (elapse->is_number_integer() || elapse->is_number_unsigned()) return elapse->get<int64_t>();
  if (elapse->is_number_float()) {
    // A time no 64-bit count of milliseconds holds is no time: the token
    // counts as expired and is renewed (converting it would be undefined).
    const double value = elapse->get<double>();
    constexpr double kLimit = 9.2e18;  // below 2^63
    return std::isfinite(value) && value > -kLimit && value < kLimit ? static_cast<int64_t>(value) : 0;
  }
  return 0;
}

}  // namespace

std::shared_ptr<ShopLoginManage> ShopLoginManage::create() {
  return std::shared_ptr<ShopLoginManage>(new ShopLoginManage());
}

void ShopLoginManage::goShopLogin() {
  SignOnQueue& queue = signOnQueue();
  if (queue.running && queue.client.lock() != platform::HttpClient::shared()) queue = SignOnQueue{};
  if (queue.running) {
    queue.waiting.push_back(shared_from_this());
    return;
  }
  begin();
}

// Reached from goShopLogin when nothing runs and from finish for the next in line. The running
// slot is filled before the validation, which may finish the sign-on before it returns. Each run
// gets its own single restart after a failed refresh.
void ShopLoginManage::begin() {
  SignOnQueue& queue = signOnQueue();
  queue.running = shared_from_this();
  queue.client = platform::HttpClient::shared();
  refreshRestarted_ = false;
  ValidateShopLoginKeyTime(1);
}

void ShopLoginManage::finish(const std::string& token, const std::string& key, const std::string& idx) {
  // The queue may hold the last reference, so self keeps this object alive until the function
  // ends.
  auto self = shared_from_this();
  SignOnQueue& queue = signOnQueue();
  // The slot is freed before the callback, so a callback that starts another sign-on runs it at
  // once instead of queueing behind this one.
  if (queue.running == self) queue.running.reset();
  if (auto block = std::exchange(sucessblock_, nullptr)) block(token, key, idx);
  // The callback may have started a sign-on that still waits for a reply; the finish of that one
  // then serves the queue.
  if (queue.running || queue.waiting.empty()) return;
  auto next = queue.waiting.front();
  queue.waiting.pop_front();
  next->begin();
}

void ShopLoginManage::ValidateShopLoginKeyTime(int attempt) {
  const std::string userName = shopUserName();
  auto info = GlobalUtils::getInstance().getShopLoginInfo();
  // A record of another user, or one without keys or token, counts as nothing stored and leads to
  // a fresh login.
  if (info->memId == userName && !userName.empty() && !info->keyDics.empty() && !info->tokenId.empty()) {
    const int64_t now = platform::MainLoop::main().clock().wallMilliseconds();
    // The token still counts as live in the millisecond of deadtime itself: with a deadtime of
    // 1000, 1000 goes to goLogin and 1001 to the renewal.
    if (now > info->deadtime) {
      validationLoginTime(attempt);
    } else {
      goLogin();
    }
    return;
  }
  getShopTokenAndKeysTime(attempt);
}

bool ShopLoginManage::handOutFirstKey(const std::shared_ptr<ShopLoginInfo>& info) {
  if (!info->keyDics.is_array() || info->keyDics.empty()) return false;
  const platform::Json entry = takeFirstShopKey(info);
  finish(info->tokenId, shopEntryText(entry, "key"), shopEntryText(entry, "idx"));
  return true;
}

void ShopLoginManage::goLogin() {
  auto info = GlobalUtils::getInstance().getShopLoginInfo();
  const size_t left = info->keyDics.is_array() ? info->keyDics.size() : 0;
  // The last key is not handed out but spent on a new list: of keys 1 to 5, 1 to 4 go to pages and
  // 5 signs the refresh.
  if (left == 1) {
    updateLoginKeys();
  } else if (left > 1) {
    handOutFirstKey(info);
  } else {
    ValidateShopLoginKeyTime(1);
  }
}

void ShopLoginManage::getShopTokenAndKeysTime(int attempt) {
  const std::string userName = shopUserName();
  const std::string digest = shopPasswordDigest();
  auto url = digest.empty() ? std::nullopt : signOnAddress(ShopTemplate::SasLogin, {userName, digest});
  // Without a digest or a usable address it gives up here and leaves the stored record untouched,
  // unlike after a failed reply.
  if (!url) return giveUp();
  send(*url, [this, attempt, userName](std::optional<platform::Json> reply) {
    if (!reply || !isShopKeyList(reply->value("keys", platform::Json()))) return performFailAction(attempt);
    auto info = GlobalUtils::getInstance().getShopLoginInfo();
    info->memId = userName;
    info->keyDics = (*reply)["keys"];
    info->tokenId = reply->contains("token") ? shopKeyText((*reply)["token"]) : std::string();
    info->deadtime = shopExpiry(*reply);
    GlobalUtils::getInstance().setShopLoginInfo(info);
    goLogin();
  });
}

void ShopLoginManage::validationLoginTime(int attempt) {
  auto info = GlobalUtils::getInstance().getShopLoginInfo();
  auto url = signOnAddress(ShopTemplate::SasPreLogin, {shopUserName(), info->tokenId});
  if (!url) return giveUp();
  send(*url, [this, attempt](std::optional<platform::Json> reply) {
    if (!reply) return performFailAction(attempt);
    auto info = GlobalUtils::getInstance().getShopLoginInfo();
    // Only the expiry changes; token and keys stay as they are. handOutFirstKey stores the new
    // expiry together with the shortened list.
    info->deadtime = shopExpiry(*reply);
    // Unlike goLogin, this hands out a key even when it is the last one; the next sign-on then
    // finds no keys and logs in.
    if (!handOutFirstKey(info)) ValidateShopLoginKeyTime(1);
  });
}

// Swaps the last key for a new list. The key enciphers the user name as the request's sign and
// later deciphers the reply's "keys" text, so the reply handler holds its own copy after the key
// has left the record.
void ShopLoginManage::updateLoginKeys() {
  auto info = GlobalUtils::getInstance().getShopLoginInfo();
  if (!info->keyDics.is_array() || info->keyDics.empty()) return ValidateShopLoginKeyTime(1);
  const std::string key = shopEntryText(info->keyDics.front(), "key");
  const std::string idx = shopEntryText(info->keyDics.front(), "idx");
  if (key.size() < kMinKeyBytes) return refreshFailed();
  auto sign = MyEncrypt::encryptShopUseDES(shopUserName(), key);
  if (!sign) return refreshFailed();
  auto url = signOnAddress(ShopTemplate::SasRefreshKey, {info->tokenId, idx, *sign});
  // Without an address nothing is sent, so the key stays unspent.
  if (!url) return giveUp();
  takeFirstShopKey(info);
  send(*url, [this, key](std::optional<platform::Json> reply) {
    if (!reply) return refreshFailed();
    auto hex = reply->find("keys");
    if (hex == reply->end() || !hex->is_string()) return refreshFailed();
    auto plain = MyEncrypt::decryptShopUseDES(hex->get<std::string>(), key);
    if (!plain) return refreshFailed();
    std::optional<platform::Json> keys = readKeyList(*plain);
    if (!keys) return refreshFailed();
    auto info = GlobalUtils::getInstance().getShopLoginInfo();
    info->keyDics = std::move(*keys);
    GlobalUtils::getInstance().setShopLoginInfo(info);
    goLogin();
  });
}

void ShopLoginManage::refreshFailed() {
  GlobalUtils::getInstance().setShopLoginInfo(nullptr);
  // A shop system that keeps refusing would restart the sign-on without end.
  if (std::exchange(refreshRestarted_, true)) return giveUp();
  // Starts at attempt 0, so a login that keeps failing after this gets five tries, 0 to 4, where a
  // new sign-on gets four.
  later(kRefreshRetryDelay, [this] { ValidateShopLoginKeyTime(0); });
}

void ShopLoginManage::performFailAction(int attempt) {
  GlobalUtils::getInstance().setShopLoginInfo(nullptr);
  // The pause also follows the last attempt: four failed logins give up after 4 x 0.05 = 0.2 s of
  // waiting.
  later(kLoginRetryDelay, [this, attempt] {
    if (attempt < kLastAttempt) {
      ValidateShopLoginKeyTime(attempt + 1);
    } else {
      giveUp();
    }
  });
}

void ShopLoginManage::later(double seconds, std::function<void()> step) {
  pause_ = platform::MainLoop::main().after(seconds, std::move(step));
}

void ShopLoginManage::send(const std::string& url, std::function<void(std::optional<platform::Json>)> then) {
  platform::HttpRequest request;
  request.method = "GET";
  request.url = url;
  request.timeout = kRequestTimeout;
  // The steps passed as then capture a bare this, so the callback holds self until the reply is
  // handled.
  auto self = shared_from_this();
  platform::HttpClient::shared()->send(std::move(request), [self, then = std::move(then)](const platform::HttpResult& result) {
    then(readSignOnReply(result));
  });
}

std::optional<platform::Json> ShopLoginManage::readSignOnReply(const platform::HttpResult& result) {
  const platform::HttpReply& reply = result.reply;
  if (!result.ok() || reply.status < 200 || reply.status > 299 || reply.mimeType != "text/html") return std::nullopt;
  std::optional<platform::Json> body = platform::parseJson(reply.body);
  // A missing or unreadable code is an empty optional, which differs from 0 and is refused as
  // well.
  if (!body || !body->is_object() || shopReplyCode(*body) != std::optional<int64_t>(0)) return std::nullopt;
  return body;
}

std::optional<platform::Json> ShopLoginManage::readKeyList(std::string_view plain) {
  std::optional<platform::Json> keys = platform::parseJson(plain);
  if (!keys || !isShopKeyList(*keys)) return std::nullopt;
  return keys;
}

}  // namespace nuvrel
