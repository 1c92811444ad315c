/*
 * Runs the pay, wallet and postage operations against a server with demo data and reads the
 * effects back through other operations or from the state itself. The usual path is to take a
 * lock, order on it, settle the order and then look at its status, the history and the balances.
 * Money goes in as fen ("200") and comes back as yuan text ("2.00"). The steps within a test build
 * on each other: locks are used up and balances fall, so their order matters.
 */
#include "sim/handlers.h"
#include "testing/sim/fixture.h"

#include <gtest/gtest.h>

namespace sim {
namespace {

using platform::Json;

// One call straight to the stand-in, its reply as JSON.
Json ask(ApiServer& server, const nuvrel::Operation& operation, const Json& params) {
  return post(server, operation, params).reply;
}

// The good has to be locked before it can be ordered or paid for, and the reply's tradeId is what
// the later calls name it by.
Json lockFirstGood(ApiServer& server) {
  return ask(server, nuvrel::operation::lockGood, {{"memberId", "7"}, {"cabinetId", "C-0101"}, {"goodsId", "2001"}});
}

TEST(PayHandlers, APaidOrderSellsTheLockedUnitAndOnlyThenReadsPaid) {
  platform::ScopedConfig config(platform::Config::defaults());
  auto server = ApiServer::withDemoData();
  std::string tradeId = lockFirstGood(*server)["data"]["tradeId"];
  // 200 is in fen and has to come out as "2.00" in the order text below.
  Json order = ask(*server, nuvrel::operation::alipayGoodOrder,
                   {{"memberId", "7"}, {"money", "200"}, {"tradeId", tradeId}, {"goodsName", "农夫山泉 550ml"}});
  std::string orderId = order["data"]["orderId"];
  EXPECT_NE(order["data"]["payParam"].get<std::string>().find("out_trade_no=\"" + orderId + "\""), std::string::npos);
  EXPECT_NE(order["data"]["payParam"].get<std::string>().find("total_fee=\"2.00\""), std::string::npos);
  // Asks the server anew at each call, so the same expression reads "0" before the payment and "1"
  // after it.
  auto state = [&] { return ask(*server, nuvrel::operation::goodOrderState, {{"memberId", "7"}, {"orderId", orderId}}); };
  EXPECT_EQ(state()["data"]["status"], "0");

  // Reading the summary must not settle the order: the settle call after it still returns true.
  auto summary = payOrderSummary(*server, orderId);
  ASSERT_TRUE(summary);
  EXPECT_EQ(summary->amount, "2.00");
  EXPECT_TRUE(settlePayOrder(*server, orderId));
  // payOrder refuses an order already marked paid. The stock is read after both calls, so a unit
  // sold twice would show there.
  EXPECT_FALSE(settlePayOrder(*server, orderId));
  EXPECT_EQ(state()["data"]["status"], "1");
  Json goods = ask(*server, nuvrel::operation::saleCabinetGoods, {{"cabinetId", "C-0101"}})["data"];
  EXPECT_EQ(goods[0]["stock"], "11");
  Json history = ask(*server, nuvrel::operation::buyHistory, {{"memberId", "7"}, {"pageNumber", "1"}, {"pageSize", "10"}});
  // This price has come from the order's fen through payOrder into the sale.
  EXPECT_EQ(history["data"][0]["cost"], "2.00");
  EXPECT_EQ(history["data"][0]["status"], "0");
  // The sold unit's lock is gone: no second order, no release.
  EXPECT_EQ(ask(*server, nuvrel::operation::unlockGood, {{"memberId", "7"}, {"tradeId", tradeId}})["data"]["status"], "0");

  // The WeChat prepay id names its order.
  std::string second = lockFirstGood(*server)["data"]["tradeId"];
  Json weChat = ask(*server, nuvrel::operation::weChatGoodOrder, {{"memberId", "7"}, {"money", "200"}, {"tradeId", second}});
  // The prepay id is passed as received, with its "wx" in front, so this covers the prefix
  // handling in findPayOrder.
  EXPECT_TRUE(settlePayOrder(*server, weChat["data"]["prepayid"]));
}

TEST(PayHandlers, TheWalletPaysFromItsToppedUpPartOnly) {
  auto server = ApiServer::withDemoData();  // 108.50 topped up of 128.50
  std::string tradeId = lockFirstGood(*server)["data"]["tradeId"];
  // One fen more than the 108.50 topped up but well below the whole 128.50, so only the rule about
  // the topped-up part can refuse it.
  Json tooMuch = ask(*server, nuvrel::operation::walletGoodPay, {{"memberId", "7"}, {"money", "10851"}, {"tradeId", tradeId}});
  // The outer status stays "1" for a handled call; the refusal is in the inner one.
  EXPECT_EQ(tooMuch["status"], "1");
  EXPECT_EQ(tooMuch["data"]["status"], "0");
  EXPECT_EQ(tooMuch["data"]["errorMsg"], "余额不足");
  // The same tradeId is used again: the refused payment must have left the lock held.
  Json paid = ask(*server, nuvrel::operation::walletGoodPay, {{"memberId", "7"}, {"money", "200"}, {"tradeId", tradeId}});
  EXPECT_EQ(paid["data"]["status"], "1");
  Json wallet = ask(*server, nuvrel::operation::walletBalance, {{"memberId", "7"}})["data"];
  // Both amounts fall by 2.00, which keeps the gift part at 20.00.
  EXPECT_EQ(wallet["rechargeMoney"], "106.50");
  EXPECT_EQ(wallet["sumMoney"], "126.50");
}

}  // namespace
}  // namespace sim

