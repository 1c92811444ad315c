/*
 * Runs sign-ons against a simulated shop system and checks what the callback gets, which requests
 * went out and what record is left. storeRecord sets the starting state, override scripts the
 * answers, and advancing the clock lets the retry pauses pass, so a test can stop between two
 * attempts and look at the record. Without an override the simulated login issues five keys, and
 * their indexes show which one was used. Address filling and reply reading are tested directly at
 * the end, without a sign-on.
 */
#include "shopping/sso/shop_login_manage.h"

#include "core/model/shop_login_info.h"
#include "core/net/my_encrypt.h"
#include "core/session/global_utils.h"
#include "core/store/settings_keys.h"
#include "platform/base/main_loop.h"
#include "platform/net/http_client.h"
#include "platform/net/http_encoding.h"
#include "platform/store/config.h"
#include "platform/store/credential_store.h"
#include "shopping/sso/shop_address.h"
#include "sim/handlers.h"
#include "testing/screen/screen_fixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace nuvrel {
namespace {

struct Handed {
  std::string token, key, idx;
};

// Gives each test a logged-in demo member with a stored password, a simulated shop system and a
// clock moved by hand.
class ShopLoginManageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fixture_.loginDemoMember();
    // Without a stored password or a session digest the login would give up before any request.
    platform::CredentialStore::standard().setItem(settings_keys::kPassWordItem, sim::kDemoPassword);
  }

  // Starts one sign-on; its hand-outs land in `handed`.
  void signOn(std::vector<Handed>& handed) {
    // The local pointer may go at the end of this function: the queue and the pending request keep
    // the manager alive.
    auto manager = ShopLoginManage::create();
    // Holds handed by reference, so the vector must outlive the sign-on; the tests advance the
    // clock to its end first.
    manager->setSucessblock([&handed](const std::string& token, const std::string& key, const std::string& idx) {
      handed.push_back({token, key, idx});
    });
    manager->goShopLogin();
  }
  // One sign-on run to its end.
  std::optional<Handed> signOnNow() {
    std::vector<Handed> handed;
    signOn(handed);
    // One second outlasts the retry pauses, for instance 4 x 0.05 = 0.2 s for four failed logins.
    fixture_.harness().advance(1);
    EXPECT_LE(handed.size(), 1u);
    if (handed.empty()) return std::nullopt;
    return handed.front();
  }

  // Replaces the session's record outright. Each pair is {idx, key} in that order, and deadtime is
  // in wall-clock milliseconds.
  static void storeRecord(const std::string& memId, std::vector<std::pair<std::string, std::string>> keys,
                          int64_t deadtime, std::string token = "tok-1") {
    auto info = std::make_shared<ShopLoginInfo>();
    info->memId = memId;
    info->tokenId = std::move(token);
    for (auto& [idx, key] : keys) info->keyDics.push_back({{"idx", idx}, {"key", key}});
    info->deadtime = deadtime;
    GlobalUtils::getInstance().setShopLoginInfo(info);
  }
  static std::shared_ptr<ShopLoginInfo> record() { return GlobalUtils::getInstance().getShopLoginInfo(); }
  static int64_t nowMs() { return platform::MainLoop::main().clock().wallMilliseconds(); }

  // Compares only the end of the path, so whatever stands before it in a recorded call does not
  // matter.
  std::vector<sim::Call> callsTo(const char* path) const {
    std::vector<sim::Call> out;
    for (auto& call : fixture_.calls()) {
      if (call.path.size() >= std::string(path).size() && call.path.ends_with(path)) out.push_back(call);
    }
    return out;
  }
  // The decoded value of one query field, or "" when it is absent. For "pwd" in
  // "userName=139&pwd=ab", the first pair ends at 12 and does not match; from becomes 13, no
  // further "&" is found, so the pair runs to the end at 19 and gives "ab".
  static std::string queryValue(const sim::Call& call, const std::string& name) {
    for (size_t from = 0; from <= call.query.size();) {
      size_t end = call.query.find('&', from);
      if (end == std::string::npos) end = call.query.size();
      std::string pair = call.query.substr(from, end - from);
      if (pair.rfind(name + "=", 0) == 0) return platform::percentDecode(pair.substr(name.size() + 1));
      from = end + 1;
    }
    return {};
  }

  sim::ScreenFixture fixture_;
};

