/*
 * Drives the three MeCtlServer reads through the screen fixture, with and without a member, and
 * checks what the callbacks get, how many requests go out and what the session holds afterwards.
 * Time must be advanced after a request before its result is read.
 */
#include "services/member/me_ctl_server.h"

#include "core/model/member_ext.h"
#include "core/model/zr_wallet_money.h"
#include "core/net/operations.h"
#include "core/session/global_utils.h"
#include "platform/base/value.h"
#include "sim/handlers.h"
#include "testing/screen/screen_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace nuvrel {
namespace {

using platform::Json;

TEST(MeCtlServerTest, NothingGoesOutWithoutAMemberAndRefusalsGiveNothing) {
  sim::ScreenFixture f;
  int answers = 0;
  // Adds 1 only if there is no data and the Reply is unanswered, so a total of 3 means that each
  // read met both conditions once.
  MeCtlServer::getMyWallInfo([&](const auto& reply) { answers += !reply.data && !reply.answered; });
  MeCtlServer::getMyYunCardInfo([&](const auto& reply) { answers += reply.data.isNothing() && !reply.answered; });
  MeCtlServer::getMyMemberExt([&](const auto& reply) { answers += !reply.data && !reply.answered; });
  f.harness().advance(1);
  EXPECT_EQ(answers, 3);
  EXPECT_TRUE(f.calls().empty());

  f.loginDemoMember();
  // "data" is a filled object here, so it is the status alone that keeps the models from being
  // built.
  for (const Operation* read : {&operation::walletBalance, &operation::coinTotal, &operation::personalInfo}) {
    // Status 2 is neither success nor the usual refusal: still nothing.
    f.override(*read, sim::Answer::json(Json{{"status", 2}, {"errorMsg", ""}, {"data", {{"sumMoney", "9"}}}}));
  }
  answers = 0;
  MeCtlServer::getMyWallInfo([&](const auto& reply) { answers += !reply.data; });
  MeCtlServer::getMyYunCardInfo([&](const auto& reply) { answers += reply.data.isNothing(); });
  MeCtlServer::getMyMemberExt([&](const auto& reply) { answers += !reply.data; });
  f.harness().advance(1);
  EXPECT_EQ(answers, 3);
  EXPECT_EQ(f.calls().size(), 3u);
}

// The first good reply fills the cache; the second request is lost and must give the same nickname
// from there.
TEST(MeCtlServerTest, TheMemberExtensionComesFromTheReplyCacheWhenTheExchangeFails) {
  sim::ScreenFixture f;
  f.loginDemoMember();
  std::shared_ptr<MemberExt> got;
  MeCtlServer::getMyMemberExt([&](const auto& reply) { got = reply.data; });
  f.harness().advance(1);
  ASSERT_TRUE(got);
  EXPECT_EQ(got->nickName.text(), "小林");
  // The session's own object is not what the callback gets.
  EXPECT_NE(got, GlobalUtils::getInstance().getMemberExt());

  f.override(operation::personalInfo, sim::Answer::none());
  // Emptied so that the last checks prove the cached reply was written into the session again, not
  // left over from the first call.
  GlobalUtils::getInstance().saveMemberExt(nullptr);
  got = nullptr;
  MeCtlServer::getMyMemberExt([&](const auto& reply) { got = reply.data; });
  // Advances further than the 1 used for answered requests, as this one gets no answer.
  f.harness().advance(11);
  ASSERT_TRUE(got);
  EXPECT_EQ(got->nickName.text(), "小林");
  ASSERT_TRUE(GlobalUtils::getInstance().getMemberExt());
  EXPECT_EQ(GlobalUtils::getInstance().getMemberExt()->headImage.text(), "/upload/head/7.png");
}

}  // namespace
}  // namespace nuvrel
