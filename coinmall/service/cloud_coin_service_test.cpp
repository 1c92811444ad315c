/*
 * Drives the goods request against a simulated backend in one sequence of four requests,
 * collecting the replies in order. The steps depend on each other: the first reply fills the cache
 * that the second falls back on, and each check indexes replies by its request's position.
 */
#include "coinmall/service/cloud_coin_service.h"

#include "sim/fixture.h"
#include "sim/handlers.h"

#include <gtest/gtest.h>

namespace nuvrel {
namespace {

using platform::Json;

TEST(CloudCoinServiceTest, GoodsListCarriesThePageAsGivenAndMapsInOrder) {
  sim::LoggedInMember member{7};
  sim::Fixture fixture;
  std::vector<Reply<CloudCoinService::ExSampleList>> replies;
  // Repeats the same page and size, so a later call can match the stored reply; advancing the
  // fixture lets the reply arrive before the checks.
  auto ask = [&] {
    CloudCoinService::getExSampleList(1, 6, [&](const auto& reply) { replies.push_back(reply); });
    fixture.advance(10);
  };
  ask();
  auto call = fixture.lastCall();
  EXPECT_EQ(call->path, "/nuvrel/manage/exchange");
  EXPECT_EQ(call->params, (Json{{"memberId", "7"}, {"pageSize", "6"}, {"pageNumber", "1"}}));
  ASSERT_EQ(replies.size(), 1u);
  ASSERT_TRUE(replies[0].data);
  ASSERT_EQ(replies[0].data->size(), 6u);
  EXPECT_EQ((*replies[0].data)[0]->exSampleExPrice.text(), "1200");
  EXPECT_EQ((*replies[0].data)[3]->exSampleTag.text(), "0");

  // Cached: a lost reply gives the stored list; a reply without "data" none.
  fixture.override(operation::exchangeGoods, sim::Answer::none());
  ask();
  ASSERT_TRUE(replies[1].data);
  EXPECT_EQ(replies[1].data->size(), 6u);
  fixture.override(operation::exchangeGoods, sim::Answer::ok());
  ask();
  EXPECT_TRUE(replies[2].isSuccessful());
  EXPECT_FALSE(replies[2].data);

  // Nothing stored for another page: the network-error status.
  fixture.override(operation::exchangeGoods, sim::Answer::none());
  // Asks directly because the helper is fixed to page 1.
  CloudCoinService::getExSampleList(2, 6, [&](const auto& reply) { replies.push_back(reply); });
  fixture.advance(10);
  EXPECT_EQ(replies[3].status.errorMsg, "网络异常，请稍后再试");
}

}  // namespace
}  // namespace nuvrel
