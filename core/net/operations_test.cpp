#include "core/net/operations.h"

#include "core/net/data_service.h"
#include "core/net/my_encrypt.h"
#include "core/session/global_utils.h"
#include "platform/store/config.h"
#include "testing/sim/fixture.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace nuvrel {
namespace {

using platform::Json;

// The catalogue written out independently: a changed code, address, HTTPS or
// cache choice shows up here, not only in the code that reads it.
TEST(OperationsTest, CatalogueHoldsEachOperationsAddressCodeAndChoices) {
  struct Expected {
    const Operation& operation;
    const char* path;
    const char* code;
    bool alwaysHttps;
    bool cached;
    SuccessRule success;
  };
  using enum SuccessRule;
  const Expected expected[] = {
      {operation::registerMember, "/manage/member", "301", true, false, IntegerOne},
      {operation::areaPickerList, "/manage/member", "302", false, false, IntegerOne},
      {operation::changeNickName, "/manage/member", "304", false, false, IntegerOne},
      {operation::sendSmsCode, "/manage/member", "305", false, false, IntegerOne},
      {operation::changePassword, "/manage/member", "306", true, false, IntegerOne},
      {operation::changePhone, "/manage/member", "307", true, false, IntegerOne},
      {operation::addCommunity, "/manage/member", "308", false, false, IntegerOne},
      {operation::setDefaultCommunity, "/manage/member", "309", false, false, IntegerOne},
      {operation::deleteCommunity, "/manage/member", "310", false, false, IntegerOne},
      {operation::replaceCommunity, "/manage/member", "311", false, false, IntegerOne},
      {operation::login, "/manage/member", "318", true, true, IntegerOne},
      {operation::memberCommunities, "/manage/member", "319", false, true, IntegerOne},
      {operation::checkContactInfo, "/manage/member", "320", false, false, TextOne},
      {operation::saveContactInfo, "/manage/member", "321", false, false, NotZero},
      {operation::contactInfo, "/manage/member", "322", false, false, NotZero},
      {operation::registerCheckCaptcha, "/manage/member", "332", false, false, TextOne},
      {operation::registerSetPassword, "/manage/member", "333", false, false, TextOne},
      {operation::adClick, "/manage/member", "317", false, false, IntegerOne},
      {operation::sendRegisterSmsCode, "/manage/member", "334", false, false, TextOne},
      {operation::messageList, "/manage/msg", "313", false, false, IntegerOne},
      {operation::deleteMessage, "/manage/msg", "314", false, false, IntegerOne},
      {operation::readMessage, "/manage/msg", "315", false, false, IntegerOne},
      {operation::captchaImage, "/manage/msg", "316", false, false, IntegerOne},
      {operation::prizeList, "/manage/my", "200", false, false, TextOne},
      {operation::personalInfo, "/manage/my", "201", false, false, IntegerOne},
      {operation::prizeDetail, "/manage/my", "202", false, false, NotZero},
      {operation::modifyPersonalInfo, "/manage/my", "203", false, false, NotZero},
      {operation::luckyDrawEntrance, "/manage/homePage", "329", false, true, TextOne},
      {operation::startAdvert, "/manage/homePage", "331", false, true, NotZero},
      {operation::homeAdverts, "/manage/homePage", "328", false, true, TextOne},
      {operation::willRobList, "/manage/homePage", "330", false, true, TextOne},
      {operation::shoppingGoods, "/manage/shopping", "517", false, false, NotZero},
      {operation::shoppingAdverts, "/manage/shopping", "518", false, false, NotZero},
      {operation::adViewReport, "/manage/shopping", "519", false, false, NotZero},
      {operation::signInInfo, "/manage/sign", "323", false, false, NotZero},
      {operation::signIn, "/manage/sign", "324", false, false, NotZero},
      {operation::consecutiveSignReward, "/manage/sign", "325", false, false, NotZero},
      {operation::retroactiveInfo, "/manage/sign", "326", false, false, NotZero},
      {operation::consecutiveSign, "/manage/sign", "327", false, false, NotZero},
      {operation::grandPrizePage, "/manage/lucky", "916", false, false, IntegerOne},
      {operation::activityRemind, "/manage/activity/shake", "915", false, false, IntegerOne},
      {operation::robDetail, "/manage/activity/shake", "917", false, true, IntegerOne},
      {operation::togetherDetail, "/manage/together", "411", false, true, IntegerOne},
      {operation::togetherJoin, "/manage/together", "412", false, false, IntegerOne},
      {operation::groupRobList, "/manage/together", "413", false, true, IntegerOne},
      {operation::activityHistory, "/manage/activity/shake", "918", false, true, IntegerOne},
      {operation::sampleDetail, "/manage/activity/sample", "912", false, false, IntegerOne},
      {operation::exchangeGoods, "/manage/exchange", "940", false, true, NotZero},
      {operation::exchangeOrders, "/manage/exchange", "941", false, true, TextOne},
      {operation::exchangeVouchers, "/manage/exchange", "942", false, true, TextOne},
      {operation::exchangeGoodDetail, "/manage/exchange", "943", false, true, NotZero},
      {operation::exchangeOrderDetail, "/manage/exchange", "944", false, true, NotZero},
      {operation::exchangeVoucherDetail, "/manage/exchange", "945", false, true, NotZero},
      {operation::exchangeLock, "/manage/exchange", "946", false, false, NotZero},
      {operation::exchangeUnlock, "/manage/exchange", "947", false, false, NotZero},
      {operation::exchangeAlipayPostage, "/alipay/mobile/pays", "948", true, false, NotZero},
      {operation::exchangeWeChatPostage, "/weixin/mobile/pays", "949", true, false, NotZero},
      {operation::exchangeWalletPostage, "/balance/mobile/pays", "950", false, false, NotZero},
      {operation::exchangePostageState, "/manage/orders", "952", true, false, NotZero},
      {operation::exchangeAds, "/manage/exchange", "953", false, true, NotZero},
      {operation::exchangeVirtual, "/manage/exchange", "954", false, false, TextOne},
      {operation::exchangeConfirmReceipt, "/manage/exchange", "956", false, false, TextOne},
      {operation::exchangeSubmitComment, "/manage/exchange", "957", false, false, TextOne},
      {operation::exchangeEvaluableGoods, "/manage/exchange", "958", false, false, NotZero},
      {operation::exchangeComments, "/manage/exchange", "959", false, false, TextOne},
      {operation::exchangeReportComment, "/manage/exchange", "960", false, false, TextOne},
      {operation::luckyDrawPage, "/manage/lucky", "922", false, true, IntegerOne},
      {operation::luckyDraw, "/manage/lucky", "920", false, false, IntegerOne},
      {operation::exchangeCloudCoin, "/manage/lucky", "924", false, false, TextOne},
      {operation::saveDeliveryInfo, "/manage/lucky", "921", false, false, IntegerOne},
      {operation::sampleBuyClick, "/manage/activity/sample", "930", false, false, IntegerOne},
      {operation::parcelCount, "/manage/recipient", "613", false, false, IntegerOne},
      {operation::walletBalance, "/manage/money", "800", true, false, IntegerOne},
      {operation::coinTotal, "/manage/score", "904", true, false, IntegerOne},
      {operation::invitationInfo, "/manage/activity/sample", "1200", false, true, NotZero},
      {operation::scoreTaskInfo, "/manage/activity/sample", "1201", false, false, NotZero},
      {operation::questionnaireList, "/manage/activity/sample", "1202", false, true, NotZero},
      {operation::questionnaireScore, "/manage/score", "905", true, false, IntegerOne},
      {operation::customerHelp, "/manage/help", "910", false, true, IntegerOne},
      {operation::styleVersion, "/version", "923", false, false, IntegerOne},
      {operation::saleCabinetGoods, "/manage/saleCabinet", "651", false, false, NotZero},
      {operation::saleCabinetGoodDetail, "/manage/saleCabinet", "652", false, false, NotZero},
      {operation::lockGood, "/manage/saleCabinet", "654", false, false, IntegerOne},
      {operation::unlockGood, "/manage/saleCabinet", "655", false, false, TextOne},
      {operation::alipayGoodOrder, "/alipay/mobile/pays", "656", true, false, TextOne},
      {operation::weChatGoodOrder, "/weixin/mobile/pays", "657", true, false, TextOne},
      {operation::walletGoodPay, "/balance/mobile/pays", "658", false, false, TextOne},
      {operation::goodOrderState, "/manage/orders", "660", true, false, TextOne},
      {operation::buyHistory, "/manage/saleCabinet", "659", false, false, NotZero},
      {operation::tradingRecords, "/manage/money", "801", true, false, IntegerOne},
      {operation::alipayTopUpOrder, "/alipay/mobile/pays", "802", true, false, IntegerOne},
      {operation::weChatTopUpOrder, "/weixin/mobile/pays", "802", true, false, IntegerOne},
      {operation::topUpOrderState, "/manage/orders", "803", true, false, IntegerOne},
      {operation::topicList, "/manage/theme", "511", false, true, IntegerOne},
      {operation::topicDetail, "/manage/theme", "512", false, true, IntegerOne},
      {operation::topicLike, "/manage/theme", "513", false, false, IntegerOne},
      {operation::topicComments, "/manage/theme", "514", false, true, IntegerOne},
      {operation::topicComment, "/manage/theme", "515", false, false, IntegerOne},
      {operation::topicReport, "/manage/theme", "516", false, false, IntegerOne},
      {operation::shareReward, "/manage/score", "919", true, false, IntegerOne},
      {operation::userAction, "/access", "1000", false, false, IntegerOne},
      {operation::headImageUpload, "/manage/upload/headImage", "", false, false, IntegerOne},
      {operation::presentList, "/manage/activity/shake", "903", false, false, IntegerOne},
      {operation::courierCompanies, "/manage/courier", "601", false, false, IntegerOne},
      {operation::expressCompanies, "/manage/expressTail", "601", false, false, IntegerOne},
      {operation::pushBind, "/put", "1", false, false, TextOne},
      {operation::pushIsOnline, "/isOnline", "1", false, false, TextOne},
      {operation::pushLogout, "/logout", "1", false, false, IntegerOne},
      {operation::pushSwitch, "/pushSwitch", "1", false, false, IntegerOne},
      {operation::coinRecords, "/manage/score", "906", true, false, IntegerOne},
      {operation::feedbackList, "/manage/feedback", "909", false, false, IntegerOne},
      {operation::shopSearch, "/manage/shop", "102", false, false, IntegerOne},
      {operation::shopDetail, "/manage/shop", "103", false, false, IntegerOne},
      {operation::shopsOfType, "/manage/shop", "105", false, false, IntegerOne},
      {operation::shopsChosen, "/manage/shop", "106", false, false, IntegerOne},
      {operation::shopCallReport, "/manage/shop", "107", false, false, IntegerOne},
  };
  ASSERT_EQ(allOperations().size(), std::size(expected));
  std::set<std::pair<std::string_view, std::string_view>> routes;
  std::set<std::string_view> names;
  for (size_t i = 0; i < std::size(expected); ++i) {
    const Expected& e = expected[i];
    SCOPED_TRACE(e.operation.name);
    EXPECT_EQ(allOperations()[i], &e.operation);
    EXPECT_EQ(e.operation.path, e.path);
    EXPECT_EQ(e.operation.functionCode, e.code);
    EXPECT_EQ(e.operation.alwaysHttps, e.alwaysHttps);
    EXPECT_EQ(e.operation.cached, e.cached);
    EXPECT_EQ(e.operation.success, e.success);
    EXPECT_TRUE(routes.emplace(e.operation.path, e.operation.functionCode).second) << "address and code twice";
    EXPECT_TRUE(names.insert(e.operation.name).second) << "name twice";
  }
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
