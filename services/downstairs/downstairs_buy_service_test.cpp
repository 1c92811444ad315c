/*
 * Runs the service against a simulated server and checks both directions: the envelopes and
 * addresses that go out, and the records, stored lists and cached pages that come back. Requests
 * reach the transport as they are posted, but their replies arrive only in fixture.settle(), so a
 * block's effects are checked after it, save where a stored answer must come at once.
 * fixture.override sets the answer that an operation gives from then on. The record readers and
 * the pay order text are also tested directly, without a request.
 */
#include "services/downstairs/downstairs_buy_service.h"

#include "core/net/data_service.h"
#include "core/net/envelope.h"
#include "core/net/operations.h"
#include "core/session/global_utils.h"
#include "core/store/db_manage.h"
#include "sim/handlers.h"
#include "testing/sim/fixture.h"

#include <gtest/gtest.h>

namespace nuvrel {
namespace {

using platform::Json;

// Each test starts with member 7 logged in; the id returns as the store's owner and the phone in
// the pay info.
class DownstairsBuyServiceTest : public ::testing::Test {
 protected:
  // The session is a singleton that outlives the fixture, so an area set by one test would
  // otherwise still be there in the next.
  void TearDown() override { GlobalUtils::getInstance().setCurrAreaGroup(nullptr); }

  static FetchGoodListParam goodList(const std::string& cabinetId) {
    FetchGoodListParam param;
    param.paramList = std::make_shared<ParamListFetchGood>();
    param.paramList->cabinetId = cabinetId;
    return param;
  }
  // Repeats the service's own key formula, address followed by envelope text and then digested.
  // The two must change together, or the store lookups in these tests find nothing.
  static std::string goodListKey(const FetchGoodListParam& param) {
    const Operation& list = operation::saleCabinetGoods;
    return DataService::cacheKeyDigest(list.url() + DownstairsBuyService::getParamStr(list, param));
  }

  // Declared before the member, so the simulation exists when the login is made and is still there
  // when the login is undone.
  sim::Fixture fixture;
  sim::LoggedInMember member{7, "13800138000"};
};

TEST_F(DownstairsBuyServiceTest, TheSameRecordGivesTheSameEnvelopeAndUnsetFieldsStayOut) {
  // Builds a new record on each call, so equal envelopes show that the text depends on the values
  // alone.
  auto lock = [] {
    DownBuyLockGoodParam param;
    param.paramList = std::make_shared<LockGoodParamList>();
    param.paramList->memberId = "7";
    param.paramList->cabinetId = "C-0101";
    param.paramList->goodsId = "2001";
    return param;
  };
  DownstairsBuyService::lockDownBuyGoodWith(lock(), nullptr);
  DownstairsBuyService::lockDownBuyGoodWith(lock(), nullptr);
  fixture.settle();
  auto calls = fixture.calls(operation::lockGood);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].fields, calls[1].fields);
  // Ties the form that was really posted to the one getParamDict builds, so the public helper and
  // the send path cannot drift apart.
  EXPECT_EQ(calls[0].fields, DownstairsBuyService::getParamDict(operation::lockGood, lock()));
  EXPECT_EQ(calls[0].params, (Json{{"memberId", "7"}, {"cabinetId", "C-0101"}, {"goodsId", "2001"}}));
  // The indented writer's text, without the request layer's backslash doubling.
  auto text = DownstairsBuyService::getParamStr(operation::lockGood, lock());
  // Being the same twice is not enough: deciphered, the text must give back the whole dictionary.
  EXPECT_EQ(decipherJson(text), lock().dictionary(operation::lockGood));

  GetDownBuyGoodDetailParam detail;
  detail.paramList = std::make_shared<GetDownBuyGoodDeatilParamList>();
  detail.paramList->cabinetId = "C-0101";
  DownstairsBuyService::getGoodDetailWith(detail, nullptr);
  fixture.settle();
  // An exact match, so a field left unset is absent from the request and not sent as an empty
  // text.
  EXPECT_EQ(fixture.lastCall()->params, (Json{{"cabinetId", "C-0101"}}));
  // Without any paramList the dictionary is an empty object, not null.
  EXPECT_EQ((GetDownBuyGoodDetailParam{}).dictionary(), Json::object());
}

