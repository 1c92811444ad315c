#include "sim/loopback_server.h"

#include "core/net/envelope.h"
#include "platform/base/clock.h"
#include "platform/base/main_loop.h"
#include "platform/net/curl_transport.h"
#include "platform/store/app_folders.h"
#include "sim/handlers.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace sim
