#include "sim/loopback_server.h"

#include "core/net/envelope.h"
#include "platform/base/clock.h"
#include "platform/base/main_loop.h"
#include "platform/net/curl_transport.h"
#include "platform/net/http_encoding.h"
#include "platform/store/app_folders.h"
#include "sim/handlers.h"
#include "sim/loopback_listener.h"
#include "testing/platform/resident_memory.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

namespace sim {
namespace {

using platform::Json;

// Real sockets, real time: the main loop runs on the system clock.
class LoopbackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::MainLoop::main().reset(std::make_shared<platform::SystemClock>());
    LoopbackServer::Options options;
    options.caFile = home_.path() / "stand-in-ca.pem";
    server_ = std::make_unique<LoopbackServer>(api_, options);
    ASSERT_TRUE(server_->start());
  }
  void TearDown() override {
    server_.reset();
    platform::MainLoop::main().reset(std::make_shared<platform::ManualClock>());
  }

  // One envelope through a libcurl client with or without the stand-in's CA.
  platform::HttpResult post(const std::string& origin, const std::string& caFile, const nuvrel::Operation& operation,
                            const Json& params) {
    platform::HttpClient client(std::make_shared<platform::CurlTransport>(platform::CurlTransport::Options{caFile}));
    std::string cipher =
        nuvrel::encipherText(nuvrel::envelopeText(std::string(operation.functionCode), params)).value();
    std::optional<platform::HttpResult> result;
    client.postForm(origin + "/nuvrel" + std::string(operation.path) + "?apiVersion=5", {{"jsonData", cipher}},
                    [&](const platform::HttpResult& r) { result = r; });
    EXPECT_TRUE(platform::MainLoop::main().runUntil([&] { return result.has_value(); }, 15));
    return result.value_or(platform::HttpResult::failure(platform::HttpError::Timeout));
  }

  platform::TempHome home_;
  std::shared_ptr<ApiServer> api_ = ApiServer::withDemoData();
  std::unique_ptr<LoopbackServer> server_;
};

TEST_F(LoopbackTest, ServesTheEnvelopeOverPlainHttp) {
  platform::HttpResult result =
      post(server_->httpOrigin(), "", nuvrel::operation::personalInfo, {{"memberId", kDemoMemberId}});
  ASSERT_TRUE(result.ok()) << platform::toString(result.error) << " " << result.message;
  auto reply = nuvrel::decipherJson(result.reply.body);
  ASSERT_TRUE(reply);
  EXPECT_EQ((*reply)["data"]["nickNane"], "小林");
  ASSERT_EQ(api_->calls().size(), 1u);
  EXPECT_EQ(api_->calls()[0].functionCode, nuvrel::operation::personalInfo.functionCode);
}

TEST_F(LoopbackTest, HttpsIsTrustedOnlyThroughTheStandInsCaFile) {
  platform::HttpResult trusted = post(server_->httpsOrigin(), server_->caFile().string(),
                                      nuvrel::operation::personalInfo, {{"memberId", kDemoMemberId}});
  ASSERT_TRUE(trusted.ok()) << platform::toString(trusted.error) << " " << trusted.message;
  EXPECT_TRUE(nuvrel::decipherJson(trusted.reply.body));

  platform::HttpResult refused =
      post(server_->httpsOrigin(), "", nuvrel::operation::personalInfo, {{"memberId", kDemoMemberId}});
  EXPECT_EQ(refused.error, platform::HttpError::Tls);
  // The refused exchange never reached a handler.
  EXPECT_EQ(api_->calls().size(), 1u);
}

TEST_F(LoopbackTest, CaFileHoldsTheRootThatSignedTheServerCertificate) {
  auto pem = platform::readFile(server_->caFile());
  ASSERT_TRUE(pem);
  EXPECT_EQ(*pem, server_->authority()->caPem());
  EXPECT_NE(server_->authority()->caPem(), server_->authority()->serverCertPem());
}

