/*
 * Checks how BaseHttp posts an enciphered form, hands back the reply and falls back on its reply
 * cache, with one upload through HttpBusiness. Requests go to the fixture's simulated transport: a
 * test may first override an answer, then posts, then settles the loop or advances the clock
 * before it reads what the callbacks recorded. The logged-in member is process-wide state and
 * decides which cache the replies belong to, so it is set before each test and cleared after it.
 */
#include "core/net/base_http.h"

#include "core/net/api_address.h"
#include "core/net/envelope.h"
#include "core/net/http_business.h"
#include "core/net/my_encrypt.h"
#include "core/session/global_utils.h"
#include "sim/handlers.h"
#include "testing/sim/fixture.h"

#include <gtest/gtest.h>

namespace nuvrel {
namespace {

using platform::Json;

class BaseHttpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Id 7 is the same id that form() puts into the envelope and that the cache lookups below ask
    // for as the text "7".
    auto member = std::make_shared<Member>();
    member->memberId = platform::Value(int64_t{7});
    GlobalUtils::getInstance().saveMember(member);
  }
  void TearDown() override { GlobalUtils::getInstance().saveMember(nullptr); }

  BaseHttp::Params form(const Operation& operation) {
    return HttpBusiness::envelopeForm(operation.code(), Json{{"memberId", "7"}});
  }
  std::string myArea() { return ApiAddress::area("my"); }

  // Records success and failure calls in the order they come.
  std::vector<std::string> events;
  // Overwritten by each success, also by one with nothing, so it must be read before the next
  // completion comes.
  std::optional<Json> lastMap;
  BaseHttp::MapSuccess success() {
    return [this](std::optional<Json> reply) {
      events.push_back(reply ? "success" : "success(nothing)");
      lastMap = std::move(reply);
    };
  }
  BaseHttp::Failure failure() {
    return [this](const platform::HttpResult& error) { events.push_back("failure"); };
  }

  // Declared last and so destroyed first: events and lastMap, which the callbacks reach through
  // this, are still there while it goes down.
  sim::Fixture fixture;
};

TEST_F(BaseHttpTest, EnvelopeIsTheIndentedStandardWriterForm) {
  BaseHttp::Params params = form(operation::personalInfo);
  ASSERT_EQ(params.size(), 1u);
  EXPECT_EQ(params[0].first, "jsonData");
  auto plain = MyEncrypt::decryptUseDES(params[0].second, platform::Config::current().requestKey);
  EXPECT_EQ(plain, platform::toIndentedJson(Json{{"functionCode", "201"}, {"paramList", {{"memberId", "7"}}}}));
  EXPECT_NE(plain->find('\n'), std::string::npos);
}

// The overload without a cache flag hands over the body as received, so the test opens it itself
// with responseObject2Dict. The request goes out in Standalone mode, where DataService uses
// Queued.
TEST_F(BaseHttpTest, WithoutCacheSuccessGetsTheStillEncipheredBody) {
  std::optional<std::string> body;
  BaseHttp::postWithURL(myArea(), form(operation::personalInfo),
                        BaseHttp::TextSuccess([&](const std::string& b) { body = b; }), failure());
  fixture.settle();
  ASSERT_TRUE(body);
  auto reply = BaseHttp::responseObject2Dict(*body);
  ASSERT_TRUE(reply);
  EXPECT_EQ((*reply)["data"]["nickNane"], "小林");
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(fixture.transport().lastRequest()->mode, platform::HttpMode::Standalone);
  EXPECT_DOUBLE_EQ(fixture.transport().lastRequest()->timeout, 10.0);
}

// Both overloads are tried, and each must give one failure and no success, although the 500
// carries a well-formed JSON answer. DataService treats such an answer as a reply.
TEST_F(BaseHttpTest, StatusOutside2xxIsAFailure) {
  fixture.override(operation::personalInfo, sim::Answer::json({{"status", "1"}}, 500));
  bool succeeded = false;
  BaseHttp::postWithURL(myArea(), form(operation::personalInfo),
                        BaseHttp::TextSuccess([&](const std::string&) { succeeded = true; }), failure());
  BaseHttp::postWithURL(myArea(), form(operation::personalInfo), success(), failure(), false);
  fixture.settle();
  EXPECT_FALSE(succeeded);
  EXPECT_EQ(events, (std::vector<std::string>{"failure", "failure"}));
}

