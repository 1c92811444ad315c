// The client's queue, modes, cancellation and delivery, over the fake transport
// on a manual clock.
#include "platform/net/http_client.h"

#include "platform/base/main_loop.h"
#include "platform/net/fake_transport.h"
#include "platform/store/app_folders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace platform {
namespace {

// Each test gets a client over a fake transport and a main loop on a fresh manual clock. Tests end
// exchanges by hand through `fake`, then pump the loop with runPending() or advance(), because
// completions run on a later turn and timeouts follow the manual clock. The client and the
// transport know an exchange by the same id, which is why handle ids can be passed to `fake`.
class HttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The main loop is reached through a static accessor and outlives a test, so it gets its new
    // clock before the client that posts to it is created.
    MainLoop::main().reset(std::make_shared<ManualClock>());
    fake = std::make_shared<FakeTransport>();
    client = std::make_unique<HttpClient>(fake);
  }
  void TearDown() override {
    // The client goes before the loop is reset. `fake` is a fixture member, so it still exists
    // while the client is destroyed.
    client.reset();
    MainLoop::main().reset(std::make_shared<ManualClock>());
  }

  // Starts a GET whose completion appends `tag` and the result to `log`.
  HttpHandle startTagged(int tag, HttpMode mode = HttpMode::Queued) {
    HttpOptions options;
    options.mode = mode;
    // The tag is also the last path segment of the URL, so a transport handler can recognise the
    // request. The completion writes to fixture members, so it must not run once the fixture is
    // gone.
    return client->get("http://h/" + std::to_string(tag), {}, [this, tag](const HttpResult& result) {
      EXPECT_TRUE(MainLoop::main().isMainThread());
      ended.push_back(tag);
      results.push_back(result);
    }, options);
  }

  std::shared_ptr<FakeTransport> fake;
  std::unique_ptr<HttpClient> client;
  // Filled together with `results` by startTagged's completion: results[i] belongs to the request
  // tagged ended[i]. Both are in order of delivery, not of start.
  std::vector<int> ended;
  std::vector<HttpResult> results;
};

TEST_F(HttpClientTest, RunsFourAtATimeAndDeliversInTheOrderExchangesEnd) {
  std::vector<HttpHandle> handles;
  for (int i = 0; i < 6; ++i) handles.push_back(startTagged(i));
  ASSERT_EQ(fake->pending().size(), 4u);
  EXPECT_EQ(client->runningCount(), 4u);
  EXPECT_EQ(client->queuedCount(), 2u);
  // Tags and indexes into `handles` agree here, so requests 0 to 3 hold the slots while 4 and 5
  // wait.
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(fake->isPending(handles[i].id()));
  EXPECT_FALSE(fake->isPending(handles[4].id()));

  // The third ends first: the fifth takes its slot at once, the sixth still waits.
  ASSERT_TRUE(fake->answer(handles[2].id(), 200, "c"));
  // The slot is handed on inside answer() itself, before the loop turns. Only the completion waits
  // for the turn.
  EXPECT_TRUE(fake->isPending(handles[4].id()));
  EXPECT_FALSE(fake->isPending(handles[5].id()));
  EXPECT_EQ(client->runningCount(), 4u);
  EXPECT_EQ(client->queuedCount(), 1u);
  EXPECT_TRUE(ended.empty()) << "completions run on a later loop turn";

  // Failing 0 frees a slot for 5, just as a reply would. After 4 is answered as well, 1, 3 and 5
  // are left running.
  ASSERT_TRUE(fake->fail(handles[0].id(), HttpError::Connection));
  ASSERT_TRUE(fake->answer(handles[4].id(), 200, "e"));
  EXPECT_TRUE(fake->isPending(handles[5].id()));
  MainLoop::main().runPending();
  EXPECT_EQ(ended, (std::vector<int>{2, 0, 4}));
  EXPECT_TRUE(results[0].ok());
  EXPECT_EQ(results[0].reply.body, "c");
  // results[1] belongs to request 0, the second exchange to end.
  EXPECT_EQ(results[1].error, HttpError::Connection);

  for (int id : {1, 3, 5}) ASSERT_TRUE(fake->answer(handles[id].id(), 200, ""));
  MainLoop::main().runPending();
  EXPECT_EQ(ended, (std::vector<int>{2, 0, 4, 1, 3, 5}));
  EXPECT_EQ(client->runningCount(), 0u);
  EXPECT_TRUE(handles[5].finished());
}