// Three keys and a token with a minute left: goLogin hands out the first inside goShopLogin
// itself, so handed is checked before the clock moves.
TEST_F(ShopLoginManageTest, StoredKeyOfLiveTokenIsHandedOutAtOnceWithoutRequest) {
  storeRecord(sim::kDemoPhone, {{"1", "key-one-1"}, {"2", "key-two-2"}, {"3", "key-three"}}, nowMs() + 60000);
  std::vector<Handed> handed;
  signOn(handed);
  ASSERT_EQ(handed.size(), 1u);
  EXPECT_EQ(handed[0].token, "tok-1");
  EXPECT_EQ(handed[0].key, "key-one-1");
  EXPECT_EQ(handed[0].idx, "1");
  EXPECT_EQ(record()->keyDics.size(), 2u);
  fixture_.harness().advance(1);
  EXPECT_TRUE(fixture_.calls().empty());
  EXPECT_EQ(handed.size(), 1u);
}

TEST_F(ShopLoginManageTest, LoginThenEachKeyOnceThenRefreshWithTheLastKey) {
  // The record is live and has keys; its memId alone must force the login.
  storeRecord("13900000000", {{"1", "someone-else"}, {"2", "someone-else"}}, nowMs() + 60000);
  auto first = signOnNow();
  ASSERT_TRUE(first);
  auto logins = callsTo(sim::kShopLoginPath);
  ASSERT_EQ(logins.size(), 1u);
  EXPECT_EQ(queryValue(logins[0], "userName"), sim::kDemoPhone);
  EXPECT_EQ(queryValue(logins[0], "pwd"), MyEncrypt::md5Hex(sim::kDemoPassword));
  EXPECT_FALSE(first->token.empty());
  EXPECT_EQ(record()->memId, sim::kDemoPhone);
  // The simulated login gives five keys: one is handed out already, four remain.
  ASSERT_EQ(record()->keyDics.size(), 4u);

  std::vector<std::string> idxs{first->idx};
  // Keys 2 to 4 go out, which leaves key 5 alone for the refresh.
  for (int i = 0; i < 3; ++i) idxs.push_back(signOnNow().value().idx);
  EXPECT_EQ(idxs, (std::vector<std::string>{"1", "2", "3", "4"}));
  EXPECT_EQ(fixture_.calls().size(), 1u) << "the stored keys need no request";

  // Read before the sign-on, which takes this key out of the record.
  const platform::Json last = record()->keyDics.at(0);
  auto renewed = signOnNow();
  auto refreshes = callsTo(sim::kShopRefreshKeyPath);
  ASSERT_EQ(refreshes.size(), 1u);
  EXPECT_EQ(queryValue(refreshes[0], "token"), first->token);
  EXPECT_EQ(queryValue(refreshes[0], "idx"), last["idx"].get<std::string>());
  EXPECT_EQ(queryValue(refreshes[0], "sign"),
            MyEncrypt::encryptShopUseDES(sim::kDemoPhone, last["key"].get<std::string>()).value());
  ASSERT_TRUE(renewed);
  EXPECT_EQ(renewed->idx, "6") << "the first key of the new list";
  EXPECT_EQ(record()->keyDics.size(), 4u);
}

TEST_F(ShopLoginManageTest, ExpiredTokenIsRenewedAndSpendsOneKey) {
  ASSERT_TRUE(signOnNow());
  auto info = record();
  // One millisecond past is enough, as the check is now > deadtime.
  info->deadtime = nowMs() - 1;
  GlobalUtils::getInstance().setShopLoginInfo(info);
  auto handed = signOnNow();
  ASSERT_EQ(callsTo(sim::kShopPreLoginPath).size(), 1u);
  ASSERT_TRUE(handed);
  // The first sign-on took key 1 and the renewal keeps the list, so key 2 follows and three of
  // five are left.
  EXPECT_EQ(handed->idx, "2");
  EXPECT_EQ(record()->keyDics.size(), 3u);
  EXPECT_GT(record()->deadtime, nowMs());
}

