// The libcurl transport against real servers on 127.0.0.1.
#include "platform/net/curl_transport.h"

#include "platform/base/main_loop.h"
#include "platform/net/http_client.h"
#include "platform/store/app_folders.h"
#include "platform/store/config.h"
#include "testing/platform/loopback_server.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace platform {
namespace {

using testing::Gate;
using testing::LoopbackServer;
using testing::SilentServer;

// Drives an HttpClient over a real CurlTransport, with servers running in the same process. A test
// registers routes, starts its server, sends a request whose completion fills an optional slot,
// and then runs the main loop through await until the slot has a value. Completions come through
// that loop, so nothing arrives while a test blocks without running it. Route handlers run on the
// servers' own threads, so what they share with a test needs a mutex or an atomic.
class CurlTransportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The waits in these tests are real seconds spent on sockets and other threads, so the loop
    // runs on the system clock here; TearDown puts a ManualClock back so that no real-time loop
    // outlasts the fixture.
    MainLoop::main().reset(std::make_shared<SystemClock>());
    useTransport({});
  }
  void TearDown() override {
    // The client first: its closed connections let the servers stop at once
    // instead of waiting out their keep-alive time.
    client.reset();
    servers.clear();
    MainLoop::main().reset(std::make_shared<ManualClock>());
  }

  // The arguments go straight to LoopbackServer: none for a plain server, a certificate and key
  // for TLS. The vector holds pointers, so a returned reference stays valid when a later call
  // makes the vector grow.
  template <class... Args>
  LoopbackServer& makeServer(Args&&... args) {
    servers.push_back(std::make_unique<LoopbackServer>(std::forward<Args>(args)...));
    return *servers.back();
  }

  // Replaces the client made in SetUp, so call it before sending anything the test still needs.
  void useTransport(CurlTransport::Options options) {
    client = std::make_unique<HttpClient>(std::make_shared<CurlTransport>(std::move(options)));
  }

  // The completion holds a reference to the slot, not a copy: the slot must stay in place until
  // the exchange has ended, and a vector of slots must get its full size before the first request.
  HttpCompletion keep(std::optional<HttpResult>& slot) {
    return [&slot](const HttpResult& result) { slot = result; };
  }
  // Runs the main loop until the exchange has ended (real time, bounded).
  static const HttpResult& await(const std::optional<HttpResult>& slot, double seconds = 15) {
    EXPECT_TRUE(MainLoop::main().runUntil([&] { return slot.has_value(); }, seconds)) << "no completion";
    // Static because the function returns a reference. The expectation above has already failed
    // the test by the time this is returned, so its None error cannot make a test pass that
    // expects success.
    static const HttpResult none = HttpResult::failure(HttpError::None, "no completion");
    return slot ? *slot : none;
  }

  // Members are destroyed in reverse order, which would take the servers before the client;
  // TearDown therefore resets both explicitly in the order it needs.
  std::unique_ptr<HttpClient> client;
  std::vector<std::unique_ptr<LoopbackServer>> servers;
};

