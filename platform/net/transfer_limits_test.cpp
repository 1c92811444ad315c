// What a hostile or broken server can not make the libcurl client do: leave
// HTTPS through a redirect, send a POST's body to an address a redirect
// names, or pour more bytes into memory or onto the disk than the limit of
// the kind of transfer.
#include "platform/base/main_loop.h"
#include "platform/net/curl_transport.h"
#include "platform/net/http_client.h"
#include "platform/store/app_folders.h"
#include "platform/store/config.h"
#include "testing/platform/loopback_server.h"
#include "testing/platform/resident_memory.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <mutex>

namespace platform {
namespace {

using testing::LoopbackServer;

constexpr int64_t kMiB = 1024 * 1024;

// Gives each test a real curl client, a certificate made for the run and as many loopback servers
// as it asks for. Completions arrive through the main loop, so run() turns that loop to make one
// request look like a blocking call.
class TransferLimitsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Transfers take real time, so the loop runs on the system clock here; TearDown puts a manual
    // one back.
    MainLoop::main().reset(std::make_shared<SystemClock>());
    // A failed assertion in SetUp keeps the test body from running, so no test meets a null
    // client.
    ASSERT_TRUE(testing::makeSelfSignedCertificate(home.path() / "tls", "nuvrel loopback", {"localhost"},
                                                   {"127.0.0.1"}, &certificate));
    client = std::make_unique<HttpClient>(
        std::make_shared<CurlTransport>(CurlTransport::Options{certificate.cert.string()}));
  }
  void TearDown() override {
    // The client goes before the servers it talks to, and both before the loop that runs its
    // completions is reset.
    client.reset();
    servers.clear();
    MainLoop::main().reset(std::make_shared<ManualClock>());
  }

  // The server comes back not yet started: register the handlers, call start(), then take its url.
  // The vector holds pointers, so this reference stays valid when another server is added.
  LoopbackServer& plainServer() {
    servers.push_back(std::make_unique<LoopbackServer>());
    return *servers.back();
  }
  LoopbackServer& tlsServer() {
    servers.push_back(std::make_unique<LoopbackServer>(certificate.cert, certificate.key));
    return *servers.back();
  }

  // Waits 20 seconds at most. On a timeout the EXPECT records the failure, and the result made up
  // below only lets the caller go on.
  HttpResult run(HttpRequest request) {
    std::optional<HttpResult> slot;
    client->send(std::move(request), [&slot](const HttpResult& result) { slot = result; });
    EXPECT_TRUE(MainLoop::main().runUntil([&] { return slot.has_value(); }, 20)) << "no completion";
    return slot.value_or(HttpResult::failure(HttpError::None, "no completion"));
  }

  static HttpRequest request(std::string method, std::string url) {
    HttpRequest r;
    r.method = std::move(method);
    r.url = std::move(url);
    // Each POST carries a text that can be searched for in what a server received.
    if (r.method == "POST") r.form = {HttpFormPart::field("jsonData", "secret-body")};
    return r;
  }

  // Files in Caches, partial ones included.
  static size_t cacheFiles() {
    size_t files = 0;
    // With an error code nothing is thrown: a Caches folder that does not exist gives an end
    // iterator and a count of 0.
    std::error_code ec;
    for (std::filesystem::recursive_directory_iterator it(AppFolders::caches(), ec), end; !ec && it != end;
         it.increment(ec))
      files += it->is_regular_file() ? 1 : 0;
    return files;
  }

  // Declared first and so destroyed last, after the client and the servers that use the
  // certificate files under its path.
  TempHome home;
  testing::CertificateFiles certificate;
  std::unique_ptr<HttpClient> client;
  std::vector<std::unique_ptr<LoopbackServer>> servers;
};

