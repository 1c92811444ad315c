#include "core/net/envelope.h"
#include "core/net/my_encrypt.h"
#include "platform/net/http_client.h"
#include "sim/handlers.h"
#include "testing/sim/fixture.h"

#include <gtest/gtest.h>

namespace sim {
namespace {

using platform::Json;

std::optional<Json> postMsg(Fixture& fixture, const nuvrel::Operation& operation, const Json& params) {
  std::optional<Json> reply;
  std::string cipher = nuvrel::encipherText(nuvrel::envelopeText(std::string(operation.functionCode), params)).value();
  platform::HttpClient::shared()->postForm(
      platform::Config::current().apiBase + std::string(operation.path) + "?apiVersion=5", {{"jsonData", cipher}},
      [&](const platform::HttpResult& r) {
        if (r.ok()) reply = nuvrel::decipherJson(r.reply.body);
      });
  fixture.settle();
  return reply;
}

TEST(MessageHandlers, PagesMarksReadAndDeletes) {
  Fixture fixture;
  auto page =
      postMsg(fixture, nuvrel::operation::messageList, {{"memberId", "7"}, {"pageSize", "3"}, {"pageNumber", "1"}});
  ASSERT_TRUE(page);
  ASSERT_EQ((*page)["data"].size(), 3u);
  EXPECT_EQ((*page)["data"][0]["isRead"], "0");
  auto rest =
      postMsg(fixture, nuvrel::operation::messageList, {{"memberId", "7"}, {"pageSize", "3"}, {"pageNumber", "2"}});
  ASSERT_TRUE(rest);
  EXPECT_EQ((*rest)["data"].size(), 1u);

  // The payload of the first message opens as the push a phone would get.
  auto payload = nuvrel::MyEncrypt::decryptUseDES((*page)["data"][0]["parameter"].get<std::string>(),
                                                  platform::Config::current().requestKey);
  ASSERT_TRUE(payload);
  EXPECT_EQ(platform::parseJson(*payload).value()["type"], 500);

  postMsg(fixture, nuvrel::operation::readMessage, {{"memberId", "7"}, {"id", "5001"}});
  postMsg(fixture, nuvrel::operation::deleteMessage, {{"memberId", "7"}, {"id", "5002"}});
  auto after =
      postMsg(fixture, nuvrel::operation::messageList, {{"memberId", "7"}, {"pageSize", "10"}, {"pageNumber", "1"}});
  ASSERT_TRUE(after);
  ASSERT_EQ((*after)["data"].size(), 3u);
  EXPECT_EQ((*after)["data"][0]["isRead"], "1");
  EXPECT_EQ((*after)["data"][1]["id"], "5003");

  auto stranger =
      postMsg(fixture, nuvrel::operation::messageList, {{"memberId", "99"}, {"pageSize", "10"}, {"pageNumber", "1"}});
  ASSERT_TRUE(stranger);
  EXPECT_EQ((*stranger)["status"], "0");
}

TEST(MessageHandlers, HelpTextsCarryTheHotline) {
  Fixture fixture;
  auto help = postMsg(fixture, nuvrel::operation::customerHelp, Json::object());
  ASSERT_TRUE(help);
  EXPECT_EQ((*help)["status"], "1");
  EXPECT_EQ((*help)["data"]["tel"], "400-820-1234");
}

}  // namespace
}  // namespace sim