TEST_F(CurlTransportTest, FormValuesArriveDecodedExactlyAndInOrder) {
  LoopbackServer& server = makeServer();
  // The handler writes these on a server thread and the test reads them on the main thread, so
  // both sides take the lock.
  std::mutex mutex;
  std::string body, contentType;
  httplib::Params params;
  server.server().Post("/form", [&](const httplib::Request& request, httplib::Response& response) {
    std::lock_guard lock(mutex);
    body = request.body;
    contentType = request.get_header_value("Content-Type");
    params = request.params;
    response.set_content("{\"ok\":1}", "application/json; charset=utf-8");
  });
  ASSERT_TRUE(server.start());
  std::optional<HttpResult> slot;
  // Each value holds characters that mean something in a form body: a bare + would be decoded as a
  // space, and a bare = or & would blur where names and values end. The query in the URL must
  // survive next to the body's fields.
  client->postForm(server.url("/form?apiVersion=5"), {{"v", "a+b/c=中"}, {"jsonData", "QUJD+/=="}, {"e", ""}},
                   keep(slot));
  const HttpResult& result = await(slot);
  ASSERT_TRUE(result.ok()) << result.message;
  EXPECT_EQ(result.reply.status, 200);
  // The Content-Type parameter is cut off: "application/json; charset=utf-8" becomes
  // "application/json".
  EXPECT_EQ(result.reply.mimeType, "application/json");
  EXPECT_EQ(result.reply.body, "{\"ok\":1}");
  std::lock_guard lock(mutex);
  EXPECT_EQ(contentType, "application/x-www-form-urlencoded");
  // Order can only be seen in the raw body, since the parsed parameters are a map sorted by name.
  // In "a+b/c=中" the + becomes %2B, the / becomes %2F, the = becomes %3D, and the last character
  // becomes its three UTF-8 bytes, %E4%B8%AD.
  EXPECT_TRUE(body.starts_with("v=a%2Bb%2Fc%3D%E4%B8%AD&jsonData=")) << body;
  // Tells a missing field from an empty one: "e" is sent with an empty value and must still
  // arrive, which a plain "" fallback could not show.
  auto value = [&](const std::string& name) {
    auto it = params.find(name);
    return it == params.end() ? std::string("<absent>") : it->second;
  };
  EXPECT_EQ(value("v"), "a+b/c=中");
  EXPECT_EQ(value("jsonData"), "QUJD+/==");
  EXPECT_EQ(value("e"), "");
  EXPECT_EQ(value("apiVersion"), "5");
}

TEST_F(CurlTransportTest, MultipartPartsCarryNameFileNameTypeAndBytes) {
  LoopbackServer& server = makeServer();
  std::mutex mutex;
  httplib::MultipartFormDataItems items;
  server.server().Post("/up", [&](const httplib::Request& request, httplib::Response& response) {
    std::lock_guard lock(mutex);
    for (const auto& [name, item] : request.files) items.push_back(item);
    response.set_content("done", "text/plain");
  });
  ASSERT_TRUE(server.start());
  // The explicit length keeps the zero byte in the middle; built from the literal alone, the
  // string would end after 8 of the 12 bytes. The trailing dashes look like the start of a
  // multipart boundary and must still come through as content.
  const std::string bytes("\x89PNG\r\n\x1a\n\0\xff--", 12);
  std::optional<HttpResult> slot;
  client->postMultipart(server.url("/up"),
                        {HttpFormPart::field("userId", "42"), HttpFormPart::file("headImg", "head.png", "image/png", bytes)},
                        keep(slot));
  ASSERT_TRUE(await(slot).ok()) << slot->message;
  std::lock_guard lock(mutex);
  ASSERT_EQ(items.size(), 2u);
  auto find = [&](const std::string& name) {
    for (const auto& item : items)
      if (item.name == name) return item;
    return httplib::MultipartFormData{};
  };
  EXPECT_EQ(find("userId").content, "42");
  EXPECT_EQ(find("userId").filename, "");
  EXPECT_EQ(find("headImg").filename, "head.png");
  EXPECT_EQ(find("headImg").content_type, "image/png");
  EXPECT_EQ(find("headImg").content, bytes);
}

TEST_F(CurlTransportTest, GetSendsTheQueryAndHeaders) {
  LoopbackServer& server = makeServer();
  server.server().Get("/echo", [](const httplib::Request& request, httplib::Response& response) {
    // Echoing what the server saw in a reply header lets the test check it without sharing
    // variables across threads.
    response.set_header("X-Seen", request.get_param_value("q") + "|" + request.get_header_value("X-Client"));
    response.set_content("", "text/plain");
  });
  ASSERT_TRUE(server.start());
  std::optional<HttpResult> slot;
  HttpOptions options;
  options.headers = {{"X-Client", "nuvrel"}};
  client->get(server.url("/echo"), {{"q", "中 &="}}, keep(slot), options);
  ASSERT_TRUE(await(slot).ok()) << slot->message;
  // The space, & and = inside the value have to be escaped, or the server would read a shorter
  // value and a second parameter. The lookup uses lower case although the server sent "X-Seen", so
  // the case of a header name must not matter.
  EXPECT_EQ(slot->reply.header("x-seen"), "中 &=|nuvrel");
}

