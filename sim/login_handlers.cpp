#include "sim/handlers.h"

namespace sim {

using platform::Json;

void installLoginHandlers(ApiServer& server) {
  // The member's communities, the default one first. The demo data seeds
  // them under state.data["communities"][memberId].
  server.route(nuvrel::operation::memberCommunities, [](const Call& call, State& state) {
    return needMember(call, state, [&](Json&) {
      const Json& all = state.data["communities"];
      std::string memberId = call.param("memberId");
      if (!all.is_object() || !all.contains(memberId)) return Answer::ok(Json::array());
      return Answer::ok(all[memberId]);
    });
  });
}

}  // namespace sim