TEST_F(HttpClientTest, StandaloneExchangesAreCountedApartUntilTheyEnd) {
  std::vector<HttpHandle> handles;
  for (int i = 0; i < 5; ++i) handles.push_back(startTagged(i, HttpMode::Standalone));
  // One queued request beside the five standalone ones shows the two counters do not mix.
  handles.push_back(startTagged(5));
  EXPECT_EQ(client->standaloneCount(), 5u);
  EXPECT_EQ(client->runningCount(), 1u);
  EXPECT_EQ(client->queuedCount(), 0u);
  ASSERT_TRUE(fake->answer(handles[0].id(), 200, ""));
  ASSERT_TRUE(fake->fail(handles[1].id(), HttpError::Connection));
  // The three ways to end are covered here: a reply, a failure and a cancel. Each must lower the
  // count, so 5 - 3 leaves 2.
  handles[2].cancel();
  MainLoop::main().runPending();
  EXPECT_EQ(client->standaloneCount(), 2u);
  for (int i : {3, 4}) ASSERT_TRUE(fake->answer(handles[i].id(), 200, ""));
  MainLoop::main().runPending();
  EXPECT_EQ(client->standaloneCount(), 0u);
  // The queued request was never answered, so it still counts as running after the standalone ones
  // are gone.
  EXPECT_EQ(client->runningCount(), 1u);
}

// The same 500 reply is judged by mode. A queued request reports ok() and leaves the status for
// its caller to check, while a standalone one ends with HttpError::Status.
TEST_F(HttpClientTest, ErrorStatusIsAReplyWhenQueuedAndAFailureWhenStandalone) {
  HttpHandle queued = startTagged(1, HttpMode::Queued);
  HttpHandle standalone = startTagged(2, HttpMode::Standalone);
  fake->answer(queued.id(), 500, "boom");
  fake->answer(standalone.id(), 500, "boom");
  MainLoop::main().runPending();
  ASSERT_EQ(results.size(), 2u);
  EXPECT_TRUE(results[0].ok());
  EXPECT_EQ(results[0].reply.status, 500);
  EXPECT_EQ(results[0].reply.body, "boom");
  EXPECT_EQ(results[1].error, HttpError::Status);
  EXPECT_EQ(results[1].reply.status, 500) << "the reply stays readable with the failure";
}

TEST_F(HttpClientTest, StandaloneExchangesStartOutsideTheFourSlots) {
  // The returned handles are dropped at once, yet the requests keep their slots: dropping a handle
  // does not cancel its request.
  for (int i = 0; i < 4; ++i) startTagged(i);
  HttpHandle queued = startTagged(10);
  HttpHandle standalone = startTagged(11, HttpMode::Standalone);
  EXPECT_FALSE(fake->isPending(queued.id()));
  EXPECT_TRUE(fake->isPending(standalone.id()));
  fake->answer(standalone.id(), 204, "");
  EXPECT_EQ(client->queuedCount(), 1u) << "a standalone exchange frees no queue slot";
}

TEST_F(HttpClientTest, UnansweredExchangeTimesOutAfterTenSecondsOfClockTime) {
  HttpHandle handle = startTagged(1);
  // The default timeout is 10 seconds, so 9.99 stays just short of it and the further 0.01 reaches
  // it.
  MainLoop::main().advance(9.99);
  EXPECT_TRUE(ended.empty());
  EXPECT_TRUE(fake->isPending(handle.id()));
  MainLoop::main().advance(0.01);
  // No runPending() is needed here, as advance() also runs the completion that the timeout brings
  // about.
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].error, HttpError::Timeout);
  // A timeout also withdraws the exchange from the transport, so it can no longer be answered.
  EXPECT_FALSE(fake->isPending(handle.id()));
}

TEST_F(HttpClientTest, TimeoutIsPerRequestAndFreesTheSlot) {
  HttpOptions shortWait;
  shortWait.timeout = 3;
  // This request takes the first slot and has a 3 second limit. Three of the four tagged requests
  // below fill the other slots with the default limit, and the last one waits.
  client->postForm("http://h/a", {{"k", "v"}}, [&](const HttpResult& r) { results.push_back(r); }, shortWait);
  for (int i = 0; i < 4; ++i) startTagged(i);
  EXPECT_EQ(client->queuedCount(), 1u);
  MainLoop::main().advance(3);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].error, HttpError::Timeout);
  EXPECT_EQ(client->queuedCount(), 0u);
  // The timed-out exchange has left and the waiting one has started: 4 - 1 + 1 is four again.
  EXPECT_EQ(fake->pending().size(), 4u);
}