// A raw client socket on 127.0.0.1 (for talking to the stand-in the way a
// broken or hostile client would).
class RawConnection {
 public:
  // `from`: the local address to connect from (all of 127/8 is this machine).
  explicit RawConnection(int port, const char* from = nullptr) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (from) {
      sockaddr_in local{};
      local.sin_family = AF_INET;
      ::inet_pton(AF_INET, from, &local.sin_addr);
      if (::bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
        ::close(fd_);
        fd_ = -1;
        return;
      }
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
      ::close(fd_);
      fd_ = -1;
    }
  }
  ~RawConnection() {
    if (fd_ >= 0) ::close(fd_);
  }
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;
  bool connected() const { return fd_ >= 0; }

  // Sends until everything went or the other side stopped taking it.
  size_t send(std::string_view bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
      ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) break;
      sent += static_cast<size_t>(n);
    }
    return sent;
  }
  // What arrives until the other side closes or `seconds` pass.
  std::string receive(double seconds) {
    const auto micros = static_cast<long>(std::max(seconds, 0.001) * 1e6);
    timeval timeout{static_cast<time_t>(micros / 1000000), static_cast<suseconds_t>(micros % 1000000)};
    ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    std::string out;
    char buffer[4096];
    ssize_t n;
    while ((n = ::recv(fd_, buffer, sizeof buffer, 0)) > 0) out.append(buffer, static_cast<size_t>(n));
    closed_ = closed_ || n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
    return out;
  }
  // Whether a receive saw the other side close (or reset) the connection.
  bool closed() const { return closed_; }

 private:
  int fd_ = -1;
  bool closed_ = false;
};

TEST_F(LoopbackTest, IdleConnectionsDoNotHoldUpAnswers) {
  std::vector<std::unique_ptr<RawConnection>> idle;
  for (int i = 0; i < 30; ++i) {
    idle.push_back(std::make_unique<RawConnection>(server_->httpPort()));
    ASSERT_TRUE(idle.back()->connected());
  }
  // Let the server take them all up before the real request comes.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  const auto start = std::chrono::steady_clock::now();
  platform::HttpResult result = post(server_->httpOrigin(), "", nuvrel::operation::personalInfo, {{"memberId", kDemoMemberId}});
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  ASSERT_TRUE(result.ok()) << result.message;
  EXPECT_TRUE(nuvrel::decipherJson(result.reply.body));
  EXPECT_LT(seconds, 1.0);
}

TEST_F(LoopbackTest, OversizedBodiesAreRefusedUnreadAndMemoryStaysBounded) {
  const std::string block(1 << 20, 'x');  // no line breaks: never a request line of its own
  auto postHuge = [&](const char* contentType) {
    RawConnection connection(server_->httpPort());
    EXPECT_TRUE(connection.connected());
    const size_t length = 50u << 20;
    connection.send("POST /nuvrel/manage/my?apiVersion=5 HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: " +
                    std::string(contentType) + "\r\nContent-Length: " + std::to_string(length) + "\r\n\r\n");
    size_t sent = 0;
    while (sent < length) {
      size_t n = connection.send(block);
      sent += n;
      if (n < block.size()) break;  // the server closed: it read no more
    }
    return connection.receive(5);
  };

  platform::testing::MemoryRise rise;
  int refused = 0;
  for (int i = 0; i < 20; ++i) {
    std::string answer = postHuge(i % 2 ? "application/x-www-form-urlencoded" : "multipart/form-data; boundary=x");
    refused += answer.rfind("HTTP/1.1 413", 0) == 0 ? 1 : 0;
    rise.sample();
  }
  EXPECT_LT(rise.bytes(), 100 << 20);
  EXPECT_GT(refused, 0) << "the refusals were answered (a reset may beat a few of them)";
  EXPECT_TRUE(api_->calls().empty()) << "no handler saw them";

  // The server still answers normally after all that.
  platform::HttpResult result = post(server_->httpOrigin(), "", nuvrel::operation::personalInfo, {{"memberId", kDemoMemberId}});
  EXPECT_TRUE(result.ok()) << result.message;
}

