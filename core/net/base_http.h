#pragma once
// The second request road: its callers write and encipher the envelope
// themselves and hand over {"jsonData": cipher text}. One exchange per call,
// outside the shared queue; a status outside 200..299 is a failure. The
// cached form keeps the last good reply per member, keyed by the envelope's
// cipher text, answers from it at once while offline, and after a failed
// exchange hands it to the success callback before the failure callback.
#include "platform/base/json_fwd.h"
#include "platform/base/value.h"
#include "platform/net/http_client.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace nuvrel {

class BaseHttp {
 public:
  using Params = platform::HttpFields;
  // The body as received, still enciphered.
  using TextSuccess = std::function<void(const std::string& body)>;
  // The deciphered, parsed reply, or nothing.
  using MapSuccess = std::function<void(std::optional<platform::Json> reply)>;
  using Failure = std::function<void(const platform::HttpResult& error)>;

  static constexpr double kTimeout = 10.0;

  // Form POST; success gets the body text, failure the error; each only when given.
  static void postWithURL(const std::string& url, const Params& params, TextSuccess success, Failure failure);
  // Form POST with the reply cache and the offline short-cut when `usingCache`.
  static void postWithURL(const std::string& url, const Params& params, MapSuccess success, Failure failure,
                          bool usingCache);
  // GET with the parameters as query; success gets the body text.
  static void getWithURL(const std::string& url, const Params& params, TextSuccess success, Failure failure);

  // Whether the configured probe host is reachable right now.
  static bool isNetConnect();
  // The cached reply of (owner, key text), deciphered and parsed; nothing
  // when there is none or it does not decipher or parse.
  static std::optional<platform::Json> getDBDataByUserName(const platform::Value& owner, std::string_view keyText);
  // A reply body deciphered with the request key and parsed; nothing on any failure.
  static std::optional<platform::Json> responseObject2Dict(std::string_view body);

  // One exchange of this road (also used for the multipart upload).
  static platform::HttpHandle exchange(platform::HttpRequest request,
                                       std::function<void(const platform::HttpResult&)> done);
};

}  // namespace nuvrel
