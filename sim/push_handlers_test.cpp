#include "core/net/envelope.h"
#include "platform/store/config.h"
#include "sim/api_server.h"
#include "sim/handlers.h"

#include <gtest/gtest.h>

namespace sim {
namespace {

using platform::Json;

Json push(ApiServer& server, const std::string& operation, const Json& params) {
  std::string cipher = nuvrel::encipherText(nuvrel::envelopeText("1", params)).value();
  Answer answer = server.serve("POST", "http://127.0.0.1:18080/push/" + operation, {{"jsonData", cipher}});
  EXPECT_EQ(answer.status, 200) << operation;
  return nuvrel::decipherJson(ApiServer::bodyOf(answer)).value_or(Json());
}

TEST(PushHandlers, TheLastPutIsTheOnlineDeviceAndTheSwitchIsKept) {
  platform::ScopedConfig config(platform::Config::defaults());
  auto server = ApiServer::withDemoData();
  Json phone = {{"userId", "u1"}, {"channelId", "c1"}, {"memberId", "7"}, {"deviceType", "4"}};
  Json put = phone;
  put["version"] = "3";
  Json reply = push(*server, "put", put);
  EXPECT_EQ(reply["status"], "1");
  EXPECT_EQ(reply["data"]["pushSwitch"], "1");
  EXPECT_EQ(push(*server, "isOnline", phone)["data"]["isOnline"], "1");

  // Another device binds the member: the first one is no longer online.
  Json other = {{"userId", "u2"}, {"channelId", "c2"}, {"memberId", "7"}, {"deviceType", "4"}, {"version", "3"}};
  EXPECT_EQ(push(*server, "put", other)["status"], "1");
  EXPECT_EQ(push(*server, "isOnline", phone)["data"]["isOnline"], "0");

  // The switch is kept and comes back with the next binding.
  EXPECT_EQ(push(*server, "pushSwitch", {{"memberId", "7"}, {"pushSwitch", "0"}})["status"], "1");
  EXPECT_EQ(push(*server, "put", put)["data"]["pushSwitch"], "0");
}

TEST(PushHandlers, RefusesUnknownMembersAndBadValues) {
  platform::ScopedConfig config(platform::Config::defaults());
  auto server = ApiServer::withDemoData();
  EXPECT_EQ(push(*server, "put", {{"userId", "u"}, {"channelId", "c"}, {"memberId", "99"}})["status"], "0");
  EXPECT_EQ(push(*server, "put", {{"userId", ""}, {"channelId", "c"}, {"memberId", "7"}})["status"], "0");
  EXPECT_EQ(push(*server, "isOnline", {{"userId", "u"}, {"channelId", "c"}, {"memberId", "99"}})["status"], "0");
  EXPECT_EQ(push(*server, "pushSwitch", {{"memberId", "7"}, {"pushSwitch", "2"}})["status"], "0");
}

}  // namespace
}  // namespace sim