// An expiry no 64-bit count of milliseconds holds leaves the token expired,
// so the next sign-on renews it.
TEST_F(ShopLoginManageTest, AnExpiryOutOfRangeCountsAsExpired) {
  const std::string keys = R"("keys":[{"idx":"1","key":"key-one-1"},{"idx":"2","key":"key-two-2"},{"idx":"3","key":"key-three"}])";
  for (const char* elapse : {"1e300", "-1e300", "9.3e18"}) {
    SCOPED_TRACE(elapse);
    // Another user's empty record makes each round log in anew.
    storeRecord("someone", {}, 0);
    fixture_.override(sim::kShopLoginPath, "",
                      sim::Answer::raw(200, std::string(R"({"code":0,"token":"t",)") + keys + ",\"elapse\":" + elapse + "}",
                                       "text/html"));
    // The login's own key is handed out though the expiry reads as 0, because goLogin does not
    // look at the time.
    ASSERT_TRUE(signOnNow());
    EXPECT_EQ(record()->deadtime, 0);
  }
  // The last round left two keys, a token and deadtime 0 for the demo user, so the next sign-on
  // takes the renewal path, not the login.
  fixture_.server().clearCalls();
  ASSERT_TRUE(signOnNow());
  EXPECT_EQ(callsTo(sim::kShopPreLoginPath).size(), 1u) << "renewed";
}

// Every way a login reply can fail counts as a refusal: the record is
// cleared and the next attempt follows 0.05 s later.
TEST_F(ShopLoginManageTest, FailedLoginRepliesClearAndRetry) {
  struct Case {
    const char* name;
    sim::Answer answer;
  };
  // "json type" and "no code" carry a token and a well-formed key list, so it is the MIME type or
  // the missing code that refuses them.
  const std::vector<Case> cases{
      {"json type", sim::Answer::raw(200, R"({"code":0,"token":"t","keys":[{"idx":"1","key":"abcdefgh"}]})",
                                     "application/json")},
      {"status 500", sim::Answer::raw(500, R"({"code":0})", "text/html")},
      {"code 1", sim::Answer::raw(200, R"({"code":1})", "text/html")},
      {"no code", sim::Answer::raw(200, R"({"token":"t","keys":[{"idx":"1","key":"abcdefgh"}]})", "text/html")},
      {"not json", sim::Answer::raw(200, "<html></html>", "text/html")},
      {"no keys", sim::Answer::raw(200, R"({"code":0,"token":"t","elapse":1})", "text/html")},
      {"empty keys", sim::Answer::raw(200, R"({"code":0,"token":"t","keys":[],"elapse":1})", "text/html")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fixture_.server().clearCalls();
    fixture_.override(sim::kShopLoginPath, "", c.answer);
    storeRecord("someone", {}, 0);
    std::vector<Handed> handed;
    signOn(handed);
    fixture_.harness().runPending();
    EXPECT_EQ(callsTo(sim::kShopLoginPath).size(), 1u);
    // The stored "someone" is gone: a cleared record reads back with the logged-in user's name and
    // no token.
    EXPECT_EQ(record()->memId, sim::kDemoPhone);
    EXPECT_TRUE(record()->tokenId.empty());
    fixture_.harness().advance(ShopLoginManage::kLoginRetryDelay);
    EXPECT_EQ(callsTo(sim::kShopLoginPath).size(), 2u);
    // Attempts 3 and 4 fail on the same answer, and the sign-on ends with empty texts.
    fixture_.harness().advance(1);
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0].key, "");
  }
}

TEST_F(ShopLoginManageTest, FourFailedLoginsGiveUpWithEmptyTexts) {
  fixture_.override(sim::kShopLoginPath, "", sim::Answer::raw(200, R"({"code":2})", "text/html"));
  std::vector<Handed> handed;
  signOn(handed);
  fixture_.harness().runPending();
  // Attempt 1 ran above; each pause of 0.05 s brings the next one, up to attempt 4.
  for (int i = 0; i < 3; ++i) fixture_.harness().advance(ShopLoginManage::kLoginRetryDelay);
  ASSERT_EQ(callsTo(sim::kShopLoginPath).size(), 4u);
  // The fourth failure pauses as well, so nothing is handed out 0.04 s after it; the last 0.01 s
  // ends the sign-on.
  fixture_.harness().advance(ShopLoginManage::kLoginRetryDelay - 0.01);
  EXPECT_TRUE(handed.empty());
  fixture_.harness().advance(0.01);
  ASSERT_EQ(handed.size(), 1u);
  EXPECT_EQ(handed[0].token, "");
  EXPECT_EQ(handed[0].key, "");
  EXPECT_EQ(handed[0].idx, "");
  fixture_.harness().advance(1);
  EXPECT_EQ(callsTo(sim::kShopLoginPath).size(), 4u);
}