TEST_F(HttpClientTest, CancelNeverDeliversSuccess) {
  // Cancelled while queued, while running, and after the reply arrived but
  // before its completion ran: each ends once, as cancelled.
  std::vector<HttpHandle> handles;
  for (int i = 0; i < 5; ++i) handles.push_back(startTagged(i));
  // The waiting request is cancelled first, so nothing is left to take the slot that handles[1]
  // gives up next. That is why the transport sees four requests in the end and not five.
  handles[4].cancel();  // queued
  handles[1].cancel();  // running
  fake->answer(handles[2].id(), 200, "late");
  handles[2].cancel();  // reply posted, completion not yet run
  EXPECT_FALSE(fake->isPending(handles[1].id()));
  // answer() returns false for an exchange that is no longer pending, so a reply that comes after
  // the cancel has nowhere to go.
  EXPECT_FALSE(fake->answer(handles[1].id(), 200, "too late"));
  MainLoop::main().runPending();
  ASSERT_EQ(ended.size(), 3u);
  for (const auto& result : results) EXPECT_EQ(result.error, HttpError::Cancelled);
  EXPECT_EQ(fake->requests().size(), 4u) << "the queued one never reached the transport";

  // Cancelling after the completion ran does nothing.
  fake->answer(handles[0].id(), 200, "ok");
  MainLoop::main().runPending();
  handles[0].cancel();
  MainLoop::main().runPending();
  ASSERT_EQ(ended.size(), 4u);
  // Request 0 is the fourth to end, after the three cancelled ones, and its result is still a
  // success after the late cancel.
  EXPECT_TRUE(results[3].ok());
}

// Covers a reply already posted, a reply that comes after destruction and a timeout that would
// have fallen due. None of them may call back into a client that is gone.
TEST_F(HttpClientTest, DestroyedClientRunsNoMoreCompletions) {
  HttpHandle running = startTagged(1);
  HttpHandle answered = startTagged(2);
  fake->answer(answered.id(), 200, "posted");
  client.reset();
  fake->answer(running.id(), 200, "after");
  // A handle may outlive its client, and cancelling it then must be harmless.
  running.cancel();
  // 20 seconds is past the 10 second default, so a timer left over from the client would fire
  // here.
  MainLoop::main().advance(20);
  EXPECT_TRUE(ended.empty());
}

TEST_F(HttpClientTest, RecordsRequestsAndBuildsThemFromTheShortcuts) {
  // Nothing is answered in this test: the transport records a request when it starts, and that is
  // enough to inspect it.
  client->postForm("http://h/form", {{"b", "2"}, {"a", "1"}}, [](const HttpResult&) {});
  client->get("http://h/get?apiVersion=5", {{"q", "a b"}}, [](const HttpResult&) {});
  client->postMultipart("http://h/up",
                        {HttpFormPart::field("id", "7"), HttpFormPart::file("head", "h.png", "image/png", "\x89PNG")},
                        [](const HttpResult&) {});
  ASSERT_EQ(fake->requests().size(), 3u);
  const HttpRequest& form = fake->requests()[0];
  EXPECT_EQ(form.method, "POST");
  // "b" stays before "a": fields keep the caller's order and are not sorted.
  EXPECT_EQ(form.fields(), (HttpFields{{"b", "2"}, {"a", "1"}}));
  EXPECT_FALSE(form.isMultipart());
  EXPECT_EQ(form.timeout, 10.0);
  // The URL already has a query, so the new field is joined with "&", and its blank is written as
  // %20, not "+".
  EXPECT_EQ(fake->requests()[1].url, "http://h/get?apiVersion=5&q=a%20b");
  const HttpRequest& upload = fake->requests()[2];
  EXPECT_TRUE(upload.isMultipart());
  EXPECT_EQ(upload.field("id"), "7");
  // A fatal check, because the lines below dereference the pointer.
  ASSERT_NE(upload.file("head"), nullptr);
  EXPECT_EQ(upload.file("head")->fileName, "h.png");
  EXPECT_EQ(upload.file("head")->contentType, "image/png");
  EXPECT_EQ(upload.file("head")->value, "\x89PNG");
}

TEST_F(HttpClientTest, ReplyCarriesMimeTypeAndHeaders) {
  HttpHandle handle = startTagged(1);
  fake->answer(handle.id(), FakeReply::ok("{}", "Application/JSON; charset=UTF-8"));
  MainLoop::main().runPending();
  ASSERT_EQ(results.size(), 1u);
  // mimeType is lower-cased and loses its parameters, while the header keeps the text as it was
  // sent. The header is found whatever the case of its name.
  EXPECT_EQ(results[0].reply.mimeType, "application/json");
  EXPECT_EQ(results[0].reply.header("content-type"), "Application/JSON; charset=UTF-8");
  EXPECT_EQ(results[0].reply.bodySize, 2);
}