TEST_F(TransferLimitsTest, RedirectsNeverLeaveHttpsAndNeverCarryAPostOn) {
  LoopbackServer& plain = plainServer();
  LoopbackServer& tls = tlsServer();
  // Filled once both listen; the handlers read them only when called.
  std::string plainOrigin, tlsOrigin;
  // The origin is captured by reference, so a handler sees the value assigned after start(); path
  // and status are copied, because the parameters are gone when a request arrives.
  auto redirectTo = [](const std::string& origin, std::string path, int status) {
    return [&origin, path, status](const httplib::Request&, httplib::Response& res) {
      res.status = status;
      res.set_header("Location", origin + path);
    };
  };

  // Handlers run on the server's own threads, hence the atomic counter and the mutex round the
  // collected bodies.
  std::atomic<int> plainHits{0};
  std::mutex mutex;
  std::string plainBodies;
  auto count = [&](const httplib::Request& req, httplib::Response& res) {
    ++plainHits;
    std::lock_guard lock(mutex);
    plainBodies += req.body;
    res.set_content("plain", "text/plain");
  };
  // Routes are tried in the order they were registered, so /moved and /old must stand before the
  // patterns that match any path. They are not counted, which lets plainHits stay 0 to the end.
  plain.server().Get("/moved", redirectTo(tlsOrigin, "/hello", 301));
  plain.server().Post("/old", redirectTo(plainOrigin, "/new", 307));
  plain.server().Get(".*", count);
  plain.server().Post(".*", count);

  // 307 and 308 ask for the same POST again, body included, while 302 is commonly followed with a
  // GET; none of these may reach the plain listener.
  tls.server().Post("/login", redirectTo(plainOrigin, "/login", 307));
  tls.server().Post("/login-308", redirectTo(plainOrigin, "/login", 308));
  tls.server().Post("/login-302", redirectTo(plainOrigin, "/login", 302));
  // This one stays on HTTPS and must fail all the same: a POST is not sent on, wherever the target
  // is.
  tls.server().Post("/post-hop", redirectTo(tlsOrigin, "/hello", 307));
  tls.server().Get("/page", redirectTo(plainOrigin, "/page", 302));
  tls.server().Get("/hop", redirectTo(tlsOrigin, "/hello", 301));
  tls.server().Get("/hello", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("hello", "text/plain");
  });
  ASSERT_TRUE(plain.start());
  ASSERT_TRUE(tls.start());
  plainOrigin = plain.url("");
  tlsOrigin = tls.url("");

  struct Case {
    const char* what;
    HttpRequest request;
    HttpError error;
  };
  // A download writes to disk, so its refused redirect must also leave Caches empty, as
  // cacheFiles() checks below.
  HttpRequest download = request("GET", tls.url("/page"));
  download.downloadPath = (AppFolders::caches() / "page.bin").string();
  HttpRequest standalone = request("POST", tls.url("/login"));
  standalone.mode = HttpMode::Standalone;
  const Case cases[] = {
      {"POST https -> http (307)", request("POST", tls.url("/login")), HttpError::Connection},
      {"POST https -> http (308)", request("POST", tls.url("/login-308")), HttpError::Connection},
      {"POST https -> http (302)", request("POST", tls.url("/login-302")), HttpError::Connection},
      {"standalone POST https -> http", standalone, HttpError::Connection},
      {"POST https -> https elsewhere", request("POST", tls.url("/post-hop")), HttpError::Connection},
      {"GET https -> http", request("GET", tls.url("/page")), HttpError::Connection},
      {"download https -> http", download, HttpError::Connection},
      {"GET https -> https", request("GET", tls.url("/hop")), HttpError::None},
  };
  for (const auto& c : cases) {
    HttpResult result = run(c.request);
    EXPECT_EQ(result.error, c.error) << c.what << ": " << result.message;
    // The body proves that the allowed redirect was really followed to /hello.
    if (c.error == HttpError::None) {
      EXPECT_EQ(result.reply.body, "hello") << c.what;
    }
  }
  EXPECT_EQ(plainHits, 0) << "nothing reached the plain-HTTP listener";
  // Had a request got through, this would tell whether the form went with it.
  EXPECT_EQ(plainBodies.find("secret-body"), std::string::npos);
  EXPECT_EQ(cacheFiles(), 0u);

  // Plain HTTP: a GET may follow (also up to HTTPS); a POST is still not re-sent.
  EXPECT_EQ(run(request("GET", plain.url("/moved"))).reply.body, "hello");
  // Even a 307 back to the same server is refused; /new would be caught by the counting pattern.
  EXPECT_EQ(run(request("POST", plain.url("/old"))).error, HttpError::Connection);
  EXPECT_EQ(plainHits, 0) << "the POST's redirect target was never asked";
}