TEST_F(ShopLoginManageTest, RefusedRenewalClearsAndLogsInWithTheNextAttempt) {
  // Expired by 1 ms with two keys left, so the renewal comes first; the simulated shop system
  // refuses the token "stale".
  storeRecord(sim::kDemoPhone, {{"1", "key-one-1"}, {"2", "key-two-2"}}, nowMs() - 1, "stale");
  std::vector<Handed> handed;
  signOn(handed);
  fixture_.harness().runPending();
  ASSERT_EQ(callsTo(sim::kShopPreLoginPath).size(), 1u);
  // The refusal throws away both keys, though neither was spent, and the login waits for the
  // pause.
  EXPECT_TRUE(record()->keyDics.empty());
  EXPECT_TRUE(callsTo(sim::kShopLoginPath).empty());
  fixture_.harness().advance(ShopLoginManage::kLoginRetryDelay);
  EXPECT_EQ(callsTo(sim::kShopLoginPath).size(), 1u);
  fixture_.harness().advance(1);
  ASSERT_EQ(handed.size(), 1u);
  EXPECT_EQ(handed[0].idx, "1");
}

// The renewal was attempt 1: the logins after it are attempts 2 to 4.
TEST_F(ShopLoginManageTest, ARefusedRenewalCountsAsTheFirstOfFourAttempts) {
  storeRecord(sim::kDemoPhone, {{"1", "key-one-1"}, {"2", "key-two-2"}}, nowMs() - 1, "stale");
  fixture_.override(sim::kShopLoginPath, "", sim::Answer::raw(200, R"({"code":2})", "text/html"));
  std::vector<Handed> handed;
  signOn(handed);
  fixture_.harness().advance(1);
  EXPECT_EQ(callsTo(sim::kShopPreLoginPath).size(), 1u);
  EXPECT_EQ(callsTo(sim::kShopLoginPath).size(), 3u);
  ASSERT_EQ(handed.size(), 1u);
  EXPECT_EQ(handed[0].token, "");
}

TEST_F(ShopLoginManageTest, FailedRefreshRestartsOnceThenGivesUp) {
  // Every login leaves exactly one key, which goes to a refresh at once.
  fixture_.override(sim::kShopLoginPath, "",
                    sim::Answer::raw(200,
                                     R"({"code":0,"token":"t1","elapse":)" + std::to_string(nowMs() + 3600000) +
                                         R"(,"keys":[{"idx":"1","key":"abcdefgh"}]})",
                                     "text/html"));
  fixture_.override(sim::kShopRefreshKeyPath, "", sim::Answer::raw(200, R"({"code":1})", "text/html"));
  std::vector<Handed> handed;
  signOn(handed);
  fixture_.harness().runPending();
  // A single key sends goLogin straight to the refresh, which spends "abcdefgh", exactly the 8
  // bytes that kMinKeyBytes asks for.
  ASSERT_EQ(callsTo(sim::kShopRefreshKeyPath).size(), 1u);
  EXPECT_TRUE(record()->tokenId.empty()) << "cleared";
  fixture_.harness().advance(ShopLoginManage::kRefreshRetryDelay - 0.01);
  EXPECT_EQ(callsTo(sim::kShopLoginPath).size(), 1u);
  fixture_.harness().advance(0.01);
  EXPECT_EQ(callsTo(sim::kShopLoginPath).size(), 2u) << "starts over with a login";
  // The second refused refresh finds refreshRestarted_ set and gives up, which makes two logins,
  // two refreshes and one callback.
  fixture_.harness().advance(1);
  EXPECT_EQ(callsTo(sim::kShopRefreshKeyPath).size(), 2u);
  ASSERT_EQ(handed.size(), 1u);
  EXPECT_EQ(handed[0].key, "");
  fixture_.harness().advance(1);
  EXPECT_EQ(callsTo(sim::kShopLoginPath).size(), 2u);
}

TEST_F(ShopLoginManageTest, ShortLastKeySendsNoRefresh) {
  // A live token with a single key of 6 bytes, below kMinKeyBytes, fails in updateLoginKeys before
  // an address is built.
  storeRecord(sim::kDemoPhone, {{"9", "short6"}}, nowMs() + 60000);
  std::vector<Handed> handed;
  signOn(handed);
  fixture_.harness().runPending();
  EXPECT_TRUE(callsTo(sim::kShopRefreshKeyPath).empty());
  fixture_.harness().advance(1);
  EXPECT_TRUE(callsTo(sim::kShopRefreshKeyPath).empty());
  EXPECT_EQ(callsTo(sim::kShopLoginPath).size(), 1u) << "starts over with a login after 0.1 s";
  ASSERT_EQ(handed.size(), 1u);
  EXPECT_FALSE(handed[0].key.empty());
}

