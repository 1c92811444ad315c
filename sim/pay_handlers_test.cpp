#include "core/net/envelope.h"
#include "sim/handlers.h"

#include <gtest/gtest.h>

namespace sim {
namespace {

using platform::Json;

// One call straight to the stand-in, its reply as JSON.
Json ask(ApiServer& server, const nuvrel::Operation& operation, const Json& params) {
  std::string cipher = nuvrel::encipherText(nuvrel::envelopeText(operation.code(), params)).value();
  Answer answer = server.serve("POST", "http://stand.in" + std::string(operation.path) + "?apiVersion=5",
                               {{"jsonData", cipher}});
  return answer.reply;
}

Json lockFirstGood(ApiServer& server) {
  return ask(server, nuvrel::operation::lockGood, {{"memberId", "7"}, {"cabinetId", "C-0101"}, {"goodsId", "2001"}});
}

TEST(PayHandlers, APaidOrderSellsTheLockedUnitAndOnlyThenReadsPaid) {
  platform::ScopedConfig config(platform::Config::defaults());
  auto server = ApiServer::withDemoData();
  std::string tradeId = lockFirstGood(*server)["data"]["tradeId"];
  Json order = ask(*server, nuvrel::operation::alipayGoodOrder,
                   {{"memberId", "7"}, {"money", "200"}, {"tradeId", tradeId}, {"goodsName", "农夫山泉 550ml"}});
  std::string orderId = order["data"]["orderId"];
  EXPECT_NE(order["data"]["payParam"].get<std::string>().find("out_trade_no=\"" + orderId + "\""), std::string::npos);
  EXPECT_NE(order["data"]["payParam"].get<std::string>().find("total_fee=\"2.00\""), std::string::npos);
  auto state = [&] { return ask(*server, nuvrel::operation::goodOrderState, {{"memberId", "7"}, {"orderId", orderId}}); };
  EXPECT_EQ(state()["data"]["status"], "0");

  auto summary = payOrderSummary(*server, orderId);
  ASSERT_TRUE(summary);
  EXPECT_EQ(summary->amount, "2.00");
  EXPECT_TRUE(settlePayOrder(*server, orderId));
  EXPECT_FALSE(settlePayOrder(*server, orderId));
  EXPECT_EQ(state()["data"]["status"], "1");
  Json goods = ask(*server, nuvrel::operation::saleCabinetGoods, {{"cabinetId", "C-0101"}})["data"];
  EXPECT_EQ(goods[0]["stock"], "11");
  Json history = ask(*server, nuvrel::operation::buyHistory, {{"memberId", "7"}, {"pageNumber", "1"}, {"pageSize", "10"}});
  EXPECT_EQ(history["data"][0]["cost"], "2.00");
  EXPECT_EQ(history["data"][0]["status"], "0");
  // The sold unit's lock is gone: no second order, no release.
  EXPECT_EQ(ask(*server, nuvrel::operation::unlockGood, {{"memberId", "7"}, {"tradeId", tradeId}})["data"]["status"], "0");

  // The WeChat prepay id names its order.
  std::string second = lockFirstGood(*server)["data"]["tradeId"];
  Json weChat = ask(*server, nuvrel::operation::weChatGoodOrder, {{"memberId", "7"}, {"money", "200"}, {"tradeId", second}});
  EXPECT_TRUE(settlePayOrder(*server, weChat["data"]["prepayid"]));
}

TEST(PayHandlers, TheWalletPaysFromItsToppedUpPartOnly) {
  auto server = ApiServer::withDemoData();  // 108.50 topped up of 128.50
  std::string tradeId = lockFirstGood(*server)["data"]["tradeId"];
  Json tooMuch = ask(*server, nuvrel::operation::walletGoodPay, {{"memberId", "7"}, {"money", "10851"}, {"tradeId", tradeId}});
  EXPECT_EQ(tooMuch["status"], "1");
  EXPECT_EQ(tooMuch["data"]["status"], "0");
  EXPECT_EQ(tooMuch["data"]["errorMsg"], "余额不足");
  Json paid = ask(*server, nuvrel::operation::walletGoodPay, {{"memberId", "7"}, {"money", "200"}, {"tradeId", tradeId}});
  EXPECT_EQ(paid["data"]["status"], "1");
  Json wallet = ask(*server, nuvrel::operation::walletBalance, {{"memberId", "7"}})["data"];
  EXPECT_EQ(wallet["rechargeMoney"], "106.50");
  EXPECT_EQ(wallet["sumMoney"], "126.50");
}

}  // namespace
}  // namespace sim
