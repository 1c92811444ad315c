#pragma once
// WeChat open-platform kit: registers the application id, tells whether
// WeChat is installed and can pay, sends pay requests. WeChat answers by
// opening the app's return URL (scheme = the application id); the app hands
// that URL back to the kit, which turns it into a response.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace platform::kits {

inline constexpr const char* kWeChatPayPackage = "Sign=WXPay";

// Error codes of a response.
inline constexpr int kWeChatSuccess = 0;
inline constexpr int kWeChatError = -1;
inline constexpr int kWeChatUserCancelled = -2;

struct WeChatPayRequest {
  std::string openId;  // carries the application id
  std::string partnerId;
  std::string prepayId;
  std::string nonceStr;
  uint32_t timeStamp = 0;
  std::string package;
  std::string sign;
};

struct WeChatResponse {
  enum class Kind { Pay, Other };
  Kind kind = Kind::Other;
  int errorCode = 0;
  std::string errorText;
};

class WeChatKit {
 public:
  using ResponseHandler = std::function<void(const WeChatResponse& response)>;

  virtual ~WeChatKit() = default;

  virtual bool registerApp(const std::string& appId) = 0;
  virtual bool isInstalled() const = 0;
  virtual bool supportsPay() const = 0;
  // True when the request was handed to WeChat; the answer comes back later
  // through the app's return URL.
  virtual bool sendPayRequest(const WeChatPayRequest& request) = 0;
  // True when `url` is a WeChat return URL of the registered application;
  // its response reaches `handler` on a later turn.
  virtual bool handleOpenURL(const std::string& url, ResponseHandler handler) = 0;
  // True while a pay request handed over still owes its response (as for
  // the Alipay kit).
  virtual bool awaitsResult() const = 0;
};

// "<appId>://pay/?ret=<code>": the return URL of a pay response.
std::string weChatPayReturnUrl(const std::string& appId, int errorCode);
// The response a return URL of `appId` carries; nothing for other URLs.
std::optional<WeChatResponse> weChatResponseFromUrl(const std::string& url, const std::string& appId);

}  // namespace platform::kits
