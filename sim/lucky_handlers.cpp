#include "sim/handlers.h"

namespace sim {

void installLuckyHandlers(ApiServer& server) {
  // Each demo community has its grand-prize page, relative to the API base.
  server.withState([](State& state) {
    state.data["grandPrizePages"] = {{"101", "/lucky/grand/101.html"}, {"102", "/lucky/grand/102.html"}};
  });
  server.route(nuvrel::operation::grandPrizePage, [](const Call& call, State& state) {
    const platform::Json& pages = state.data["grandPrizePages"];
    const std::string areaId = call.param("areaId");
    if (!pages.contains(areaId)) return Answer::refuse("本小区暂无幸运大奖");
    return Answer::ok(platform::Json{{"luckyUrl", pages[areaId]}});
  });
}

}  // namespace sim