TEST_F(ShopLoginManageTest, UnusableTemplateGivesUpAtOnceAndKeepsTheRecord) {
  // No template, plain http, and one placeholder for two values: each leaves signOnAddress without
  // an address. The setting counts here because the session holds no template of its own.
  for (const char* pattern : {"", "http://127.0.0.1:18080/shop/sas/login?userName=%@&pwd=%@",
                              "https://127.0.0.1:18443/shop/sas/login?userName=%@"}) {
    SCOPED_TRACE(pattern);
    platform::Config config = platform::Config::current();
    config.expreSasLogin = pattern;
    platform::ScopedConfig scoped(config);
    // The missing keys lead to the login; the token text shows later that giving up did not clear
    // the record.
    storeRecord(sim::kDemoPhone, {}, 0, "kept");
    std::vector<Handed> handed;
    signOn(handed);
    // Checked without moving the clock: giving up runs the callback inside goShopLogin.
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0].token, "");
    fixture_.harness().advance(1);
    EXPECT_TRUE(fixture_.calls().empty());
    EXPECT_EQ(record()->tokenId, "kept");
  }
}

// The session's own template and digest, when it has them, come before the
// settings and the stored password.
TEST_F(ShopLoginManageTest, TheSessionsTemplateAndDigestComeFirst) {
  GlobalUtils& session = GlobalUtils::getInstance();
  // The extra via field shows which template was used.
  session.saveExpreSasLogin("https://127.0.0.1:18443/shop/sas/login?userName=%@&pwd=%@&via=session");
  session.savePwdMd5("0123456789abcdef0123456789abcdef");
  // Only the first request matters here, not whether this digest is accepted.
  signOnNow();
  auto logins = callsTo(sim::kShopLoginPath);
  ASSERT_FALSE(logins.empty());
  EXPECT_EQ(queryValue(logins[0], "via"), "session");
  EXPECT_EQ(queryValue(logins[0], "pwd"), "0123456789abcdef0123456789abcdef");
}

// The renewal and the key refresh give up the same way, the last key unspent.
TEST_F(ShopLoginManageTest, UnusableRenewalOrRefreshTemplateGivesUpAndKeepsTheKeys) {
  struct Case {
    const char* name;
    std::string platform::Config::*setting;
    const char* pattern;
    // A time past with two keys leads to the renewal, a time ahead with one key to the refresh.
    int64_t deadtime;
    size_t keys;
  };
  const std::vector<Case> cases{
      {"renewal, none", &platform::Config::expreSasPreLogin, "", nowMs() - 1, 2},
      {"renewal, http", &platform::Config::expreSasPreLogin, "http://127.0.0.1:18080/p?userName=%@&token=%@",
       nowMs() - 1, 2},
      {"refresh, none", &platform::Config::expreSasRefreshKey, "", nowMs() + 60000, 1},
      {"refresh, one place short", &platform::Config::expreSasRefreshKey,
       "https://127.0.0.1:18443/shop/sas/refreshKey?token=%@&idx=%@", nowMs() + 60000, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::Config config = platform::Config::current();
    config.*c.setting = c.pattern;
    platform::ScopedConfig scoped(config);
    std::vector<std::pair<std::string, std::string>> keys{{"1", "key-one-1"}, {"2", "key-two-2"}};
    // Keeps the first c.keys pairs: with 1, only key 1 is left, and goLogin turns to the refresh.
    keys.resize(c.keys);
    storeRecord(sim::kDemoPhone, keys, c.deadtime, "kept");
    std::vector<Handed> handed;
    signOn(handed);
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0].token, "");
    EXPECT_EQ(handed[0].key, "");
    fixture_.harness().advance(1);
    EXPECT_TRUE(fixture_.calls().empty());
    EXPECT_EQ(record()->tokenId, "kept");
    // updateLoginKeys builds the address before it takes the key, so the count is unchanged.
    EXPECT_EQ(record()->keyDics.size(), c.keys);
    EXPECT_EQ(record()->deadtime, c.deadtime);
  }
}

