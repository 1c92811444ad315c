/*
 * Checks the request parameters, the exchange replies and the reply models, then plays a day of
 * draws against the simulated server. Requests run in simulated time, so a test must advance or
 * settle the fixture before it reads what a block stored. The member with id 7 is logged in for
 * each test, which is where the "memberId" of the expected parameters comes from.
 */
#include "lucky/service/lucky_service.h"

#include "core/model/area_group.h"
#include "core/session/global_utils.h"
#include "sim/handlers.h"
#include "testing/sim/fixture.h"

#include <gtest/gtest.h>

namespace nuvrel {
namespace {

using platform::Json;

class LuckyServiceTest : public ::testing::Test {
 protected:
  // GlobalUtils is shared by the whole process, so an area set in one test would otherwise reach
  // the next one's "areaId".
  void TearDown() override { GlobalUtils::getInstance().setCurrAreaGroup(nullptr); }
  sim::Fixture fixture;
  // Declared after the fixture, so it is destroyed before it.
  sim::LoggedInMember member{7};
};

// Goes through initWithDataDic, so the models' field tables are tested along with the parameters.
std::shared_ptr<LuckyPanModel> pageWith(Json data) { return BaseModel::initWithDataDic<LuckyPanModel>(data); }

// Takes ids as Json, so a list can mix texts such as "12" with numbers such as -2.
Json slots(std::initializer_list<Json> ids) {
  Json list = Json::array();
  for (const Json& id : ids) list.push_back({{"sampleId", id}, {"name", "x"}});
  return list;
}

TEST_F(LuckyServiceTest, ExchangeSendsTheRecordAndHandsBackTheStatusWithOrWithoutData) {
  struct Case {
    sim::Answer answer;
    std::string status, errorMsg;
  };
  const Case cases[] = {
      {sim::Answer::json({{"status", "1"}, {"errorMsg", ""}, {"data", {{"x", 1}}}}), "1", ""},
      {sim::Answer::json({{"status", "0"}, {"errorMsg", "奖品已兑换"}}), "0", "奖品已兑换"},
      {sim::Answer::none(), "0", "网络异常，请稍后再试"},
  };
  for (const Case& c : cases) {
    fixture.override(operation::exchangeCloudCoin, c.answer);
    // Stays empty until the block runs, which tells a missing call from a reply with an empty
    // status.
    std::optional<ResponseStatus> got;
    LuckyService::exchangeCloudCoin({"5001", "1", "50"}, [&](const Reply<>& reply) { got = reply.status; });
    // Must be long enough for the case without an answer to report its network error too.
    fixture.advance(11);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->status, c.status);
    EXPECT_EQ(got->errorMsg, c.errorMsg);
    auto call = fixture.calls(operation::exchangeCloudCoin).back();
    EXPECT_EQ(call.path, "/nuvrel/manage/lucky");
    // "memberId" was not passed in above; the service adds it from the default parameters.
    EXPECT_EQ(call.params, (Json{{"memberId", "7"}, {"prizeId", "5001"}, {"status", "1"}, {"exchangeScore", "50"}}));
  }
  LuckyService::exchangeCloudCoin({"5001", "0", "50"}, nullptr);  // no block: sent all the same
  fixture.settle();
  // Three requests from the loop and the one without a block.
  EXPECT_EQ(fixture.calls(operation::exchangeCloudCoin).size(), 4u);
}

TEST_F(LuckyServiceTest, SpecialSlotsAreTheNegativeIdsInListOrder) {
  EXPECT_EQ(specialSampleIds(slots({"-1", "12", "-3"})), "-1,-3");
  // " -5" counts as negative but keeps its space, so the result is "-2", a comma and " -5". The
  // number -2 is joined as text.
  EXPECT_EQ(specialSampleIds(slots({"0", "12", "abc", -2, " -5"})), "-2, -5");
  EXPECT_EQ(specialSampleIds(slots({"0", "12", "abc"})), "");
  EXPECT_EQ(specialSampleIds(Json()), "");
}

TEST_F(LuckyServiceTest, DrawParametersFollowThePageAndTheMarks) {
  struct Case {
    const char* name;
    Json page;
    bool luckyMark, activityMark;
    Json params;
  };
  // The second case sets the activity mark with an empty activityId, so neither activity key may
  // appear. The third sends the id as the number 520 and expects the text "520"; its null draw id
  // is dropped, and so is the mark that goes with it.
  const Case cases[] = {
      {"every id, marks set, special slots",
       {{"cabinetId", "C-1"}, {"luckyDrawId", "31"}, {"activityId", "520"}, {"luckyTurntableList", slots({"-1", "12", "-3"})}},
       true, true,
       {{"memberId", "7"}, {"cabinetId", "C-1"}, {"luckyDrawId", "31"}, {"isHasLucky", "1"}, {"activityId", "520"},
        {"isHasActivity", "1"}, {"specialSampleIdList", "-1,-3"}, {"isPreSend", "1"}}},
      {"no negative id, no activity",
       {{"luckyDrawId", "31"}, {"activityId", ""}, {"luckyTurntableList", slots({"1", "12"})}},
       false, true,
       {{"memberId", "7"}, {"luckyDrawId", "31"}, {"isHasLucky", "0"}, {"isPreSend", "1"}}},
      {"activity only, null draw id",
       {{"luckyDrawId", nullptr}, {"activityId", 520}},
       true, false,
       {{"memberId", "7"}, {"activityId", "520"}, {"isHasActivity", "0"}, {"isPreSend", "1"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Comparing the dumped text covers the whole object: a key too many fails just as a missing
    // one does.
    EXPECT_EQ(luckyDrawParams(*pageWith(c.page), c.luckyMark, c.activityMark).dump(), c.params.dump());
  }
}

TEST_F(LuckyServiceTest, PageAndBuyClickParametersSendOnlyTheIdsThatAreThere) {
  EXPECT_EQ(luckyPageParams("520", "", "31").dump(), (Json{{"memberId", "7"}, {"activityId", "520"}, {"luckyDrawId", "31"}}).dump());
  // Three ways of being empty, a default Value, a null and "", are all left out.
  EXPECT_EQ(luckyPageParams({}, platform::Value::null(), "").dump(), (Json{{"memberId", "7"}}).dump());

  auto area = std::make_shared<AreaGroup>();
  area->areaId = platform::Value(int64_t{101});
  GlobalUtils::getInstance().setCurrAreaGroup(area);
  struct Case {
    Json page;
    Json params;
  };
  // With both ids only the activity is sent, with an empty activityId the draw id takes its place,
  // and with neither the sample and area remain.
  const Case cases[] = {
      {{{"activityId", "520"}, {"luckyDrawId", "31"}},
       {{"memberId", "7"}, {"activityId", "520"}, {"sampleId", "2001"}, {"areaId", "101"}}},
      {{{"activityId", ""}, {"luckyDrawId", "31"}},
       {{"memberId", "7"}, {"luckyDrawId", "31"}, {"sampleId", "2001"}, {"areaId", "101"}}},
      {Json::object(), {{"memberId", "7"}, {"sampleId", "2001"}, {"areaId", "101"}}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(buyClickParams(pageWith(c.page).get(), "2001").dump(), c.params.dump());
}

TEST_F(LuckyServiceTest, ModelsKeepTheReplyValuesAndLists) {
  auto page = pageWith({{"consumeNum", 10}, {"leftDrawTime", "0"}, {"ownList", {{{"remark", "A"}}}},
                        {"luckyTurntableList", slots({"-1"})}});
  EXPECT_EQ(page->consumeNum.text(), "10");
  EXPECT_EQ(page->leftDrawTime.text(), "0");
  EXPECT_EQ(page->ownList.size(), 1u);
  // A key missing from the reply leaves the field nothing, which is distinct from the null checked
  // for openPwd below.
  EXPECT_TRUE(page->ruleUrl.isNothing());
  auto result = BaseModel::initWithDataDic<LuckyResultModel>({{"status", "4"}, {"openPwd", nullptr}, {"prizeId", 5001}});
  EXPECT_EQ(result->status.text(), "4");
  EXPECT_TRUE(result->openPwd.isNull());
  EXPECT_EQ(result->prizeId.text(), "5001");
}

// The stand-in's round of results, the coins each draw takes, the draws a
// day and the exchange that turns a kept prize into coins.
TEST_F(LuckyServiceTest, TheStandInDrawsInTurnUntilCoinsOrDrawsRunOut) {
  // Settles before it returns, so the block has filled both locals by the time they are read and
  // cannot run after they are gone.
  auto post = [&](const Operation& op, Json params) {
    Json data;
    std::string status;
    DataService::call(op, params, [&](const Reply<>& reply) {
      status = reply.status.status;
      data = reply.data;
    });
    fixture.settle();
    return std::pair{status, data};
  };
  auto coins = [&] { return post(operation::coinTotal, {{"memberId", "7"}}).second["totalScore"].get<std::string>(); };
  const Json draw = {{"memberId", "7"}, {"isPreSend", "1"}};
  auto [pageStatus, page] = post(operation::luckyDrawPage, {{"memberId", "7"}});
  EXPECT_EQ(pageStatus, "1");
  EXPECT_EQ(page["luckyTurntableList"].size(), 8u);
  EXPECT_EQ(page["leftDrawTime"], "5");
  EXPECT_EQ(coins(), "260");

  std::vector<std::string> kinds;
  std::string prizeId, exchangeScore;
  // One draw more than the five the page grants, so that the last one meets the daily limit.
  for (int i = 0; i < 6; ++i) {
    Json result = post(operation::luckyDraw, draw).second;
    kinds.push_back(result["status"]);
    // Keeps the exchangeable prize's id and score for the exchange at the end.
    if (result["status"] == "4") {
      prizeId = result["prizeId"];
      exchangeScore = result["exchangeScore"];
      EXPECT_FALSE(result["openPwd"].get<std::string>().empty());
    }
  }
  // The sixth draw gives "7" and costs nothing: 260 - 50 + 20 is the 230 below, where a sixth
  // charge would leave 220.
  EXPECT_EQ(kinds, (std::vector<std::string>{"4", "6", "3", "2", "5", "7"}));
  EXPECT_EQ(coins(), "230");  // five draws of 10, 20 won back
  EXPECT_EQ(post(operation::luckyDrawPage, {{"memberId", "7"}}).second["leftDrawTime"], "0");

  EXPECT_EQ(post(operation::exchangeCloudCoin, {{"memberId", "7"}, {"prizeId", prizeId}, {"status", "1"},
                                                {"exchangeScore", exchangeScore}}).first, "1");
  // The exchange adds the prize's 50 coins to the 230.
  EXPECT_EQ(coins(), "280");
  // The same prize a second time is refused, so a repeated exchange cannot pay out twice.
  EXPECT_EQ(post(operation::exchangeCloudCoin, {{"memberId", "7"}, {"prizeId", prizeId}, {"status", "1"},
                                                {"exchangeScore", exchangeScore}}).first, "0");
}

TEST_F(LuckyServiceTest, TheStandInRefusesADrawWhenCoinsAreShort) {
  // Leaves 5 coins, less than the 10 a draw takes. The refusal shows in the "status" inside the
  // data, which is what the block reads, and not in the status of the reply.
  fixture.server().withState([](sim::State& state) { state.data["scores"]["7"]["totalScore"] = "5"; });
  std::string kind;
  DataService::call(operation::luckyDraw, {{"memberId", "7"}}, [&](const Reply<>& reply) { kind = reply.data["status"]; });
  fixture.settle();
  EXPECT_EQ(kind, "1");
}

}  // namespace
}  // namespace nuvrel