TEST_F(DownstairsBuyServiceTest, ResultRecordsReadDataUnlessTheStatusIsZero) {
  // The expected status is the record's text, which is empty both for a reply without status and
  // for a body that cannot be read.
  struct Case {
    const char* name;
    sim::Answer answer;
    std::string status;
    size_t goods;
  };
  const Json good = {{"goodsId", 5}, {"memberPrice", 9.9}, {"iconUrl", "/g/5.png"}};
  // The refused reply carries one good and must give none, so status "0" drops the data. The reply
  // without status carries two and must give both, so a missing status does not.
  Case cases[] = {
      {"refused", sim::Answer::json({{"status", "0"}, {"errorMsg", "柜子维护中"}, {"data", Json::array({good})}}), "0", 0},
      {"no data", sim::Answer::json({{"status", "1"}, {"errorMsg", ""}}), "1", 0},
      {"no status", sim::Answer::json({{"data", Json::array({good, good})}}), "", 2},
      {"undecipherable", sim::Answer::raw(200, "not a reply"), "", 0},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    fixture.override(operation::saleCabinetGoods, c.answer);
    std::shared_ptr<FetchGoodListResult> result;
    // All rounds use the same cabinet and thus the same key; without the fresh flag, the body
    // stored by one round would answer the next.
    DownstairsBuyService::fetchGoodListWith(goodList("C-0101"), [&](const auto& reply) { result = reply.data; }, true);
    fixture.settle();
    // Holds for the undecipherable body too: its exchange succeeded with 200, so there is a
    // record, though an empty one.
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status.text(), c.status);
    EXPECT_EQ(result->data.size(), c.goods);
  }
  // text() gives an empty string for a missing status, so isNothing() is needed to show that the
  // status is absent.
  EXPECT_TRUE(FetchGoodListResult::fetchGoodListResultWithDict(std::nullopt)->status.isNothing());
  EXPECT_EQ(FetchGoodListResult::fetchGoodListResultWithDict(Json{{"status", "0"}, {"errorMsg", "柜子维护中"}})
                ->errorMsg.text(),
            "柜子维护中");

  // Numbers read as their shortest text; the picture against the API base.
  auto listed = FetchGoodListResult::fetchGoodListResultWithDict(Json{{"data", Json::array({good})}});
  ASSERT_EQ(listed->data.size(), 1u);
  EXPECT_EQ(listed->data[0]->goodsId, "5");
  EXPECT_EQ(listed->data[0]->memberPrice, "9.9");
  EXPECT_EQ(listed->data[0]->iconUrl(), platform::Config::current().apiBase + "/g/5.png");
  // A full address comes back unchanged, without the API base in front.
  listed->data[0]->setIconUrl("https://img.example/5.png");
  EXPECT_EQ(listed->data[0]->iconUrl(), "https://img.example/5.png");

  // The business outcome inside "data" is apart from the exchange's status.
  auto lock = DownBuyLockGoodResult::getLockModelResultWithDict(
      Json{{"status", "1"}, {"data", {{"status", "0"}, {"errorMsg", "商品已售罄"}}}});
  EXPECT_EQ(lock->status.text(), "1");
  ASSERT_TRUE(lock->lockModel);
  EXPECT_EQ(lock->lockModel->status.text(), "0");
  EXPECT_EQ(lock->lockModel->errorMsg.text(), "商品已售罄");
  // The reverse case: the outer "0" leaves the model out even though the inner status is "1" and a
  // tradeId is present.
  auto refusedLock = DownBuyLockGoodResult::getLockModelResultWithDict(
      Json{{"status", "0"}, {"data", {{"status", "1"}, {"tradeId", "T1"}}}});
  EXPECT_FALSE(refusedLock->lockModel);
  // As with the goods list, a missing outer status does not keep the data from being read.
  auto unstated = GetDownBuyPayStatusResult::getDownPayResultStatusWithDict(Json{{"data", {{"status", "1"}}}});
  ASSERT_TRUE(unstated->payResultModel);
  EXPECT_EQ(unstated->payResultModel->status.text(), "1");
}

