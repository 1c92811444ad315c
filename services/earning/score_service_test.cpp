/*
 * Runs ScoreService against the simulated server: paging, the reply cache and the task counts. The
 * helpers send a request, let the exchange end and hand back what the block received, so the tests
 * read as plain calls.
 */
#include "services/earning/score_service.h"

#include "testing/earning/service_test_support.h"
#include "services/earning/sign_in_service.h"
#include "sim/handlers.h"
#include "testing/earning/service_test_support.h"

#include <gtest/gtest.h>

#include <optional>

namespace nuvrel {
namespace {

using platform::Json;

class ScoreServiceTest : public EarningServiceTest {
 protected:
  // Lets every exchange end, a lost one by its timeout.
  void finish() {
    // The first settle ends the exchanges that get an answer; the clock is then moved on so that
    // an unanswered one times out, and the second settle delivers that outcome.
    fixture.settle();
    fixture.advance(11);
    fixture.settle();
  }
  std::shared_ptr<ScoreTaskInfo> tasks() {
    std::shared_ptr<ScoreTaskInfo> info;
    ScoreService::getScoreTaskInfo([&](const auto& reply) { info = reply.data; });
    finish();
    return info;
  }
  std::optional<Reply<ScoreService::QuestionnaireList>> page(int number) {
    // Stays empty if the block never runs, which differs from a reply with an empty list.
    std::optional<Reply<ScoreService::QuestionnaireList>> got;
    ScoreService::getQuestionnaireListWithPageSize(10, number, [&](const auto& reply) { got = reply; });
    finish();
    return got;
  }
};

TEST_F(ScoreServiceTest, QuestionnairesComePagedWithTheirParameters) {
  auto first = page(1);
  ASSERT_TRUE(first && first->isSuccessful());
  ASSERT_EQ(first->data.size(), 10u);
  EXPECT_EQ(first->data[0]->questionnaireId, "Q1");
  EXPECT_EQ(first->data[0]->imageUrl, "/upload/questionnaire/1.png");
  // Read before page 2 is asked for, since that would become the last call.
  auto call = fixture.lastCall();
  ASSERT_TRUE(call);
  EXPECT_EQ(call->path, "/nuvrel/manage/activity/sample");
  // The service sets the page values as integers; they arrive as text.
  EXPECT_EQ(call->params, (Json{{"memberId", "7"}, {"pageSize", "10"}, {"pageNumber", "1"}}));
  auto second = page(2);
  ASSERT_TRUE(second);
  // Twelve questionnaires in pages of ten leave two for the second page.
  EXPECT_EQ(second->data.size(), 2u);
}

// The list and the invitation keep their replies for the offline case; the
// tasks do not.
TEST_F(ScoreServiceTest, TheListAndTheInvitationAnswerFromTheCacheWhenTheNetworkFails) {
  ASSERT_TRUE(page(1)->isSuccessful());
  std::shared_ptr<InvitationInfo> invitation;
  ScoreService::getInvitationInfo([&](const auto& reply) { invitation = reply.data; });
  fixture.settle();
  ASSERT_TRUE(invitation);
  // The tasks are answered once as well, so their missing result below cannot be put down to never
  // having been fetched.
  ASSERT_TRUE(tasks());

  for (const auto* operation : {&operation::questionnaireList, &operation::invitationInfo, &operation::scoreTaskInfo})
    fixture.override(*operation, sim::Answer::none());
  auto cached = page(1);
  ASSERT_TRUE(cached);
  EXPECT_EQ(cached->data.size(), 10u);
  // Cleared so that the earlier answer cannot pass for the cached one.
  invitation = nullptr;
  ScoreService::getInvitationInfo([&](const auto& reply) { invitation = reply.data; });
  finish();
  ASSERT_TRUE(invitation);
  EXPECT_EQ(invitation->invitationCode, "NV7A29");
  EXPECT_FALSE(tasks());
}

TEST_F(ScoreServiceTest, TheStandInsTasksFollowTheSignInAndTheAnsweredQuestionnaires) {
  auto before = tasks();
  ASSERT_TRUE(before);
  EXPECT_EQ(before->isSigned, "0");
  EXPECT_EQ(before->questionnaireNumber, "12");
  // An empty block is allowed: the sign-in is sent and its reply ignored.
  SignInService::signIn({});
  DataService::call(operation::questionnaireScore, {{"memberId", "7"}, {"questionnaireId", "Q2"}}, {});
  DataService::call(operation::questionnaireScore, {{"memberId", "7"}, {"activityId", "Q3"}}, {});
  fixture.settle();
  auto after = tasks();
  ASSERT_TRUE(after);
  EXPECT_EQ(after->isSigned, "1");
  EXPECT_EQ(after->successiveSignedDays, "5");
  // Two calls were made, one with "questionnaireId" and one with "activityId", yet the count drops
  // only from 12 to 11.
  EXPECT_EQ(after->questionnaireNumber, "11");
}

}  // namespace
}  // namespace nuvrel
