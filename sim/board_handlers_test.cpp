/*
 * Posts operations to a Fixture and checks the JSON answers about comments, likes, share rewards
 * and topic texts. Each test builds its own Fixture, and within a test the order of posts counts,
 * because later answers reflect what earlier posts changed.
 */
#include "sim/handlers.h"
#include "testing/sim/fixture.h"

#include <gtest/gtest.h>

namespace sim {
namespace {

using platform::Json;

TEST(BoardHandlers, ACommentNeedsItsCommunityAndTextAndComesFirst) {
  Fixture fixture;
  using namespace nuvrel::operation;
  const Json topic = {{"memberId", "7"}, {"themeId", "5002"}};
  // An empty list at the start makes the later size of 1 prove that the two refused posts stored
  // nothing.
  EXPECT_EQ(fixture.post(topicComments, topic)["data"], Json::array());
  // Each round leaves out one required field: first the text, then the community.
  for (const Json& missing : {Json{{"areaId", "101"}}, Json{{"content", "你好"}}}) {
    Json params = topic;
    params.update(missing);
    EXPECT_EQ(fixture.post(topicComment, params)["status"], "0");
  }
  Json params = topic;
  params.update(Json{{"areaId", "102"}, {"content", "你好"}});
  EXPECT_EQ(fixture.post(topicComment, params)["errorMsg"], "");
  Json comments = fixture.post(topicComments, topic)["data"];
  ASSERT_EQ(comments.size(), 1u);
  EXPECT_EQ(comments[0]["content"], "你好");
  // The post sent only the areaId "102"; the name is added by the server.
  EXPECT_EQ(comments[0]["areaName"], "翠湖苑");
  EXPECT_EQ(fixture.post(topicDetail, topic)["data"]["themeCommentTotal"], "1");
}

TEST(BoardHandlers, ALikeCountsOnceAndAShareEarnsCoinsOnce) {
  Fixture fixture;
  using namespace nuvrel::operation;
  const Json topic = {{"memberId", "7"}, {"themeId", "5001"}};
  EXPECT_EQ(fixture.post(topicLike, topic)["errorMsg"], "");
  EXPECT_NE(fixture.post(topicLike, topic)["errorMsg"], "");
  // One like takes the total from 12 to 13, and the refused second one leaves it there.
  EXPECT_EQ(fixture.post(topicDetail, topic)["data"]["themePraiseTotal"], "13");

  const Json share = {{"memberId", "7"}, {"activityId", ""}, {"themeId", "5001"}};
  Json first = fixture.post(shareReward, share)["data"];
  EXPECT_EQ(first["changeScore"], "10");
  EXPECT_EQ(first["totalScore"], "270");
  // A repeated share still answers with data, but earns "0" and so leaves the 270 coins as they
  // were.
  EXPECT_EQ(fixture.post(shareReward, share)["data"]["changeScore"], "0");
}

TEST(BoardHandlers, ATopicsTextOpensWithItsTitleAsOneSentence) {
  Fixture fixture;
  using nuvrel::operation::topicDetail;
  const std::string more = "详情请见物业公告栏，或在下方留言，我们会尽快回复大家。";
  // A title that ends in its own mark takes no second one.
  EXPECT_EQ(fixture.post(topicDetail, {{"memberId", "7"}, {"themeId", "5001"}})["data"]["themeContent"],
            "小区春节联欢会报名开始啦，欢迎各位邻居踊跃参加！" + more);
  EXPECT_EQ(fixture.post(topicDetail, {{"memberId", "7"}, {"themeId", "5002"}})["data"]["themeContent"],
            "地下车库东侧照明已修好，夜间出行更安心。" + more);
}

}  // namespace
}  // namespace sim
