// The shop system's pages: a one-time key from the sign-on opens a page
// signed in once, and every page, picture and link of the shop is served.
#include "core/net/my_encrypt.h"
#include "sim/api_server.h"
#include "sim/handlers.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

namespace sim {
namespace {

using platform::Json;

// GoogleTest builds a new object for every test, so each starts with its own server and an unspent
// list of keys. Requests go directly to serve(), with no HTTP client between.
class ShopPagesTest : public ::testing::Test {
 protected:
  // The sign-on expects the MD5 digest of the password, not the password itself. The assertion
  // stops a test early when there is no token or key to work with.
  void SetUp() override {
    Answer login = server->serve(
        "GET", std::string(kShopLoginPath) + "?userName=" + kDemoPhone + "&pwd=" + nuvrel::MyEncrypt::md5Hex(kDemoPassword),
        {});
    signOn = Json::parse(login.body);
    ASSERT_EQ(signOn["code"], 0);
  }
  // The index and the key must come from the same entry, because the server looks the key up under
  // its index.
  std::string pageWith(const char* path, const std::string& token, const Json& entry) {
    const std::string address = std::string(path) + "?userName=" + kDemoPhone + "&token=" + token +
                                "&idx=" + entry["idx"].get<std::string>() + "&key=" + entry["key"].get<std::string>();
    return server->serve("GET", address, {}).body;
  }

