/*
 * Checks the way from a posted envelope to the deciphered reply, and what the client sees when an
 * answer is broken, late or lost. Most tests post through the shared HttpClient, call
 * fixture.settle() and only then read the result that the callback left in an Exchange;
 * fixture.advance() moves the clock on for delays and timeouts. The drawing test instead calls
 * serve() on a bare ApiServer from real threads, because it is about the server's lock.
 */
#include "sim/api_server.h"

#include "core/net/envelope.h"
#include "platform/net/http_client.h"
#include "sim/handlers.h"
#include "testing/sim/fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <future>

namespace sim {
namespace {

using platform::Json;

// The query is there so that the tests can see it split off from the path.
std::string myAddress() { return platform::Config::current().apiBase + "/manage/my?apiVersion=5"; }

// Posts one envelope the way the client does and keeps the result.
struct Exchange {
  // Empty until the callback has run, which is how the tests tell a pending exchange from a
  // finished one.
  std::optional<platform::HttpResult> result;

  void post(const std::string& url, std::string_view code, const Json& params) {
    std::string cipher = nuvrel::encipherText(nuvrel::envelopeText(std::string(code), params)).value();
    // The callback keeps a pointer to this Exchange, so the object must stay where it is until the
    // answer has come.
    platform::HttpClient::shared()->postForm(url, {{"jsonData", cipher}},
                                             [this](const platform::HttpResult& r) { result = r; });
  }
  std::optional<Json> reply() const {
    // Nothing is returned while the exchange is pending, when it is not ok(), or when the body
    // does not decipher, so a test that needs the cause looks at result itself.
    if (!result || !result->ok()) return std::nullopt;
    return nuvrel::decipherJson(result->reply.body);
  }
};

TEST(ApiServer, DeciphersRoutesAndEnciphersTheReply) {
  Fixture fixture;
  Exchange exchange;
  exchange.post(myAddress(), nuvrel::operation::personalInfo.functionCode, {{"memberId", kDemoMemberId}});
  fixture.settle();

  // An ASSERT, because the lines below dereference the optional.
  ASSERT_TRUE(exchange.reply());
  EXPECT_EQ((*exchange.reply())["status"], "1");
  EXPECT_EQ((*exchange.reply())["data"]["nickNane"], "小林");
  auto call = fixture.lastCall();
  ASSERT_TRUE(call);
  // The part of the path that comes from apiBase is kept in the call; only the route lookup works
  // on the tail.
  EXPECT_EQ(call->path, "/nuvrel/manage/my");
  EXPECT_EQ(call->query, "apiVersion=5");
  EXPECT_EQ(call->functionCode, nuvrel::operation::personalInfo.functionCode);
  EXPECT_EQ(call->param("memberId"), "7");
}

TEST(ApiServer, RecordsEachRequestWithItsEnvelopeTextAsWritten) {
  Fixture fixture;
  const auto log = fixture.home() / "requests.jsonl";
  fixture.server().recordRequestsTo(log);
  Exchange first, second;
  first.post(myAddress(), nuvrel::operation::personalInfo.functionCode, {{"memberId", kDemoMemberId}});
  fixture.settle();
  // The empty path stops the recording before the second post, so the single line expected below
  // proves both that recording works and that it ends.
  fixture.server().recordRequestsTo({});
  second.post(myAddress(), nuvrel::operation::personalInfo.functionCode, {{"memberId", kDemoMemberId}});
  fixture.settle();

  std::ifstream in(log);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 1u);
  Json line = platform::parseJson(lines[0]).value();
  EXPECT_EQ(line["path"], "/nuvrel/manage/my");
  EXPECT_EQ(line["query"], "apiVersion=5");
  ASSERT_EQ(line["form"].size(), 1u);
  // Each form entry is a [name, text] pair: index 0 is the field's name and index 1 its text.
  EXPECT_EQ(line["form"][0][0], "jsonData");
  // The text the client enciphered, byte for byte.
  EXPECT_EQ(line["form"][0][1], nuvrel::envelopeText(nuvrel::operation::personalInfo.functionCode,
                                                      {{"memberId", kDemoMemberId}}));
}

TEST(ApiServer, HandlersKeepState) {
  Fixture fixture;
  Exchange change, read;
  change.post(myAddress(), nuvrel::operation::modifyPersonalInfo.functionCode,
              {{"memberId", kDemoMemberId}, {"age", "5"}});
  // The change must have been served before the read is posted, or the read could show the old
  // age.
  fixture.settle();
  read.post(myAddress(), nuvrel::operation::personalInfo.functionCode, {{"memberId", kDemoMemberId}});
  fixture.settle();
  ASSERT_TRUE(read.reply());
  EXPECT_EQ((*read.reply())["data"]["age"], "5");
  // A field that was not sent keeps its value.
  EXPECT_EQ((*read.reply())["data"]["sex"], "1");
}

TEST(ApiServer, UnknownCodesAndUndecipherableBodiesAreRefusedInPlainText) {
  Fixture fixture;
  // A code no operation of the catalogue has.
  constexpr std::string_view kUnknownCode = "999";
  // If the catalogue ever gains this code, the test stops here with a clear cause instead of
  // failing at the 404 below.
  ASSERT_TRUE(
      std::none_of(nuvrel::allOperations().begin(), nuvrel::allOperations().end(),
                   [&](const nuvrel::Operation* operation) { return operation->functionCode == kUnknownCode; }));
  Exchange unknown;
  unknown.post(myAddress(), kUnknownCode, Json::object());
  platform::HttpClient::shared()->postForm(myAddress(), {{"jsonData", "not base64!"}},
                                           [](const platform::HttpResult&) {});
  std::optional<platform::HttpResult> garbled;
  platform::HttpClient::shared()->postForm(myAddress(), {{"jsonData", "bm90IGVuY2lwaGVyZWQ="}},
                                           [&](const platform::HttpResult& r) { garbled = r; });
  fixture.settle();
  ASSERT_TRUE(unknown.result);
  EXPECT_EQ(unknown.result->reply.status, 404);
  ASSERT_TRUE(garbled);
  EXPECT_EQ(garbled->reply.status, 400);
  // The error text is sent as plain bytes, so it must not pass for an enciphered reply.
  EXPECT_FALSE(nuvrel::decipherJson(garbled->reply.body));
}

TEST(ApiServer, ADrawnAnswerDoesNotHoldUpOtherCalls) {
  ApiServer server;
  // "drawing" reports that the draw function has started; "release" lets it finish.
  std::promise<void> drawing, release;
  // The draw function is stored in a std::function, which needs a copyable callable. A
  // shared_future can be copied into it; the promise cannot and is captured by reference.
  std::shared_future<void> released = release.get_future().share();
  server.routeAll("/slow.png", [&](const Call&, State&) {
    return Answer::drawn(
        [&drawing, released] {
          drawing.set_value();
          released.wait();
          return std::string("picture");
        },
        "image/png");
  });
  server.routeAll("/quick", [](const Call&, State& state) {
    state.data["quick"] = true;
    return Answer::raw(200, "quick");
  });
  auto slow = std::async(std::launch::async, [&] { return server.serve("GET", "http://host/slow.png", {}); });
  // Once drawing has started, the handler has returned and serve() has let go of the lock.
  // Starting the quick call earlier would prove nothing.
  drawing.get_future().wait();
  // While the picture is being drawn, a call that reaches the state is answered.
  auto quick = std::async(std::launch::async, [&] { return server.serve("GET", "http://host/quick", {}); });
  // The limit turns a lock that is still held into a failed check, where a plain wait would hang.
  const bool answered = quick.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
  // Must come before the ASSERT: a failed one returns at once, and the destructor of the async
  // future would then wait forever for a drawing that nobody releases.
  release.set_value();
  ASSERT_TRUE(answered);
  EXPECT_EQ(quick.get().body, "quick");
  const Answer picture = slow.get();
  EXPECT_EQ(picture.status, 200);
  EXPECT_EQ(picture.body, "picture");
  EXPECT_EQ(picture.contentType, "image/png");
  // serve() clears the function after using it, leaving just the finished body.
  EXPECT_FALSE(picture.draw);
  EXPECT_EQ(server.calls().size(), 2u);
}

// Each override stands in for one way a real server misbehaves.
TEST(Fixture, OverridesGiveRefusalBrokenBodyLostReplyAndDelay) {
  struct Case {
    const char* name;
    Answer answer;
    double settleAfter;  // seconds of clock before looking
    bool expectDone;
    int expectStatus;                    // when a reply came
    platform::HttpError expectError;     // when it failed
    std::optional<std::string> expectStatusField;  // deciphered "status"
  };
  // An error page of status 500 is still a delivered reply, so its error is None; only a reply
  // that stays away or comes too late is a Timeout. The two rows with a delay of 3 look just
  // before and exactly at the moment the answer is due: at 2.9 nothing has come, at 3 it has.
  const Case cases[] = {
      {"refusal", Answer::refuse("奖品不存在"), 0, true, 200, platform::HttpError::None, "0"},
      {"broken body", Answer::raw(200, "<html>oops</html>"), 0, true, 200, platform::HttpError::None, std::nullopt},
      {"error page", Answer::raw(500, "Internal Server Error"), 0, true, 500, platform::HttpError::None,
       std::nullopt},
      {"no reply", Answer::none(), 10, true, 0, platform::HttpError::Timeout, std::nullopt},
      {"delay 3 s, looked at 2.9 s", Answer::ok().after(3), 2.9, false, 0, platform::HttpError::None, std::nullopt},
      {"delay 3 s", Answer::ok().after(3), 3, true, 200, platform::HttpError::None, "1"},
      {"delay past the timeout", Answer::ok().after(12), 12, true, 0, platform::HttpError::Timeout, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture fixture;
    fixture.override(nuvrel::operation::prizeDetail, c.answer);
    Exchange exchange;
    exchange.post(myAddress(), nuvrel::operation::prizeDetail.functionCode,
                  {{"memberId", kDemoMemberId}, {"prizeId", "1001"}});
    fixture.settle();
    fixture.advance(c.settleAfter);
    ASSERT_EQ(exchange.result.has_value(), c.expectDone);
    // A pending exchange has no result to read.
    if (!c.expectDone) continue;
    EXPECT_EQ(exchange.result->error, c.expectError);
    // A failed exchange brings no reply, so the row's status is not compared.
    if (c.expectError != platform::HttpError::None) continue;
    EXPECT_EQ(exchange.result->reply.status, c.expectStatus);
    auto reply = nuvrel::decipherJson(exchange.result->reply.body);
    // Raw bodies do not decipher, so rows without an expected "status" also require that there is
    // no reply object.
    ASSERT_EQ(reply.has_value(), c.expectStatusField.has_value());
    if (reply) {
      EXPECT_EQ((*reply)["status"], *c.expectStatusField);
    }
  }
}

TEST(Fixture, DelayedAnswersGoToTheirOwnExchange) {
  Fixture fixture;
  // A plain int is enough, since handlers run one at a time under the server's lock.
  int calls = 0;
  fixture.override(nuvrel::operation::personalInfo, [&](const Call& call, State&) {
    ++calls;
    // The first call is slow, the second quick: replies must not cross.
    return calls == 1 ? Answer::ok(Json{{"n", "first"}}).after(5) : Answer::ok(Json{{"n", "second"}});
  });
  Exchange first, second;
  first.post(myAddress(), nuvrel::operation::personalInfo.functionCode, {{"memberId", kDemoMemberId}});
  second.post(myAddress(), nuvrel::operation::personalInfo.functionCode, {{"memberId", kDemoMemberId}});
  fixture.settle();
  // The first call was posted earlier but waits for its 5 seconds, while the second is already
  // answered.
  ASSERT_FALSE(first.result);
  ASSERT_TRUE(second.reply());
  EXPECT_EQ((*second.reply())["data"]["n"], "second");
  // Reaches the first answer's delay exactly; its own text shows that the replies were not
  // swapped.
  fixture.advance(5);
  ASSERT_TRUE(first.reply());
  EXPECT_EQ((*first.reply())["data"]["n"], "first");
}

}  // namespace
}  // namespace sim
