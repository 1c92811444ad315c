#pragma once
// Alipay payment kit: pays a server-signed order text and reports a result
// dictionary holding "resultStatus", either to the pay call's callback or,
// after the pay app returned, through the app's return URL (host "safepay";
// "platformapi" for authorisations).
#include "platform/base/json_fwd.h"

#include <functional>
#include <optional>
#include <string>

namespace platform::kits {

inline constexpr const char* kAlipayResultStatus = "resultStatus";
inline constexpr const char* kAlipayPaymentHost = "safepay";
inline constexpr const char* kAlipayAuthHost = "platformapi";

// The result codes the client meets.
inline constexpr const char* kAlipaySuccess = "9000";
inline constexpr const char* kAlipayProcessing = "8000";
inline constexpr const char* kAlipayFailed = "4000";
inline constexpr const char* kAlipayCancelled = "6001";
inline constexpr const char* kAlipayNetworkError = "6002";

class AlipayKit {
 public:
  using ResultCallback = std::function<void(const Json& result)>;

  virtual ~AlipayKit() = default;

  // Pays `orderString`; `appScheme` is the app's own URL scheme, under which
  // the pay app returns.
  virtual void pay(const std::string& orderString, const std::string& appScheme, ResultCallback callback) = 0;
  // A return URL with host "safepay": its payment result goes to `callback`.
  virtual void processPaymentReturn(const std::string& url, ResultCallback callback) = 0;
  // A return URL with host "platformapi": its authorisation result goes to `callback`.
  virtual void processAuthReturn(const std::string& url, ResultCallback callback) = 0;
  // True while a payment handed over still owes its result: the pay app has
  // it, or its result is on the way back. False once every result came back
  // or the member left the pay app without finishing, so none will.
  virtual bool awaitsResult() const = 0;
};

// The result dictionary the kit reports: {"resultStatus", "memo", "result"}.
Json alipayResult(const std::string& resultStatus);
// The return URL under which the pay app hands `result` back:
// "<scheme>://<host>/?result=<percent-encoded JSON>".
std::string alipayReturnUrl(const std::string& appScheme, const std::string& host, const Json& result);
// The result dictionary of a return URL with the given host; nothing when the
// URL is another host's or carries no readable result.
std::optional<Json> alipayResultFromUrl(const std::string& url, const std::string& host);

}  // namespace platform::kits
