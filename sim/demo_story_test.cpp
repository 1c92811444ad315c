// The demo data tells one story: what a member does at the stand-in shows
// in every list that should know of it (coin records, coin summary, wallet
// records, prizes), each good and sample has a page of its own, and the
// couriers of shipped things can be tracked.
#include "core/model/money.h"
#include "core/net/envelope.h"
#include "core/session/local_time.h"
#include "platform/base/value.h"
#include "platform/store/config.h"
#include "sim/handlers.h"
#include "testing/sim/fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace sim {
namespace {

using platform::Json;
using platform::Value;

Json askStory(ApiServer& server, const nuvrel::Operation& operation, Json params) {
  if (!params.contains("memberId")) params["memberId"] = kDemoMemberId;
  return post(server, operation, params).reply;
}

// Every page of a paged list, ten at a time.
Json storyPages(ApiServer& server, const nuvrel::Operation& operation) {
  Json all = Json::array();
  for (int page = 1;; ++page) {
    Json data = askStory(server, operation, {{"pageSize", "10"}, {"pageNumber", std::to_string(page)}})["data"];
    if (!data.is_array() || data.empty()) return all;
    for (const Json& item : data) all.push_back(item);
  }
}

Answer fetchPage(ApiServer& server, const std::string& address) { return server.serve("GET", address, {}); }

bool pageShows(const Answer& page, const std::string& text) { return page.body.find(text) != std::string::npos; }

struct StoryCoins {
  int64_t total, activity, questionnaire, recorded;
};

// The summary of 904 and the sum of all coin records.
StoryCoins storyCoins(ApiServer& server) {
  Json summary = askStory(server, nuvrel::operation::coinTotal, {})["data"];
  int64_t recorded = 0;
  for (const Json& record : storyPages(server, nuvrel::operation::coinRecords))
    recorded += Value::member(record, "scoreValue").intValue();
  return {Value::member(summary, "totalScore").intValue(), Value::member(summary, "activityScore").intValue(),
          Value::member(summary, "questionnaireScore").intValue(), recorded};
}

int64_t storyFen(const Json& text) { return nuvrel::yuanToFen(Value(text).text()).value_or(-1); }

// The signed sum of the wallet's records, in fen.
int64_t walletRecordsFen(ApiServer& server) {
  int64_t sum = 0;
  for (const Json& record : storyPages(server, nuvrel::operation::tradingRecords)) {
    const std::string money = Value::member(record, "money").text();
    const int64_t fen = nuvrel::yuanToFen(money.substr(1)).value_or(0);
    sum += money[0] == '-' ? -fen : fen;
  }
  return sum;
}

TEST(DemoStory, TheDemoMembersRecordsAddUpToWhatTheMeTabShows) {
  auto server = ApiServer::withDemoData();
  const StoryCoins coins = storyCoins(*server);
  EXPECT_EQ(coins.total, 260);
  EXPECT_EQ(coins.recorded, coins.total);
  EXPECT_EQ(coins.activity, 200);
  EXPECT_EQ(coins.questionnaire, 60);

  // Each exchange of the coin mall's demo orders and vouchers is a record of
  // its coins, at its time.
  const Json records = storyPages(*server, nuvrel::operation::coinRecords);
  Json exchanges = storyPages(*server, nuvrel::operation::exchangeOrders);
  for (const Json& voucher : storyPages(*server, nuvrel::operation::exchangeVouchers)) exchanges.push_back(voucher);
  ASSERT_EQ(exchanges.size(), 6u);
  for (const Json& exchange : exchanges) {
    const Json expected = {{"remark", "云币商城兑换：" + exchange["exSampleName"].get<std::string>()},
                           {"issuingTime", exchange["exSampleTime"]},
                           {"scoreValue", "-" + exchange["exSampleExPrice"].get<std::string>()}};
    EXPECT_NE(std::find(records.begin(), records.end(), expected), records.end()) << expected.dump();
  }

  // The wallet's records come to its balance.
  Json wallet = askStory(*server, nuvrel::operation::walletBalance, {})["data"];
  EXPECT_EQ(walletRecordsFen(*server), storyFen(wallet["sumMoney"]));
  EXPECT_EQ(wallet["rechargeRemark"], kDemoRechargeRemark);
}

// A session through the stand-in: sign-in, a draw whose prize becomes coins,
// a questionnaire, a share, an exchange whose postage the wallet pays, a
// cabinet good paid from the wallet and a top-up.
TEST(DemoStory, ASessionShowsInTheCoinAndWalletRecordsAndTheirTotals) {
  platform::ScopedConfig config(platform::Config::defaults());
  auto server = ApiServer::withDemoData();
  const StoryCoins before = storyCoins(*server);
  const int64_t walletBefore = storyFen(askStory(*server, nuvrel::operation::walletBalance, {})["data"]["sumMoney"]);

  ASSERT_EQ(askStory(*server, nuvrel::operation::signIn, {})["status"], "1");
  Json draw = askStory(*server, nuvrel::operation::luckyDraw, {{"isPreSend", "1"}})["data"];
  ASSERT_EQ(draw["status"], "4");  // 有机牛奶一箱, offered for 50 coins
  ASSERT_EQ(
      askStory(*server, nuvrel::operation::exchangeCloudCoin,
               {{"prizeId", draw["prizeId"]}, {"status", "1"}, {"exchangeScore", draw["exchangeScore"]}})["status"],
      "1");
  ASSERT_EQ(
      askStory(*server, nuvrel::operation::questionnaireScore, {{"questionnaireId", "Q2"}})["data"]["changeScore"],
      "20");
  ASSERT_EQ(
      askStory(*server, nuvrel::operation::shareReward, {{"activityId", "1"}, {"themeId", "1"}})["data"]["changeScore"],
      "10");
  // The tissues (6004): 120 coins and 6.00 postage from the wallet.
  Json lock = askStory(*server, nuvrel::operation::exchangeLock, {{"exSampleId", "6004"}})["data"];
  const std::string exOrderId = lock["exOrderId"];
  ASSERT_EQ(askStory(*server, nuvrel::operation::exchangeWalletPostage,
                     {{"money", "600"}, {"exOrderId", exOrderId}})["data"]["status"],
            "1");
  // The water (2001) from the cabinet, 2.00 from the wallet.
  const std::string tradeId =
      askStory(*server, nuvrel::operation::lockGood, {{"cabinetId", "C-0101"}, {"goodsId", "2001"}})["data"]["tradeId"];
  ASSERT_EQ(
      askStory(*server, nuvrel::operation::walletGoodPay, {{"money", "200"}, {"tradeId", tradeId}})["data"]["status"],
      "1");
  const std::string topUp =
      askStory(*server, nuvrel::operation::alipayTopUpOrder, {{"money", "10000"}})["data"]["orderId"];
  ASSERT_TRUE(settlePayOrder(*server, topUp));

  // The coin records: the session's changes, newest first, then the history.
  const std::vector<std::pair<std::string, std::string>> session = {
      {"云币商城兑换：抽纸 3包", "-120"},   {"分享话题", "10"},  {"完成问卷：社区生活调查问卷第2期", "20"},
      {"奖品兑换云币：有机牛奶一箱", "50"}, {"幸运抽奖", "-10"}, {"每日签到", "35"}};
  const Json records = storyPages(*server, nuvrel::operation::coinRecords);
  ASSERT_GT(records.size(), session.size());
  for (size_t i = 0; i < session.size(); ++i) {
    EXPECT_EQ(records[i]["remark"], session[i].first) << i;
    EXPECT_EQ(records[i]["scoreValue"], session[i].second) << i;
    EXPECT_GT(records[i]["issuingTime"].get<std::string>(), records[i + 1]["issuingTime"].get<std::string>()) << i;
  }
  const StoryCoins after = storyCoins(*server);
  EXPECT_EQ(after.total, before.total - 120 + 10 + 20 + 50 - 10 + 35);
  EXPECT_EQ(after.recorded, after.total);
  EXPECT_EQ(after.activity + after.questionnaire, after.total);
  EXPECT_EQ(after.questionnaire, before.questionnaire + 20);

  // The wallet's records: the top-up, the cabinet good, the postage.
  const Json trades = storyPages(*server, nuvrel::operation::tradingRecords);
  ASSERT_GE(trades.size(), 3u);
  EXPECT_EQ(trades[0]["typeName"], "账户充值");
  EXPECT_EQ(trades[0]["money"], "+100.00");
  EXPECT_EQ(trades[0]["orderId"], topUp);
  EXPECT_EQ(trades[1]["typeName"], "售货柜购物");
  EXPECT_EQ(trades[1]["money"], "-2.00");
  EXPECT_EQ(trades[1]["orderId"], tradeId);
  EXPECT_EQ(trades[2]["typeName"], kPostageRecordType);
  EXPECT_EQ(trades[2]["money"], "-6.00");
  EXPECT_EQ(trades[2]["orderId"], exOrderId);
  EXPECT_GT(trades[0]["payTime"].get<std::string>(), trades[1]["payTime"].get<std::string>());
  const int64_t walletAfter = storyFen(askStory(*server, nuvrel::operation::walletBalance, {})["data"]["sumMoney"]);
  EXPECT_EQ(walletAfter, walletBefore + 10000 - 200 - 600);
  EXPECT_EQ(walletRecordsFen(*server), walletAfter);
}

// A wallet payment shows one time wherever it is listed: the wallet's record
// (milliseconds, which the client writes in its zone) and the buy history or
// the exchange order (texts the stand-in writes), in whatever zone.
TEST(DemoStory, APaymentShowsOneTimeInTheWalletRecordsAndTheHistories) {
  for (const char* zone : {"UTC", "Asia/Shanghai", "America/New_York"}) {
    SCOPED_TRACE(zone);
    nuvrel::ScopedLocalTimeZone pinned(zone);
    auto server = ApiServer::withDemoData();
    const std::string tradeId =
        askStory(*server, nuvrel::operation::lockGood, {{"cabinetId", "C-0101"}, {"goodsId", "2001"}})["data"]["tradeId"];
    ASSERT_EQ(
        askStory(*server, nuvrel::operation::walletGoodPay, {{"money", "200"}, {"tradeId", tradeId}})["data"]["status"],
        "1");
    const std::string exOrderId =
        askStory(*server, nuvrel::operation::exchangeLock, {{"exSampleId", "6004"}})["data"]["exOrderId"];
    ASSERT_EQ(askStory(*server, nuvrel::operation::exchangeWalletPostage,
                       {{"money", "600"}, {"exOrderId", exOrderId}})["data"]["status"],
              "1");
    const Json trades = storyPages(*server, nuvrel::operation::tradingRecords);
    ASSERT_GE(trades.size(), 2u);
    auto shown = [](const Json& trade, const char* pattern) {
      return nuvrel::formatLocalDate(Value::member(trade, "payTime").intValue(), pattern);
    };
    const Json units = storyPages(*server, nuvrel::operation::buyHistory);
    ASSERT_FALSE(units.empty());
    EXPECT_EQ(units[0]["time"], shown(trades[1], "yyyy-MM-dd HH:mm"));
    const Json orders = storyPages(*server, nuvrel::operation::exchangeOrders);
    ASSERT_FALSE(orders.empty());
    EXPECT_EQ(orders[0]["createTime"], shown(trades[0], "yyyy-MM-dd HH:mm:ss"));
    // The demo's day starts at half past nine where the member is.
    EXPECT_EQ(units[0]["time"].get<std::string>().substr(0, 13), "2026-12-17 09");
  }
}

// The coins a won prize is exchanged for are those the draw offered, and a
// prize the draw offered nothing for is not exchanged.
TEST(DemoStory, APrizeBecomesTheCoinsItsDrawOfferedOnly) {
  auto server = ApiServer::withDemoData();
  Json draw = askStory(*server, nuvrel::operation::luckyDraw, {})["data"];
  ASSERT_EQ(draw["exchangeScore"], "50");
  const int64_t before = storyCoins(*server).total;
  Json greedy = askStory(*server, nuvrel::operation::exchangeCloudCoin,
                         {{"prizeId", draw["prizeId"]}, {"status", "1"}, {"exchangeScore", "100000"}});
  EXPECT_EQ(greedy["status"], "1");
  EXPECT_EQ(storyCoins(*server).total, before + 50);
  Json kept = askStory(*server, nuvrel::operation::exchangeCloudCoin,
                       {{"prizeId", "1001"}, {"status", "1"}, {"exchangeScore", "50"}});
  EXPECT_EQ(kept["status"], "0");
  EXPECT_EQ(storyCoins(*server).total, before + 50);
}

// Each reward row offers itself once the member has signed in its days in a
// row, and only then can it be taken.
TEST(DemoStory, ASignInRewardOpensOnTheDayItsDaysAreReached) {
  auto server = ApiServer::withDemoData();
  auto types = [&] {
    std::vector<std::string> shown;
    const Json info = askStory(*server, nuvrel::operation::signInInfo, {});
    for (const Json& row : info["data"]["consecutiveSign"]) shown.push_back(row["consecutiveSignType"]);
    return shown;
  };
  auto take = [&](const char* code) {
    return askStory(*server, nuvrel::operation::consecutiveSignReward, {{"consecutiveSignCode", code}});
  };
  // Four days in a row: three days taken, five and fifteen ahead.
  EXPECT_EQ(types(), (std::vector<std::string>{"3", "1", "1"}));
  EXPECT_EQ(take("C5")["status"], "0");
  EXPECT_EQ(take("C3")["status"], "0");
  ASSERT_EQ(askStory(*server, nuvrel::operation::signIn, {})["status"], "1");
  EXPECT_EQ(types(), (std::vector<std::string>{"3", "2", "1"}));
  EXPECT_EQ(take("C15")["status"], "0");
  EXPECT_EQ(take("C5")["data"]["feachNum"], "20");
  EXPECT_EQ(types(), (std::vector<std::string>{"3", "3", "1"}));
  EXPECT_EQ(take("C5")["status"], "0");
}

TEST(DemoStory, TheSignInRewardAndAFeedbackQuestionnairePayWhatTheyShow) {
  auto server = ApiServer::withDemoData();
  ASSERT_EQ(askStory(*server, nuvrel::operation::signIn, {})["status"], "1");
  const int64_t before = storyCoins(*server).total;
  Json reward = askStory(*server, nuvrel::operation::consecutiveSignReward, {{"consecutiveSignCode", "C5"}})["data"];
  ASSERT_EQ(reward["feachNum"], "20");
  // The first feedback questionnaire of type 1 shows "15云币".
  Json entry = askStory(*server, nuvrel::operation::feedbackList,
                        {{"typeId", "1"}, {"pageSize", "10"}, {"pageNumber", "1"}})["data"]["dateList"][0];
  ASSERT_EQ(entry["dataScore"], "15云币");
  EXPECT_EQ(askStory(*server, nuvrel::operation::questionnaireScore,
                     {{"questionnaireId", entry["questionnaireId"]}})["data"]["changeScore"],
            "15");
  const StoryCoins after = storyCoins(*server);
  EXPECT_EQ(after.total, before + 20 + 15);
  EXPECT_EQ(after.recorded, after.total);
  const Json newest =
      askStory(*server, nuvrel::operation::coinRecords, {{"pageSize", "2"}, {"pageNumber", "1"}})["data"];
  EXPECT_EQ(newest[0]["remark"], "完成问卷：" + entry["dataName"].get<std::string>());
  EXPECT_EQ(newest[1]["remark"], "连续签到5天奖励");
}

TEST(DemoStory, AWonPrizeHeadsTheFirstPageOfTheToReceiveList) {
  auto server = ApiServer::withDemoData();
  for (int i = 0; i < 2; ++i) {
    Json draw = askStory(*server, nuvrel::operation::luckyDraw, {})["data"];
    ASSERT_FALSE(draw["prizeId"].is_null()) << i;
    Json first = askStory(*server, nuvrel::operation::prizeList,
                          {{"status", "1"}, {"pageSize", "10"}, {"pageNumber", "1"}})["data"][0];
    EXPECT_EQ(first["prizeId"], draw["prizeId"]) << i;
    EXPECT_EQ(first["prizeName"], draw["prizeName"]) << i;
  }
}

TEST(DemoStory, EachSampleIdAnswersItsOwnSample) {
  auto server = ApiServer::withDemoData();
  auto sample = [&](const char* id) { return askStory(*server, nuvrel::operation::sampleDetail, {{"sampleId", id}}); };
  Json nuts = sample("7011")["data"];
  Json soap = sample("2004")["data"];
  EXPECT_EQ(nuts["name"], "坚果礼盒");
  EXPECT_EQ(nuts["price"], "99.50");
  EXPECT_EQ(soap["name"], "洗衣液");
  EXPECT_EQ(soap["price"], "29");
  EXPECT_NE(nuts["picUrlList"], soap["picUrlList"]);
  EXPECT_EQ(soap["prizeUrl"], demoPageFor(kDemoGoodsPagePath, "id", "2004"));
  EXPECT_EQ(sample("5")["status"], "0");

  // A grab's trial item is the sample its detail shows.
  Json item = askStory(*server, nuvrel::operation::robDetail, {{"activityId", "701"}})["data"]["sampleList"][0];
  EXPECT_EQ(item["sampleId"], "7011");
  EXPECT_EQ(item["name"], nuts["name"]);
}

TEST(DemoStory, EachGoodHasAPageOfItsOwn) {
  auto server = ApiServer::withDemoData();
  // The pages the detail replies hand out.
  auto cabinetPage = [&](const char* id) {
    Json good =
        askStory(*server, nuvrel::operation::saleCabinetGoodDetail, {{"cabinetId", "C-0101"}, {"goodsId", id}})["data"];
    return fetchPage(*server, good["detailUrl"]);
  };
  auto mallPage = [&](const char* id) {
    Json good = askStory(*server, nuvrel::operation::exchangeGoodDetail, {{"exSampleId", id}})["data"];
    return fetchPage(*server, good["exSampleUrl"]);
  };
  struct Case {
    Answer page;
    std::vector<std::string> shows;
  } cases[] = {
      {cabinetPage("2003"), {"维达抽纸 3包", "￥9.90", "市场价 ￥12.90", "../../upload/downstairs/2003.png"}},
      {cabinetPage("2005"), {"奥利奥夹心饼干", "￥8", "../../upload/downstairs/2005.png"}},
      {mallPage("6001"), {"不锈钢保温杯", "1200云币", "运费8元", "../../upload/exchange/6001.png"}},
      {mallPage("6003"), {"电影兑换券", "200云币", "../../upload/exchange/6003.png"}},
      {fetchPage(*server, demoPageFor(kDemoGoodsPagePath, "id", "7011")),
       {"坚果礼盒", "价值 ￥99.50", "../../upload/samples/7011.png"}},
      {fetchPage(*server, demoPageFor(kDemoGoodsPagePath, "presentId", "8103")),
       {"洗衣液", "../../upload/present/8103.png"}},
      // Without an item the shop's featured apples; an unknown one too.
      {fetchPage(*server, kDemoGoodsPagePath), {"精选红富士苹果", "￥29.90"}},
      {fetchPage(*server, demoPageFor(kDemoGoodsPagePath, "goodsId", "9999")), {"精选红富士苹果"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.page.status, 200);
    for (const std::string& text : c.shows) EXPECT_TRUE(pageShows(c.page, text)) << text << "\n" << c.page.body;
  }
  EXPECT_FALSE(pageShows(cases[0].page, "精选红富士苹果"));
  EXPECT_NE(cases[0].page.body, cases[1].page.body);
  EXPECT_NE(cases[2].page.body, cases[3].page.body);
}

// The cabinet's last noodles are at a neighbour's checkout: the list and the
// detail still show one, but the member's lock finds none left.
TEST(DemoStory, TheListOffersTheLastNoodlesButANeighbourHoldsThem) {
  auto server = ApiServer::withDemoData();
  const Json goods = askStory(*server, nuvrel::operation::saleCabinetGoods, {{"cabinetId", "C-0101"}})["data"];
  auto noodles = std::find_if(goods.begin(), goods.end(), [](const Json& good) { return good["goodsId"] == "2002"; });
  ASSERT_NE(noodles, goods.end());
  EXPECT_EQ((*noodles)["stock"], "1");
  auto lock = [&](const char* goodsId) {
    return askStory(*server, nuvrel::operation::lockGood, {{"cabinetId", "C-0101"}, {"goodsId", goodsId}})["data"];
  };
  EXPECT_EQ(lock("2002")["status"], "0");
  EXPECT_EQ(lock("2001")["status"], "1");  // the water is there to be had
  // The neighbour's hold is not the demo member's to release.
  EXPECT_EQ(askStory(*server, nuvrel::operation::unlockGood, {{"tradeId", "T099999"}})["data"]["status"], "0");
  EXPECT_EQ(lock("2002")["status"], "0");
}

std::string trackingAddress(const std::string& code, const std::string& waybill) {
  return platform::Config::current().expressTrackingBase + kDemoTrackingPagePath + "?type=" + code +
         "&postid=" + waybill;
}

TEST(DemoStory, ShippedThingsCarryACourierWhoseTrackingPageAnswers) {
  platform::ScopedConfig config(platform::Config::defaults());
  auto server = ApiServer::withDemoData();
  // The shipped ("3") and signed-for ("9") prizes, the shipped ("2") and
  // received ("3") coin-mall orders.
  struct Case {
    std::string code, waybill;
    bool signedFor;
  };
  std::vector<Case> cases;
  for (const char* prizeId : {"1007", "1003"}) {
    Json detail = askStory(*server, nuvrel::operation::prizeDetail, {{"prizeId", prizeId}})["data"];
    ASSERT_FALSE(detail["expressId"].get<std::string>().empty()) << prizeId;
    ASSERT_FALSE(detail["expressCompany"].get<std::string>().empty()) << prizeId;
    cases.push_back({detail["express100Code"], detail["expressId"], detail["status"] == "9"});
  }
  std::set<std::string> waybills;
  for (const char* orderId : {"9102", "9103", "9104"}) {
    Json detail = askStory(*server, nuvrel::operation::exchangeOrderDetail, {{"exOrderId", orderId}})["data"];
    ASSERT_FALSE(detail["expressNo"].get<std::string>().empty()) << orderId;
    waybills.insert(detail["expressNo"].get<std::string>());
    cases.push_back({detail["expressCode"], detail["expressNo"], detail["orderStatus"] == "3"});
  }
  EXPECT_EQ(waybills.size(), 3u);  // a waybill of its own each
  for (const Case& c : cases) {
    Answer page = fetchPage(*server, trackingAddress(c.code, c.waybill));
    EXPECT_EQ(page.status, 200) << c.waybill;
    EXPECT_TRUE(page.contentType.starts_with("text/html"));
    EXPECT_TRUE(pageShows(page, "运单号：" + c.waybill)) << page.body;
    EXPECT_TRUE(pageShows(page, "快递公司：" + expressCompanyName(c.code))) << page.body;
    EXPECT_TRUE(pageShows(page, "已揽收")) << c.waybill;
    EXPECT_EQ(pageShows(page, "已签收"), c.signedFor) << c.waybill;
  }

  // Not shipped yet ("无" once the detail screen wrote it), unknown, or text
  // that is no waybill: no lines, and the query is shown as text only.
  Answer none = fetchPage(*server, trackingAddress("shunfeng", "%E6%97%A0"));
  EXPECT_TRUE(pageShows(none, "运单号：无"));
  EXPECT_TRUE(pageShows(none, "暂无该运单的物流信息"));
  Answer unknown = fetchPage(*server, trackingAddress("zhongtong", "SF100200300"));  // a waybill of another courier
  EXPECT_TRUE(pageShows(unknown, "暂无该运单的物流信息"));
  Answer hostile = fetchPage(*server, trackingAddress("%3Cb%3E", "%3Cscript%3Ealert(1)%3C%2Fscript%3E"));
  EXPECT_EQ(hostile.status, 200);
  EXPECT_FALSE(pageShows(hostile, "<script>"));
  EXPECT_TRUE(pageShows(hostile, "&lt;script&gt;alert(1)&lt;/script&gt;"));
  EXPECT_TRUE(pageShows(hostile, "快递公司：&lt;b&gt;"));
}

}  // namespace
}  // namespace sim
