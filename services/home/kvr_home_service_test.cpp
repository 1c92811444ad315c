/*
 * Checks KVRHomeService and the models it fills against the simulated backend. The test class logs
 * a member in and turns each answer to the ads request into a short event text, so a test can
 * compare the order and number of callbacks, not just the last result. The later tests change the
 * backend's answer or the network state and compare the events again. The last test needs no
 * requests and maps JSON straight into models.
 */
#include "services/home/kvr_home_service.h"

#include "services/home/rob_models.h"
#include "testing/sim/fixture.h"
#include "sim/handlers.h"
#include "testing/sim/fixture.h"

#include <gtest/gtest.h>

namespace nuvrel {
namespace {

using platform::Json;

// Members are built in the order declared and destroyed in reverse: the login comes before the
// simulated backend, and the backend goes first at the end, while the event list its callbacks
// write to still exists.
class KVRHomeServiceTest : public ::testing::Test {
 protected:
  sim::LoggedInMember member{7};

  // What reached the callbacks, in order: "ads 3", "nothing", "failure".
  std::vector<std::string> events;
  ReplyBlock<KVRHomeService::AdList> ads() {
    return [this](const Reply<KVRHomeService::AdList>& reply) {
      // Tested first, because a failure has no data either and would otherwise be logged as
      // "nothing". It also leaves lastAds as it was.
      if (reply.exchangeFailed) {
        events.push_back("failure");
        return;
      }
      events.push_back(reply.data ? "ads " + std::to_string(reply.data->size()) : "nothing");
      lastAds = reply.data;
    };
  }

