/*
 * Checks the shopping requests and their reply mapping against a simulated server, with member 7
 * logged in. Overrides swap in replies without data, refused replies and lost ones. Simulated time
 * must be advanced before a result is read.
 */
#include "services/shopping/shopping_area_service.h"

#include "sim/handlers.h"
#include "testing/sim/fixture.h"

#include <gtest/gtest.h>

namespace nuvrel {
namespace {

using platform::Json;

class ShoppingAreaServiceTest : public ::testing::Test {
 protected:
  sim::LoggedInMember member{7};

  // Returns the whole reply, or nothing if the block never ran, so a test can tell a missing
  // callback from a reply without a list.
  std::optional<Reply<ShoppingAreaService::GoodsList>> goods(int size, int page) {
    std::optional<Reply<ShoppingAreaService::GoodsList>> got;
    ShoppingAreaService::getGoodsList(size, page, [&](const auto& reply) { got = reply; });
    // Long enough for an unanswered request to time out, so the same helper serves the lost-reply
    // case too.
    fixture.advance(10);
    return got;
  }

  sim::Fixture fixture;
};

TEST_F(ShoppingAreaServiceTest, GoodsListPagesAndMapsInReplyOrder) {
  auto reply = goods(6, 2);
  ASSERT_TRUE(reply);
  auto call = fixture.lastCall();
  EXPECT_EQ(call->path, "/nuvrel/manage/shopping");
  // The page size and number are passed as integers but arrive as the texts "6" and "2".
  EXPECT_EQ(call->params, (Json{{"memberId", "7"}, {"pageSize", "6"}, {"pageNumber", "2"}}));
  EXPECT_TRUE(reply->isSuccessful());
  ASSERT_TRUE(reply->data);
  ASSERT_EQ(reply->data->size(), 6u);
  // Page 2 with six goods per page skips the first (2 - 1) * 6 = 6, so it runs from order 7 to
  // order 12.
  EXPECT_EQ((*reply->data)[0]->order.text(), "7");
  EXPECT_EQ((*reply->data)[5]->order.text(), "12");

  // A successful reply without data must give no list, not an empty one.
  fixture.override(operation::shoppingGoods, sim::Answer::ok());
  reply = goods(6, 1);
  EXPECT_TRUE(reply->isSuccessful());
  EXPECT_FALSE(reply->data);

  fixture.override(operation::shoppingGoods, sim::Answer::none());
  reply = goods(6, 1);
  EXPECT_EQ(reply->status.errorMsg, "网络异常，请稍后再试");
  EXPECT_FALSE(reply->data);
}

TEST_F(ShoppingAreaServiceTest, BannerMapsEachAdInOrderAndLeavesTheStatusToTheCaller) {
  struct Case {
    sim::Answer answer;
    std::string status;
    std::optional<std::vector<std::string>> ids;
  };
  // The ids run 5, then 3, so a mapping that sorted them would fail.
  const Json ads = Json::array({{{"id", "5"}, {"url", "/upload/ads/5.png"}, {"clickUrl", ""}},
                                {{"id", "3"}, {"url", "/upload/ads/3.png"}, {"clickUrl", "https://a.example/x"}}});
  // The refused case still carries both ads: the list depends on the data alone, and judging
  // status "0" is the caller's job.
  const Case cases[] = {
      {sim::Answer::ok(ads), "1", std::vector<std::string>{"5", "3"}},
      {sim::Answer::json({{"status", "0"}, {"errorMsg", "暂无广告"}, {"data", ads}}), "0",
       std::vector<std::string>{"5", "3"}},
      {sim::Answer::ok(), "1", std::nullopt},
      {sim::Answer::none(), "0", std::nullopt},
  };
  for (const Case& c : cases) {
    fixture.override(operation::shoppingAdverts, c.answer);
    std::optional<Reply<ShoppingAreaService::AdList>> got;
    ShoppingAreaService::getAdvertisementList([&](const auto& reply) { got = reply; });
    fixture.advance(10);
    ASSERT_TRUE(got);
    EXPECT_EQ(fixture.lastCall()->params, (Json{{"memberId", "7"}}));
    EXPECT_EQ(got->status.status, c.status);
    ASSERT_EQ(got->data.has_value(), c.ids.has_value());
    // Cases without a list end here, because the lines below dereference it.
    if (!c.ids) continue;
    std::vector<std::string> ids;
    for (const auto& ad : *got->data) ids.push_back(ad->id.text());
    EXPECT_EQ(ids, *c.ids);
    EXPECT_EQ((*got->data)[1]->clickUrl.text(), "https://a.example/x");
  }
}

TEST_F(ShoppingAreaServiceTest, ViewCountReportCarriesOneEntryPerCountInOrder) {
  std::vector<Reply<>> replies;
  ShoppingAreaService::reportAdViewCountList({{"13", "2"}, {"11", "5"}},
                                             [&](const Reply<>& reply) { replies.push_back(reply); });
  fixture.settle();
  auto call = fixture.lastCall();
  ASSERT_TRUE(call && call->is(operation::adViewReport));
  EXPECT_EQ(call->params, (Json{{"memberId", "7"},
                                {"contentList", Json::array({{{"id", "13"}, {"viewCount", "2"}},
                                                             {{"id", "11"}, {"viewCount", "5"}}})}}));
  // One entry means the block ran once for the report.
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_TRUE(replies[0].isSuccessful());

  fixture.override(operation::adViewReport, sim::Answer::none());
  ShoppingAreaService::reportAdViewCountList({{"13", "1"}}, [&](const Reply<>& reply) { replies.push_back(reply); });
  fixture.advance(10);
  ASSERT_EQ(replies.size(), 2u);
  // The answered flag separates a lost reply from a server refusal, which could carry status "0"
  // as well.
  EXPECT_FALSE(replies[1].answered);
  EXPECT_EQ(replies[1].status.errorMsg, "网络异常，请稍后再试");
}

}  // namespace
}  // namespace nuvrel
