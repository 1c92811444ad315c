#include "core/net/sso_util.h"

namespace nuvrel {

// While the switch is off every operation returns before doing anything;
// the sign-on server's cookie store is not part of this client.

void SsoUtil::setCookieForHttpUtilRequest(platform::HttpRequest&, std::string_view) {
  if (!isEnable()) return;
}

void SsoUtil::setCookieForHttpUtilResponse(const platform::HttpReply&, std::string_view) {
  if (!isEnable()) return;
}

std::optional<std::string> SsoUtil::getCookieFromSNSUserDefaults() { return std::nullopt; }

std::string SsoUtil::getTokenFromSNSUserDefaults() { return {}; }

void SsoUtil::clearSsoCache() {
  if (!isEnable()) return;
}

void SsoUtil::setCookie(std::string_view, std::string_view) {
  if (!isEnable()) return;
}

void SsoUtil::delCookie(std::string_view, std::string_view) {
  if (!isEnable()) return;
}

void SsoUtil::setCookieForWebViewRequest(platform::HttpRequest&) {
  if (!isEnable()) return;
}

bool SsoUtil::webViewShouldStartLoad(std::string_view url) {
  if (!isEnable()) return true;
  return url.substr(0, url.find(':')) != "webactivity";
}

}  // namespace nuvrel