namespace sim {
namespace {

// The parameters are taken by value, so adding the member does not change the caller's object, and
// an empty {} becomes an object here.
Json askAsDemo(ApiServer& server, const nuvrel::Operation& operation, Json params) {
  params["memberId"] = "7";
  return ask(server, operation, params);
}

// The stand-in with the coins for any good.
std::shared_ptr<ApiServer> richDemo() {
  auto server = ApiServer::withDemoData();
  // Enough for the cup's 1200 coins, with 3800 left over.
  server->withState([](State& state) { state.data["scores"]["7"]["totalScore"] = "5000"; });
  return server;
}

// Read straight from the state, so the check does not depend on another operation's reply.
std::string coinsOfDemoMember(ApiServer& server) {
  std::string coins;
  server.withState([&](State& state) { coins = platform::Value::member(state.data["scores"]["7"], "totalScore").text(); });
  return coins;
}

// The cup (6001): 1200 coins, postage 8 yuan.
TEST(PostageOrders, APaidPostageMakesThePaidExchangeOrderAndTakesTheCoins) {
  platform::ScopedConfig config(platform::Config::defaults());
  auto server = richDemo();
  Json lock = askAsDemo(*server, nuvrel::operation::exchangeLock, {{"exSampleId", "6001"}})["data"];
  // An assertion that ends the test, because every later step needs the exOrderId of this lock.
  ASSERT_EQ(lock["status"], "1");
  std::string exOrderId = lock["exOrderId"];

  // Only the good's own postage is ordered.
  Json wrong = askAsDemo(*server, nuvrel::operation::exchangeAlipayPostage,
                         {{"money", "1"}, {"exOrderId", exOrderId}, {"overTime", "900"}});
  EXPECT_EQ(wrong["status"], "0");
  Json order = askAsDemo(*server, nuvrel::operation::exchangeAlipayPostage,
                         {{"money", "800"}, {"exOrderId", exOrderId}, {"overTime", "900"}})["data"];
  std::string orderId = order["orderId"];
  EXPECT_NE(order["payParam"].get<std::string>().find("total_fee=\"8.00\""), std::string::npos);
  auto state = [&] { return askAsDemo(*server, nuvrel::operation::exchangePostageState, {{"orderId", orderId}}); };
  EXPECT_EQ(state()["data"]["status"], "0");
  auto orders = [&] {
    return askAsDemo(*server, nuvrel::operation::exchangeOrders, {{"pageNumber", "1"}, {"pageSize", "10"}})["data"];
  };
  // An unpaid postage order must not put the exchange among the member's orders yet.
  EXPECT_NE(orders()[0]["exOrderId"], exOrderId);

  // Goes through the "postage" branch of payOrder, which hands the exOrderId to payExchangeLock.
  EXPECT_TRUE(settlePayOrder(*server, orderId));
  EXPECT_EQ(state()["data"]["status"], "1");
  Json paid = orders()[0];
  EXPECT_EQ(paid["exOrderId"], exOrderId);
  EXPECT_EQ(paid["orderStatus"], "1");
  EXPECT_EQ(paid["receiverName"], "林小姐");
  // 5000 - 1200: the coins are taken once the postage is paid.
  EXPECT_EQ(coinsOfDemoMember(*server), "3800");
  // The lock is spent: no second order on it.
  EXPECT_EQ(askAsDemo(*server, nuvrel::operation::exchangeWeChatPostage,
                      {{"money", "800"}, {"exOrderId", exOrderId}, {"overTime", "900"}})["status"], "0");
}

TEST(PostageOrders, TheWalletPaysFromItsToppedUpPartAndAReleasedLockTakesNoOrder) {
  auto server = richDemo();  // 108.50 topped up
  auto lockCup = [&] {
    return askAsDemo(*server, nuvrel::operation::exchangeLock, {{"exSampleId", "6001"}})["data"]["exOrderId"].get<std::string>();
  };
  std::string released = lockCup();
  askAsDemo(*server, nuvrel::operation::exchangeUnlock, {{"exOrderId", released}});
  Json gone = askAsDemo(*server, nuvrel::operation::exchangeWalletPostage, {{"money", "800"}, {"exOrderId", released}});
  // Here the outer status carries the refusal, unlike walletGoodPay, which reports it inside
  // "data".
  EXPECT_EQ(gone["status"], "0");

  // One fen short of the 8.00 postage. Only the topped-up part is changed, so the whole balance
  // would still cover it.
  server->withState([](State& state) { state.data["wallets"]["7"]["rechargeMoney"] = "7.99"; });
  std::string exOrderId = lockCup();
  Json tooLittle = askAsDemo(*server, nuvrel::operation::exchangeWalletPostage, {{"money", "800"}, {"exOrderId", exOrderId}});
  EXPECT_EQ(tooLittle["status"], "0");
  EXPECT_EQ(tooLittle["errorMsg"], kWalletTooLow);
  // Exactly the postage: an equal amount has to be enough and leave 0.00.
  server->withState([](State& state) { state.data["wallets"]["7"]["rechargeMoney"] = "8.00"; });
  // Paying on the same exOrderId shows that the refused attempt did not use up the lock.
  Json paid = askAsDemo(*server, nuvrel::operation::exchangeWalletPostage, {{"money", "800"}, {"exOrderId", exOrderId}});
  EXPECT_EQ(paid["data"]["status"], "1");
  Json wallet = askAsDemo(*server, nuvrel::operation::walletBalance, {})["data"];
  EXPECT_EQ(wallet["rechargeMoney"], "0.00");
  EXPECT_EQ(askAsDemo(*server, nuvrel::operation::exchangeOrders, {{"pageNumber", "1"}, {"pageSize", "10"}})["data"][0]["exOrderId"],
            exOrderId);

  // A good free of postage (the bread, 6012) is paid from any balance.
  std::string bread = askAsDemo(*server, nuvrel::operation::exchangeLock, {{"exSampleId", "6012"}})["data"]["exOrderId"];
  // The topped-up part is 0.00 by now, so this passes only if a zero postage needs no money.
  EXPECT_EQ(askAsDemo(*server, nuvrel::operation::exchangeWalletPostage, {{"money", "0"}, {"exOrderId", bread}})["data"]["status"],
            "1");
}

}  // namespace
}  // namespace sim
