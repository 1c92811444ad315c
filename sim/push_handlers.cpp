/*
 * Keeps each member's bound push device and the push on/off switch. Binding replaces the device
 * stored under "pushBindings", and the online check compares the asking device with it. The switch
 * is stored in the member's own record instead, so it outlasts a change of device.
 */
#include "platform/base/value.h"
#include "sim/handlers.h"

namespace sim {

using platform::Json;
using platform::Value;

// The push service keeps one bound device per member: the last "/put" wins,
// and "/isOnline" asks whether the asking device is still that one.
void installPushHandlers(ApiServer& server) {
  server.withState([](State& state) {
    // Installing again keeps the bindings already made.
    if (!state.data.contains("pushBindings")) state.data["pushBindings"] = Json::object();
  });
  server.route(nuvrel::operation::pushBind, [](const Call& call, State& state) {
    return needMember(call, state, [&](Json& member) {
      if (call.param("userId").empty() || call.param("channelId").empty()) return Answer::refuse("参数错误");
      // The whole entry is replaced, so the device bound before stops being online. deviceType is
      // stored but not compared.
      state.data["pushBindings"][call.param("memberId")] = {{"userId", call.param("userId")},
                                                             {"channelId", call.param("channelId")},
                                                             {"deviceType", call.param("deviceType")}};
      std::string pushSwitch = Value::member(member, "pushSwitch").text();
      // A member who never set the switch counts as on.
      return Answer::ok(Json{{"pushSwitch", pushSwitch.empty() ? "1" : pushSwitch}});
    });
  });
  server.route(nuvrel::operation::pushIsOnline, [](const Call& call, State& state) {
    return needMember(call, state, [&](Json&) {
      const Json& binding = state.data["pushBindings"][call.param("memberId")];
      // Both ids must match; the same user on another channel is offline.
      bool same = Value::member(binding, "userId").text() == call.param("userId") &&
                  Value::member(binding, "channelId").text() == call.param("channelId");
      return Answer::ok(Json{{"isOnline", same ? "1" : "0"}});
    });
  });
  server.route(nuvrel::operation::pushSwitch, [](const Call& call, State& state) {
    return needMember(call, state, [&](Json& member) {
      std::string value = call.param("pushSwitch");
      if (value != "0" && value != "1") return Answer::refuse("参数错误");
      member["pushSwitch"] = value;
      return Answer::ok(Json{{"pushSwitch", value}});
    });
  });
}

}  // namespace sim