TEST_F(CurlTransportTest, ErrorStatusIsAReplyWhenQueuedAndAFailureWhenStandalone) {
  LoopbackServer& server = makeServer();
  server.server().Post("/fail", [](const httplib::Request&, httplib::Response& response) {
    response.status = 500;
    response.set_content("server broke", "text/plain");
  });
  ASSERT_TRUE(server.start());
  std::optional<HttpResult> queued, standalone;
  // Without options the post goes through the queue, where a 500 is still an ok result and the
  // caller has to look at the status itself. Standalone mode turns the same reply into
  // HttpError::Status but keeps its status and body for the caller.
  client->postForm(server.url("/fail"), {{"a", "1"}}, keep(queued));
  HttpOptions options;
  options.mode = HttpMode::Standalone;
  client->postForm(server.url("/fail"), {{"a", "1"}}, keep(standalone), options);
  ASSERT_TRUE(await(queued).ok());
  EXPECT_EQ(queued->reply.status, 500);
  EXPECT_EQ(queued->reply.body, "server broke");
  EXPECT_EQ(await(standalone).error, HttpError::Status);
  EXPECT_EQ(standalone->reply.status, 500);
  EXPECT_EQ(standalone->reply.body, "server broke");
}

TEST_F(CurlTransportTest, RunsFourAtATimeAndDeliversInTheOrderExchangesEnd) {
  LoopbackServer& server = makeServer();
  constexpr int kCount = 6;
  Gate gates[kCount];
  std::atomic<int> arrived[kCount] = {};
  std::atomic<int> inFlight{0}, mostInFlight{0};
  server.server().Get(R"(/hold/(\d+))", [&](const httplib::Request& request, httplib::Response& response) {
    int index = std::stoi(request.matches[1]);
    int now = ++inFlight;
    // Raises the recorded maximum without a lock. A failed exchange reloads seen and tries again
    // only while now is still larger: with now 3 and seen 2 it writes 3, but if another thread
    // stored 4 first, seen becomes 4 and the loop ends.
    for (int seen = mostInFlight; now > seen && !mostInFlight.compare_exchange_weak(seen, now);) {
    }
    // Set before the post, so that when the posted task wakes the main loop, its condition already
    // sees this arrival.
    arrived[index] = 1;
    MainLoop::main().post([] {});  // wakes the test's loop to look again
    gates[index].wait();
    // Counted down before the reply goes out. The client can only start the next exchange after
    // this one has ended, so a replacement never overlaps this count and pushes the maximum to 5.
    --inFlight;
    response.set_content(std::to_string(index), "text/plain");
  });
  ASSERT_TRUE(server.start());
  std::vector<int> ended;
  for (int i = 0; i < kCount; ++i)
    client->get(server.url("/hold/" + std::to_string(i)), {}, [&ended, i](const HttpResult& result) {
      // Completions must run on the main thread, which is also why ended needs no lock.
      EXPECT_TRUE(MainLoop::main().isMainThread());
      EXPECT_TRUE(result.ok()) << result.message;
      ended.push_back(i);
    });
  auto arrivedCount = [&] {
    int n = 0;
    for (auto& a : arrived) n += a;
    return n;
  };
  ASSERT_TRUE(MainLoop::main().runUntil([&] { return arrivedCount() == 4; }, 10));
  EXPECT_EQ(client->runningCount(), 4u);
  EXPECT_EQ(client->queuedCount(), 2u);
  // Exchanges start in the order they were sent: 0 to 3 hold the four places, 4 and 5 wait.
  EXPECT_FALSE(arrived[4] || arrived[5]);

  // Differs from the sending order, yet names each exchange only once it can be running: releasing
  // 2 lets 4 start and releasing 0 lets 5 start, so both have a place before their own turn comes.
  const int releaseOrder[kCount] = {2, 0, 4, 1, 5, 3};
  for (int step = 0; step < kCount; ++step) {
    int index = releaseOrder[step];
    ASSERT_TRUE(MainLoop::main().runUntil([&] { return arrived[index] == 1; }, 10)) << "never started " << index;
    gates[index].open();
    // Waiting for each completion before opening the next gate leaves one possible order of
    // endings; with two gates open at once, either exchange could finish first.
    ASSERT_TRUE(MainLoop::main().runUntil([&] { return ended.size() == size_t(step + 1); }, 10));
    if (step == 0) {
      // The fifth takes the freed slot; the sixth still waits.
      ASSERT_TRUE(MainLoop::main().runUntil([&] { return arrived[4] == 1; }, 10));
      EXPECT_FALSE(arrived[5]);
    }
  }
  EXPECT_EQ(ended, std::vector<int>(std::begin(releaseOrder), std::end(releaseOrder)));
  EXPECT_EQ(mostInFlight, 4);
}

