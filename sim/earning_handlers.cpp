#include "platform/base/value.h"
#include "sim/handlers.h"

#include <algorithm>
#include <array>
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
          {"questionnaireUrl", "/questionnaire/" + id + ".html"}};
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

// A picture of a questionnaire card: a coloured field with a sheet of lines.
std::string questionnairePng(int n) {
  const int w = 120, h = 90;
  const std::array<std::array<uint8_t, 3>, 4> fields = {
      {{87, 130, 243}, {235, 124, 97}, {70, 180, 140}, {250, 170, 60}}};
  const auto field = fields[static_cast<size_t>(n) % fields.size()];
  std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4, 255);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
      const bool sheet = x >= 35 && x < 85 && y >= 15 && y < 75;
      const bool line = sheet && x >= 42 && x < 78 && (y - 25) % 10 < 3 && y >= 25 && y < 68;
      const std::array<uint8_t, 3> c = line ? field : sheet ? std::array<uint8_t, 3>{255, 255, 255} : field;
      p[0] = c[0];
      p[1] = c[1];
      p[2] = c[2];
    }
  }
  return pngOf(w, h, px);
}

bool hasRetroactiveChance(const Json& record) {
  return Value::member(record, "retroactiveChanceNum").intValue() > 0 &&
         !Value::member(record, "latestSignDay").text().empty();
}

}  // namespace

std::optional<std::string> earningPicture(const std::string& path) {
  const std::string questionnaires = "/upload/questionnaire/";
  if (auto at = path.find(questionnaires); at != std::string::npos) {
    const int n = static_cast<int>(Value(path.substr(at + questionnaires.size())).intValue());
    if (n >= 1 && n <= kDemoQuestionnaires) return questionnairePng(n);
  }
  if (path.size() >= 24 && path.compare(path.size() - 24, 24, "/upload/invite/share.png") == 0)
    return questionnairePng(0);
  return std::nullopt;
}

void installEarningHandlers(ApiServer& server) {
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
                             {"shareUrl", "/invite/" + code}});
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