TEST_F(TransferLimitsTest, HugeAndEndlessRepliesFailAsTheyPassTheLimitWithMemoryBounded) {
  // Servers that allocate nothing per byte: what the process gains is what
  // the client kept.
  testing::ByteServer big(50 * kMiB), endless(-1);
  // Keeps the numbers of this test meaningful: the 50 MiB reply must lie well over the limit, and
  // the memory bound below counts on a small one.
  ASSERT_LE(Config::current().maxReplyBytes, 16 * kMiB) << "the default limit is a few MB";

  testing::MemoryRise rise;
  // The endless reply can end as TooLarge only if the client stops while bytes are still arriving.
  for (const testing::ByteServer* server : {&big, &endless}) {
    for (HttpMode mode : {HttpMode::Queued, HttpMode::Standalone}) {
      HttpRequest r = request("GET", server->url("/reply"));
      r.mode = mode;
      HttpResult result = run(r);
      EXPECT_EQ(result.error, HttpError::TooLarge) << result.message;
      EXPECT_TRUE(result.reply.body.empty());
      rise.sample();
    }
  }
  // Four replies cut at 16 MiB at most come to 64 MiB even if none were given back; the 50 MiB
  // reply kept whole in both modes would reach 100.
  EXPECT_LT(rise.bytes(), 100 * kMiB);
}

TEST_F(TransferLimitsTest, ExactLimitPassesOneByteMoreFailsWithOrWithoutALength) {
  LoopbackServer& server = plainServer();
  const std::string body(1000, 'b');
  // set_content announces a Content-Length, whereas the chunked route gives none, so there the
  // arriving bytes themselves have to be counted.
  server.server().Get("/sized", [&](const httplib::Request&, httplib::Response& res) {
    res.set_content(body, "text/plain");
  });
  server.server().Get("/chunked", [&](const httplib::Request&, httplib::Response& res) {
    // The provider is called with the offset reached so far: 300, 300, 300 and 100 bytes make up
    // the 1000, and the call at offset 1000 ends the reply.
    res.set_chunked_content_provider("text/plain", [&](size_t offset, httplib::DataSink& sink) {
      if (offset >= body.size()) {
        sink.done();
        return true;
      }
      return sink.write(body.data() + offset, std::min<size_t>(300, body.size() - offset));
    });
  });
  ASSERT_TRUE(server.start());
  for (const char* path : {"/sized", "/chunked"}) {
    // The limit is inclusive: 1000 is the exact size of the body and passes, 999 is one byte too
    // few.
    for (int64_t limit : {1000, 999}) {
      HttpRequest r = request("GET", server.url(path));
      r.maxBodyBytes = limit;
      HttpResult result = run(r);
      SCOPED_TRACE(std::string(path) + " limit " + std::to_string(limit));
      if (limit == 1000) {
        ASSERT_TRUE(result.ok()) << result.message;
        EXPECT_EQ(result.reply.body, body);
      } else {
        EXPECT_EQ(result.error, HttpError::TooLarge);
      }
    }
  }
}

TEST_F(TransferLimitsTest, DownloadPassingItsLimitIsAbortedAndLeavesNoFile) {
  testing::ByteServer sized(6 * kMiB), endless(-1);
  Config config = Config::current();
  // Lowered so that the 6 MiB file passes the limit after a third of its bytes.
  config.maxStyleBytes = 2 * kMiB;
  ScopedConfig scoped(config);
  for (const testing::ByteServer* server : {&sized, &endless}) {
    const std::filesystem::path target = AppFolders::caches() / "Style.zip";
    std::optional<HttpResult> slot;
    client->download(server->url("/Style.zip"), {}, target.string(), {}, [&](const HttpResult& r) { slot = r; });
    ASSERT_TRUE(MainLoop::main().runUntil([&] { return slot.has_value(); }, 20));
    EXPECT_EQ(slot->error, HttpError::TooLarge) << slot->message;
    EXPECT_FALSE(std::filesystem::exists(target));
    // Looking at the target alone would miss a partial file under another name, so all of Caches
    // is counted.
    EXPECT_EQ(cacheFiles(), 0u) << "no partial file";
  }
}

}  // namespace
}  // namespace platform
