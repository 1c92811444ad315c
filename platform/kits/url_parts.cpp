/*
 * Splits and builds the URLs that pass between the app and the pay kits, and names dial and share
 * values. parseUrl cuts a URL into parts and leaves the query encoded; queryValue then picks one
 * member and decodes it. The Alipay and WeChat builders write the format that their FromUrl
 * counterparts read back, so each pair has to change together. The functions share no state, and
 * malformed URLs give an empty optional rather than an exception.
 */
#include "platform/kits/url_parts.h"

#include "platform/base/json.h"
#include "platform/kits/alipay_kit.h"
#include "platform/kits/share_kit.h"
#include "platform/kits/url_opener.h"
#include "platform/kits/wechat_kit.h"

#include <cctype>

namespace platform::kits {
namespace {

// The cast to unsigned char matters: std::tolower is undefined for negative values, which bytes of
// UTF-8 text can be where char is signed.
std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<UrlParts> parseUrl(std::string_view url) {
  size_t colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0) return std::nullopt;
  for (size_t i = 0; i < colon; ++i) {
    char c = url[i];
    bool ok = std::isalpha(static_cast<unsigned char>(c)) ||
              (i > 0 && (std::isdigit(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.'));
    if (!ok) return std::nullopt;
  }
  UrlParts parts;
  parts.scheme = lower(url.substr(0, colon));
  std::string_view rest = url.substr(colon + 1);
  // The fragment goes before the query is looked for, so a "?" after "#" never starts one.
  if (size_t hash = rest.find('#'); hash != std::string_view::npos) rest = rest.substr(0, hash);
  if (size_t q = rest.find('?'); q != std::string_view::npos) {
    parts.query = std::string(rest.substr(q + 1));
    rest = rest.substr(0, q);
  }
  if (rest.substr(0, 2) == "//") {
    rest.remove_prefix(2);
    size_t slash = rest.find('/');
    // Without a slash the length is npos, so the whole rest becomes the host and the path stays
    // empty. A port, if given, stays part of the host.
    parts.host = lower(rest.substr(0, slash));
    if (slash != std::string_view::npos) parts.path = std::string(rest.substr(slash));
  } else {
    parts.path = std::string(rest);
  }
  return parts;
}

// Splits at "&" and "=" while the text is still encoded, so an escaped "%26" stays inside its
// value. Names are compared as written, without decoding, and a member without "=" yields an empty
// string.
std::optional<std::string> queryValue(std::string_view query, std::string_view name) {
  while (!query.empty()) {
    size_t amp = query.find('&');
    std::string_view member = query.substr(0, amp);
    size_t eq = member.find('=');
    std::string_view key = member.substr(0, eq);
    if (key == name) return percentDecodeComponent(eq == std::string_view::npos ? std::string_view() : member.substr(eq + 1));
    if (amp == std::string_view::npos) break;
    query.remove_prefix(amp + 1);
  }
  return std::nullopt;
}

std::string percentEncodeComponent(std::string_view text) {
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() * 3);
  // Unsigned bytes keep the shift below within 0 to 15, the valid indexes of kHex.
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    }
  }
  return out;
}

std::string percentDecodeComponent(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // Both digits must lie inside the text. In "%4" the check 0 + 2 < 2 fails, so the "%" is
    // copied like an ordinary character.
    if (text[i] == '%' && i + 2 < text.size()) {
      int hi = hexValue(text[i + 1]), lo = hexValue(text[i + 2]);
      if (hi >= 0 && lo >= 0) {
        out.push_back(static_cast<char>(hi * 16 + lo));
        i += 2;
        continue;
      }
    }
    out.push_back(text[i]);
  }
  return out;
}

// Return URLs of the pay kits, in the formats the kits and their stand-ins share.

Json alipayResult(const std::string& resultStatus) {
  Json result = Json::object();
  result[kAlipayResultStatus] = resultStatus;
  result["memo"] = "";
  result["result"] = "";
  return result;
}

// Encoding the JSON keeps any "&" or "#" in it from ending the value early: "{}" travels as
// "%7B%7D".
std::string alipayReturnUrl(const std::string& appScheme, const std::string& host, const Json& result) {
  return appScheme + "://" + host + "/?result=" + percentEncodeComponent(toCompactJson(result));
}

// `host` must be given in lower case, because parseUrl lower-cases the one it is compared with.
std::optional<Json> alipayResultFromUrl(const std::string& url, const std::string& host) {
  auto parts = parseUrl(url);
  if (!parts || parts->host != host) return std::nullopt;
  auto text = queryValue(parts->query, "result");
  if (!text) return std::nullopt;
  auto result = parseJson(*text);
  // The order counts: the member is looked up only once the value is known to be an object that
  // contains it.
  if (!result || !result->is_object() || !result->contains(kAlipayResultStatus) ||
      !(*result)[kAlipayResultStatus].is_string())
    return std::nullopt;
  return result;
}

std::string weChatPayReturnUrl(const std::string& appId, int errorCode) {
  return appId + "://pay/?ret=" + std::to_string(errorCode);
}

std::optional<WeChatResponse> weChatResponseFromUrl(const std::string& url, const std::string& appId) {
  if (appId.empty()) return std::nullopt;
  auto parts = parseUrl(url);
  // parseUrl has lower-cased the scheme, so an id with capitals matches only when lowered too.
  if (!parts || parts->scheme != lower(appId)) return std::nullopt;
  WeChatResponse response;
  if (parts->host == "pay") {
    response.kind = WeChatResponse::Kind::Pay;
    auto ret = queryValue(parts->query, "ret");
    // A pay return without a readable code is a general error, never a success.
    response.errorCode = kWeChatError;
    if (ret && !ret->empty()) {
      try {
        size_t used = 0;
        int code = std::stoi(*ret, &used);
        // std::stoi stops at the first non-digit, so "0abc" would read as 0, a success. Requiring
        // the whole text to be used leaves such a value at kWeChatError, as do the exceptions for
        // no number or one out of range.
        if (used == ret->size()) response.errorCode = code;
      } catch (...) {
      }
    }
  }
  return response;
}

std::string telUrl(std::string_view number) {
  std::string url = "tel:";
  for (char c : number)
    if (std::isdigit(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == ',') url.push_back(c);
  return url;
}

const char* shareTargetName(ShareTarget target) {
  switch (target) {
    case ShareTarget::WeChatSession: return "wechatSession";
    case ShareTarget::WeChatTimeline: return "wechatTimeline";
    case ShareTarget::Weibo: return "weibo";
  }
  // Reached only by a value outside the enumerators.
  return "";
}

}  // namespace platform::kits