  KVRHomeService::AdList lastAds;
  sim::Fixture fixture;
};

// The three requests are started together and settled once, so none may depend on another having
// finished.
TEST_F(KVRHomeServiceTest, EachRequestSendsItsParametersAndMapsAStatusOneReply) {
  KVRHomeService::featchHomePageAdWith(Json{{"memberId", "7"}}, ads(), true);
  std::shared_ptr<LuckyDrawModel> draw;
  KVRHomeService::getLuckyAwardWith(Json{{"memberId", "7"}, {"areaId", "101"}},
                                    [&](const auto& reply) { draw = reply.data; }, true);
  KVRHomeService::WillRobList grabs;
  KVRHomeService::featchWillRobDataWith(Json{{"memberId", "7"}, {"areaId", "101"}},
                                        [&](const auto& reply) { grabs = reply.data; }, true);
  fixture.settle();

  // Ends the test before [0] is read from an empty list.
  ASSERT_EQ(fixture.calls(operation::homeAdverts).size(), 1u);
  EXPECT_EQ(fixture.calls(operation::homeAdverts)[0].params, (Json{{"memberId", "7"}}));
  EXPECT_EQ(fixture.calls(operation::homeAdverts)[0].path, "/nuvrel/manage/homePage");
  EXPECT_EQ(fixture.calls(operation::luckyDrawEntrance)[0].params, (Json{{"memberId", "7"}, {"areaId", "101"}}));
  EXPECT_EQ(fixture.calls(operation::willRobList)[0].params, (Json{{"memberId", "7"}, {"areaId", "101"}}));

  // One event: a good reply calls back once, even with the cache on.
  EXPECT_EQ(events, (std::vector<std::string>{"ads 3"}));
  // An ad with no click address stays in the list and counts among the three.
  EXPECT_EQ((*lastAds)[1]->clickUrl.text(), "");
  ASSERT_TRUE(draw);
  EXPECT_EQ(draw->luckyDrawId.text(), "31");
  ASSERT_TRUE(grabs);
  ASSERT_EQ(grabs->size(), 2u);
  const WillRobActModel& grab = *grabs->front();
  EXPECT_EQ(grab.name.text(), "进口零食大礼包");
  // The samples are not turned into models; they stay the reply's JSON list.
  EXPECT_TRUE(grab.sampleList.is_array());
  EXPECT_EQ(grab.sampleList.size(), 3u);
}

// The cache is off, so only the reply itself can give ads. The "no status" case carries a list
// with one entry and still gives nothing, and an unreadable body with HTTP 200 logs "nothing", not
// "failure".
TEST_F(KVRHomeServiceTest, OnlyStatusOneWithDataMaps) {
  struct Case {
    const char* name;
    sim::Answer answer;
  };
  const Case cases[] = {
      {"status 0", sim::Answer::refuse("暂无")},
      {"no data", sim::Answer::json(Json{{"status", "1"}, {"errorMsg", ""}})},
      {"no status", sim::Answer::json(Json{{"data", Json::array({{{"id", "1"}}})}})},
      {"not a reply", sim::Answer::raw(200, "garbage")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one fixture, so events of the case before must go first.
    events.clear();
    fixture.override(operation::homeAdverts, c.answer);
    KVRHomeService::featchHomePageAdWith(Json{{"memberId", "7"}}, ads(), false);
    fixture.settle();
    EXPECT_EQ(events, (std::vector<std::string>{"nothing"}));
  }
}

// The first request fills the store for member 7. When its repeat gets no reply, the callback runs
// twice: stored ads first, then the failure.
TEST_F(KVRHomeServiceTest, AFailedExchangeGivesTheStoredAdsThenTheFailureAndOfflineOneSuccess) {
  KVRHomeService::featchHomePageAdWith(Json{{"memberId", "7"}}, ads(), true);
  fixture.settle();
  events.clear();

  fixture.override(operation::homeAdverts, sim::Answer::none());
  KVRHomeService::featchHomePageAdWith(Json{{"memberId", "7"}}, ads(), true);
  fixture.advance(10);
  EXPECT_EQ(events, (std::vector<std::string>{"ads 3", "failure"}));

  // Offline with nothing stored for this envelope: one success with nothing.
  events.clear();
  fixture.reachability().setStatus(platform::NetworkStatus::NotReachable);
  // Member 8 makes the parameters differ from the stored request, so the ads kept for member 7 are
  // not found.
  KVRHomeService::featchHomePageAdWith(Json{{"memberId", "8"}}, ads(), true);
  fixture.advance(10);
  EXPECT_EQ(events, (std::vector<std::string>{"nothing"}));
}

// Keys are matched by exact case: "lefttime" gives 5000 and the 9 under "leftTime" is ignored.
// cellHeight stays 0 although the reply has a key of that name, and the missing isRemind stays
// nothing.
TEST(HomeModelsTest, FieldsComeFromTheirOwnKeysOnly) {
  Json grab = {{"name", "抢购"},
               {"lefttime", "5000"},
               {"leftTime", "9"},
               {"cellHeight", 88.5},
               {"sampleList", Json::array({{{"iconUrl", "/a.png"}, {"extra", 1}}})}};
  // Both ways of building a model must give the same fields.
  for (const auto& model : {modelFromData<WillRobActModel>(grab), BaseModel::initWithDataDic<WillRobActModel>(grab)}) {
    EXPECT_EQ(model->lefttime.text(), "5000");
    EXPECT_EQ(model->cellHeight, 0);
    // Entries are kept whole, including "extra", which no model field claims.
    EXPECT_EQ(model->sampleList, grab["sampleList"]);
    EXPECT_TRUE(model->isRemind.isNothing());
  }

  // A sample without a picture still fills its other fields.
  auto sample = BaseModel::initWithDataDic<ActSampleModel>(Json{{"name", "牛奶"}, {"price", 9}, {"isHaveBuyUrl", "0"}});
  EXPECT_TRUE(sample->iconUrl.isNothing());
  EXPECT_EQ(sample->price.text(), "9");
  auto group = BaseModel::initWithDataDic<GroupRobDetailModel>(
      Json{{"togetherTotal", "12"}, {"rankList", Json::array()}, {"togetherStatus", "0"}});
  // An empty list stays an empty list and does not turn into nothing.
  EXPECT_TRUE(group->rankList.is_array());
  EXPECT_TRUE(group->rankList.empty());
  EXPECT_EQ(group->togetherTotal.intValue(), 12);
}

}  // namespace
}  // namespace nuvrel
