/*
 * Runs SignInService against the simulated server: the mapped state, how statuses and broken
 * replies come through, and a sequence of sign-ins. The answer helper turns a block-taking call
 * into a returned reply, and the last test relies on its calls running in the order written.
 */
#include "services/earning/sign_in_service.h"

#include "sim/handlers.h"
#include "testing/earning/service_test_support.h"

#include <gtest/gtest.h>

#include <optional>

namespace nuvrel {
namespace {

using platform::Json;

class SignInServiceTest : public EarningServiceTest {
 protected:
  // T is the reply's data type and must be named by the test; Call is deduced, so a service method
  // or a lambda fits. The result stays empty if the block never ran, which the tests check before
  // reading it.
  template <class T, class Call>
  std::optional<Reply<T>> answer(Call call) {
    std::optional<Reply<T>> got;
    call([&](const Reply<T>& reply) { got = reply; });
    fixture.settle();
    return got;
  }
};

TEST_F(SignInServiceTest, StateCarriesTheRewardRowsInOrder) {
  auto reply = answer<std::shared_ptr<SignInInfo>>(SignInService::getSignInInfo);
  ASSERT_TRUE(reply && reply->isSuccessful() && reply->data);
  const SignInInfo& info = *reply->data;
  EXPECT_EQ(info.canSign, "1");
  // Asserted, not just expected, because the lines below index into the array.
  ASSERT_EQ(info.consecutiveSignArray.size(), 3u);
  EXPECT_EQ(info.consecutiveSignArray[1]->consecutiveSignCode, "C5");
  // Four days signed: the three-day reward taken, five days not reached.
  EXPECT_EQ(info.consecutiveSignArray[0]->consecutiveSignType, "3");
  EXPECT_EQ(info.consecutiveSignArray[1]->consecutiveSignType, "1");
  auto call = fixture.lastCall();
  ASSERT_TRUE(call);
  EXPECT_EQ(call->path, "/nuvrel/manage/sign");
  EXPECT_EQ(call->query, "apiVersion=5");
  // getSignInInfo adds nothing of its own, so only the default parameters' member id is sent.
  EXPECT_EQ(call->params, (Json{{"memberId", "7"}}));
}

// The four cases separate three things: a status such as "2" succeeds, null "data" succeeds
// without a model, and a refusal still counts as answered. A body that cannot be read counts as
// unanswered and carries the network-error text.
TEST_F(SignInServiceTest, OnlyZeroRefusesAndMissingDataGivesNoResult) {
  struct Case {
    sim::Answer answer;
    bool successful;
    bool hasData;
    bool answered;
  } cases[] = {
      {sim::Answer::json({{"status", "2"}, {"data", {{"canSign", "0"}}}}), true, true, true},
      {sim::Answer::json({{"status", "1"}, {"data", nullptr}}), true, false, true},
      {sim::Answer::refuse("请先登录"), false, false, true},
      {sim::Answer::raw(200, "not a reply"), false, false, false},
  };
  for (const auto& c : cases) {
    fixture.override(operation::signInInfo, c.answer);
    auto reply = answer<std::shared_ptr<SignInInfo>>(SignInService::getSignInInfo);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->isSuccessful(), c.successful);
    EXPECT_EQ(reply->data != nullptr, c.hasData);
    EXPECT_EQ(reply->answered, c.answered);
    if (!c.answered) {
      EXPECT_EQ(reply->status.errorMsg, "网络异常，请稍后再试");
    }
  }
}

// The stand-in: one sign-in a day, its coins added to the member's total;
// each retroactive sign-in spends a chance until none is left.
TEST_F(SignInServiceTest, TheStandInSignsInOnceAndSpendsRetroactiveChances) {
  auto first = answer<platform::Value>(SignInService::signIn);
  ASSERT_TRUE(first && first->isSuccessful());
  EXPECT_EQ(first->data.text(), "35");
  auto second = answer<platform::Value>(SignInService::signIn);
  ASSERT_TRUE(second);
  EXPECT_FALSE(second->isSuccessful());
  // The refused second sign-in must leave the total alone; another 35 coins would have made it
  // 330.
  fixture.server().withState([](sim::State& state) { EXPECT_EQ(state.data["scores"]["7"]["totalScore"], "295"); });

  // The four days signed at the start became five with the sign-in above, so the two retroactive
  // ones give 6 and 7 and use up the chances checked next.
  for (const char* days : {"6", "7"}) {
    auto done = answer<platform::Value>(SignInService::consecutiveSign);
    ASSERT_TRUE(done && done->isSuccessful());
    EXPECT_EQ(done->data.text(), days);
  }
  auto info = answer<std::shared_ptr<RetroactiveInfo>>(SignInService::getRetroactiveInfo);
  ASSERT_TRUE(info && info->data);
  EXPECT_EQ(info->data->existRetroactiveChance, "0");
  EXPECT_EQ(info->data->retroactiveChanceNum, "0");
  auto refused = answer<platform::Value>(SignInService::consecutiveSign);
  ASSERT_TRUE(refused);
  EXPECT_FALSE(refused->isSuccessful());
  // Wrapped in a lambda because this method also takes a code. The five-day reward can be
  // collected only now that the days in a row have passed five.
  auto reward = answer<std::shared_ptr<ConsecutiveSignReward>>(
      [](auto block) { SignInService::getConsecutiveSignReward("C5", std::move(block)); });
  ASSERT_TRUE(reward && reward->isSuccessful() && reward->data);
  EXPECT_EQ(reward->data->consecutiveSignCode, "C5");
}

}  // namespace
}  // namespace nuvrel