TEST_F(CurlTransportTest, StalledServerTimesOut) {
  SilentServer silent;
  ASSERT_GT(silent.port(), 0);
  std::optional<HttpResult> slot;
  HttpOptions options;
  // Far below await's 15 seconds, so the transport's own timeout must end the exchange. The
  // default of 10 seconds is checked as a plain value below instead of being waited out.
  options.timeout = 0.3;
  client->get(silent.url("/slow"), {}, keep(slot), options);
  EXPECT_EQ(await(slot).error, HttpError::Timeout) << slot->message;
  EXPECT_EQ(HttpRequest{}.timeout, 10.0);
}

TEST_F(CurlTransportTest, CancelEndsRunningAndQueuedExchangesAsCancelled) {
  SilentServer silent;
  // Five requests against four running places leave exactly one in the queue. The vector has its
  // full size from the start because each completion keeps a reference into it.
  std::vector<std::optional<HttpResult>> slots(5);
  std::vector<HttpHandle> handles;
  for (auto& slot : slots) handles.push_back(client->get(silent.url("/never"), {}, keep(slot)));
  EXPECT_EQ(client->queuedCount(), 1u);
  // The queued one goes first: cancelling a running one beforehand could free a place and start
  // it, and the queued case would go untested.
  handles[4].cancel();  // queued
  handles[0].cancel();  // running
  EXPECT_EQ(await(slots[4]).error, HttpError::Cancelled);
  EXPECT_EQ(await(slots[0]).error, HttpError::Cancelled);
  // Cancelling 0 and 4 must not touch the neighbours, so exchange 1 is still open here.
  EXPECT_FALSE(slots[1]);
  for (int i = 1; i < 4; ++i) handles[i].cancel();
  for (int i = 1; i < 4; ++i) EXPECT_EQ(await(slots[i]).error, HttpError::Cancelled);
}

TEST_F(CurlTransportTest, CancelRacingAFastReplyNeverDeliversSuccess) {
  LoopbackServer& server = makeServer();
  server.server().Get("/fast", [](const httplib::Request&, httplib::Response& response) {
    response.set_content("quick", "text/plain");
  });
  ASSERT_TRUE(server.start());
  std::vector<std::optional<HttpResult>> slots(12);
  // Each cancel follows its get without the main loop running in between, so no completion can
  // have been delivered yet. Even if the worker already holds a full reply, the outcome must be
  // Cancelled. Twelve requests exceed the four places, so running and waiting exchanges are both
  // covered.
  for (auto& slot : slots) client->get(server.url("/fast"), {}, keep(slot)).cancel();
  for (auto& slot : slots) EXPECT_EQ(await(slot).error, HttpError::Cancelled);
}

