#pragma once
// The request layer's single-sign-on hook. It is switched off: isEnable()
// gives NO and every operation asks the switch first and does nothing, so no
// request carries its cookie and no reply is inspected. The operations stay
// so that the layer's calls read as they always did.
#include "platform/net/http_client.h"

#include <optional>
#include <string>
#include <string_view>

namespace nuvrel {

class SsoUtil {
 public:
  // The name of the sign-on cookie and of its credential-store item.
  static constexpr std::string_view kCookieName = "_SCT_";

  static bool isEnable() { return false; }

  // Would put the sign-on cookie on requests to the sign-on server.
  static void setCookieForHttpUtilRequest(platform::HttpRequest& request, std::string_view requestUrl);
  // Would keep the cookie of a login reply from the sign-on server.
  static void setCookieForHttpUtilResponse(const platform::HttpReply& reply, std::string_view requestUrl);
  // The kept cookie's header text and its value; nothing / "" while off.
  static std::optional<std::string> getCookieFromSNSUserDefaults();
  static std::string getTokenFromSNSUserDefaults();
  static void clearSsoCache();
  static void setCookie(std::string_view url, std::string_view cookieName);
  static void delCookie(std::string_view url, std::string_view cookieName);
  // Would add the "token" cookie to a web page request.
  static void setCookieForWebViewRequest(platform::HttpRequest& request);
  // Whether a web view may load `url`: pages of the "webactivity" scheme are
  // refused while the hook is on; while it is off every page is allowed.
  static bool webViewShouldStartLoad(std::string_view url);
};

}  // namespace nuvrel