// An envelope with a long text makes a form of tens of kilobytes; the
// stand-in takes it like any body the client sends (over HTTP and HTTPS).
TEST_F(LoopbackTest, FormsAsLargeAsTheClientSendsAreServed) {
  const std::string note(40000, 'n');
  for (const std::string& origin : {server_->httpOrigin(), server_->httpsOrigin()}) {
    SCOPED_TRACE(origin);
    api_->clearCalls();
    platform::HttpResult result = post(origin, server_->caFile().string(), nuvrel::operation::personalInfo,
                                       {{"memberId", kDemoMemberId}, {"note", note}});
    ASSERT_TRUE(result.ok()) << result.message;
    EXPECT_EQ(result.reply.status, 200);
    EXPECT_TRUE(nuvrel::decipherJson(result.reply.body));
    ASSERT_EQ(api_->calls().size(), 1u);
    EXPECT_EQ(api_->calls()[0].param("note"), note);
  }
}

// start() returns before the listeners' threads run: a stop at once still
// ends them. The authority given is the one HTTPS shows and its file holds.
TEST(LoopbackStartTest, StopsRightAfterItStartsAndKeepsTheAuthorityGiven) {
  platform::TempHome home;
  auto api = ApiServer::withDemoData();
  LoopbackServer::Options options;
  options.authority = std::make_shared<CertificateAuthority>();
  options.caFile = home.path() / "ca.pem";
  for (int i = 0; i < 10; ++i) {
    LoopbackServer server(api, options);
    ASSERT_TRUE(server.start());
    EXPECT_EQ(server.authority(), options.authority.get());
    server.stop();
  }
  EXPECT_EQ(platform::readFile(options.caFile), options.authority->caPem());
}

// With servesAfter the ports are bound at once but a connection waits until
// it is ready: a call sent while the routes are still going in is answered by
// them, neither refused nor a 404.
TEST(LoopbackStartTest, CallsSentBeforeTheRoutesAreInWaitForThem) {
  platform::MainLoop::main().reset(std::make_shared<platform::SystemClock>());
  auto api = std::make_shared<ApiServer>();
  std::promise<void> routesIn;
  LoopbackServer::Options options;
  options.httpsPort = -1;
  options.servesAfter = routesIn.get_future().share();
  LoopbackServer server(api, options);
  ASSERT_TRUE(server.start());

  platform::HttpClient client(std::make_shared<platform::CurlTransport>());
  std::optional<platform::HttpResult> result;
  const std::string cipher = nuvrel::encipherText(
      nuvrel::envelopeText(std::string(nuvrel::operation::personalInfo.functionCode), {{"memberId", kDemoMemberId}}))
                                 .value();
  client.postForm(server.httpOrigin() + "/nuvrel" + std::string(nuvrel::operation::personalInfo.path) + "?apiVersion=5",
                  {{"jsonData", cipher}}, [&](const platform::HttpResult& r) { result = r; });
  EXPECT_FALSE(platform::MainLoop::main().runUntil([&] { return result.has_value(); }, 0.3))
      << "answered before the routes were in";
  api->installDemo();
  routesIn.set_value();
  ASSERT_TRUE(platform::MainLoop::main().runUntil([&] { return result.has_value(); }, 15));
  ASSERT_TRUE(result->ok()) << platform::toString(result->error) << " " << result->message;
  EXPECT_EQ(result->reply.status, 200);
  auto reply = nuvrel::decipherJson(result->reply.body);
  ASSERT_TRUE(reply);
  EXPECT_EQ((*reply)["data"]["nickNane"], "小林");

  // A stop while the gate is still shut ends as soon as it opens: its
  // listeners never start.
  std::promise<void> later;
  options.httpPort = 0;
  options.servesAfter = later.get_future().share();
  LoopbackServer stopped(api, options);
  ASSERT_TRUE(stopped.start());
  std::thread opener([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    later.set_value();
  });
  const auto stopping = std::chrono::steady_clock::now();
  stopped.stop();
  EXPECT_LT(std::chrono::steady_clock::now() - stopping, std::chrono::seconds(3));
  opener.join();
  platform::MainLoop::main().reset(std::make_shared<platform::ManualClock>());
}

