#pragma once
// The shop system's single sign-on: keeps the shop token and the one-time
// keys of the logged-in user (in the session store's shop login record) and
// hands out one key per shop page load. It signs in when it holds nothing
// usable, renews an expired token, and spends the last key on a fresh list.
//
// A page makes one manager per sign-on with create(), sets the callback and
// starts it; the manager keeps itself alive until its callback has run.
// Sign-ons run one at a time: one started while another waits for a reply
// begins when that one has ended, so neither clears what the other stored.
#include "platform/base/json_fwd.h"
#include "platform/base/main_loop.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {
struct HttpResult;
}

namespace nuvrel {

class ShopLoginInfo;

class ShopLoginManage : public std::enable_shared_from_this<ShopLoginManage> {
 public:
  // Token, key and the key's index; three empty texts when the sign-on gave up.
  using SucessBlock = std::function<void(const std::string& token, const std::string& key, const std::string& idx)>;

  // How long the sign-on waits before its next attempt.
  static constexpr double kLoginRetryDelay = 0.05;
  static constexpr double kRefreshRetryDelay = 0.1;
  static constexpr double kRequestTimeout = 10.0;
  // A login or renewal gives up after this attempt.
  static constexpr int kLastAttempt = 4;
  // One-time keys serve as DES keys: shorter ones can not encipher.
  static constexpr size_t kMinKeyBytes = 8;

  static std::shared_ptr<ShopLoginManage> create();

  // What the sign-on reads of the shop system's replies, read with the JSON
  // nesting cap: the reply object of a 2xx "text/html" reply whose "code" is
  // 0, and a refreshed key list (deciphered) when it is usable: a non-empty
  // list of {"idx", "key"} with text keys. Nothing otherwise.
  static std::optional<platform::Json> readSignOnReply(const platform::HttpResult& result);
  static std::optional<platform::Json> readKeyList(std::string_view plain);
  ShopLoginManage(const ShopLoginManage&) = delete;
  ShopLoginManage& operator=(const ShopLoginManage&) = delete;

  void setSucessblock(SucessBlock block) { sucessblock_ = std::move(block); }
  // Starts a sign-on with attempt 1. The callback comes once, before this
  // returns when a stored key is handed out, else later.
  void goShopLogin();

 private:
  ShopLoginManage() = default;

  void ValidateShopLoginKeyTime(int attempt);
  void goLogin();
  void getShopTokenAndKeysTime(int attempt);
  void validationLoginTime(int attempt);
  void updateLoginKeys();
  void performFailAction(int attempt);
  void refreshFailed();

  void begin();
  // Hands out the first stored key; false when the record holds none.
  bool handOutFirstKey(const std::shared_ptr<ShopLoginInfo>& info);
  void finish(const std::string& token, const std::string& key, const std::string& idx);
  void giveUp() { finish({}, {}, {}); }
  // GETs `url`; `then` gets the reply object when "code" is 0, else nothing.
  void send(const std::string& url, std::function<void(std::optional<platform::Json>)> then);
  void later(double seconds, std::function<void()> step);

  SucessBlock sucessblock_;
  bool refreshRestarted_ = false;
  platform::TimerHandle pause_;
};

}  // namespace nuvrel