  std::shared_ptr<ApiServer> server = ApiServer::withDemoData();
  Json signOn;
};

// The order of the requests is the point here: the first one spends key 0, which turns the
// identical second one into a guest's.
TEST_F(ShopPagesTest, AKeyOpensOnePageSignedInAndIsSpent) {
  const std::string token = signOn["token"];
  const Json first = signOn["keys"][0];
  const std::string signedIn = "已为您自动登录";
  const std::string guest = "游客浏览中";

  EXPECT_NE(pageWith(kShopMainPagePath, token, first).find(signedIn), std::string::npos);
  // The same key again, or another token, opens the shop to a guest.
  EXPECT_NE(pageWith(kShopMainPagePath, token, first).find(guest), std::string::npos);
  // A wrong token shows the guest's version of the orders page and must leave key 1 unspent for
  // the request that follows.
  EXPECT_NE(pageWith(kShopOrdersPagePath, "other", signOn["keys"][1]).find("请从应用中打开本页"), std::string::npos);
  // The key the wrong token did not spend still opens the orders.
  const std::string orders = pageWith(kShopOrdersPagePath, token, signOn["keys"][1]);
  EXPECT_NE(orders.find(signedIn), std::string::npos);
  // This heading stands only on the signed-in orders page, so it shows that the orders themselves
  // were served.
  EXPECT_NE(orders.find("待取件"), std::string::npos);
}

// Walks the shop like a crawler: "pages" holds the addresses still to fetch and "seen" those
// already taken. It carries no key and so sees the guest's pages. The ware "none" is a starting
// point because no link leads to the page for a missing ware.
TEST_F(ShopPagesTest, EveryPagePictureAndLinkOfTheShopIsServed) {
  std::set<std::string> pages = {std::string(kShopMainPagePath), std::string(kShopOrdersPagePath),
                                 std::string(kShopWarePagePath) + "?wareId=none"};
  std::set<std::string> seen;
  // The "re" delimiter is needed because the pattern contains a parenthesis followed by a quote,
  // which would end a plain raw string. A link with a "#" in it does not match.
  static const std::regex kLink(R"re((?:src|href)="([^"#]+)")re");
  while (!pages.empty()) {
    const std::string address = *pages.begin();
    pages.erase(pages.begin());
    // The main and orders pages link to each other, so without this test the walk would not end.
    if (!seen.insert(address).second) continue;
    Answer page = server->serve("GET", address, {});
    ASSERT_EQ(page.status, 200) << address;
    // Pictures and style sheets have to be served but are not searched for links.
    if (!page.contentType.starts_with("text/html")) continue;
    EXPECT_NE(page.body.find("<html>"), std::string::npos) << address;
    for (std::sregex_iterator it(page.body.begin(), page.body.end(), kLink), end; it != end; ++it) {
      std::string link = (*it)[1].str();
      // These links are meant for the client application, not for the server.
      if (link.starts_with("webactivity://")) continue;
      // The shop's links are relative to its folder, its pictures absolute.
      pages.insert(link[0] == '/' ? link : "/shop/ecom/" + link);
    }
  }
  // Guards against a walk that finds nothing and passes. The picture goods-1b.png is shown on the
  // page of ware 3002 and not on the main page, so reaching it proves that ware links were
  // followed.
  for (const char* expected : {"/web/site.css", "/shop/ecom/ware?wareId=3003", "/shop/ecom/main", "/web/pic/goods-1b.png"})
    EXPECT_TRUE(seen.count(expected)) << expected;
}

// The sign-on answers what the shop system would, always as "text/html".
TEST_F(ShopPagesTest, SignOnRefusesWrongNamesTokensAndKeysAndRefreshesWithTheSpentKey) {
  using nuvrel::MyEncrypt;
  const std::string token = signOn["token"];
  const std::string idx = signOn["keys"][0]["idx"];
  const std::string key = signOn["keys"][0]["key"];
  const std::string otherKey = signOn["keys"][1]["key"];
  // The signature is the member's phone encrypted with the key being spent.
  const std::string sign = MyEncrypt::encryptShopUseDES(kDemoPhone, key).value();
  const std::string phone = kDemoPhone;
  auto call = [&](const std::string& address) { return server->serve("GET", address, {}); };
  auto refresh = [&](const std::string& t, const std::string& i, const std::string& s) {
    return call(std::string(kShopRefreshKeyPath) + "?token=" + t + "&idx=" + i + "&sign=" + s);
  };

  struct Case {
    const char* name;
    std::string address;
  };
  // Each case spoils one value and keeps the rest right, so the refusal can be put down to that
  // value. The last one signs with a key that is itself valid but belongs to another index.
  const Case refusals[] = {
      {"login, wrong password",
       std::string(kShopLoginPath) + "?userName=" + phone + "&pwd=" + MyEncrypt::md5Hex("wrong")},
      {"login, another name",
       std::string(kShopLoginPath) + "?userName=13900000000&pwd=" + MyEncrypt::md5Hex(kDemoPassword)},
      {"renewal, another token", std::string(kShopPreLoginPath) + "?userName=" + phone + "&token=stale"},
      {"refresh, another token", std::string(kShopRefreshKeyPath) + "?token=stale&idx=" + idx + "&sign=" + sign},
      {"refresh, unknown index", std::string(kShopRefreshKeyPath) + "?token=" + token + "&idx=999&sign=" + sign},
      {"refresh, signed with another key", std::string(kShopRefreshKeyPath) + "?token=" + token + "&idx=" + idx +
                                               "&sign=" + MyEncrypt::encryptShopUseDES(kDemoPhone, otherKey).value()},
  };
  for (const Case& c : refusals) {
    Answer answer = call(c.address);
    EXPECT_TRUE(answer.contentType.starts_with("text/html")) << c.name;
    // The default of -1 makes a reply without "code" fail the comparison.
    EXPECT_EQ(Json::parse(answer.body).value("code", -1), 1) << c.name;
  }

  Answer renewed = call(std::string(kShopPreLoginPath) + "?userName=" + phone + "&token=" + token);
  EXPECT_EQ(Json::parse(renewed.body).value("code", -1), 0);
  // None of the refusals above may have spent this key, or the refresh would fail here.
  Json fresh = Json::parse(refresh(token, idx, sign).body);
  ASSERT_EQ(fresh.value("code", -1), 0);
  // The new list comes encrypted with the key that was just spent, so that key opens it.
  Json keys = Json::parse(MyEncrypt::decryptShopUseDES(fresh["keys"].get<std::string>(), key).value());
  ASSERT_EQ(keys.size(), 5u);
  EXPECT_GE(keys[0]["key"].get<std::string>().size(), 8u);
  // The spent key refreshes once.
  EXPECT_EQ(Json::parse(refresh(token, idx, sign).body).value("code", -1), 1);
}

}  // namespace
}  // namespace sim
