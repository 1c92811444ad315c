/*
 * Checks the push operations through full requests: one bound device per member, a switch that
 * outlasts rebinding, and refusals for unknown members and bad values.
 */
#include "core/net/envelope.h"
#include "platform/store/config.h"
#include "sim/api_server.h"
#include "sim/handlers.h"
#include "testing/sim/fixture.h"

#include <gtest/gtest.h>

namespace sim {
namespace {

using platform::Json;
using nuvrel::operation::pushBind;
using nuvrel::operation::pushIsOnline;
using nuvrel::operation::pushSwitch;

// Decodes the enciphered body itself. A body that can not be deciphered becomes an empty Json, so
// the checks on its fields fail.
Json push(ApiServer& server, const nuvrel::Operation& operation, const Json& params) {
  Answer answer = post(server, operation, params);
  EXPECT_EQ(answer.status, 200) << operation.name;
  return nuvrel::decipherJson(ApiServer::bodyOf(answer)).value_or(Json());
}

TEST(PushHandlers, TheLastPutIsTheOnlineDeviceAndTheSwitchIsKept) {
  platform::ScopedConfig config(platform::Config::defaults());
  auto server = ApiServer::withDemoData();
  Json phone = {{"userId", "u1"}, {"channelId", "c1"}, {"memberId", "7"}, {"deviceType", "4"}};
  Json put = phone;
  // Only the binding request carries a version, so it is added to a copy and the online check
  // sends the plain device.
  put["version"] = "3";
  Json reply = push(*server, pushBind, put);
  EXPECT_EQ(reply["status"], "1");
  // Nothing has set the switch yet, so this is the default.
  EXPECT_EQ(reply["data"]["pushSwitch"], "1");
  EXPECT_EQ(push(*server, pushIsOnline, phone)["data"]["isOnline"], "1");

  // Another device binds the member: the first one is no longer online.
  Json other = {{"userId", "u2"}, {"channelId", "c2"}, {"memberId", "7"}, {"deviceType", "4"}, {"version", "3"}};
  EXPECT_EQ(push(*server, pushBind, other)["status"], "1");
  EXPECT_EQ(push(*server, pushIsOnline, phone)["data"]["isOnline"], "0");

  // The switch is kept and comes back with the next binding.
  EXPECT_EQ(push(*server, pushSwitch, {{"memberId", "7"}, {"pushSwitch", "0"}})["status"], "1");
  // Binding the first device again must not reset the switch to "1".
  EXPECT_EQ(push(*server, pushBind, put)["data"]["pushSwitch"], "0");
}

TEST(PushHandlers, RefusesUnknownMembersAndBadValues) {
  platform::ScopedConfig config(platform::Config::defaults());
  auto server = ApiServer::withDemoData();
  // Member 99 is unknown, while the ids are filled in, so only the member can cause the refusal.
  EXPECT_EQ(push(*server, pushBind, {{"userId", "u"}, {"channelId", "c"}, {"memberId", "99"}})["status"], "0");
  // A known member this time, so the empty userId is the reason.
  EXPECT_EQ(push(*server, pushBind, {{"userId", ""}, {"channelId", "c"}, {"memberId", "7"}})["status"], "0");
  EXPECT_EQ(push(*server, pushIsOnline, {{"userId", "u"}, {"channelId", "c"}, {"memberId", "99"}})["status"], "0");
  // Only "0" and "1" are accepted as switch values.
  EXPECT_EQ(push(*server, pushSwitch, {{"memberId", "7"}, {"pushSwitch", "2"}})["status"], "0");
}

}  // namespace
}  // namespace sim
