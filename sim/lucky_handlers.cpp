/*
 * Answers the demo's lucky draw, its prizes, the older present list and the express company lists
 * from JSON held in the server's state. installLuckyHandlers seeds state.data with what the
 * builder functions make and registers the routes that read and change it. A draw charges coins,
 * steps through a fixed cycle of results and puts a won object into the member's list at prizes,
 * memberId, "1"; the exchange and delivery routes then search that same list. The draw needs its
 * seeded page and result cycle in place first. The present list is shared by the list route and
 * presentGoodsPageItem.
 */
#include "sim/handlers.h"

#include <algorithm>
#include <string>

namespace sim {

namespace {

using platform::Json;

// The limit is also written out as text in luckyDemoPage (alertInfo and activityRule), so a new
// number here has to be changed there too.
constexpr int kLuckyDrawsPerDay = 5;
// Both the price shown as consumeNum and the coins luckyDraw takes come from here; the page's
// alertInfo and activityRule repeat the 10 as plain text.
constexpr int kLuckyDrawCost = 10;

Json luckySlot(const char* sampleId, const char* name, const char* existPrize) {
  std::string id = sampleId;
  // Only id "0" gets the fixed empty picture; any other id goes into the file name as it stands,
  // so "2001" gives slot-2001.png and "-1" gives slot--1.png.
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
  // The sampleId values tie the wheel to the draws: each id luckyDemoResult can give ("2001",
  // "2005", "2006", "-1" and "0") has its slot here. Changing an id on one side only would leave a
  // result without a slot to stop at.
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
  // One entry has a buy address and the other an empty one, and the prices come both with and
  // without decimals, so a client meets each form.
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
  // The status is the kind itself, and luckyDraw reads it back to decide what to book. Kinds "4",
  // "5" and "6" must carry prizeName and iconUrl, as the stored prize copies both; "3" must carry
  // changeScore, the coins credited.
  Json r{{"status", kind}};
  if (kind == "4") {
    // This is the only kind with an exchangeScore, so it is the only won prize for which luckyDraw
    // records a coin offer. The openPwd is the same one luckyDraw writes into the stored prize.
    r.update(Json{{"sampleId", "2001"}, {"prizeName", "有机牛奶一箱"}, {"iconUrl", "/upload/lucky/slot-2001.png"},
                  {"openPwd", "385912"}, {"safetyTips", "取件码请勿告诉他人"}, {"exchangeScore", "50"}});
  } else if (kind == "6") {
    r.update(Json{{"sampleId", "2005"}, {"prizeName", "智能电饭煲"}, {"iconUrl", "/upload/lucky/slot-2005.png"}});
  } else if (kind == "5") {
    r.update(Json{{"sampleId", "2006"}, {"prizeName", "平衡车"}, {"iconUrl", "/upload/lucky/slot-2006.png"}});
  } else if (kind == "3") {
    r.update(Json{{"sampleId", "-1"}, {"prizeName", "20云币"}, {"changeScore", "20"}});
  } else {
    // Any kind not named above, such as the "2" in the seeded cycle, wins nothing and points at
    // the empty slot.
    r["sampleId"] = "0";
  }
  return r;
}


// The older present list: twelve presents (two pages) of every state, with
// all, some or none of the share, buy and questionnaire addresses.
Json olderDemoPresents() {
  struct Row {
    const char* id;
    const char* name;
    const char* isGet;
    // A false flag becomes an empty address rather than a missing key; questionnaire also decides
    // whether activityId is filled.
    bool share, buy, questionnaire;
  };
  const Row rows[] = {
      {"8101", "有机牛奶一箱", "0", true, true, true},    {"8102", "保温杯", "1", true, true, true},
      {"8103", "洗衣液", "2", false, false, false},        {"8104", "蓝牙音箱", "1", false, false, true},
      {"8105", "智能电饭煲", "0", false, true, false},     {"8106", "平衡车", "1", true, false, false},
      {"8107", "抽纸一提", "2", true, false, true},        {"8108", "坚果礼盒", "0", false, false, false},
      {"8109", "电动牙刷", "1", false, true, true},        {"8110", "运动水壶", "0", true, true, false},
      {"8111", "大米五公斤", "1", false, false, false},    {"8112", "雨伞", "2", false, true, false},
  };
  Json presents = Json::array();
  int serial = 0;
  for (const Row& row : rows) {
    // Counted up before use, so it runs from 1 to 12 and the values below derive from it. The
    // first present gets building 2 (1 % 5 + 1), openPwd 385907 and ownTime "2026-12-11 10:11";
    // the twelfth gets building 3, 385984 and "2026-12-13 10:22". Days stay within 10 to 18 and
    // minutes within 11 to 22, so both keep two digits without padding; many more rows would run
    // the minutes past 59.
    ++serial;
    const std::string id = row.id;
    // The id is stored as a number, unlike the text fields beside it, so a row's id must be all
    // digits for stoi.
    presents.push_back({{"id", std::stoi(id)},
                        {"prizeIconUrl", "/upload/present/" + id + ".png"},
                        {"cabinetAddress", std::to_string(serial % 5 + 1) + "号楼东侧快递柜"},
                        {"openPwd", std::to_string(385900 + serial * 7)},
                        {"ownTime", "2026-12-" + std::to_string(10 + serial % 9) + " 10:" + std::to_string(10 + serial)},
                        {"isGet", row.isGet},
                        {"prizeName", row.name},
                        {"prizeUrl", demoPageFor(kDemoGoodsPagePath, "presentId", id)},
                        {"shareTitle", std::string("我在幸运抽奖中抽到了") + row.name},
                        {"shareIconUrl", "/upload/present/" + id + ".png"},
                        {"sharePicUrl", "/upload/present/" + id + ".png"},
                        {"shareUrl", row.share ? demoPageFor(kDemoAdPagePath, "id", id) : ""},
                        {"buyUrl", row.buy ? demoPageFor(kDemoBuyPagePath, "id", id) : ""},
                        {"questionnaireUrl", row.questionnaire ? std::string(kDemoQuestionnairePagePath) : ""},
                        {"activityId", row.questionnaire ? "520" : ""},
                        {"clickType", serial % 2 == 0 ? "1" : "0"}});
  }
  return presents;
}

// The express companies the demo knows: code and name.
constexpr const char* kExpressCompanies[][2] = {{"shunfeng", "顺丰速运"}, {"yuantong", "圆通速递"},
                                                {"zhongtong", "中通快递"}, {"yunda", "韵达快递"},
                                                {"shentong", "申通快递"}, {"ems", "EMS"},
                                                {"jd", "京东物流"}};

// The express companies of the chooser (by code) and of the courier list
// (by id).
Json expressDemoCompanies(bool byCode) {
  Json companies = Json::array();
  int id = 0;
  for (const auto& name : kExpressCompanies) {
    // The id is the place in kExpressCompanies, from 1 ("shunfeng") to 7 ("jd"); putting a company
    // in the middle of the table renumbers those after it.
    ++id;
    if (byCode) {
      companies.push_back({{"companyCode", name[0]}, {"companyName", name[1]}});
    } else {
      companies.push_back({{"companyId", id}, {"companyName", name[1]}});
    }
  }
  return companies;
}

}  // namespace

std::string expressCompanyName(const std::string& code) {
  // The code is compared by content and must match exactly, case included: "jd" gives "京东物流",
  // while "JD" or an unlisted code gives "".
  for (const auto& company : kExpressCompanies)
    if (code == company[0]) return company[1];
  return "";
}

std::optional<GoodsPageItem> presentGoodsPageItem(State& state, const std::string& presentId) {
  const Json& presents = state.data["olderPresents"];
  // Before the present list is seeded the lookup above yields no array, which counts as not found.
  if (!presents.is_array()) return std::nullopt;
  for (const Json& present : presents) {
    // The id is a number in the list, so it is compared through its text: "8102" finds the second
    // present.
    if (platform::Value::member(present, "id").text() != presentId) continue;
    return GoodsPageItem{platform::Value::member(present, "prizeName").text(), "幸运抽奖奖品", "",
                         platform::Value::member(present, "prizeIconUrl").text(),
                         "中奖后放入" + platform::Value::member(present, "cabinetAddress").text() +
                             "，凭取件码领取；请在中奖后7天内取件。"};
  }
  return std::nullopt;
}

void installLuckyHandlers(ApiServer& server) {
  // Each demo community has its grand-prize page, relative to the API base.
  server.withState([](State& state) {
    state.data["grandPrizePages"] = {{"101", demoPageFor(kDemoGrandPrizePagePath, "areaId", "101")},
                                     {"102", demoPageFor(kDemoGrandPrizePagePath, "areaId", "102")}};
    state.data["luckyPage"] = luckyDemoPage();
    // One result kind per draw, in this order and then from the start again. The list must not be
    // empty: luckyDraw takes the index modulo its size.
    state.data["luckyResults"] = Json::array({"4", "6", "3", "2", "5"});
    state.data["luckyDrawCounts"] = Json::object();  // per member: "used" today, "next" result
    state.data["luckyBuyClicks"] = Json::array();
    // One serial for all members keeps prize ids distinct between them, which prizeCoinOffers
    // relies on, as it is keyed by prize id alone.
    state.data["luckyPrizeSerial"] = 0;
    state.data["prizeCoinOffers"] = Json::object();  // per won prize: the coins it may be exchanged for
  });
  server.route(nuvrel::operation::grandPrizePage, [](const Call& call, State& state) {
    const platform::Json& pages = state.data["grandPrizePages"];
    const std::string areaId = call.param("areaId");
    // Asked first because the read below is on a const object, where a missing key may not be
    // indexed. Areas other than the two seeded ones end here.
    if (!pages.contains(areaId)) return Answer::refuse("本小区暂无幸运大奖");
    return Answer::ok(platform::Json{{"luckyUrl", pages[areaId]}});
  });
  server.route(nuvrel::operation::luckyDrawPage, [](const Call& call, State& state) {
    return needMember(call, state, [&](Json&) {
      // A copy, so the member's leftDrawTime never gets into the page shared by all.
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
      // Never below zero: with 3 used, 2 are left; with 5 or more, none.
      int left = std::max(0, kLuckyDrawsPerDay - used);
      const std::string luckyDrawId = platform::Value::member(state.data["luckyPage"], "luckyDrawId").text();
      Json result;
      // Used-up draws are tested before the coins, so a member short of both gets "7". Neither
      // refusal charges coins or moves the counters.
      if (left == 0) {
        result = Json{{"status", "7"}};
      } else if (coinsOf(state, memberId) < kLuckyDrawCost) {
        result = Json{{"status", "1"}};
      } else {
        const Json& order = state.data["luckyResults"];
        int next = int(platform::Value::member(draws, "next").intValue());
        // "next" picks the result while "used" counts against the limit. With the five seeded
        // kinds, next 0 gives "4", 4 gives "5", and 5 wraps round to "4".
        result = luckyDemoResult(order[size_t(next) % order.size()].get<std::string>());
        draws["next"] = next + 1;
        draws["used"] = used + 1;
        --left;
        // The cost is taken before any coins won are added: 10 coins suffice for a draw, and on
        // kind "3" they go to 0 and then to 20.
        changeCoins(state, memberId, -kLuckyDrawCost, "幸运抽奖");
        const std::string kind = result["status"];
        if (kind == "3") {
          changeCoins(state, memberId, platform::Value::member(result, "changeScore").intValue(), "幸运抽奖奖励");
        }
        if (kind == "4" || kind == "5" || kind == "6") {
          int serial = int(platform::Value::member(state.data, "luckyPrizeSerial").intValue()) + 1;
          state.data["luckyPrizeSerial"] = serial;
          // The first prize won gets "5001", the next "5002", whoever wins it.
          std::string prizeId = std::to_string(5000 + serial);
          result["prizeId"] = prizeId;
          Json prize{{"prizeId", prizeId},
                     {"status", kind == "4" ? "6" : kind == "5" ? "7" : "1"},
                     {"prizeName", result["prizeName"]},
                     {"prizeIconUrl", result["iconUrl"]},
                     {"ownTime", nextDemoMoment(state).text.substr(0, 16)},
                     {"endTime", "2026-12-31 23:59"},
                     {"address", kind == "4" ? "3号楼快递柜" : ""},
                     {"ownName", ""},
                     {"openPwd", kind == "4" ? "385912" : ""},
                     {"expressInfo", ""},
                     {"isWrite", "0"},
                     {"luckyDrawId", luckyDrawId},
                     {"sampleId", result["sampleId"]}};
          // The newest prize heads the list, on the first page the result
          // pop-up leads to.
          Json& toReceive = state.data["prizes"][memberId]["1"];
          // A member's first prize finds no list yet, and inserting at the front needs an array.
          if (!toReceive.is_array()) toReceive = Json::array();
          toReceive.insert(toReceive.begin(), prize);
          // The coins offered for the prize are the stand-in's, whatever an
          // exchange request says.
          if (result.contains("exchangeScore")) state.data["prizeCoinOffers"][prizeId] = result["exchangeScore"];
        }
      }
      // Set for every outcome, refusals included, and after the decrement, so it already counts
      // the draw just made.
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
        // Any other status changes nothing and is still answered with ok, as long as the prize is
        // in the list.
        if (call.param("status") == "1") {
          const Json& offers = state.data["prizeCoinOffers"];
          const std::string prizeId = call.param("prizeId");
          if (!offers.is_object() || !offers.contains(prizeId)) return Answer::refuse("该奖品不能兑换云币");
          // The name and the offer are read before the two erases below, which remove what they
          // are read from. With the prize gone, a repeated request is refused and can not credit
          // the coins twice.
          const std::string name = platform::Value::member(toReceive[i], "prizeName").text();
          changeCoins(state, memberId, platform::Value(offers[prizeId]).intValue(), "奖品兑换云币：" + name);
          state.data["prizeCoinOffers"].erase(prizeId);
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
        // The draw id narrows the search only when the request sends one; otherwise the first
        // waiting prize of that sample is taken, which among drawn prizes is the newest.
        if (call.params.contains("luckyDrawId") &&
            platform::Value::member(prize, "luckyDrawId").text() != call.param("luckyDrawId"))
          continue;
        prize["ownName"] = call.param("ownName");
        prize["phone"] = call.param("phone");
        prize["address"] = call.param("address");
        // Leaving status "1" takes the prize out of this search, so a repeated request can not
        // overwrite its address.
        prize["status"] = "8";
        return Answer::ok();
      }
      return Answer::refuse("没有待填写资料的奖品");
    });
  });
  server.route(nuvrel::operation::sampleBuyClick, [](const Call& call, State& state) {
    // Keeps the request's parameters as they came, with no member check, and one entry for each
    // click, repeats included.
    state.data["luckyBuyClicks"].push_back(call.params);
    return Answer::ok();
  });
  server.withState([](State& state) { state.data["olderPresents"] = olderDemoPresents(); });
  server.route(nuvrel::operation::presentList, [](const Call& call, State& state) {
    // Each member gets the same presents; the call only selects the page.
    return needMember(call, state, [&](Json&) { return Answer::ok(pageOf(state.data["olderPresents"], call)); });
  });
  server.route(nuvrel::operation::expressCompanies,
               [](const Call&, State&) { return Answer::ok(expressDemoCompanies(true)); });
  server.route(nuvrel::operation::courierCompanies,
               [](const Call&, State&) { return Answer::ok(expressDemoCompanies(false)); });
}

}  // namespace sim