TEST_F(ShopLoginManageTest, SignOnsStartedTogetherSendOneRequestAtATime) {
  std::vector<Handed> handed;
  signOn(handed);
  // The first still waits for its login reply, so this one queues; when the first finishes, four
  // keys are left and key 2 is handed out without a request.
  signOn(handed);
  fixture_.harness().advance(1);
  ASSERT_EQ(handed.size(), 2u);
  EXPECT_EQ(handed[0].idx, "1");
  EXPECT_EQ(handed[1].idx, "2");
  EXPECT_EQ(callsTo(sim::kShopLoginPath).size(), 1u) << "the second uses what the first stored";
}

TEST(ShopAddressTest, FillsPlaceholdersInOrderPercentEncoded) {
  // "&" and "=" are encoded too, so a value can not add a field to the query; "中" becomes its
  // three UTF-8 bytes.
  EXPECT_EQ(fillShopTemplate("https://h/p?a=%@&b=%@", {"1 2", "x&y=中"}), "https://h/p?a=1%202&b=x%26y%3D%E4%B8%AD");
  EXPECT_EQ(fillShopTemplate("https://h/p", {}), "https://h/p");
  EXPECT_EQ(fillShopTemplate("https://h/p?a=%@", {}), std::nullopt);
  EXPECT_EQ(fillShopTemplate("https://h/p?a=%@", {"1", "2"}), std::nullopt);
  EXPECT_TRUE(isHttpsAddress("HTTPS://h/"));
  EXPECT_FALSE(isHttpsAddress("http://h/"));
}

// The shop system's replies are read with the JSON nesting cap: a reply
// nested deeper than any reader of the client takes is no reply.
TEST(ShopSignOnReplyTest, OnlyUsableRepliesWithinTheNestingCapAreRead) {
  // nested(2) is "[[]]", valid JSON of exactly that depth.
  auto nested = [](size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  auto result = [](int status, std::string mime, std::string body) {
    platform::HttpResult r;
    r.reply.status = status;
    r.reply.mimeType = std::move(mime);
    r.reply.body = std::move(body);
    return r;
  };
  const std::string keys = R"("keys":[{"idx":"1","key":"key-one-1"}])";
  struct Case {
    platform::HttpResult result;
    bool read;
  };
  // The second case passes with "0" as text and 400 levels. The two deeper ones fail on nesting
  // alone, since their code is 0. The last two are a list instead of an object and a body cut off
  // before its closing brace.
  const Case cases[] = {
      {result(200, "text/html", "{\"code\":0," + keys + "}"), true},
      {result(200, "text/html", "{\"code\":\"0\",\"deep\":" + nested(400) + "}"), true},
      {result(200, "text/html", "{\"code\":0,\"deep\":" + nested(platform::kMaxJsonNesting + 1) + "}"), false},
      {result(200, "text/html", "{\"code\":0,\"deep\":" + nested(200000) + "}"), false},
      {result(200, "application/json", "{\"code\":0}"), false},
      {result(500, "text/html", "{\"code\":0}"), false},
      {result(200, "text/html", "{\"code\":1}"), false},
      {result(200, "text/html", "[{\"code\":0}]"), false},
      {result(200, "text/html", "{\"code\":0"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result.reply.body.substr(0, 60));
    EXPECT_EQ(ShopLoginManage::readSignOnReply(c.result).has_value(), c.read);
  }
  platform::HttpResult failed = platform::HttpResult::failure(platform::HttpError::Timeout);
  EXPECT_FALSE(ShopLoginManage::readSignOnReply(failed));

  // A numeric idx and a one-byte key still make a usable list; the key's length counts only when
  // updateLoginKeys enciphers with it.
  EXPECT_TRUE(ShopLoginManage::readKeyList(R"([{"idx":"1","key":"key-one-1"},{"idx":2,"key":"k"}])"));
  // The last text puts kMaxJsonNesting levels inside a list and an entry, two more than the cap
  // allows.
  for (const std::string& bad : {std::string("[]"), std::string(R"([{"idx":"1"}])"), std::string(R"([{"idx":"1","key":7}])"),
                                 std::string(R"({"idx":"1","key":"k"})"),
                                 R"([{"idx":"1","key":"k","deep":)" + nested(platform::kMaxJsonNesting) + "}]"}) {
    EXPECT_FALSE(ShopLoginManage::readKeyList(bad)) << bad.substr(0, 60);
  }
}

}  // namespace
}  // namespace nuvrel
