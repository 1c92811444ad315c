/*
 * Answers the home page's calls: carousel ads, upcoming and past grabs, reminders, group grabs,
 * trial samples and the ad click report. `installHomeHandlers` first seeds the shared state, then
 * routes handlers that read it by the same keys. Reminders, group joins and ad clicks write back
 * into that state, and later list and detail calls lay the member's own flags and joins over the
 * shared records. Sample texts come from one constant table instead, which grab items, the sample
 * detail and the goods page look up by id. Past grabs and group details are built afresh for each
 * call.
 */
#include "platform/base/value.h"
#include "sim/handlers.h"

#include <algorithm>

namespace sim {
namespace {

using platform::Json;
using platform::Value;

// Builds one row of the upcoming list. The counts and flags are passed as text because the replies
// carry them so; the reminder handler parses the count, changes it and writes text back.
Json upcomingGrab(const std::string& id, const std::string& name, const std::string& cabinetId,
                  const std::string& totalRemind, const std::string& isRemind, const std::string& startTime,
                  int pictures) {
  // Starting from an explicit array makes a grab with no pictures answer an empty list instead of
  // null.
  Json samples = Json::array();
  for (int i = 1; i <= pictures; ++i) {
    // Pictures count from 1, so grab 701 with three pictures names 701-1.png to 701-3.png.
    samples.push_back({{"iconUrl", "/upload/samples/" + id + "-" + std::to_string(i) + ".png"}});
  }
  // The key "lefttime" is all lower case here, while the details and the reminder's reply spell it
  // "leftTime". The reminder handler reads this spelling, so the two must change together.
  return {{"name", name},           {"activityId", id},       {"cabinetId", cabinetId},
          {"totalRemind", totalRemind}, {"isRemind", isRemind}, {"startTime", startTime},
          {"sampleList", samples},  {"lefttime", "7200000"}};
}

// The trial samples the demo hands out, by id: the items of the grabs and
// the prizes and experience items of the lucky draw. A sample's detail
// (912), its row in a grab and its goods page all name it so.
struct DemoSample {
  // Compared by content with the requested id, and also used in picture paths and page queries, so
  // it has to be unique in the table.
  const char* id;
  const char* name;
  // Kept as text and passed on as written, so "9", "59.9" and "399.00" reach the client with
  // differing decimals.
  const char* price;  // its value in yuan
  const char* shopName;
  const char* sendTotal;
  const char* leftTotal;
  bool shared;  // whether its detail offers a share
  const char* text;
};

// A new sample needs just a row here to get a detail and a goods page. Row 6500 has to stay: each
// ended grab shows it, and without the row its name would come out empty.
constexpr DemoSample kDemoSamples[] = {
    {"7011", "坚果礼盒", "99.50", "良品铺子", "120", "30", true, "每日坚果750克礼盒装，六种坚果果干科学配比，独立小包装。"},
    {"7012", "进口饼干", "9", "邻里优选", "200", "86", false, "丹麦风味黄油曲奇，酥松香浓，铁盒装适合送礼。"},
    {"7013", "巧克力", "29.90", "邻里优选", "80", "12", true, "比利时工艺黑巧克力，可可含量70%，微苦回甘。"},
    {"7021", "有机青菜", "6.80", "城郊有机农场", "60", "60", true, "当天采摘的有机小青菜，500克装，清炒做汤都鲜嫩。"},
    {"6500", "纯牛奶", "9", "鲜生活超市", "100", "0", true, "全脂纯牛奶250毫升×4盒，往期邻里抢购的体验品。"},
    {"2001", "有机牛奶一箱", "59.9", "鲜生活超市", "50", "18", true, "有机牧场纯牛奶250毫升×12盒，整箱放入小区快递柜。"},
    {"2002", "保温杯", "49", "邻里优选", "40", "22", true, "316不锈钢保温杯，400毫升，保温十二小时。"},
    {"2003", "蓝牙音箱", "199", "邻里优选", "10", "0", true, "便携蓝牙音箱，续航十小时，防泼溅设计。"},
    {"2004", "洗衣液", "29", "鲜生活超市", "100", "41", true, "2公斤装洗衣液，深层洁净，低泡易漂。"},
    {"2005", "智能电饭煲", "399.00", "邻里优选", "5", "3", true, "4升智能电饭煲，预约定时，柴火饭模式。"},
    {"2006", "平衡车", "1999", "邻里优选", "1", "1", true, "本期幸运大奖，智能双轮平衡车，续航二十公里。"},
};

// The pointer leads into the constant table, so it stays valid for the whole run; null means the
// id is unknown and callers have to test for it.
const DemoSample* demoSample(const std::string& id) {
  for (const DemoSample& sample : kDemoSamples)
    if (id == sample.id) return &sample;
  return nullptr;
}

std::string samplePicture(const std::string& id, int n) {
  return n == 1 ? "/upload/samples/" + id + ".png" : "/upload/samples/s" + id + "-" + std::to_string(n) + ".png";
}

// A trial item of a grab's detail, at the grab's price (its detail shows
// what it is worth).
Json grabItem(const std::string& id, const std::string& price, const std::string& haveBuyUrl,
              const std::string& goodId, const std::string& buyUrl) {
  // An id outside the table still yields an item, with an empty name instead of a refusal.
  const DemoSample* known = demoSample(id);
  return {{"name", known ? known->name : ""},
          {"iconUrl", samplePicture(id, 1)},
          {"price", price},
          {"isHaveBuyUrl", haveBuyUrl},
          {"goodId", goodId},
          {"buyUrl", buyUrl},
          {"sampleId", id},
          {"feachType", "1"}};
}

// Every past grab offered the same milk.
Json endedGrab(const std::string& id) {
  // The requested id appears just in the buy page's query; everything else is the same for each
  // id.
  return {{"name", "往期抢购"},
          {"cabinetId", "C-0101"},
          {"total", "10"},
          {"status", "7"},
          {"isRemind", "0"},
          {"startTime", "2026-12-01 10:00:00"},
          {"endTime", "2026-12-01 12:00:00"},
          {"sampleList", Json::array({grabItem("6500", "9", "1", "", demoPageFor(kDemoBuyPagePath, "id", id))})}};
}

// The part of a group grab that depends on no member. The status "0" is a default which the detail
// handler overrides after a join, and the total is added there too, since both need the state.
Json groupDetail(const std::string& id) {
  Json ranking = Json::array();
  const char* names[] = {"锦绣花园", "翠湖苑", "阳光小区", "金桥新村", "滨江一号"};
  for (int i = 0; i < 5; ++i) {
    Json row = {{"order", std::to_string(i + 1)}, {"areaName", names[i]}};
    // The first two communities get a duration ("3小时", "4小时"), the rest a gap: the third row gets
    // "4", the fourth "6", the fifth "8". A row carries one of the two keys, not both.
    if (i < 2) row["nowDuration"] = std::to_string(3 + i) + "小时";
    else row["nowGap"] = std::to_string(i * 2);
    ranking.push_back(row);
  }
  return {{"togetherName", "整箱牛奶团购"},
          {"endTime", "2026-12-25 20:00:00"},
          {"remark", "小区邻居一起参加，人数最先凑满的小区赢得整箱牛奶，每位参加的邻居都有一份。"},
          {"nowOrder", "1"},
          {"togetherStatus", "0"},
          {"sampleList", Json::array({{{"iconUrl", "/upload/samples/g" + id + "-1.png"}},
                                      {{"iconUrl", "/upload/samples/g" + id + "-2.png"}}})},
          {"rankList", ranking}};
}

// The stored number is the full count, not the joins on top of 12. A group nobody has joined yet
// has no entry and reads as 12.
int64_t togetherCount(State& state, const std::string& id) {
  const Json& counts = state.data["togetherCounts"];
  return counts.contains(id) ? Value(counts[id]).intValue() : 12;
}

}  // namespace

// The values follow the field order of `GoodsPageItem`. For 2002 the price line reads "价值 ￥49" and
// the note "由邻里优选提供，已发放40件". The state is not needed, as the table never changes.
std::optional<GoodsPageItem> sampleGoodsPageItem(State&, const std::string& sampleId) {
  const DemoSample* known = demoSample(sampleId);
  if (!known) return std::nullopt;
  return GoodsPageItem{known->name, std::string("价值 ￥") + known->price,
                       std::string("由") + known->shopName + "提供，已发放" + known->sendTotal + "件",
                       samplePicture(sampleId, 1), known->text};
}

void installHomeHandlers(ApiServer& server) {
  // Seeding sets the shape the handlers rely on: arrays they copy or append to, and objects they
  // look up by community, member, activity or group id.
  server.withState([](State& state) {
    // The carousel: the second ad opens nothing.
    state.data["homeAds"] = Json::array({
        {{"id", "11"}, {"url", "/upload/ads/1.png"}, {"clickUrl", demoPageFor(kDemoAdPagePath, "id", "11")}},
        {{"id", "12"}, {"url", "/upload/ads/2.png"}, {"clickUrl", ""}},
        {{"id", "13"}, {"url", "/upload/ads/3.png"}, {"clickUrl", demoPageFor(kDemoAdPagePath, "id", "13")}},
    });
    // Upcoming grabs by community; 翠湖苑 (102) has none.
    state.data["willRobs"] = {
        {"101", Json::array({upcomingGrab("701", "进口零食大礼包", "C-0101", "36", "0", "2026-12-18 10:00:00", 3),
                             upcomingGrab("702", "有机蔬菜尝鲜装", "C-0101", "12", "1", "2026-12-19 15:30:00", 2)})},
        {"102", Json::array()}};
    // The member's own reminder flags by activity, once a reminder was changed.
    state.data["reminders"] = Json::object();
    // Grows by one entry with each reported click.
    state.data["adClicks"] = Json::array();
    // The details of the upcoming grabs: one starts at a time, one counts down.
    state.data["robDetails"] = {
        {"701", {{"name", "进口零食大礼包"}, {"cabinetId", "C-0101"}, {"total", "30"}, {"status", "1"},
                 {"isRemind", "0"}, {"startTime", "2026-12-18 10:00:00"}, {"endTime", "2026-12-18 12:00:00"},
                 {"leftTime", "7200000"},
                 {"sampleList",
                  Json::array({grabItem("7011", "12.50", "1", "", demoPageFor(kDemoBuyPagePath, "id", "7011")),
                               grabItem("7012", "9", "0", "", demoPageFor(kDemoBuyPagePath, "id", "7012")),
                               grabItem("7013", "29.90", "1", "G-88", "")})}}},
        {"702", {{"name", "有机蔬菜尝鲜装"}, {"cabinetId", "C-0101"}, {"total", "12"}, {"status", "8"},
                 {"isRemind", "1"}, {"startTime", "2026-12-19 15:30:00"}, {"endTime", "2026-12-19 18:00:00"},
                 {"leftTime", "6000"},
                 {"sampleList",
                  Json::array(
                      {grabItem("7021", "6.80", "1", "", demoPageFor(kDemoBuyPagePath, "id", "7021"))})}}}};
    // By member id, the list of group ids that member has joined.
    state.data["togetherJoins"] = Json::object();
    // By group id, the current number of participants; empty until the first join.
    state.data["togetherCounts"] = Json::object();
  });

  server.route(nuvrel::operation::homeAdverts, [](const Call&, State& state) {
    return Answer::ok(state.data["homeAds"]);
  });
  server.route(nuvrel::operation::willRobList, [](const Call& call, State& state) {
    const Json& all = state.data["willRobs"];
    std::string areaId = call.param("areaId");
    // This is a copy, so the flags laid over it below stay in this reply and do not leak to other
    // members. An unknown community gets an empty list.
    Json list = all.contains(areaId) ? all[areaId] : Json::array();
    // Testing first keeps a mere read from adding an entry for the member. The reference keeps the
    // chosen temporary alive until the handler ends.
    const Json& mine = state.data["reminders"].contains(call.param("memberId"))
                           ? state.data["reminders"][call.param("memberId")]
                           : Json::object();
    for (Json& grab : list) {
      std::string id = Value::member(grab, "activityId").text();
      // A flag the member never changed keeps its seeded value: after switching on 701, that
      // member sees "1" while others still see "0".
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
      // Whatever is not exactly "1" counts as switching the reminder off.
      const std::string flag = call.param("isRemind") == "1" ? "1" : "0";
      // The call is matched by activity alone, so the grabs of all communities are searched.
      for (auto& [area, grabs] : state.data["willRobs"].items()) {
        for (Json& grab : grabs) {
          if (Value::member(grab, "activityId").text() != activityId) continue;
          // Taken only after a match, so an unknown activity leaves no entry behind for the
          // member.
          Json& mine = state.data["reminders"][memberId];
          // The earlier flag has to be read before the new one is stored below, or no change would
          // be seen. Without an own flag the seeded one counts as the member's.
          std::string before = mine.contains(activityId) ? Value(mine[activityId]).text()
                                                         : Value::member(grab, "isRemind").text();
          int64_t count = Value::member(grab, "totalRemind").intValue();
          // The count moves only when the flag really changes: switching on 701 takes 36 to 37,
          // and repeating it stays at 37. Switching off 702, seeded as on, takes 12 to 11.
          if (before != "1" && flag == "1") ++count;
          // The test for a positive count keeps the total from going below zero.
          if (before == "1" && flag == "0" && count > 0) --count;
          grab["totalRemind"] = std::to_string(count);
          mine[activityId] = flag;
          return Answer::ok(Json{{"leftTime", grab["lefttime"]}, {"totalRemind", grab["totalRemind"]}});
        }
      }
      return Answer::refuse("活动不存在");
    });
  });
  // The detail of a grab: the upcoming ones of the home list, any other id
  // an ended one.
  server.route(nuvrel::operation::robDetail, [](const Call& call, State& state) {
    const std::string id = call.param("activityId");
    const Json& details = state.data["robDetails"];
    // No id is refused here. The ids of the past-grab list, 650 to 652, are not among the details
    // and so open as ended grabs.
    return Answer::ok(details.contains(id) ? details[id] : endedGrab(id));
  });
  server.route(nuvrel::operation::togetherDetail, [](const Call& call, State& state) {
    const std::string id = call.param("togetherId");
    Json detail = groupDetail(id);
    // The total is read from the state on each call, so a join shows in the next detail.
    detail["togetherTotal"] = std::to_string(togetherCount(state, id));
    const Json& joined = state.data["togetherJoins"][call.param("memberId")];
    // The member's entry becomes a list only with a first join, so its type is tested before the
    // search. Ids are stored as Json strings, hence the wrapped id.
    if (joined.is_array() && std::find(joined.begin(), joined.end(), Json(id)) != joined.end()) {
      detail["togetherStatus"] = "1";
    }
    return Answer::ok(detail);
  });
  // Joining a group grab: once per member and group, one more neighbour.
  server.route(nuvrel::operation::togetherJoin, [](const Call& call, State& state) {
    return needMember(call, state, [&](Json&) {
      const std::string id = call.param("togetherId");
      Json& joined = state.data["togetherJoins"][call.param("memberId")];
      // The first join turns the member's still empty entry into a list.
      if (!joined.is_array()) joined = Json::array();
      // Refusing before anything is written keeps a repeated join from raising the count again.
      if (std::find(joined.begin(), joined.end(), Json(id)) != joined.end()) return Answer::refuse("您已参加过了");
      joined.push_back(id);
      // The right side is evaluated before the left creates the entry, so the first join reads the
      // default 12 and stores 13. Taking a reference to the entry beforehand would make it exist
      // already, and the default would be lost.
      state.data["togetherCounts"][id] = togetherCount(state, id) + 1;
      return Answer::ok();
    });
  });
  // The community's group grabs in every state; a join shows in the list.
  server.route(nuvrel::operation::groupRobList, [](const Call& call, State& state) {
    // Other communities get an empty list, not a refusal.
    if (call.param("areaId") != "101") return Answer::ok(Json::array());
    Json list = Json::array();
    const Json& joined = state.data["togetherJoins"][call.param("memberId")];
    const char* names[] = {"整箱牛奶团购", "家庭装纸巾", "进口水果拼团", "小区年货节"};
    for (int i = 0; i < 4; ++i) {
      // The four groups have the ids 31 to 34.
      const std::string id = std::to_string(31 + i);
      // Built for its pictures alone; the name, total and status in the row are the list's own.
      Json detail = groupDetail(id);
      // The index doubles as the state, so the rows show "0" to "3" once each, before joins are
      // laid over.
      std::string status = std::to_string(i);
      // Only group 31 starts as "0", so only there does a join turn the state to "1"; the others
      // keep theirs even when the member has joined them.
      if (status == "0" && joined.is_array() && std::find(joined.begin(), joined.end(), Json(id)) != joined.end()) {
        status = "1";
      }
      list.push_back({{"togetherId", id},
                      {"togetherName", names[i]},
                      {"togetherTotal", std::to_string(togetherCount(state, id))},
                      {"togetherStatus", status},
                      {"sampleList", detail["sampleList"]}});
    }
    return Answer::ok(list);
  });
  // Past grabs of the community; none for 翠湖苑.
  server.route(nuvrel::operation::activityHistory, [](const Call& call, State&) {
    if (call.param("areaId") != "101") return Answer::ok(Json::array());
    Json list = Json::array();
    for (int i = 0; i < 3; ++i) {
      // Rows run from newest to oldest: 650 is "第12期", ended on 12-05, and 652 is "第10期", ended on
      // 12-03.
      const std::string id = std::to_string(650 + i);
      Json samples = Json::array();
      // The picture count grows with the row, from one for 650 to three for 652, and pictures
      // count from 0 here.
      for (int p = 0; p <= i; ++p) samples.push_back({{"iconUrl", "/upload/samples/h" + id + std::to_string(p) + ".png"}});
      list.push_back({{"name", "第" + std::to_string(12 - i) + "期 邻里抢购"},
                      {"activityId", id},
                      {"status", "7"},
                      {"endTime", "2026-12-0" + std::to_string(5 - i) + " 12:00:00"},
                      {"sampleList", samples}});
    }
    return Answer::ok(list);
  });
  // A trial sample in full, by its id; most can be shared.
  server.route(nuvrel::operation::sampleDetail, [](const Call& call, State&) {
    const std::string id = call.param("sampleId");
    const DemoSample* known = demoSample(id);
    // Unlike a grab's detail, an unknown sample is refused, and this has to happen before the row
    // is read below.
    if (!known) return Answer::refuse("样品不存在");
    Json pictures = Json::array();
    for (int i = 1; i <= 3; ++i) pictures.push_back(samplePicture(id, i));
    // The page address carries the sample's id in its query, so the goods page describes the same
    // table row as this detail.
    Json data = {{"name", known->name},           {"price", known->price},
                 {"shopName", known->shopName},   {"sendTotal", known->sendTotal},
                 {"leftTotal", known->leftTotal}, {"prizeUrl", demoPageFor(kDemoGoodsPagePath, "id", id)},
                 {"sampleId", id},                {"picUrlList", pictures}};
    // A sample that is not shared, such as 7012, has no "share" key at all, rather than an empty
    // one.
    if (known->shared) {
      data["share"] = {{"shareTitle", std::string("邻里抢购：") + known->name},
                       {"sharePicUrl", samplePicture(id, 1)},
                       {"shareIconUrl", ""},
                       {"shareUrl", demoPageFor(kDemoGoodsPagePath, "id", id)},
                       {"shareSummary", "快来和邻居一起抢"}};
    }
    return Answer::ok(data);
  });
  // The ad click report: kept, the reply is not read.
  server.route(nuvrel::operation::adClick, [](const Call& call, State& state) {
    // No member check comes first, so a guest's click is recorded as well.
    state.data["adClicks"].push_back({{"memberId", call.param("memberId")}, {"id", call.param("id")}});
    return Answer::ok();
  });
}

}  // namespace sim
