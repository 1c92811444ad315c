#include "platform/base/value.h"
#include "sim/handlers.h"

#include <algorithm>
#include <string>

namespace sim {
namespace {

using platform::Json;
using platform::Value;

// Every sign-in of the demo draws this many coins.
constexpr int64_t kDemoSignInCoins = 35;

// The member's sign-in record, made on first use.
Json& signRecord(State& state, const std::string& memberId) {
  Json& record = state.data["signIns"][memberId];
  if (!record.is_object()) {
    record = {{"canSign", "1"},
              {"consecutiveSignDays", "4"},
              {"score", "0"},
              {"latestSignDay", "12月14日"},
              {"retroactiveChanceNum", 2},
              {"consecutiveSign",
               Json::array({{{"consecutiveSignAlert", "连续签到3天，奖励10云币"},
                             {"consecutiveSignType", "3"},
                             {"consecutiveSignCode", "C3"}},
                            {{"consecutiveSignAlert", "连续签到5天，奖励20云币"},
                             {"consecutiveSignType", "2"},
                             {"consecutiveSignCode", "C5"}},
                            {{"consecutiveSignAlert", "连续签到15天，奖励50云币"},
                             {"consecutiveSignType", "1"},
                             {"consecutiveSignCode", "C15"}}})}};
  }
  return record;
}

std::string plusDays(const Json& record, int64_t days) {
  return std::to_string(Value::member(record, "consecutiveSignDays").intValue() + days);
}

// Every questionnaire or activity answered gives its coins once.
constexpr int64_t kQuestionnaireCoins = 20;
constexpr int kDemoQuestionnaires = 12;

Json demoQuestionnaire(int n) {
  const std::string id = std::to_string(n);
  return {{"questionnaireId", "Q" + id},
          {"name", "社区生活调查问卷第" + id + "期"},
          {"time", "2026-12-" + std::string(n < 10 ? "0" : "") + id + " 至 2026-12-31"},
          {"imageUrl", "/upload/questionnaire/" + id + ".png"},
          // The stand-in has one questionnaire page; the query tells them apart.
          {"questionnaireUrl", demoPageFor(kDemoQuestionnairePagePath, "id", "Q" + id)}};
}

// What the member has answered: questionnaire ids and activity ids.
Json& answered(State& state, const std::string& memberId) {
  Json& list = state.data["questionnaireAnswers"][memberId];
  if (!list.is_array()) list = Json::array();
  return list;
}

int64_t openQuestionnaires(State& state, const std::string& memberId) {
  int64_t open = kDemoQuestionnaires;
  for (const Json& key : answered(state, memberId))
    if (key.is_string() && key.get<std::string>().rfind("Q", 0) == 0) --open;
  return open;
}

bool hasRetroactiveChance(const Json& record) {
  return Value::member(record, "retroactiveChanceNum").intValue() > 0 &&
         !Value::member(record, "latestSignDay").text().empty();
}

// The demo member's coin records, newest first: earnings, spends and one
// record that changed nothing.
Json coinRecordList() {
  struct Record {
    const char* remark;
    const char* time;
    const char* value;
  };
  static const Record kRecords[] = {
      {"每日签到", "2026-12-17 08:12:05", "5"},
      {"幸运抽奖", "2026-12-16 20:31:44", "-10"},
      {"完成问卷：社区服务满意度调查", "2026-12-16 19:02:10", "20"},
      {"云币商城兑换：精选红富士苹果 5斤装", "2026-12-15 12:40:00", "-30"},
      {"每日签到", "2026-12-15 08:03:51", "5"},
      {"邀请好友注册奖励", "2026-12-14 18:22:09", "50"},
      {"幸运抽奖奖励", "2026-12-14 18:20:30", "15"},
      {"幸运抽奖", "2026-12-14 18:20:01", "-10"},
      {"分享话题", "2026-12-13 21:15:33", "2"},
      {"社区活动报名（名额已满，未扣除）", "2026-12-13 10:00:00", "0"},
      {"连续签到7天奖励", "2026-12-12 08:00:12", "30"},
      {"每日签到", "2026-12-11 07:58:40", "5"},
      {"云币商城兑换：洗衣液 2kg", "2026-12-10 16:45:18", "-60"},
      {"新用户注册奖励", "2026-12-01 09:30:00", "100"},
  };
  Json list = Json::array();
  for (const Record& record : kRecords)
    list.push_back({{"remark", record.remark}, {"issuingTime", record.time}, {"scoreValue", record.value}});
  return list;
}

// The feedback types the demo knows: "1" has twelve questionnaires (three
// with a prize picture), "2" four, "3" none.
Json feedbackEntries(const std::string& typeId) {
  const int count = typeId == "1" ? 12 : typeId == "2" ? 4 : 0;
  const char* topics[] = {"快递柜使用体验", "社区环境满意度", "物业服务评价", "便民服务需求",
                          "邻里活动意向", "垃圾分类习惯", "停车管理建议", "社区安全感受"};
  Json list = Json::array();
  for (int n = 1; n <= count; ++n) {
    const std::string id = "F" + typeId + "-" + std::to_string(n);
    const bool withPrize = typeId == "1" && n <= 3;
    list.push_back({{"dataName", std::string(topics[(n - 1) % 8]) + "调查（第" + std::to_string(n) + "期）"},
                    {"dataScore", std::to_string(10 + 5 * (n % 4)) + "云币"},
                    {"questionnaireId", id},
                    {"questionnaireUrl", demoPageFor(kDemoQuestionnairePagePath, "id", id)},
                    {"prizeIconUrl", withPrize ? "/upload/feedback/prize" + std::to_string(n) + ".png" : ""}});
  }
  return list;
}

}  // namespace

void installEarningHandlers(ApiServer& server) {
  server.route(nuvrel::operation::coinRecords, [](const Call& call, State& state) {
    return needMember(call, state, [&](Json&) {
      static const Json all = coinRecordList();
      const int64_t size = std::max<int64_t>(1, Value(Json(call.param("pageSize"))).intValue());
      const int64_t number = std::max<int64_t>(1, Value(Json(call.param("pageNumber"))).intValue());
      Json page = Json::array();
      for (int64_t at = (number - 1) * size; at < number * size && at < int64_t(all.size()); ++at)
        page.push_back(all[size_t(at)]);
      return Answer::ok(page);
    });
  });
  server.route(nuvrel::operation::signInInfo, [](const Call& call, State& state) {
    return needMember(call, state, [&](Json&) {
      const Json& record = signRecord(state, call.param("memberId"));
      return Answer::ok(Json{{"consecutiveSignDays", record["consecutiveSignDays"]},
                             {"existRetroactived", hasRetroactiveChance(record) ? "1" : "0"},
                             {"canSign", record["canSign"]},
                             {"score", record["score"]},
                             {"consecutiveSign", record["consecutiveSign"]}});
    });
  });
  server.route(nuvrel::operation::signIn, [](const Call& call, State& state) {
    return needMember(call, state, [&](Json&) {
      const std::string memberId = call.param("memberId");
      Json& record = signRecord(state, memberId);
      if (record["canSign"] != "1") return Answer::refuse("今天已经签到过了");
      record["canSign"] = "0";
      record["score"] = std::to_string(kDemoSignInCoins);
      record["consecutiveSignDays"] = plusDays(record, 1);
      Json& score = state.data["scores"][memberId];
      const int64_t total = Value::member(score, "totalScore").intValue() + kDemoSignInCoins;
      score["totalScore"] = std::to_string(total);
      return Answer::ok(Json{{"feachNum", std::to_string(kDemoSignInCoins)}});
    });
  });
  server.route(nuvrel::operation::consecutiveSignReward, [](const Call& call, State& state) {
    return needMember(call, state, [&](Json&) {
      const std::string code = call.param("consecutiveSignCode");
      for (Json& row : signRecord(state, call.param("memberId"))["consecutiveSign"]) {
        if (row["consecutiveSignCode"] != code) continue;
        if (row["consecutiveSignType"] != "2") break;
        row["consecutiveSignType"] = "3";
        return Answer::ok(Json{{"consecutiveSignCode", code}, {"feachNum", "20"}});
      }
      return Answer::refuse("该奖励暂不能领取");
    });
  });
  server.route(nuvrel::operation::retroactiveInfo, [](const Call& call, State& state) {
    return needMember(call, state, [&](Json&) {
      const Json& record = signRecord(state, call.param("memberId"));
      return Answer::ok(Json{{"latestSignDay", record["latestSignDay"]},
                             {"existRetroactiveChance", hasRetroactiveChance(record) ? "1" : "0"},
                             {"consecutiveSignDays", plusDays(record, 1)},
                             {"retroactiveChanceNum", Value::member(record, "retroactiveChanceNum").text()}});
    });
  });
  server.route(nuvrel::operation::consecutiveSign, [](const Call& call, State& state) {
    return needMember(call, state, [&](Json&) {
      Json& record = signRecord(state, call.param("memberId"));
      if (!hasRetroactiveChance(record)) return Answer::refuse("本月补签机会已用完");
      record["consecutiveSignDays"] = plusDays(record, 1);
      record["retroactiveChanceNum"] = Value::member(record, "retroactiveChanceNum").intValue() - 1;
      return Answer::ok(Json{{"consecutiveSignDays", record["consecutiveSignDays"]}});
    });
  });

  server.route(nuvrel::operation::scoreTaskInfo, [](const Call& call, State& state) {
    return needMember(call, state, [&](Json&) {
      const std::string memberId = call.param("memberId");
      const Json& record = signRecord(state, memberId);
      return Answer::ok(Json{{"isSigned", record["canSign"] == "1" ? "0" : "1"},
                             {"successiveSignedDays", record["consecutiveSignDays"]},
                             {"socreOfQuestionaire", std::to_string(kQuestionnaireCoins)},
                             {"questionnaireNumber", std::to_string(openQuestionnaires(state, memberId))},
                             {"scoreOfInvitation", "50"},
                             {"invitationNumber", "3"}});
    });
  });
  server.route(nuvrel::operation::invitationInfo, [](const Call& call, State& state) {
    return needMember(call, state, [&](Json& member) {
      const std::string code = "NV" + Value::member(member, "memberId").text() + "A29";
      return Answer::ok(Json{{"invitationCode", code},
                             {"shareTitle", "邀请你一起赚云币"},
                             {"shareSummary", "注册填写我的邀请码，快递柜取件、签到抽奖都能赚云币"},
                             {"sharePicUrl", "/upload/invite/share.png"},
                             {"shareUrl", demoPageFor(kDemoInvitePagePath, "code", code)}});
    });
  });
  server.route(nuvrel::operation::questionnaireList, [](const Call& call, State& state) {
    return needMember(call, state, [&](Json&) {
      const int64_t size = std::max<int64_t>(1, Value(call.param("pageSize")).intValue());
      const int64_t page = std::max<int64_t>(1, Value(call.param("pageNumber")).intValue());
      Json list = Json::array();
      for (int64_t n = (page - 1) * size + 1; n <= page * size && n <= kDemoQuestionnaires; ++n)
        list.push_back(demoQuestionnaire(static_cast<int>(n)));
      return Answer::ok(list);
    });
  });
  server.route(nuvrel::operation::feedbackList, [](const Call& call, State& state) {
    return needMember(call, state, [&](Json&) {
      return Answer::ok(Json{{"dateList", pageOf(feedbackEntries(call.param("typeId")), call)},
                             {"goToShakeMsg", "去摇一摇，赢取更多好礼"},
                             {"alertMsg", "暂时没有可参与的问卷，请稍后再来"}});
    });
  });
  // The first answer of a questionnaire (or of a prize's activity) adds its
  // coins; later ones add nothing.
  server.route(nuvrel::operation::questionnaireScore, [](const Call& call, State& state) {
    return needMember(call, state, [&](Json&) {
      const std::string memberId = call.param("memberId");
      std::string key = call.param("activityId");
      if (key.empty()) key = call.param("questionnaireId");
      if (key.empty()) return Answer::refuse("问卷不存在");
      if (!call.param("activityId").empty()) key = "A" + key;
      Json& done = answered(state, memberId);
      for (const Json& seen : done)
        if (seen == key) return Answer::ok(Json{{"changeScore", "0"}});
      done.push_back(key);
      Json& score = state.data["scores"][memberId];
      score["totalScore"] = std::to_string(Value::member(score, "totalScore").intValue() + kQuestionnaireCoins);
      return Answer::ok(Json{{"changeScore", std::to_string(kQuestionnaireCoins)}});
    });
  });
}

}  // namespace sim