// Without SO_REUSEPORT a taken port can not be bound a second time, so two
// stand-ins never share one (and never split one client's connections).
TEST_F(LoopbackTest, ASecondStandInCanNotBindATakenPort) {
  for (bool https : {false, true}) {
    LoopbackServer::Options options;
    options.httpPort = https ? 0 : server_->httpPort();
    options.httpsPort = https ? server_->httpsPort() : -1;
    LoopbackServer second(ApiServer::withDemoData(), options);
    EXPECT_FALSE(second.start()) << (https ? "HTTPS" : "HTTP");
  }
  // The first one is undisturbed.
  platform::HttpResult result = post(server_->httpOrigin(), "", nuvrel::operation::personalInfo, {{"memberId", kDemoMemberId}});
  EXPECT_TRUE(result.ok()) << result.message;
}

// Connections that send their request heads a byte at a time are cut at the
// head's deadline, so sixty of them hold up nobody else meanwhile.
TEST_F(LoopbackTest, SlowHeadsAreCutAtTheirDeadline) {
  const ListenerLimits limits;
  const std::string head = "POST /nuvrel/manage/my?apiVersion=5 HTTP/1.1\r\nHost: 127.0.0.1\r\n";
  std::vector<std::unique_ptr<RawConnection>> slow;
  for (int i = 0; i < 60; ++i) {
    slow.push_back(std::make_unique<RawConnection>(i % 2 ? server_->httpPort() : server_->httpsPort()));
    ASSERT_TRUE(slow.back()->connected());
    slow.back()->send(head.substr(0, 1));
  }
  const auto start = std::chrono::steady_clock::now();
  auto seconds = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
  // A byte every 200 ms: never a gap long enough for a per-read timeout.
  std::atomic<bool> trickling = true;
  std::thread trickle([&] {
    for (size_t at = 1; trickling && at < head.size(); ++at) {
      for (auto& connection : slow) connection->send(head.substr(at, 1));
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
  });

  // Another client is answered at once, over both ports, while they crawl.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  {
    RawConnection other(server_->httpPort(), "127.0.0.2");
    ASSERT_TRUE(other.connected());
    const double asked = seconds();
    other.send("GET /upload/demo/a.png HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    EXPECT_EQ(other.receive(3).rfind("HTTP/1.1 200", 0), 0u);
    EXPECT_LT(seconds() - asked, 1.0);
  }
  platform::HttpResult secure = post(server_->httpsOrigin(), server_->caFile().string(),
                                     nuvrel::operation::personalInfo, {{"memberId", kDemoMemberId}});
  EXPECT_TRUE(secure.ok()) << secure.message;
  EXPECT_LT(seconds(), 2.0);

  // Every slow connection is closed by the head's deadline, however the
  // bytes keep coming.
  for (auto& connection : slow) connection->receive(std::max(0.1, limits.headSeconds + 2 - seconds()));
  const double closedBy = seconds();
  trickling = false;
  trickle.join();
  EXPECT_LT(closedBy, limits.headSeconds + 1.5);
  for (auto& connection : slow) EXPECT_TRUE(connection->closed());
}

// One client (one address) holds only its share of the connections, over
// both ports; the ones over it are closed unanswered, and other clients are
// served as before.
TEST_F(LoopbackTest, OneClientHoldsOnlyItsShareOfConnections) {
  LoopbackServer::Options options;
  options.limits.connectionsPerClient = 4;
  LoopbackServer server(api_, options);
  ASSERT_TRUE(server.start());
  std::vector<std::unique_ptr<RawConnection>> held;
  for (int i = 0; i < 6; ++i) {
    const bool https = i % 2 == 0;
    held.push_back(std::make_unique<RawConnection>(https ? server.httpsPort() : server.httpPort()));
    ASSERT_TRUE(held.back()->connected());
    held.back()->send(https ? "\x16" : "G");  // the start of a TLS hello, of a request line
  }
  // The two over the share are closed at once, the others wait for their heads.
  int closed = 0;
  for (auto& connection : held) {
    connection->receive(0.5);
    closed += connection->closed() ? 1 : 0;
  }
  EXPECT_EQ(closed, 2);

  RawConnection other(server.httpPort(), "127.0.0.2");
  other.send("GET /upload/demo/a.png HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
  EXPECT_EQ(other.receive(3).rfind("HTTP/1.1 200", 0), 0u);

  // A connection given up makes room for the next one of that client.
  held.clear();
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  RawConnection again(server.httpPort());
  again.send("GET /upload/demo/a.png HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
  EXPECT_EQ(again.receive(3).rfind("HTTP/1.1 200", 0), 0u);
}

// Jobs that each wait until `count` of them are running at once; false when
// they never all ran together.
struct Rendezvous {
  explicit Rendezvous(size_t count) : count(count) {}
  bool arriveAndWait() {
    std::unique_lock lock(mutex);
    ++arrived;
    changed.notify_all();
    return changed.wait_for(lock, std::chrono::seconds(5), [this] { return arrived >= count; });
  }
  void finished() {
    std::lock_guard lock(mutex);
    ++done;
    changed.notify_all();
  }
  bool waitDone(size_t jobs, std::chrono::milliseconds patience = std::chrono::seconds(5)) {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, patience, [&] { return done >= jobs; });
  }
  const size_t count;
  std::mutex mutex;
  std::condition_variable changed;
  size_t arrived = 0;
  size_t done = 0;
};

// The pool starts workers as jobs need them: a job never waits behind another
// while the pool is under its size, even when a worker was idle a moment ago.
TEST(GrowingWorkerPoolTest, EveryJobUpToTheSizeRunsAtOnce) {
  std::unique_ptr<httplib::TaskQueue> pool(makeGrowingWorkerPool(8));
  Rendezvous warmUp(1);
  pool->enqueue([&] { warmUp.finished(); });
  ASSERT_TRUE(warmUp.waitDone(1));  // one worker now idle

  Rendezvous all(8);
  std::atomic<int> together = 0;
  for (int i = 0; i < 8; ++i) {
    pool->enqueue([&] {
      if (all.arriveAndWait()) ++together;
      all.finished();
    });
  }
  EXPECT_TRUE(all.waitDone(8));
  EXPECT_EQ(together, 8);
  pool->shutdown();
}

TEST(GrowingWorkerPoolTest, OneJobAtATimeKeepsAWorkerOrTwo) {
  std::unique_ptr<httplib::TaskQueue> pool(makeGrowingWorkerPool(96));
  std::mutex mutex;
  std::set<std::thread::id> workers;
  for (size_t i = 1; i <= 20; ++i) {
    Rendezvous one(1);
    pool->enqueue([&] {
      {
        std::lock_guard lock(mutex);
        workers.insert(std::this_thread::get_id());
      }
      one.finished();
    });
    ASSERT_TRUE(one.waitDone(1));
  }
  // A worker that has just finished may not be waiting again when the next
  // job comes (a busy machine can hold it there a while), so that job may
  // start another; but workers are taken again, not one started a job.
  EXPECT_LE(workers.size(), 4u);
  pool->shutdown();
}

// Past its size, jobs wait for a free worker; shutdown runs what is queued.
TEST(GrowingWorkerPoolTest, JobsOverTheSizeWaitForAFreeWorker) {
  std::unique_ptr<httplib::TaskQueue> pool(makeGrowingWorkerPool(2));
  std::mutex mutex;
  std::condition_variable released;
  bool open = false;
  std::atomic<int> ran = 0;
  for (int i = 0; i < 2; ++i) {
    pool->enqueue([&] {
      std::unique_lock lock(mutex);
      released.wait(lock, [&] { return open; });
      ++ran;
    });
  }
  Rendezvous third(1);
  pool->enqueue([&] { third.finished(); });
  EXPECT_FALSE(third.waitDone(1, std::chrono::milliseconds(200))) << "a third job ran while both workers were busy";
  {
    std::lock_guard lock(mutex);
    open = true;
  }
  released.notify_all();
  EXPECT_TRUE(third.waitDone(1));
  pool->shutdown();
  EXPECT_EQ(ran, 2);
}

// Raw request bytes go through the same parsing as over a socket: head,
// form or multipart body, envelope.
TEST(LoopbackBytesTest, RawRequestsAreAnsweredAsOverTheHttpPort) {
  auto api = ApiServer::withDemoData();
  LoopbackServer server(api);
  auto post = [&](const std::string& type, const std::string& body) {
    return server.answerRequestBytes("POST /nuvrel/manage/my?apiVersion=5 HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: " +
                                     type + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
  };
  const std::string cipher =
      nuvrel::encipherText(nuvrel::envelopeText(std::string(nuvrel::operation::personalInfo.functionCode),
                                                {{"memberId", kDemoMemberId}, {"note", std::string(20000, 'n')}}))
          .value();
  std::string form = post("application/x-www-form-urlencoded", "jsonData=" + platform::percentEncode(cipher));
  ASSERT_EQ(form.rfind("HTTP/1.1 200", 0), 0u) << form.substr(0, 80);
  auto reply = nuvrel::decipherJson(form.substr(form.find("\r\n\r\n") + 4));
  ASSERT_TRUE(reply);
  EXPECT_EQ((*reply)["data"]["nickNane"], "小林");

  std::string multipart = post("multipart/form-data; boundary=b", "--b\r\nContent-Disposition: form-data; name=\"jsonData\"\r\n\r\n" +
                                                                      cipher + "\r\n--b--\r\n");
  EXPECT_EQ(multipart.rfind("HTTP/1.1 200", 0), 0u) << multipart.substr(0, 80);
  EXPECT_EQ(api->calls().size(), 2u);

  EXPECT_EQ(post("application/x-www-form-urlencoded", "jsonData=bm90").rfind("HTTP/1.1 400", 0), 0u);
  // A body cut short, or a multipart body that never ends, reaches no handler.
  const std::string whole = "jsonData=" + platform::percentEncode(cipher);
  std::string cut = server.answerRequestBytes(
      "POST /nuvrel/manage/my HTTP/1.1\r\nHost: h\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
      std::to_string(whole.size() + 10) + "\r\n\r\n" + whole);
  EXPECT_EQ(cut.rfind("HTTP/1.1 200", 0), std::string::npos) << cut.substr(0, 40);
  std::string open = post("multipart/form-data; boundary=b", "--b\r\nContent-Disposition: form-data; name=\"jsonData\"\r\n\r\n" + cipher);
  EXPECT_EQ(open.rfind("HTTP/1.1 200", 0), std::string::npos) << open.substr(0, 40);
  EXPECT_EQ(api->calls().size(), 2u) << "neither reached a handler";
  EXPECT_EQ(server.answerRequestBytes("\x01\x02 nonsense\r\n\r\n").rfind("HTTP/1.1 400", 0), 0u);
  EXPECT_EQ(server.answerRequestBytes(""), "");
}

TEST(ApiServerRecordTest, KeepsTheRecentCallsWithCutFields) {
  ApiServer server;
  server.routeAll("/x", [](const Call&, State&) { return Answer::ok(); });
  const std::string big(ApiServer::kMaxRecordedFieldBytes + 1, 'b');
  for (size_t i = 0; i < ApiServer::kMaxRecordedCalls + 50; ++i)
    server.serve("POST", "http://h/x", {{"n", std::to_string(i)}, {"file", big}});
  auto calls = server.calls();
  ASSERT_EQ(calls.size(), ApiServer::kMaxRecordedCalls);
  EXPECT_EQ(calls.front().fields[0].second, "50");
  EXPECT_EQ(calls.back().fields[0].second, std::to_string(ApiServer::kMaxRecordedCalls + 49));
  EXPECT_EQ(calls.back().fields[1].second.size(), ApiServer::kMaxRecordedFieldBytes);
}

}  // namespace
}  // namespace sim