// The worker stays awake a moment after an exchange ends and sleeps after
// that: requests sent from a reply's handler, a moment later and long after
// must each be taken up at once, as must a cancel arriving in either state.
// (A sleeping worker that missed its wake-up would still look again after a
// second: the half-second bounds tell the two apart.)
TEST_F(CurlTransportTest, RequestsReachTheWorkerWhetherItIsAwakeOrAsleep) {
  LoopbackServer& server = makeServer();
  server.server().Get("/n", [](const httplib::Request& request, httplib::Response& response) {
    response.set_content(request.get_param_value("i"), "text/plain");
  });
  ASSERT_TRUE(server.start());
  // The condition is never true, so this runs the loop for the whole time instead of blocking the
  // main thread.
  auto pause = [](double seconds) { MainLoop::main().runUntil([] { return false; }, seconds); };

  // A chain: each request leaves from the previous one's completion.
  std::vector<std::string> bodies;
  // The function calls itself through a reference to this variable, so the variable must live
  // until the chain has ended; the wait below for all 20 bodies sees to that.
  std::function<void(int)> sendFrom = [&](int i) {
    client->get(server.url("/n"), {{"i", std::to_string(i)}}, [&, i](const HttpResult& result) {
      bodies.push_back(result.ok() ? result.reply.body : "failed");
      if (i < 20) sendFrom(i + 1);
    });
  };
  sendFrom(1);
  ASSERT_TRUE(MainLoop::main().runUntil([&] { return bodies.size() == 20; }, 15));
  EXPECT_EQ(bodies.front(), "1");
  EXPECT_EQ(bodies.back(), "20");

  // In seconds: at once, 30 microseconds and 20 milliseconds after the reply, to find the worker
  // in its different states.
  for (double gap : {0.0, 0.00003, 0.02}) {
    SCOPED_TRACE(gap);
    std::optional<HttpResult> first, second;
    client->get(server.url("/n"), {{"i", "a"}}, keep(first));
    EXPECT_EQ(await(first).reply.body, "a");
    pause(gap);
    client->get(server.url("/n"), {{"i", "b"}}, keep(second));
    EXPECT_EQ(await(second, 0.5).reply.body, "b");
  }

  SilentServer silent;
  for (double gap : {0.0, 0.02}) {
    SCOPED_TRACE(gap);
    std::optional<HttpResult> done, hanging;
    client->get(server.url("/n"), {{"i", "c"}}, keep(done));
    await(done);
    pause(gap);
    HttpHandle handle = client->get(silent.url("/never"), {}, keep(hanging));
    // Gives the worker time to take up the request, so that the cancel has to reach an exchange
    // already under way.
    pause(0.005);
    handle.cancel();
    EXPECT_EQ(await(hanging, 0.5).error, HttpError::Cancelled);
  }
}

// Adds a temporary home for downloads. The file count at the end of the test relies on the caches
// folder holding nothing but what the test itself put there.
class CurlDownloadTest : public CurlTransportTest {
 protected:
  TempHome home;
};

TEST_F(CurlDownloadTest, WritesNBytesAndReportsProgressEndingAtOne) {
  LoopbackServer& server = makeServer();
  std::string content(1 << 20, '\0');
  // Since 7 is odd, the pattern runs through all 256 byte values, zero included, before it
  // repeats; index 37 gives 259, stored as 3. Text handling or a stop at a zero byte would show up
  // in the comparison.
  for (size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i * 7);
  server.server().Get("/Style.zip", [&](const httplib::Request&, httplib::Response& response) {
    response.set_content(content, "application/zip");
  });
  server.server().Get("/missing.zip", [](const httplib::Request&, httplib::Response& response) {
    response.status = 404;
  });
  ASSERT_TRUE(server.start());
  const std::filesystem::path path = AppFolders::caches() / "Style.zip";
  std::vector<double> fractions;
  std::optional<HttpResult> slot;
  client->download(server.url("/Style.zip"), {}, path.string(),
                   [&](double fraction, int64_t expected) {
                     // The slot is filled by the completion, so it must still be empty at every
                     // progress report.
                     EXPECT_FALSE(slot) << "progress after the completion";
                     EXPECT_EQ(expected, static_cast<int64_t>(content.size()));
                     fractions.push_back(fraction);
                   },
                   keep(slot));
  ASSERT_TRUE(await(slot).ok()) << slot->message;
  EXPECT_EQ(slot->reply.bodySize, static_cast<int64_t>(content.size()));
  EXPECT_EQ(readFile(path), content);
  // At least one report has to come before the last one. Equal neighbours are allowed, but the
  // fraction may never go back.
  ASSERT_GE(fractions.size(), 2u);
  EXPECT_TRUE(std::is_sorted(fractions.begin(), fractions.end()));
  EXPECT_EQ(fractions.back(), 1.0);

  std::optional<HttpResult> missing;
  const std::filesystem::path other = AppFolders::caches() / "missing.zip";
  // The progress callback may be empty. Unlike the queued form post with its 500, a download
  // reports an error status as a failure, and the target path must not come into being.
  client->download(server.url("/missing.zip"), {}, other.string(), {}, keep(missing));
  EXPECT_EQ(await(missing).error, HttpError::Status);
  EXPECT_EQ(missing->reply.status, 404);
  EXPECT_FALSE(std::filesystem::exists(other));
  size_t files = 0;
  // Only Style.zip from the first download may remain; a leftover temporary file would raise the
  // count even under another name.
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(AppFolders::caches())) ++files;
  EXPECT_EQ(files, 1u) << "no partial file is left behind";
}

