/*
 * Checks the URL helpers in three steps: splitting URLs, reading and coding query values, and
 * carrying an Alipay result through a whole return URL. The last test relies on what the first two
 * cover, so when several fail together, start with the earlier ones.
 */
#include "platform/base/json.h"
#include "platform/kits/alipay_kit.h"
#include "platform/kits/url_parts.h"

#include <gtest/gtest.h>

namespace platform::kits {
namespace {

TEST(UrlPartsTest, SplitsReturnAndDialUrls) {
  struct Case {
    std::string url;
    bool ok;
    std::string scheme, host, path, query;
  };
  // The accepted rows cover mixed case, a dropped fragment, a missing path and a "tel:" URL
  // without a host. The rejected ones have an empty scheme, no colon, a leading digit or no text.
  const std::vector<Case> cases = {
      {"NuvrelPay://SafePay/?result=%7B%7D#frag", true, "nuvrelpay", "safepay", "/", "result=%7B%7D"},
      {"wxdemo://pay/?ret=0", true, "wxdemo", "pay", "/", "ret=0"},
      {"wxdemo://oauth", true, "wxdemo", "oauth", "", ""},
      {"tel:400-820-8820", true, "tel", "", "400-820-8820", ""},
      {"itms-apps://itunes/app/id1?mt=8", true, "itms-apps", "itunes", "/app/id1", "mt=8"},
      {"://safepay/", false, "", "", "", ""},
      {"no scheme here", false, "", "", "", ""},
      {"1abc://x", false, "", "", "", ""},
      {"", false, "", "", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    auto parts = parseUrl(c.url);
    // ASSERT rather than EXPECT: the lines below dereference `parts`, which must hold a value by
    // then.
    ASSERT_EQ(parts.has_value(), c.ok);
    if (!c.ok) continue;
    EXPECT_EQ(parts->scheme, c.scheme);
    EXPECT_EQ(parts->host, c.host);
    EXPECT_EQ(parts->path, c.path);
    EXPECT_EQ(parts->query, c.query);
  }
}

TEST(UrlPartsTest, QueryValuesAndPercentCodingRoundTrip) {
  EXPECT_EQ(queryValue("a=1&result=x%26y&b", "result"), "x&y");
  EXPECT_EQ(queryValue("a=1&b", "b"), "");
  // A name has to match the whole key, not just its beginning.
  EXPECT_EQ(queryValue("ab=1", "a"), std::nullopt);
  EXPECT_EQ(queryValue("", "a"), std::nullopt);
  // The Chinese text checks multi-byte UTF-8, which is encoded byte by byte.
  const std::string text = "{\"resultStatus\":\"9000\",\"memo\":\"支付成功 & ok\"}";
  const std::string encoded = percentEncodeComponent(text);
  EXPECT_EQ(encoded.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~%"),
            std::string::npos);
  EXPECT_EQ(percentDecodeComponent(encoded), text);
  // Malformed escapes stay as they are.
  EXPECT_EQ(percentDecodeComponent("100%"), "100%");
  // Covers both malformed kinds: "%zz" has no hex digits, and "%4" ends too soon.
  EXPECT_EQ(percentDecodeComponent("%zz%4"), "%zz%4");
}

TEST(UrlPartsTest, AlipayResultSurvivesItsReturnUrl) {
  Json result = alipayResult("8000");
  // These characters are separators in a URL and would break the query if they were not encoded.
  result["memo"] = "处理中?&=";
  const std::string url = alipayReturnUrl("nuvrelpay", kAlipayPaymentHost, result);
  EXPECT_EQ(alipayResultFromUrl(url, kAlipayPaymentHost), result);
  // The same URL is refused when the other host is expected, so a payment result can't pass for an
  // authorisation.
  EXPECT_EQ(alipayResultFromUrl(url, kAlipayAuthHost), std::nullopt);
  // "%5B%5D" decodes to "[]", which is valid JSON but not an object.
  EXPECT_EQ(alipayResultFromUrl("nuvrelpay://safepay/?result=%5B%5D", kAlipayPaymentHost), std::nullopt);
  EXPECT_EQ(alipayResultFromUrl("nuvrelpay://safepay/", kAlipayPaymentHost), std::nullopt);
}

}  // namespace
}  // namespace platform::kits
