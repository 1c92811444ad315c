/*
 * Drives HttpBusiness::call against the simulated server and checks which Replies come back, in
 * what order and when. A recording callback turns each Reply into a short line in `events` and
 * keeps the newest in `last`, while the fixture supplies the server's answers, the reachability
 * and the clock. Replies wait until the fixture settles or advances, except offline, where the
 * store answers inside the call. A member is saved before each test and cleared after it, because
 * stored replies are told apart by member.
 */
#include "core/net/http_business.h"

#include "core/net/envelope.h"
#include "core/net/my_encrypt.h"
#include "core/session/global_utils.h"
#include "sim/handlers.h"
#include "testing/sim/fixture.h"

#include <gtest/gtest.h>

namespace nuvrel {
namespace {

using platform::Json;

class HttpBusinessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto member = std::make_shared<Member>();
    member->memberId = platform::Value(int64_t{7});
    GlobalUtils::getInstance().saveMember(member);
  }
  void TearDown() override { GlobalUtils::getInstance().saveMember(nullptr); }

  // Each Reply as "<status> <answered|unanswered>[ failed]", in order.
  std::vector<std::string> events;
  Reply<> last;
  ReplyBlock<> record() {
    return [this](const Reply<>& reply) {
      // Status and `answered` are separate facts: a refusal gives "0 answered", while a reply that
      // never came or could not be read gives "0 unanswered".
      events.push_back(reply.status.status + (reply.answered ? " answered" : " unanswered") +
                       (reply.exchangeFailed ? " failed" : ""));
      last = reply;
    };
  }

  sim::Fixture fixture;
};

TEST_F(HttpBusinessTest, ACallSendsTheIndentedEnvelopeToTheOperationsAddress) {
  HttpBusiness::call(operation::personalInfo, Json{{"memberId", "7"}}, false, record());
  fixture.settle();
  auto call = fixture.lastCall();
  ASSERT_TRUE(call);
  EXPECT_TRUE(call->is(operation::personalInfo));
  ASSERT_EQ(call->fields.size(), 1u);
  // Comparing the deciphered text, not parsed JSON, also pins the indentation and key order of the
  // envelope.
  EXPECT_EQ(MyEncrypt::decryptUseDES(call->fields[0].second, platform::Config::current().requestKey),
            platform::toIndentedJson(HttpBusiness::envelopeOf(operation::personalInfo, Json{{"memberId", "7"}})));
  // The IV is fixed by the configuration, so enciphering the same record again gives identical
  // fields. This also pins the operation's code to 201.
  EXPECT_EQ(HttpBusiness::envelopeForm("201", Json{{"memberId", "7"}}), call->fields);
  EXPECT_EQ(fixture.transport().lastRequest()->mode, platform::HttpMode::Standalone);
  EXPECT_EQ(events, (std::vector<std::string>{"1 answered"}));
  EXPECT_TRUE(last.isSuccessful());
  EXPECT_EQ(last.data["nickNane"], "小林");
}

TEST_F(HttpBusinessTest, AFailedExchangeIsReportedAfterTheStoredAnswer) {
  struct Case {
    const char* name;
    bool usingCache;
    bool storedFirst;
    sim::Answer answer;
    std::vector<std::string> events;
  };
  // A 200 whose body cannot be deciphered still counts as a completed exchange, so it yields one
  // unanswered Reply and no failure report.
  const Case cases[] = {
      {"cache, stored reply", true, true, sim::Answer::raw(502, "Bad Gateway"), {"1 answered", "0 unanswered failed"}},
      {"cache, nothing stored", true, false, sim::Answer::none(), {"0 unanswered", "0 unanswered failed"}},
      {"no cache", false, true, sim::Answer::raw(502, "Bad Gateway"), {"0 unanswered failed"}},
      {"undecipherable body", true, false, sim::Answer::raw(200, "<html></html>"), {"0 unanswered"}},
      {"refusal", false, false, sim::Answer::refuse("不行"), {"0 answered"}},
  };
  // Incremented before use, so the five cases run as members 8 to 12 and none shares the 7 saved
  // by SetUp.
  int member = 7;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A member of its own per case, so nothing stored by one case answers another.
    auto owner = std::make_shared<Member>();
    owner->memberId = platform::Value(int64_t{++member});
    GlobalUtils::getInstance().saveMember(owner);
    fixture.override(operation::personalInfo, sim::Answer::ok(Json{{"n", 1}}));
    // Fills the store under this case's member. It must settle before the answer is overridden, or
    // this exchange could meet the failing answer and store nothing.
    if (c.storedFirst) {
      HttpBusiness::call(operation::personalInfo, {}, true, nullptr);
      fixture.settle();
    }
    fixture.override(operation::personalInfo, c.answer);
    events.clear();
    HttpBusiness::call(operation::personalInfo, {}, c.usingCache, record());
    fixture.advance(10);
    EXPECT_EQ(events, c.events);
  }
}

TEST_F(HttpBusinessTest, OfflineTheStoreAnswersAloneAndAtOnce) {
  fixture.override(operation::personalInfo, sim::Answer::ok(Json{{"n", 1}}));
  HttpBusiness::call(operation::personalInfo, {}, true, nullptr);
  fixture.settle();
  // Taken after the first exchange, so an unchanged count at the end proves that the offline call
  // sent nothing.
  const size_t sent = fixture.transport().requests().size();
  fixture.reachability().setStatus(platform::NetworkStatus::NotReachable);
  HttpBusiness::call(operation::personalInfo, {}, true, record());
  // Checked before the clock moves: the offline answer arrives during the call itself.
  EXPECT_EQ(events, (std::vector<std::string>{"1 answered"}));
  fixture.advance(10);
  EXPECT_EQ(events.size(), 1u);
  EXPECT_EQ(fixture.transport().requests().size(), sent);
}

TEST_F(HttpBusinessTest, AMisconfiguredCipherSendsNothingAndReportsAFailureLater) {
  platform::Config config = platform::Config::current();
  // Five bytes, where the cipher needs at least eight, so no envelope can be enciphered.
  config.requestKey = "short";
  platform::ScopedConfig scoped(config);
  HttpBusiness::call(operation::personalInfo, {}, false, record());
  EXPECT_TRUE(events.empty());
  fixture.settle();
  EXPECT_EQ(events, (std::vector<std::string>{"0 unanswered failed"}));
  EXPECT_TRUE(fixture.transport().requests().empty());
}

}  // namespace
}  // namespace nuvrel