class CurlTlsTest : public CurlTransportTest {
 protected:
  void SetUp() override {
    CurlTransportTest::SetUp();
    ASSERT_TRUE(testing::makeSelfSignedCertificate(home.path() / "local", "nuvrel loopback", {"localhost"},
                                                   {"127.0.0.1"}, &local));
    ASSERT_TRUE(testing::makeSelfSignedCertificate(home.path() / "other", "elsewhere", {"other.example"}, {},
                                                   &elsewhere));
  }
  // Adds the route, starts the server and makes one request, so use it once per server. The host
  // goes into the URL and is the name the certificate is checked against. It expects rather than
  // asserts because it returns a value, which gtest's fatal assertions do not allow.
  HttpError fetch(LoopbackServer& server, const std::string& host = "127.0.0.1") {
    server.server().Get("/hello", [](const httplib::Request&, httplib::Response& response) {
      response.set_content("hello", "text/plain");
    });
    EXPECT_TRUE(server.start());
    std::optional<HttpResult> slot;
    client->get(server.url("/hello", host), {}, keep(slot));
    const HttpResult& result = await(slot);
    if (result.ok()) {
      EXPECT_EQ(result.reply.body, "hello");
    }
    return result.error;
  }
  TempHome home;
  testing::CertificateFiles local, elsewhere;
};

TEST_F(CurlTlsTest, SelfSignedCertificateIsRefused) {
  LoopbackServer& server = makeServer(local.cert, local.key);
  EXPECT_EQ(fetch(server), HttpError::Tls);
}

TEST_F(CurlTlsTest, CertificateIsAcceptedWhenItsAuthorityIsConfigured) {
  useTransport({.extraCaFile = local.cert.string()});
  LoopbackServer& server = makeServer(local.cert, local.key);
  EXPECT_EQ(fetch(server), HttpError::None);
  // A fresh server, because fetch starts the one it is given; this time the certificate has to
  // match by DNS name instead of by address.
  LoopbackServer& byName = makeServer(local.cert, local.key);
  EXPECT_EQ(fetch(byName, "localhost"), HttpError::None);
}

TEST_F(CurlTlsTest, TrustedCertificateForAnotherHostIsRefused) {
  useTransport({.extraCaFile = elsewhere.cert.string()});
  LoopbackServer& server = makeServer(elsewhere.cert, elsewhere.key);
  EXPECT_EQ(fetch(server), HttpError::Tls);
}

// One transport keeps its handles and connections between exchanges; an
// exchange still gets only its own trust and size limit, never an earlier one's.
TEST_F(CurlTlsTest, KeptHandlesCarryNoTrustOrLimitOfAnEarlierExchange) {
  // Kept outside the client so the test can change the CA file between exchanges while handles and
  // connections live on.
  auto transport = std::make_shared<CurlTransport>(CurlTransport::Options{.extraCaFile = local.cert.string()});
  client = std::make_unique<HttpClient>(transport);
  LoopbackServer& server = makeServer(local.cert, local.key);
  server.server().Get("/big", [](const httplib::Request&, httplib::Response& response) {
    response.set_content(std::string(1000, 'b'), "text/plain");
  });
  ASSERT_TRUE(server.start());
  struct Step {
    const char* caFile;  // nullptr: the local authority
    int64_t limit;
    HttpError expected;
  };
  // The body has 1000 bytes: a limit of 10 fails, and a limit of 0 sets no limit, so the next step
  // must succeed on the same transport. An empty CA file must then be refused, although a trusted
  // connection to this very server was just in use. The last two steps repeat the change in both
  // directions.
  const Step steps[] = {
      {nullptr, 10, HttpError::TooLarge}, {nullptr, 0, HttpError::None}, {"", 0, HttpError::Tls},
      {nullptr, 0, HttpError::None},      {"", 0, HttpError::Tls},
  };
  for (size_t i = 0; i < std::size(steps); ++i) {
    // Takes effect for exchanges started afterwards; the previous one has been awaited, so each
    // step runs under its own setting.
    transport->setExtraCaFile(steps[i].caFile ? steps[i].caFile : local.cert.string());
    HttpOptions options;
    options.maxBodyBytes = steps[i].limit;
    std::optional<HttpResult> slot;
    client->get(server.url("/big"), {}, keep(slot), options);
    const HttpResult& result = await(slot);
    EXPECT_EQ(result.error, steps[i].expected) << "step " << i << ": " << result.message;
    if (result.ok()) {
      EXPECT_EQ(result.reply.body.size(), 1000u) << "step " << i;
    }
  }
}

