// The login over real loopback sockets when the HTTPS server answers it with
// a redirect to plain HTTP: the client must not follow, so the password never
// travels in the clear, and the member sees the network text.
#include "core/model/response_status.h"
#include "core/net/operations.h"
#include "member/login/login_servers.h"
#include "platform/base/clock.h"
#include "platform/base/main_loop.h"
#include "platform/net/http_client.h"
#include "platform/store/app_folders.h"
#include "platform/store/config.h"
#include "sim/handlers.h"
#include "sim/loopback_server.h"

#include <gtest/gtest.h>

namespace nuvrel {
namespace {

TEST(LoginRedirectTest, HttpsLoginRedirectedToHttpFailsWithTheNetworkTextAndSendsNothingInTheClear) {
  platform::TempHome home;
  platform::MainLoop::main().reset(std::make_shared<platform::SystemClock>());
  auto api = sim::ApiServer::withDemoData();
  sim::LoopbackServer::Options options;
  options.caFile = home.path() / "stand-in-ca.pem";
  auto server = std::make_unique<sim::LoopbackServer>(api, options);
  ASSERT_TRUE(server->start());
  const std::string plainOrigin = server->httpOrigin();
  // The login over HTTPS answers 307 to the same address over plain HTTP.
  api->route(nuvrel::operation::login, [plainOrigin](const sim::Call& call, sim::State&) {
    if (call.path.find("/redirected") != std::string::npos) return sim::Answer::ok(platform::Json::object());
    return sim::Answer::redirect(307, plainOrigin + "/nuvrel/redirected" + call.path + "?" + call.query);
  });

  platform::Config config = platform::Config::defaults();
  config.apiBase = server->httpOrigin() + "/nuvrel";
  config.apiSecureBase = server->httpsOrigin() + "/nuvrel";
  config.caFile = server->caFile().string();
  {
    platform::ScopedConfig scoped(config);
    platform::HttpClient::setShared(nullptr);
    bool done = false, succeeded = false;
    std::string message;
    LoginServers::ToLoginPhone(sim::kDemoPhone, sim::kDemoPassword, [&](const Reply<>& reply) {
      succeeded = reply.isSuccessful();
      if (!succeeded) message = reply.status.errorMsg;
      done = true;
    });
    EXPECT_TRUE(platform::MainLoop::main().runUntil([&] { return done; }, 15));
    EXPECT_FALSE(succeeded);
    EXPECT_EQ(message, ResponseStatus::kNetworkErrorText);
    platform::HttpClient::setShared(nullptr);
  }
  // Only the HTTPS call arrived; nothing came to the plain listener.
  auto calls = api->calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].path.find("/redirected"), std::string::npos);
  server.reset();
  platform::MainLoop::main().reset(std::make_shared<platform::ManualClock>());
}

}  // namespace
}  // namespace nuvrel