TEST_F(DownstairsBuyServiceTest, GoodsListAnswersFromItsStoreOnlyWithoutTheFreshFlag) {
  auto param = goodList("C-0101");
  // The service makes its owner from the member id as text, so the lookup needs the text "7" and
  // not the number.
  const platform::Value owner("7");
  // Nothing stored: the flag NO still asks, and the body is stored as it came.
  bool answered = false;
  DownstairsBuyService::fetchGoodListWith(param, [&](const auto&) { answered = true; });
  // With an empty store the block has to wait for the reply, which comes in settle().
  EXPECT_FALSE(answered);
  fixture.settle();
  EXPECT_TRUE(answered);
  ASSERT_EQ(fixture.calls(operation::saleCabinetGoods).size(), 1u);
  auto stored = DBManage::selectJsonByUser(owner, goodListKey(param));
  ASSERT_TRUE(stored);
  // The stored text can be deciphered because the raw body was kept, not the parsed record. Six is
  // the size of the simulated server's list.
  EXPECT_EQ(decipherJson(*stored).value()["data"].size(), 6u);

  // Stored: the answer comes before the call returns, and nothing is sent.
  std::shared_ptr<FetchGoodListResult> cached;
  DownstairsBuyService::fetchGoodListWith(param, [&](const auto& reply) { cached = reply.data; }, false);
  // There is no settle() before this check, so the block must have run inside the call.
  ASSERT_TRUE(cached);
  EXPECT_EQ(cached->data.size(), 6u);
  fixture.settle();
  // Still one after settling: no refresh was sent behind the stored answer.
  EXPECT_EQ(fixture.calls(operation::saleCabinetGoods).size(), 1u);

  // The fresh flag always asks and replaces what is stored.
  fixture.override(operation::saleCabinetGoods, sim::Answer::ok(Json::array({{{"goodsId", "9"}}})));
  std::shared_ptr<FetchGoodListResult> fresh;
  DownstairsBuyService::fetchGoodListWith(param, [&](const auto& reply) { fresh = reply.data; }, true);
  // Six goods are in the store at this point, yet the block has not run, so the flag skipped the
  // lookup.
  EXPECT_FALSE(fresh);
  fixture.settle();
  ASSERT_TRUE(fresh);
  EXPECT_EQ(fresh->data.size(), 1u);
  // The same key went from six goods to one, so the new body replaced the old one.
  EXPECT_EQ(decipherJson(*DBManage::selectJsonByUser(owner, goodListKey(param))).value()["data"].size(), 1u);

  // A failed exchange is only reported as failed; the store is not read.
  fixture.override(operation::saleCabinetGoods, sim::Answer::raw(500, "down"));
  // The list of one good was stored just before, so a fallback to it would be counted as a
  // success.
  int successes = 0, failures = 0;
  DownstairsBuyService::fetchGoodListWith(
      param, [&](const auto& reply) { ++(reply.exchangeFailed ? failures : successes); }, true);
  fixture.settle();
  EXPECT_EQ(successes, 0);
  EXPECT_EQ(failures, 1);
}

TEST_F(DownstairsBuyServiceTest, HistoryAnswersAFailedExchangeWithTheStoredPageThenFails) {
  const Json page1 = {{"memberId", "7"}, {"pageNumber", "1"}, {"pageSize", "10"}};
  std::vector<std::string> events;
  // Writes each reply as "success", the status and the number of units, or as "failure". The flag
  // is tested first because a failed reply has no record to read.
  auto record = [&](const Reply<std::shared_ptr<FetchBuyHistoryResult>>& reply) {
    if (reply.exchangeFailed) {
      events.push_back("failure");
      return;
    }
    events.push_back("success " + reply.data->status.text() + " " + std::to_string(reply.data->data.size()));
  };
  // This call succeeds and fills the cache with the page that the failed exchange below falls back
  // on.
  DownstairsBuyService::getBuyHistoryWith(page1, record, true);
  fixture.settle();
  auto call = fixture.lastCall();
  ASSERT_TRUE(call);
  EXPECT_TRUE(call->is(operation::buyHistory));
  EXPECT_EQ(call->params, page1);

  fixture.override(operation::buyHistory, sim::Answer::raw(500, "down"));
  DownstairsBuyService::getBuyHistoryWith(page1, record, true);
  // A page never stored: no status, no units.
  DownstairsBuyService::getBuyHistoryWith(Json{{"memberId", "7"}, {"pageNumber", "9"}, {"pageSize", "10"}}, record,
                                          true);
  fixture.settle();
  // The live page gives the first event, and each failed call adds two: an answer from the cache,
  // then the failure. Page 9 was never cached, so its status is empty and its count 0, which
  // leaves two spaces in "success  0".
  EXPECT_EQ(events, (std::vector<std::string>{"success 1 10", "success 1 10", "failure", "success  0", "failure"}));
}

