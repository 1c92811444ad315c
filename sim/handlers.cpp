/*
 * Puts the demo server together and holds the helpers its handlers share. ApiServer::installDemo
 * first fills the State with members, prizes, communities and adverts, then lets each installer
 * add its routes. A route that needs a member goes through needMember, which looks the member up
 * or refuses, and a route that returns a list cuts it with pageOf. Times come from nextDemoMoment,
 * a counter in the State rather than the real clock, so the same calls give the same times.
 */
#include "sim/handlers.h"

#include "core/session/local_time.h"
#include "platform/base/value.h"

namespace sim {

using platform::Json;

// The pointer leads into the members array, so writing through it changes the stored member, as
// modifyPersonalInfo does. Adding a member may move the array's elements, so the pointer should
// not be kept beyond that.
Json* findMember(State& state, const std::string& memberId) {
  for (Json& member : state.data["members"]) {
    if (platform::Value::member(member, "memberId").text() == memberId) return &member;
  }
  return nullptr;
}

// Runs the given function before returning and does not keep it, so handlers can let their lambdas
// capture the call and the state by reference. An unknown member gets the refusal to log in, and
// the function is not run.
Answer needMember(const Call& call, State& state, const std::function<Answer(Json& member)>& then) {
  Json* member = findMember(state, call.param("memberId"));
  if (!member) return Answer::refuse("请先登录");
  return then(*member);
}

// Pages count from 1, and a size or page below 1 counts as 1. With 12 entries and 10 to a page,
// page 2 covers indexes 10 and 11, and page 3 is empty.
Json pageOf(const Json& list, const Call& call) {
  int64_t size = std::max<int64_t>(1, platform::Value::member(call.params, "pageSize").intValue());
  int64_t page = std::max<int64_t>(1, platform::Value::member(call.params, "pageNumber").intValue());
  Json data = Json::array();
  // A lookup by [] for a member who has nothing yet yields null, so callers may pass that on and
  // get an empty page.
  if (!list.is_array()) return data;
  for (int64_t i = (page - 1) * size; i < page * size && i < static_cast<int64_t>(list.size()); ++i) {
    data.push_back(list[static_cast<size_t>(i)]);
  }
  return data;
}

DemoMoment nextDemoMoment(State& state) {
  // From 2026-12-17 09:30:00 on, a minute apart, in the zone the client
  // shows times in: a text and the milliseconds the client formats itself
  // read the same.
  constexpr const char* kPattern = "yyyy-MM-dd HH:mm:ss";
  const int64_t first = nuvrel::parseLocalDate("2026-12-17 09:30:00", kPattern).value_or(0);
  Json& clock = state.data["demoClock"];
  // Each call takes the next minute: the first gives 09:30:00, the second 09:31:00, and the 871st
  // midnight of the next day. A missing counter starts at 0.
  const int64_t n = clock.is_number_integer() ? clock.get<int64_t>() : 0;
  clock = n + 1;
  DemoMoment moment;
  moment.millis = first + n * 60000;
  moment.text = nuvrel::formatLocalDate(moment.millis, kPattern);
  return moment;
}

// Assigns whole entries, so running it again drops the changes made to members, prizes and the
// other data set here. Entries it does not name, such as coin records, are left alone.
void installDemoData(State& state) {
  state.data["members"] = Json::array({
      {{"memberId", kDemoMemberId},
       {"memberPhone", kDemoPhone},
       {"pwd", kDemoPassword},
       {"nickNane", "小林"},
       {"headImage", "/upload/head/7.png"},
       {"age", "2"},
       {"sex", "1"},
       {"mailCount", "2"}},
  });
  // Builds a prize with the fields that the prizes have in common; shares, questionnaires and
  // courier values are added afterwards where a prize has them. Only status "6" gets a code to
  // open the locker. The status is turned into a std::string first because == on two char pointers
  // would compare addresses, not letters.
  auto prize = [](const char* id, const char* status, const char* name, const char* address) {
    return Json{{"prizeId", id},       {"status", status},
                {"prizeName", name},   {"prizeIconUrl", std::string("/upload/prize/") + id + ".png"},
                {"ownTime", "2026-12-01 10:20"}, {"endTime", "2026-12-31 23:59"},
                {"address", address},  {"ownName", "林小姐"},
                {"openPwd", std::string(status) == "6" ? "385912" : ""},
                {"expressInfo", ""},   {"isWrite", "0"},
                {"luckyDrawId", "31"}, {"sampleId", "88"}};
  };
  // The picture is passed apart from the id because a share may use a larger one: prize 1001 has
  // "1001-big", while 1005 uses its ordinary picture.
  auto shareOf = [](const std::string& id, const std::string& title, const std::string& picture) {
    return Json{{"shareTitle", title},
                {"shareSummary", "快来一起抽奖"},
                {"shareUrl", demoPageFor(kDemoGrandPrizePagePath, "prizeId", id)},
                {"shareIconUrl", "/upload/prize/" + id + ".png"},
                {"sharePicUrl", "/upload/prize/" + picture + ".png"}};
  };
  Json toReceive = prize("1001", "6", "有机牛奶一箱", "3号楼快递柜");
  toReceive["share"] = shareOf("1001", "我在小区抽中了有机牛奶", "1001-big");
  Json courier = prize("1002", "1", "保温杯", "");
  Json done = prize("1003", "9", "蓝牙音箱", "上海市浦东新区锦绣路1号");
  done.update(Json{{"expressCompany", "顺丰速运"}, {"expressId", "SF1234567890"}, {"express100Code", "shunfeng"}});
  done["questionnaire"] = {{"questionnaireId", "12"}, {"questionnaireIdUrl", kDemoQuestionnairePagePath}};
  Json expired = prize("1004", "5", "洗衣液", "5号楼快递柜");
  // Twelve to receive, so the list has a second page.
  Json waiting = Json::array({toReceive, courier});
  const char* waitingStates[] = {"7", "8", "6", "1", "7", "8", "6", "1", "8", "6"};
  const char* waitingNames[] = {"电饭煲", "床上四件套", "坚果礼盒", "电动牙刷", "收纳箱",
                                "台灯",   "大米五公斤", "保鲜盒",   "雨伞",     "洗发水"};
  for (int i = 0; i < 10; ++i) {
    const std::string id = std::to_string(1011 + i);
    // This text hides the State parameter of the same name until the loop body ends, so the demo
    // data cannot be reached through it here. For i = 2 the prize is 1013 in state "6": it lies in
    // the locker of building 3.
    const std::string state = waitingStates[i];
    Json more = prize(id.c_str(), waitingStates[i], waitingNames[i],
                      state == "6" ? "3号楼快递柜" : (state == "7" ? "" : "上海市浦东新区锦绣路1号"));
    // Replaces the code that prize gives to all of status "6", so each of these prizes opens with
    // its own: 1013 has 502312.
    if (state == "6") more["openPwd"] = std::to_string(502310 + i);
    // Samples of their own: the delivery form's demo keeps matching prize 1002.
    more["sampleId"] = std::to_string(90 + i);
    waiting.push_back(more);
  }
  // Completed: a questionnaire only, a share only, neither, and one still on its way.
  Json shared = prize("1005", "4", "电影票两张", "3号楼快递柜");
  shared["share"] = shareOf("1005", "我在小区抽中了电影票", "1005");
  Json plain = prize("1006", "9", "毛巾两条", "上海市浦东新区锦绣路1号");
  Json shipped = prize("1007", "3", "空气炸锅", "上海市浦东新区锦绣路1号");
  shipped.update(Json{{"expressCompany", "中通快递"}, {"expressId", "ZT7310452896"}, {"express100Code", "zhongtong"}});
  // The keys are the lists the client asks for: to receive, completed and expired. They are not
  // the status inside a prize, which is finer; the first list alone mixes "1", "6", "7" and "8".
  state.data["prizes"][kDemoMemberId] = {{"1", waiting},
                                         {"2", Json::array({done, shared, plain, shipped})},
                                         {"3", Json::array({expired})}};
  state.data["startAdv"] = {{"1", "/upload/start/320x480.png"},
                            {"2", "/upload/start/320x568.png"},
                            {"3", "/upload/start/375x667.png"},
                            {"4", "/upload/start/414x736.png"},
                            {"", "/upload/start/default.png"}};
  // Keyed by area id. The demo member's first community has area 101 and finds this draw; the
  // second has area 102 and gets the answer without a draw.
  state.data["luckyDraws"] = {{"101",
                               {{"picUrl", "/upload/lucky/101.png"},
                                {"status", "1"},
                                {"luckyDrawId", "31"},
                                {"activityId", "520"},
                                // A few seconds: the entrance counts, then opens.
                                {"leftTime", "8000"},
                                {"cabinetId", "C-0101"}}}};
  // The demo member's communities, as the login road's 319 gives them: the
  // first has a sale cabinet, the second none.
  state.data["communities"][kDemoMemberId] = Json::array({
      {{"memberId", kDemoMemberId}, {"provinceId", "310000"}, {"provinceName", "上海市"},
       {"cityId", "310100"}, {"cityName", "上海市"}, {"districtId", "310115"}, {"districtName", "浦东新区"},
       {"communityId", "9001"}, {"communityName", "锦绣花园"}, {"areaId", "101"}, {"areaName", "锦绣花园"},
       {"areaZhName", "锦绣花园"}, {"cabinetId", "C-0101"}, {"isExistSaleCabinet", "1"}},
      {{"memberId", kDemoMemberId}, {"provinceId", "310000"}, {"provinceName", "上海市"},
       {"cityId", "310100"}, {"cityName", "上海市"}, {"districtId", "310104"}, {"districtName", "徐汇区"},
       {"communityId", "9002"}, {"communityName", "翠湖苑"}, {"areaId", "102"}, {"areaName", "翠湖苑"},
       {"areaZhName", "翠湖苑"}, {"cabinetId", "C-0102"}, {"isExistSaleCabinet", "0"}},
  });
  // Starts the demo clock again, so the next moment is 09:30:00.
  state.data["demoClock"] = 0;
  state.data["actions"] = Json::array();
  state.data["pushLogouts"] = Json::array();
}

void installCoreHandlers(ApiServer& server) {
  server.route(nuvrel::operation::login, [](const Call& call, State& state) {
    for (Json& member : state.data["members"]) {
      // The parameter called phoneCode carries the phone number.
      if (platform::Value::member(member, "memberPhone").text() != call.param("phoneCode")) continue;
      // A wrong password ends the search, so it gets the same refusal as an unknown phone number
      // and the answer does not tell which of the two was wrong.
      if (platform::Value::member(member, "pwd").text() != call.param("pwd")) break;
      return Answer::ok(Json{{"memberId", member["memberId"]},
                             {"memberPhone", member["memberPhone"]},
                             {"changeScore", "0"}});
    }
    return Answer::refuse("手机号或密码错误");
  });
  server.route(nuvrel::operation::userAction, [](const Call& call, State& state) {
    // Actions are kept in the order they arrive, and no member lookup takes place, so an action
    // with an unknown or missing member is recorded as well.
    state.data["actions"].push_back({{"memberId", call.param("memberId")}, {"code", call.param("code")}});
    return Answer::ok();
  });
  server.route(nuvrel::operation::pushLogout, [](const Call& call, State& state) {
    state.data["pushLogouts"].push_back(call.param("memberId"));
    return Answer::ok();
  });
  server.route(nuvrel::operation::parcelCount, [](const Call& call, State& state) {
    return needMember(call, state, [](Json& member) {
      // "noGotCount" is what the Me tab reads; "count" stays for older readers.
      std::string count = platform::Value::member(member, "mailCount").text();
      return Answer::ok(Json{{"count", count}, {"noGotCount", count}});
    });
  });
}

void installMyHandlers(ApiServer& server) {
  server.route(nuvrel::operation::prizeList, [](const Call& call, State& state) {
    return needMember(call, state, [&](Json&) {
      const Json& lists = state.data["prizes"][call.param("memberId")];
      std::string status = call.param("status");
      Json all = Json::array();
      for (const auto& [list, prizes] : lists.items()) {
        // Without a status the lists follow one another, 12, 4 and 1 prizes for the demo member,
        // 17 in all. A status that names no list leaves the result empty.
        if (!status.empty() && list != status) continue;
        for (const Json& p : prizes) all.push_back(p);
      }
      // Paging comes after the choice of list, so page numbers count within what was asked for.
      return Answer::ok(pageOf(all, call));
    });
  });
  server.route(nuvrel::operation::prizeDetail, [](const Call& call, State& state) {
    return needMember(call, state, [&](Json&) {
      for (const auto& [list, prizes] : state.data["prizes"][call.param("memberId")].items()) {
        for (const Json& p : prizes) {
          if (platform::Value::member(p, "prizeId").text() != call.param("prizeId")) continue;
          // A copy, so the fields removed and added below change only this answer and the stored
          // prize keeps its share and questionnaire for the list.
          Json detail = p;
          detail.erase("share");
          detail.erase("questionnaire");
          detail["price"] = "59.90";
          detail["telephone"] = kDemoPhone;
          detail["shopName"] = "鲜生活超市";
          // Each prize's own courier values, empty until it is shipped.
          for (const char* key : {"expressCompany", "expressId", "express100Code"})
            detail[key] = platform::Value::member(p, key).text();
          return Answer::ok(detail);
        }
      }
      return Answer::refuse("奖品不存在");
    });
  });
  server.route(nuvrel::operation::personalInfo, [](const Call& call, State& state) {
    return needMember(call, state, [](Json& member) {
      // The nickname goes out under both spellings: the personal-information
      // model reads "nickNane", the member extension "nickName".
      return Answer::ok(Json{{"nickNane", member["nickNane"]},
                             {"nickName", member["nickNane"]},
                             {"headImage", member["headImage"]},
                             {"age", member["age"]},
                             {"sex", member["sex"]}});
    });
  });
  server.route(nuvrel::operation::modifyPersonalInfo, [](const Call& call, State& state) {
    return needMember(call, state, [&](Json& member) {
      // Only fields that were sent are changed. Testing for presence rather than for content lets
      // a field be set to an empty text, while one left out keeps its value. The member is the
      // stored one, so the next personalInfo shows the change.
      if (call.params.contains("age")) member["age"] = call.param("age");
      if (call.params.contains("sex")) member["sex"] = call.param("sex");
      return Answer::ok();
    });
  });
}

void installHomePageHandlers(ApiServer& server) {
  server.route(nuvrel::operation::startAdvert, [](const Call& call, State& state) {
    const Json& pics = state.data["startAdv"];
    std::string resolution = call.param("resolution");
    // The data is read through a const reference, where [] on a missing key is undefined instead
    // of adding an entry, so the key has to be checked first.
    if (!pics.contains(resolution)) return Answer::refuse("分辨率不支持");
    return Answer::ok(Json{{"picUrl", pics[resolution]}});
  });
  server.route(nuvrel::operation::luckyDrawEntrance, [](const Call& call, State& state) {
    const Json& draws = state.data["luckyDraws"];
    std::string areaId = call.param("areaId");
    Json data = Json::object();
    // The answer has a luckyDraw for an unknown area too, with status "0", so the client finds the
    // same shape either way. The contains test also guards the const lookup.
    data["luckyDraw"] = draws.contains(areaId) ? draws[areaId] : Json{{"status", "0"}};
    return Answer::ok(data);
  });
}

std::shared_ptr<ApiServer> ApiServer::withDemoData() {
  auto server = std::make_shared<ApiServer>();
  server->installDemo();
  return server;
}

// May be called again on a running server. Members, prizes, the clock and the sale cabinet then
// return to their starting values, while coin records, sign-in records and answered questionnaires
// stay as they are.
void ApiServer::installDemo() {
  ApiServer& server = *this;
  // The data goes in before the installers because it assigns whole entries; run later, it would
  // replace anything an installer had added to them.
  withState(installDemoData);
  installCoreHandlers(server);
  installMyHandlers(server);
  installHomePageHandlers(server);
  installStyleHandlers(server);
  installMemberServiceHandlers(server);
  installLoginHandlers(server);
  installPushHandlers(server);
  installAddressHandlers(server);
  installRegistrationHandlers(server);
  installMessageHandlers(server);
  installMeHandlers(server);
  installHomeHandlers(server);
  installShoppingHandlers(server);
  installDownstairsHandlers(server);
  installEarningHandlers(server);
  installLuckyHandlers(server);
  installWebPageHandlers(server);
  installPayHandlers(server);
  installCoinMallHandlers(server);
  installShopSignOnHandlers(server);
  installShopPageHandlers(server);
  installMerchantHandlers(server);
  installBoardHandlers(server);
}

}  // namespace sim
