// The request layer against the stand-in over real loopback sockets, with
// the production (libcurl) client that HttpClient::shared() builds from the
// configuration.
#include "core/net/api_utils.h"
#include "core/net/data_service.h"
#include "core/session/global_utils.h"
#include "platform/base/clock.h"
#include "platform/base/main_loop.h"
#include "platform/store/app_folders.h"
#include "platform/store/config.h"
#include "sim/handlers.h"
#include "sim/loopback_server.h"

#include <gtest/gtest.h>

namespace nuvrel {
namespace {

using platform::Json;

class LoopbackRequestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Socket traffic takes real time, so the loop must run by the system clock; a ManualClock
    // moves only when told to.
    platform::MainLoop::main().reset(std::make_shared<platform::SystemClock>());
    sim::LoopbackServer::Options options;
    options.caFile = home_.path() / "stand-in-ca.pem";
    server_ = std::make_unique<sim::LoopbackServer>(api_, options);
    ASSERT_TRUE(server_->start());
  }
  void TearDown() override {
    // The client goes before the server it talks to.
    platform::HttpClient::setShared(nullptr);
    server_.reset();
    platform::MainLoop::main().reset(std::make_shared<platform::ManualClock>());
  }

  // Installs a configuration pointing at the stand-in and a fresh
  // production client built from it.
  std::unique_ptr<platform::ScopedConfig> configure(bool withCaFile) {
    // The caller must hold the returned object for as long as the configuration is to apply. The
    // old client is dropped last, so the next one is built from the new values.
    platform::Config config = platform::Config::defaults();
    config.apiBase = server_->httpOrigin() + "/nuvrel";
    config.apiSecureBase = server_->httpsOrigin() + "/nuvrel";
    config.caFile = withCaFile ? server_->caFile().string() : "";
    auto scoped = std::make_unique<platform::ScopedConfig>(config);
    platform::HttpClient::setShared(nullptr);
    return scoped;
  }

  Reply<> login() {
    bool done = false;
    Reply<> reply;
    APIUtils::login(sim::kDemoPhone, sim::kDemoPassword, [&](const Reply<>& r) {
      reply = r;
      done = true;
    });
    // Waits up to 15 seconds, longer than DataService's 10-second timeout, so a request that times
    // out can still report.
    EXPECT_TRUE(platform::MainLoop::main().runUntil([&] { return done; }, 15));
    return reply;
  }

  // Declared before server_, so the folder with the CA file outlives the server.
  platform::TempHome home_;
  std::shared_ptr<sim::ApiServer> api_ = sim::ApiServer::withDemoData();
  std::unique_ptr<sim::LoopbackServer> server_;
};

TEST_F(LoopbackRequestTest, LoginGoesOverHttpsTrustedThroughTheConfiguredCaFile) {
  auto config = configure(true);
  Reply<> reply = login();
  ASSERT_TRUE(reply.answered);
  EXPECT_EQ(reply.status.status, "1");
  EXPECT_EQ(reply.data["memberId"], sim::kDemoMemberId);
  ASSERT_EQ(api_->calls().size(), 1u);
  EXPECT_EQ(api_->calls()[0].functionCode, operation::login.functionCode);
  EXPECT_EQ(api_->calls()[0].param("pwd"), sim::kDemoPassword);
  EXPECT_EQ(api_->calls()[0].param("apiVersion"), "4");
}

TEST_F(LoopbackRequestTest, WithoutTheCaFileTheClientRefusesTheStandIn) {
  auto config = configure(false);
  EXPECT_FALSE(login().answered);
  // The connection fails at the certificate check, before any request reaches the API.
  EXPECT_TRUE(api_->calls().empty());
}

TEST_F(LoopbackRequestTest, PlainAreasUseTheBaseAsConfigured) {
  // Plain HTTP checks no certificate, so this works without the CA file.
  auto config = configure(false);
  bool done = false;
  std::optional<Json> reply;
  DataService::sendPostMessage(
      operation::personalInfo.url(), operation::personalInfo.code(), {{"memberId", "7"}},
      [&](std::optional<Json> r) {
        reply = std::move(r);
        done = true;
      },
      false);
  ASSERT_TRUE(platform::MainLoop::main().runUntil([&] { return done; }, 15));
  ASSERT_TRUE(reply);
  EXPECT_EQ((*reply)["data"]["nickNane"], "小林");
}

}  // namespace
}  // namespace nuvrel