TEST_F(BaseHttpTest, OfflineAnswersFromTheCacheAtOnceWithoutARequest) {
  BaseHttp::postWithURL(myArea(), form(operation::personalInfo), success(), failure(), true);
  fixture.settle();
  ASSERT_EQ(events, (std::vector<std::string>{"success"}));
  // Baseline taken after the online call that filled the cache; the offline calls below must not
  // raise it.
  size_t requests = fixture.transport().requests().size();

  fixture.reachability().setStatus(platform::NetworkStatus::NotReachable);
  events.clear();
  // Same envelope to another address: the key is the envelope alone.
  BaseHttp::postWithURL(ApiAddress::area("homePage"), form(operation::personalInfo), success(), failure(), true);
  ASSERT_EQ(events, (std::vector<std::string>{"success"}));  // synchronously
  EXPECT_EQ((*lastMap)["data"]["nickNane"], "小林");
  // Another envelope has nothing stored: one success with nothing, no failure.
  BaseHttp::postWithURL(myArea(), form(operation::prizeDetail), success(), failure(), true);
  EXPECT_EQ(events.back(), "success(nothing)");
  // Gives a late request or a delayed failure the chance to show up. events was cleared above, so
  // 2 means one completion for each offline call.
  fixture.settle();
  fixture.advance(10);
  EXPECT_EQ(fixture.transport().requests().size(), requests);
  EXPECT_EQ(events.size(), 2u);
}

TEST_F(BaseHttpTest, FailedOnlineCallRunsSuccessWithTheCacheThenFailure) {
  // No answer comes at all, so the call fails only when the clock has moved on by the 10-second
  // timeout.
  fixture.override(operation::prizeDetail, sim::Answer::none());
  BaseHttp::postWithURL(myArea(), form(operation::prizeDetail), success(), failure(), true);
  fixture.advance(10);
  EXPECT_EQ(events, (std::vector<std::string>{"success(nothing)", "failure"}));

  events.clear();
  BaseHttp::postWithURL(myArea(), form(operation::personalInfo), success(), failure(), true);
  fixture.settle();
  // The cache was filled by the call before, so the 502 now yields the stored map and then the
  // failure; with the first call's success that makes three events.
  fixture.override(operation::personalInfo, sim::Answer::raw(502, "Bad Gateway"));
  BaseHttp::postWithURL(myArea(), form(operation::personalInfo), success(), failure(), true);
  fixture.settle();
  EXPECT_EQ(events, (std::vector<std::string>{"success", "success", "failure"}));
  EXPECT_EQ((*lastMap)["data"]["nickNane"], "小林");
}

TEST_F(BaseHttpTest, CacheOwnerIsTheMemberWhenTheCallStarts) {
  fixture.override(operation::personalInfo, sim::Answer::ok(Json{{"who", "seven"}}).after(2));
  BaseHttp::postWithURL(myArea(), form(operation::personalInfo), success(), failure(), true);
  // Puts the request on its way while the reply is still 2 seconds off, so the switch to member 8
  // falls in between.
  fixture.settle();
  auto other = std::make_shared<Member>();
  other->memberId = platform::Value(int64_t{8});
  GlobalUtils::getInstance().saveMember(other);
  fixture.advance(2);
  ASSERT_EQ(events, (std::vector<std::string>{"success"}));
  // Building the form again must give the very same cipher text, since that text is the cache key.
  std::string key = form(operation::personalInfo)[0].second;
  EXPECT_TRUE(BaseHttp::getDBDataByUserName(platform::Value("7"), key));
  EXPECT_FALSE(BaseHttp::getDBDataByUserName(platform::Value("8"), key));
}

// Status 200 keeps failure from running, and the unreadable body is not covered up by the stored
// reply either; the row of the first call must survive.
TEST_F(BaseHttpTest, UndecipherableReplyIsSuccessWithNothingAndIsNotStored) {
  BaseHttp::postWithURL(myArea(), form(operation::personalInfo), success(), failure(), true);
  fixture.settle();
  fixture.override(operation::personalInfo, sim::Answer::raw(200, "<html>portal login</html>"));
  BaseHttp::postWithURL(myArea(), form(operation::personalInfo), success(), failure(), true);
  fixture.settle();
  EXPECT_EQ(events, (std::vector<std::string>{"success", "success(nothing)"}));
  EXPECT_TRUE(BaseHttp::getDBDataByUserName(platform::Value("7"), form(operation::personalInfo)[0].second));
}

TEST_F(BaseHttpTest, MultipartUploadSendsFieldsAndOnePartPerFormData) {
  std::optional<std::string> body;
  fixture.override("/upload", "", sim::Answer::raw(200, "done"));
  HttpBusiness::postWithURL(platform::Config::current().apiBase + "/upload", {{"memberId", "7"}},
                            {FormData{"PNGDATA", "headImage", "a.png", "image/png"},
                             FormData{"JPGDATA", "photo", "b.jpg", "image/jpeg"}},
                            [&](const std::string& b) { body = b; }, failure());
  const platform::HttpRequest* request = fixture.transport().lastRequest();
  ASSERT_NE(request, nullptr);
  EXPECT_TRUE(request->isMultipart());
  auto files = request->files();
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(files[0], platform::HttpFormPart::file("headImage", "a.png", "image/png", "PNGDATA"));
  EXPECT_EQ(files[1], platform::HttpFormPart::file("photo", "b.jpg", "image/jpeg", "JPGDATA"));
  fixture.settle();
  EXPECT_EQ(body, std::optional<std::string>("done"));
}

}  // namespace
}  // namespace nuvrel
