#include "platform/base/value.h"
#include "sim/handlers.h"

namespace sim {
namespace {

using platform::Json;
using platform::Value;

Json upcomingGrab(const std::string& id, const std::string& name, const std::string& cabinetId,
                  const std::string& totalRemind, const std::string& isRemind, const std::string& startTime,
                  int pictures) {
  Json samples = Json::array();
  for (int i = 1; i <= pictures; ++i) {
    samples.push_back({{"iconUrl", "/upload/samples/" + id + "-" + std::to_string(i) + ".png"}});
  }
  return {{"name", name},           {"activityId", id},       {"cabinetId", cabinetId},
          {"totalRemind", totalRemind}, {"isRemind", isRemind}, {"startTime", startTime},
          {"sampleList", samples},  {"lefttime", "7200000"}};
}

}  // namespace

void installHomeHandlers(ApiServer& server) {
  server.withState([](State& state) {
    // The carousel: the second ad opens nothing.
    state.data["homeAds"] = Json::array({
        {{"id", "11"}, {"url", "/upload/ads/1.png"}, {"clickUrl", "/h5/ads/11.html"}},
        {{"id", "12"}, {"url", "/upload/ads/2.png"}, {"clickUrl", ""}},
        {{"id", "13"}, {"url", "/upload/ads/3.png"}, {"clickUrl", "/h5/ads/13.html"}},
    });
    // Upcoming grabs by community; 翠湖苑 (102) has none.
    state.data["willRobs"] = {
        {"101", Json::array({upcomingGrab("701", "进口零食大礼包", "C-0101", "36", "0", "2026-12-18 10:00:00", 3),
                             upcomingGrab("702", "有机蔬菜尝鲜装", "C-0101", "12", "1", "2026-12-19 15:30:00", 2)})},
        {"102", Json::array()}};
    // The member's own reminder flags by activity, once a reminder was changed.
    state.data["reminders"] = Json::object();
    state.data["adClicks"] = Json::array();
  });

  server.route(nuvrel::operation::homeAdverts, [](const Call&, State& state) {
    return Answer::ok(state.data["homeAds"]);
  });
  server.route(nuvrel::operation::willRobList, [](const Call& call, State& state) {
    const Json& all = state.data["willRobs"];
    std::string areaId = call.param("areaId");
    Json list = all.contains(areaId) ? all[areaId] : Json::array();
    const Json& mine = state.data["reminders"].contains(call.param("memberId"))
                           ? state.data["reminders"][call.param("memberId")]
                           : Json::object();
    for (Json& grab : list) {
      std::string id = Value::member(grab, "activityId").text();
      if (mine.contains(id)) grab["isRemind"] = mine[id];
    }
    return Answer::ok(list);
  });
  // A member's reminder of an upcoming grab: the flag per member, the count
  // per activity, and the time left until the start.
  server.route(nuvrel::operation::activityRemind, [](const Call& call, State& state) {
    return needMember(call, state, [&](Json&) {
      const std::string memberId = call.param("memberId");
      const std::string activityId = call.param("activityId");
      const std::string flag = call.param("isRemind") == "1" ? "1" : "0";
      for (auto& [area, grabs] : state.data["willRobs"].items()) {
        for (Json& grab : grabs) {
          if (Value::member(grab, "activityId").text() != activityId) continue;
          Json& mine = state.data["reminders"][memberId];
          std::string before = mine.contains(activityId) ? Value(mine[activityId]).text()
                                                         : Value::member(grab, "isRemind").text();
          int64_t count = Value::member(grab, "totalRemind").intValue();
          if (before != "1" && flag == "1") ++count;
          if (before == "1" && flag == "0" && count > 0) --count;
          grab["totalRemind"] = std::to_string(count);
          mine[activityId] = flag;
          return Answer::ok(Json{{"leftTime", grab["lefttime"]}, {"totalRemind", grab["totalRemind"]}});
        }
      }
      return Answer::refuse("活动不存在");
    });
  });
  // The ad click report: kept, the reply is not read.
  server.route(nuvrel::operation::adClick, [](const Call& call, State& state) {
    state.data["adClicks"].push_back({{"memberId", call.param("memberId")}, {"id", call.param("id")}});
    return Answer::ok();
  });
}

}  // namespace sim