TEST_F(HttpClientTest, HandlerAnswersOnALaterTurnOrLeavesThePendingExchange) {
  // Returning nullopt leaves the exchange pending for the test to end by hand. Of the two URLs
  // below, "/1" gets a reply and "/2" does not.
  fake->setHandler([](const HttpRequest& request) -> std::optional<FakeReply> {
    if (request.url.ends_with("/1")) return FakeReply::ok("handled");
    return std::nullopt;
  });
  HttpHandle handled = startTagged(1);
  HttpHandle left = startTagged(2);
  EXPECT_TRUE(fake->isPending(handled.id())) << "never answered inside the start";
  MainLoop::main().runPending();
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].reply.body, "handled");
  EXPECT_TRUE(fake->isPending(left.id()));
}

// `home` is a member, so it is constructed before SetUp() runs and destroyed after TearDown(). It
// therefore exists for as long as the client may write to path().
class DownloadTest : public HttpClientTest {
 protected:
  TempHome home;
  std::string path() const { return (AppFolders::caches() / "file.bin").string(); }
};

TEST_F(DownloadTest, WritesTheFileAndReportsProgressEndingAtOne) {
  std::vector<double> fractions;
  std::optional<HttpResult> result;
  std::vector<std::string> order;
  HttpHandle handle = client->download("http://h/f", {}, path(),
      [&](double fraction, int64_t expected) {
        fractions.push_back(fraction);
        EXPECT_EQ(expected, 100000);
        order.push_back("progress");
      },
      [&](const HttpResult& r) { result = r; order.push_back("done"); });
  std::string body(100000, 'x');
  // The last byte differs from the rest, so a file with a lost or misplaced tail cannot compare
  // equal.
  body[99999] = 'y';
  ASSERT_TRUE(fake->answer(handle.id(), 200, body));
  MainLoop::main().runPending();
  ASSERT_TRUE(result && result->ok());
  // The bytes went to the file, so the reply's body stays empty and bodySize alone tells how many
  // arrived.
  EXPECT_TRUE(result->reply.body.empty());
  EXPECT_EQ(result->reply.bodySize, 100000);
  // Two or more reports show that progress comes during the transfer and not just at its end.
  // Equal neighbours are allowed by is_sorted; a step backwards is not.
  ASSERT_GE(fractions.size(), 2u);
  EXPECT_TRUE(std::is_sorted(fractions.begin(), fractions.end()));
  EXPECT_EQ(fractions.back(), 1.0);
  EXPECT_EQ(order.back(), "done");
  std::ifstream in(path(), std::ios::binary);
  std::stringstream read;
  read << in.rdbuf();
  EXPECT_EQ(read.str(), body);
}

// Three ways to fail: an error status, a cancel and a target whose directory does not exist. A
// download treats a 404 as a failure, as standalone requests do, so the error page never ends up
// at path().
TEST_F(DownloadTest, FailedDownloadsLeaveNoFile) {
  std::vector<HttpResult> ends;
  auto keep = [&](const HttpResult& r) { ends.push_back(r); };
  HttpHandle missing = client->download("http://h/404", {}, path(), {}, keep);
  fake->answer(missing.id(), 404, "not here");
  HttpHandle cancelled = client->download("http://h/c", {}, path(), {}, keep);
  cancelled.cancel();
  HttpHandle unwritable = client->download("http://h/u", {}, (AppFolders::caches() / "no/such/dir/f").string(), {}, keep);
  fake->answer(unwritable.id(), 200, "bytes");
  MainLoop::main().runPending();
  ASSERT_EQ(ends.size(), 3u);
  EXPECT_EQ(ends[0].error, HttpError::Status);
  EXPECT_EQ(ends[1].error, HttpError::Cancelled);
  EXPECT_EQ(ends[2].error, HttpError::File);
  EXPECT_FALSE(std::filesystem::exists(path()));
  // Looking through the directory also catches partial files kept under another name, which the
  // check on path() would miss.
  for (const auto& entry : std::filesystem::directory_iterator(AppFolders::caches()))
    ADD_FAILURE() << "left behind: " << entry.path();
}

TEST_F(HttpClientTest, InstallSharedPutsAFakeBehindTheSharedClient) {
  auto installed = FakeTransport::installShared();
  HttpClient::shared()->get("http://h/x", {}, [](const HttpResult&) {});
  EXPECT_EQ(installed->requests().size(), 1u);
  EXPECT_EQ(&HttpClient::shared()->transport(), installed.get());
  // The shared client outlives this test, so it is cleared to keep the fake from reaching later
  // ones.
  HttpClient::setShared(nullptr);
}

}  // namespace
}  // namespace platform