TEST_F(CurlTlsTest, SharedClientTrustsTheConfiguredCaFile) {
  LoopbackServer& server = makeServer(local.cert, local.key);
  server.server().Get("/hello", [](const httplib::Request&, httplib::Response& response) {
    response.set_content("hello", "text/plain");
  });
  ASSERT_TRUE(server.start());
  auto fetchShared = [&] {
    // Drops the current shared client so that shared() makes one from the configuration in force
    // now. The second reset below keeps that client from reaching later tests.
    HttpClient::setShared(nullptr);
    std::optional<HttpResult> slot;
    HttpClient::shared()->get(server.url("/hello"), {}, keep(slot));
    HttpError error = await(slot).error;
    HttpClient::setShared(nullptr);
    return error;
  };
  // Shows first that the certificate is refused without the setting, so the success below can only
  // come from caFile.
  EXPECT_EQ(fetchShared(), HttpError::Tls);
  Config config = Config::current();
  config.caFile = local.cert.string();
  ScopedConfig scoped(config);
  EXPECT_EQ(fetchShared(), HttpError::None);
}

TEST_F(CurlTransportTest, UnsafeOrMalformedRequestsAreRefusedBeforeSending) {
  LoopbackServer& server = makeServer();
  std::atomic<int> hits{0};
  server.server().Get("/x", [&](const httplib::Request&, httplib::Response& response) {
    ++hits;
    response.set_content("", "text/plain");
  });
  ASSERT_TRUE(server.start());
  struct Case {
    const char* what;
    HttpRequest request;
  };
  HttpRequest headerBreak;
  headerBreak.url = server.url("/x");
  // Sent as it stands, the line break would end this header and turn the rest of the value into a
  // header of its own. The URL with a line break further down tries the same through the request
  // line.
  headerBreak.headers = {{"X-Note", "a\r\nX-Injected: 1"}};
  HttpRequest badMethod;
  badMethod.url = server.url("/x");
  badMethod.method = "DELETE";
  HttpRequest fileUrl;
  fileUrl.url = "file:///etc/passwd";
  HttpRequest ftpUrl;
  ftpUrl.url = "ftp://127.0.0.1/x";
  HttpRequest urlBreak;
  urlBreak.url = server.url("/x") + "\r\nX-Injected: 1";
  for (auto& [what, request] : std::vector<Case>{{"header with a line break", headerBreak},
                                                  {"method", badMethod},
                                                  {"file URL", fileUrl},
                                                  {"ftp URL", ftpUrl},
                                                  {"URL with a line break", urlBreak}}) {
    std::optional<HttpResult> slot;
    client->send(request, keep(slot));
    EXPECT_EQ(await(slot).error, HttpError::BadRequest) << what << ": " << slot->message;
  }
  // Checked after every case has completed, so a late request from an earlier case would be
  // counted too.
  EXPECT_EQ(hits, 0);
}

TEST_F(CurlTransportTest, RefusedConnectionIsAConnectionError) {
  int port;
  {
    // Borrowing a port that was just bound makes it very likely to be free. It is read inside the
    // block, while the server still exists.
    SilentServer closed;  // bound and closed again: nothing listens there now
    port = closed.port();
  }
  std::optional<HttpResult> slot;
  client->get("http://127.0.0.1:" + std::to_string(port) + "/", {}, keep(slot));
  // A refusal must be told apart from a server that accepts and stays silent, which ends as
  // Timeout.
  EXPECT_EQ(await(slot).error, HttpError::Connection);
}

}  // namespace
}  // namespace platform
