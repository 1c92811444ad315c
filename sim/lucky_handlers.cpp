#include "sim/handlers.h"

#include <algorithm>
#include <string>

namespace sim {

namespace {

using platform::Json;

constexpr int kLuckyDrawsPerDay = 5;
constexpr int kLuckyDrawCost = 10;

Json luckySlot(const char* sampleId, const char* name, const char* existPrize) {
  std::string id = sampleId;
  std::string icon = id == "0" ? "/upload/lucky/slot-empty.png" : "/upload/lucky/slot-" + id + ".png";
  return Json{{"sampleId", id}, {"name", name}, {"iconUrl", icon}, {"existPrize", existPrize}};
}

// The demo draw page. The draws left are filled per member.
Json luckyDemoPage() {
  Json page;
  page["alertInfo"] = "每次抽奖消耗10云币，每天5次机会";
  page["luckyDrawId"] = "31";
  page["activityId"] = "520";
  page["cabinetId"] = "C-0101";
  page["consumeNum"] = std::to_string(kLuckyDrawCost);
  page["luckyTurntableList"] = Json::array({
      luckySlot("2001", "有机牛奶一箱", "1"),
      luckySlot("-1", "20云币", "1"),
      luckySlot("2002", "保温杯", "1"),
      luckySlot("0", "谢谢参与", "1"),
      luckySlot("2003", "蓝牙音箱", "0"),
      luckySlot("2004", "洗衣液", "1"),
      luckySlot("2005", "智能电饭煲", "1"),
      luckySlot("2006", "平衡车", "1"),
  });
  page["activityRule"] = "1. 每次抽奖消耗10云币；\n2. 每人每天最多抽奖5次；\n3. 实物奖品请在7天内领取。";
  page["ruleUrl"] = kDemoLuckyRulePagePath;
  page["ownList"] = Json::array({
      {{"remark", "恭喜 138****0001 抽中 平衡车"}},
      {{"remark", "恭喜 139****2288 抽中 有机牛奶一箱"}},
      {{"remark", "恭喜 137****5566 抽中 20云币"}},
  });
  page["currentLuckyDrawList"] = Json::array({
      {{"iconUrl", "/upload/lucky/best-2006.png"}, {"name", "平衡车"}, {"price", "1999"}, {"feachType", "3"},
       {"sampleId", "2006"}, {"buyUrl", demoPageFor(kDemoBuyPagePath, "id", "2006")}},
      {{"iconUrl", "/upload/lucky/best-2005.png"}, {"name", "智能电饭煲"}, {"price", "399.00"},
       {"feachType", "2"}, {"sampleId", "2005"}, {"buyUrl", ""}},
  });
  page["sampleList"] = Json::array({
      {{"iconUrl", "/upload/lucky/sample-2001.png"}, {"name", "有机牛奶一箱"}, {"price", "59.9"},
       {"isHaveBuyUrl", "1"}, {"goodId", ""}, {"buyUrl", demoPageFor(kDemoBuyPagePath, "id", "2001")},
       {"sampleId", "2001"},
       {"feachType", "1"}},
      {{"iconUrl", "/upload/lucky/sample-2004.png"}, {"name", "洗衣液"}, {"price", "29"}, {"isHaveBuyUrl", "0"},
       {"goodId", ""}, {"buyUrl", ""}, {"sampleId", "2004"}, {"feachType", "2"}},
  });
  return page;
}

// The results the demo draws give, in turn.
Json luckyDemoResult(const std::string& kind) {
  Json r{{"status", kind}};
  if (kind == "4") {
    r.update(Json{{"sampleId", "2001"}, {"prizeName", "有机牛奶一箱"}, {"iconUrl", "/upload/lucky/slot-2001.png"},
                  {"openPwd", "385912"}, {"safetyTips", "取件码请勿告诉他人"}, {"exchangeScore", "50"}});
  } else if (kind == "6") {
    r.update(Json{{"sampleId", "2005"}, {"prizeName", "智能电饭煲"}, {"iconUrl", "/upload/lucky/slot-2005.png"}});
  } else if (kind == "5") {
    r.update(Json{{"sampleId", "2006"}, {"prizeName", "平衡车"}, {"iconUrl", "/upload/lucky/slot-2006.png"}});
  } else if (kind == "3") {
    r.update(Json{{"sampleId", "-1"}, {"prizeName", "20云币"}, {"changeScore", "20"}});
  } else {
    r["sampleId"] = "0";
  }
  return r;
}

int luckyScoreOf(State& state, const std::string& memberId) {
  return int(platform::Value::member(state.data["scores"][memberId], "totalScore").intValue());
}
void setLuckyScore(State& state, const std::string& memberId, int score) {
  state.data["scores"][memberId]["totalScore"] = std::to_string(score);
}

}  // namespace

void installLuckyHandlers(ApiServer& server) {
  // Each demo community has its grand-prize page, relative to the API base.
  server.withState([](State& state) {
    state.data["grandPrizePages"] = {{"101", demoPageFor(kDemoGrandPrizePagePath, "areaId", "101")},
                                     {"102", demoPageFor(kDemoGrandPrizePagePath, "areaId", "102")}};
    state.data["luckyPage"] = luckyDemoPage();
    state.data["luckyResults"] = Json::array({"4", "6", "3", "2", "5"});
    state.data["luckyDrawCounts"] = Json::object();  // per member: "used" today, "next" result
    state.data["luckyBuyClicks"] = Json::array();
  });
  server.route(nuvrel::operation::grandPrizePage, [](const Call& call, State& state) {
    const platform::Json& pages = state.data["grandPrizePages"];
    const std::string areaId = call.param("areaId");
    if (!pages.contains(areaId)) return Answer::refuse("本小区暂无幸运大奖");
    return Answer::ok(platform::Json{{"luckyUrl", pages[areaId]}});
  });
  server.route(nuvrel::operation::luckyDrawPage, [](const Call& call, State& state) {
    return needMember(call, state, [&](Json&) {
      Json page = state.data["luckyPage"];
      int used = int(platform::Value::member(state.data["luckyDrawCounts"][call.param("memberId")], "used").intValue());
      page["leftDrawTime"] = std::to_string(std::max(0, kLuckyDrawsPerDay - used));
      return Answer::ok(page);
    });
  });
  server.route(nuvrel::operation::luckyDraw, [](const Call& call, State& state) {
    return needMember(call, state, [&](Json&) {
      const std::string memberId = call.param("memberId");
      Json& draws = state.data["luckyDrawCounts"][memberId];
      int used = int(platform::Value::member(draws, "used").intValue());
      int left = std::max(0, kLuckyDrawsPerDay - used);
      const Json& page = state.data["luckyPage"];
      Json result;
      if (left == 0) {
        result = Json{{"status", "7"}};
      } else if (luckyScoreOf(state, memberId) < kLuckyDrawCost) {
        result = Json{{"status", "1"}};
      } else {
        const Json& order = state.data["luckyResults"];
        int next = int(platform::Value::member(draws, "next").intValue());
        result = luckyDemoResult(order[size_t(next) % order.size()].get<std::string>());
        draws["next"] = next + 1;
        draws["used"] = used + 1;
        --left;
        int score = luckyScoreOf(state, memberId) - kLuckyDrawCost;
        if (result["status"] == "3") score += 20;
        setLuckyScore(state, memberId, score);
        const std::string kind = result["status"];
        if (kind == "4" || kind == "5" || kind == "6") {
          int serial = int(platform::Value::member(state.data, "luckyPrizeSerial").intValue()) + 1;
          state.data["luckyPrizeSerial"] = serial;
          std::string prizeId = std::to_string(5000 + serial);
          result["prizeId"] = prizeId;
          Json prize{{"prizeId", prizeId},
                     {"status", kind == "4" ? "6" : kind == "5" ? "7" : "1"},
                     {"prizeName", result["prizeName"]},
                     {"prizeIconUrl", result["iconUrl"]},
                     {"ownTime", "2026-12-17 10:00"},
                     {"endTime", "2026-12-31 23:59"},
                     {"address", kind == "4" ? "3号楼快递柜" : ""},
                     {"ownName", ""},
                     {"openPwd", kind == "4" ? "385912" : ""},
                     {"expressInfo", ""},
                     {"isWrite", "0"},
                     {"luckyDrawId", page["luckyDrawId"]},
                     {"sampleId", result["sampleId"]}};
          state.data["prizes"][memberId]["1"].push_back(prize);
        }
      }
      result["leftDrawTime"] = std::to_string(left);
      result["alertInfo"] = left > 0 ? "今天还有" + std::to_string(left) + "次抽奖机会" : "今天的抽奖机会已用完";
      return Answer::ok(result);
    });
  });
  server.route(nuvrel::operation::exchangeCloudCoin, [](const Call& call, State& state) {
    return needMember(call, state, [&](Json&) {
      const std::string memberId = call.param("memberId");
      Json& toReceive = state.data["prizes"][memberId]["1"];
      if (!toReceive.is_array()) return Answer::refuse("奖品不存在");
      for (size_t i = 0; i < toReceive.size(); ++i) {
        if (platform::Value::member(toReceive[i], "prizeId").text() != call.param("prizeId")) continue;
        if (call.param("status") == "1") {
          int gained = int(platform::Value(call.param("exchangeScore")).intValue());
          setLuckyScore(state, memberId, luckyScoreOf(state, memberId) + gained);
          toReceive.erase(i);
        }
        return Answer::ok();
      }
      return Answer::refuse("奖品不存在");
    });
  });
  // The delivery data of a prize that waits for it (state "1"): it then
  // waits for the courier (state "8").
  server.route(nuvrel::operation::saveDeliveryInfo, [](const Call& call, State& state) {
    return needMember(call, state, [&](Json&) {
      Json& toReceive = state.data["prizes"][call.param("memberId")]["1"];
      if (!toReceive.is_array()) return Answer::refuse("没有待填写资料的奖品");
      for (Json& prize : toReceive) {
        if (platform::Value::member(prize, "status").text() != "1") continue;
        if (platform::Value::member(prize, "sampleId").text() != call.param("sampleId")) continue;
        if (call.params.contains("luckyDrawId") &&
            platform::Value::member(prize, "luckyDrawId").text() != call.param("luckyDrawId"))
          continue;
        prize["ownName"] = call.param("ownName");
        prize["phone"] = call.param("phone");
        prize["address"] = call.param("address");
        prize["status"] = "8";
        return Answer::ok();
      }
      return Answer::refuse("没有待填写资料的奖品");
    });
  });
  server.route(nuvrel::operation::sampleBuyClick, [](const Call& call, State& state) {
    state.data["luckyBuyClicks"].push_back(call.params);
    return Answer::ok();
  });
}

}  // namespace sim