TEST_F(DownstairsBuyServiceTest, EachOperationGoesToItsAddressOverItsScheme) {
  // The default configuration holds for this test, so the expected addresses do not depend on one
  // set elsewhere.
  platform::ScopedConfig config(platform::Config::defaults());
  // No parameters are filled in, as only the address and the operation are checked.
  GetDownBuyOrderPayParam pay;
  DownstairsBuyService::getZFBPayInfoWith(pay, nullptr);
  DownstairsBuyService::getWXPayInfoWith(pay, nullptr);
  DownstairsBuyService::getMyWalletPayInfoWith(pay, nullptr);
  GetDownBuyPayStatusParam state;
  DownstairsBuyService::getPayStatusWith(state, nullptr);
  GetMyWallectMoneyParam money;
  DownstairsBuyService::getMyWalletMoneyWith(money, nullptr, true);
  DownstairsBuyService::fetchGoodListWith(goodList("C-0101"), nullptr, true);
  DownBuyUnLockGoodParam unlock;
  DownstairsBuyService::unlockDownBuyGoodWith(unlock, nullptr);
  // A reference and not a copy, so the last check also sees the request posted after settle().
  const auto& requests = fixture.transport().requests();
  const std::string secure = platform::Config::current().secureApiBase();
  const std::string plain = platform::Config::current().apiBase;
  // With equal bases, the list below could not tell a secure address from a plain one.
  ASSERT_NE(secure, plain);
  // In the order of the calls above. The goods list and the unlock go to the same address, so only
  // the count by operation further down tells them apart.
  const std::vector<std::string> expected = {
      secure + "/alipay/mobile/pays?apiVersion=5", secure + "/weixin/mobile/pays?apiVersion=5",
      plain + "/balance/mobile/pays?apiVersion=5", secure + "/manage/orders?apiVersion=5",
      secure + "/manage/money?apiVersion=5",       plain + "/manage/saleCabinet?apiVersion=5",
      plain + "/manage/saleCabinet?apiVersion=5"};
  // Must hold before the loop indexes the requests; a missing one would shift every address after
  // it.
  ASSERT_EQ(requests.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(requests[i].url, expected[i]) << i;
  EXPECT_EQ(ApiAddress::alipayPay(), expected[0]);
  EXPECT_EQ(ApiAddress::weixinPay(), expected[1]);
  EXPECT_EQ(ApiAddress::balancePay(), expected[2]);
  // Each request carries its own operation's code: the service names it.
  fixture.settle();
  for (const Operation* sent : {&operation::alipayGoodOrder, &operation::weChatGoodOrder, &operation::walletGoodPay,
                                &operation::goodOrderState, &operation::walletBalance, &operation::saleCabinetGoods,
                                &operation::unlockGood}) {
    // If the service named the wrong operation in one call, that operation would count two and the
    // right one none.
    EXPECT_EQ(fixture.calls(*sent).size(), 1u) << sent->name;
  }
  // The balance is never stored, whatever its flag says.
  DownstairsBuyService::getMyWalletMoneyWith(money, nullptr, true);
  // Seven requests went out before; the same balance request makes it eight, so the earlier reply
  // was not reused.
  EXPECT_EQ(requests.size(), expected.size() + 1);
}

TEST(AlixPayOrderTest, OrderTextWritesSetFieldsInOrderWithoutTheSignature) {
  AlixPayOrder empty;
  EXPECT_EQ(empty.description(), "");
  AlixPayOrder seller;
  seller.seller_id = "s@x";
  // The ampersand belongs to the field it precedes, so a text without a partner begins with one.
  EXPECT_EQ(seller.description(), "&seller_id=\"s@x\"");
  AlixPayOrder order;
  order.total_fee = "9.90";
  order.partner = "2088";
  order.out_trade_no = "O1";
  order.sign = "SIG";
  order.sign_type = "RSA";
  order.extraParams = {{"z", "1"}, {"a", "2"}};
  // The named fields keep a fixed order whatever order they were set in, and the extra ones follow
  // sorted by key, a before z. Both sign and sign_type are set but must not appear.
  EXPECT_EQ(order.description(), "partner=\"2088\"&out_trade_no=\"O1\"&total_fee=\"9.90\"&a=\"2\"&z=\"1\"");
}

TEST_F(DownstairsBuyServiceTest, PayInfoTakesTheCommunityAndThePhoneFromTheSession) {
  auto area = std::make_shared<AreaGroup>();
  area->areaName = "锦绣花园";
  GlobalUtils::getInstance().setCurrAreaGroup(area);
  // None of the four arguments holds a community or a phone, so these can only come from the area
  // set above and the member logged in by the fixture.
  auto info = DownstairsBuyService::getDownBuyPayInfoModelWallMoney("108.50", "/g.png", "9.90", "纸巾");
  EXPECT_EQ(info->walletMoney, "108.50");
  EXPECT_EQ(info->imgUrlStr, "/g.png");
  EXPECT_EQ(info->priceStr, "9.90");
  EXPECT_EQ(info->nameStr, "纸巾");
  EXPECT_EQ(info->addrStr, "锦绣花园");
  EXPECT_EQ(info->phoneStr, "13800138000");
}

}  // namespace
}  // namespace nuvrel
