#include "core/net/operations.h"

#include "core/net/data_service.h"
#include "core/net/my_encrypt.h"
#include "core/session/global_utils.h"
#include "platform/store/config.h"
#include "testing/sim/fixture.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>
#include <utility>

namespace nuvrel {
namespace {

using platform::Json;

// Each operation is listed once, under a name of its own, and no two share
// an address and a code: the stand-in routes by the pair and could not tell
// them apart.
TEST(OperationsTest, TheCatalogueListsEachOperationOnceUnderItsOwnNameAndRoute) {
  std::set<const Operation*> listed;
  std::set<std::string_view> names;
  std::set<std::tuple<Operation::Base, std::string_view, std::string_view>> routes;
  for (const Operation* operation : allOperations()) {
    SCOPED_TRACE(operation->name);
    EXPECT_TRUE(listed.insert(operation).second) << "listed twice";
    EXPECT_FALSE(operation->name.empty());
    EXPECT_TRUE(names.insert(operation->name).second) << "name twice";
    EXPECT_TRUE(operation->path.starts_with("/")) << operation->path;
    EXPECT_TRUE(routes.emplace(operation->base, operation->path, operation->functionCode).second)
        << "address and code twice";
  }
  EXPECT_TRUE(listed.contains(&operation::login));
  EXPECT_TRUE(listed.contains(&operation::feedbackList));
}

TEST(OperationsTest, AddressesFollowTheConfiguredBases) {
  platform::Config config = platform::Config::defaults();
  config.apiBase = "http://h:8080/p";
  config.apiSecureBase = "";
  config.pushBase = "http://push:9/q";
  platform::ScopedConfig scoped(config);
  EXPECT_EQ(operation::personalInfo.url(), "http://h:8080/p/manage/my?apiVersion=5");
  EXPECT_EQ(operation::login.url(), "https://h:8080/p/manage/member?apiVersion=5");
  EXPECT_EQ(operation::styleVersion.url(), "http://h:8080/p/version?apiVersion=5");
  EXPECT_EQ(operation::userAction.url(), "http://h:8080/p/access?apiVersion=5");
  EXPECT_EQ(operation::headImageUpload.url(), "http://h:8080/p/manage/upload/headImage?apiVersion=5");
  EXPECT_EQ(operation::pushLogout.url(), "http://push:9/q/logout");
}

// Every envelope operation the client sends has a handler in the stand-in, so
// the desktop app and the screen tests can walk every screen.
TEST(OperationsTest, TheStandInAnswersEveryOperation) {
  auto server = sim::ApiServer::withDemoData();
  for (const Operation* operation : allOperations()) {
    SCOPED_TRACE(operation->name);
    if (operation->functionCode.empty()) continue;  // uploads take no envelope
    EXPECT_TRUE(server->hasRoute(*operation));
  }
}

TEST(ReplyTest, EachSuccessRuleReadsTheStatusItsOwnWay) {
  struct Case {
    std::optional<Json> status;  // nothing: no "status" member
    bool integerOne, textOne, notZero;
  };
  const Case cases[] = {
      {Json("1"), true, true, true},   {Json(1), true, true, true},     {Json("0"), false, false, false},
      {Json(0), false, false, false},  {Json("2"), false, false, true}, {Json(" 1"), true, false, true},
      {Json("01"), true, false, true}, {Json(), false, false, true},    {std::nullopt, false, false, false},
  };
  for (const Case& c : cases) {
    Json reply = {{"errorMsg", ""}};
    if (c.status) reply["status"] = *c.status;
    SCOPED_TRACE(reply.dump());
    Operation rule{.name = "rule", .path = "/x", .functionCode = "0"};
    rule.success = SuccessRule::IntegerOne;
    EXPECT_EQ(DataService::replyOf(rule, reply).isSuccessful(), c.integerOne);
    rule.success = SuccessRule::TextOne;
    EXPECT_EQ(DataService::replyOf(rule, reply).isSuccessful(), c.textOne);
    rule.success = SuccessRule::NotZero;
    EXPECT_EQ(DataService::replyOf(rule, reply).isSuccessful(), c.notZero);
  }
}

TEST(ReplyTest, NoReplyOrAReplyThatIsNoMapIsUnansweredWithTheNetworkError) {
  for (const std::optional<Json>& raw :
       {std::optional<Json>(), std::optional<Json>(Json::array({1})), std::optional<Json>(Json("1"))}) {
    Reply<> reply = DataService::replyOf(operation::sendSmsCode, raw);
    EXPECT_FALSE(reply.answered);
    EXPECT_FALSE(reply.isSuccessful());
    EXPECT_EQ(reply.status.status, "0");
    EXPECT_EQ(reply.status.errorMsg, ResponseStatus::kNetworkErrorText);
    EXPECT_TRUE(reply.data.is_null());
  }
  Reply<> refused = DataService::replyOf(
      operation::sendSmsCode, Json{{"status", 0}, {"errorMsg", "手机号已注册"}, {"data", {{"checkResult", "0"}}}});
  EXPECT_TRUE(refused.answered);
  EXPECT_FALSE(refused.isSuccessful());
  EXPECT_EQ(refused.status.errorMsg, "手机号已注册");
  EXPECT_EQ(refused.data, (Json{{"checkResult", "0"}}));
  // The status and rule travel with other data.
  Reply<int> typed = refused.with(7);
  EXPECT_TRUE(typed.answered);
  EXPECT_EQ(typed.status.errorMsg, "手机号已注册");
  EXPECT_EQ(typed.data, 7);
  EXPECT_EQ(typed.rule, SuccessRule::IntegerOne);
}

// A call through the catalogue puts the same bytes on the wire, to the same
// address, and stores its reply under the same cache key, as the request
// layer called with the address and code by hand.
TEST(OperationsTest, CallSendsTheSameRequestAsTheRequestLayerByHand) {
  sim::Fixture fixture;
  auto member = std::make_shared<Member>();
  member->memberId = platform::Value(int64_t{7});
  GlobalUtils::getInstance().saveMember(member);
  const Json params = {{"phoneCode", "13800138000"}, {"pwd", "A1B2C3D4"}};

  std::optional<Json> byHand;
  DataService::requestWithURL(
      platform::Config::current().secureApiBase() + "/manage/member?apiVersion=5", "318", params, "POST",
      [&](std::optional<Json> reply) { byHand = std::move(reply); }, true);
  fixture.settle();
  ASSERT_TRUE(byHand);

  // Offline, the catalogue call finds the reply the call by hand stored.
  fixture.override(operation::login, sim::Answer::none());
  Reply<> viaCatalogue;
  DataService::call(operation::login, params, [&](const Reply<>& reply) { viaCatalogue = reply; });
  ASSERT_EQ(fixture.transport().requests().size(), 2u);
  const platform::HttpRequest& first = fixture.transport().requests()[0];
  const platform::HttpRequest& second = fixture.transport().requests()[1];
  EXPECT_EQ(first.url, second.url);
  EXPECT_EQ(first.fields(), second.fields());
  fixture.advance(11);
  EXPECT_TRUE(viaCatalogue.answered);
  EXPECT_TRUE(viaCatalogue.isSuccessful());
  EXPECT_EQ(viaCatalogue.data, (*byHand)["data"]);
  GlobalUtils::getInstance().resetSession();
}

}  // namespace
}  // namespace nuvrel
