/*
 * Plays the daily sign-in: showing the member's state, signing in, claiming a streak reward and
 * making up a missed day. Each route goes through needMember and then works on one record per
 * member under "signIns", which signRecord creates on demand, so the routes can be called in any
 * order. Signing in also adds to the member's total under "scores".
 */
#include "platform/base/value.h"
#include "sim/handlers.h"

#include <string>

namespace sim {
namespace {

using platform::Json;
using platform::Value;

// Every sign-in of the demo draws this many coins.
constexpr int64_t kDemoSignInCoins = 35;

// The member's sign-in record, made on first use.
Json& signRecord(State& state, const std::string& memberId) {
  // The reference points into State, so what a caller writes through it is kept for the next
  // request. A new member's entry starts as null and is filled below.
  Json& record = state.data["signIns"][memberId];
  if (!record.is_object()) {
    // The handlers index these keys directly, so a key they read must be present here. Of the
    // reward types, only "2" can be claimed, and claiming turns it into "3".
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

// Returns the streak as text and leaves the record alone: with "4" stored and one day added it
// gives "5". The caller decides whether to store it.
std::string plusDays(const Json& record, int64_t days) {
  return std::to_string(Value::member(record, "consecutiveSignDays").intValue() + days);
}

// Needs both a chance left and a day to make up; either one missing means no.
bool hasRetroactiveChance(const Json& record) {
  return Value::member(record, "retroactiveChanceNum").intValue() > 0 &&
         !Value::member(record, "latestSignDay").text().empty();
}

}  // namespace

void installSignHandlers(ApiServer& server) {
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
      // Checked before anything is written, so a second sign-in changes neither the streak nor the
      // coins.
      if (record["canSign"] != "1") return Answer::refuse("今天已经签到过了");
      record["canSign"] = "0";
      record["score"] = std::to_string(kDemoSignInCoins);
      record["consecutiveSignDays"] = plusDays(record, 1);
      Json& score = state.data["scores"][memberId];
      // Totals are stored as text, so the sum is done on the integer and written back as a string.
      const int64_t total = Value::member(score, "totalScore").intValue() + kDemoSignInCoins;
      score["totalScore"] = std::to_string(total);
      return Answer::ok(Json{{"feachNum", std::to_string(kDemoSignInCoins)}});
    });
  });
  server.route(nuvrel::operation::consecutiveSignReward, [](const Call& call, State& state) {
    return needMember(call, state, [&](Json&) {
      const std::string code = call.param("consecutiveSignCode");
      // The row is a reference into State, which is what makes the claim below last.
      for (Json& row : signRecord(state, call.param("memberId"))["consecutiveSign"]) {
        if (row["consecutiveSignCode"] != code) continue;
        // The code was found but is not claimable, so the search ends and gets the same refusal as
        // an unknown code.
        if (row["consecutiveSignType"] != "2") break;
        // Marking the row first makes a repeated claim for the same code fail.
        row["consecutiveSignType"] = "3";
        return Answer::ok(Json{{"consecutiveSignCode", code}, {"feachNum", "20"}});
      }
      return Answer::refuse("该奖励暂不能领取");
    });
  });
  server.route(nuvrel::operation::retroactiveInfo, [](const Call& call, State& state) {
    return needMember(call, state, [&](Json&) {
      const Json& record = signRecord(state, call.param("memberId"));
      // The day count is a preview of the streak after a make-up, "5" for a stored "4"; nothing is
      // changed here.
      return Answer::ok(Json{{"latestSignDay", record["latestSignDay"]},
                             {"existRetroactiveChance", hasRetroactiveChance(record) ? "1" : "0"},
                             {"consecutiveSignDays", plusDays(record, 1)},
                             {"retroactiveChanceNum", Value::member(record, "retroactiveChanceNum").text()}});
    });
  });
  server.route(nuvrel::operation::consecutiveSign, [](const Call& call, State& state) {
    return needMember(call, state, [&](Json&) {
      Json& record = signRecord(state, call.param("memberId"));
      // This guard also keeps the chance count from dropping below zero.
      if (!hasRetroactiveChance(record)) return Answer::refuse("本月补签机会已用完");
      // Each make-up trades one chance for one day: from "4" days and 2 chances to "5" and 1, then
      // "6" and 0, after which the guard refuses.
      record["consecutiveSignDays"] = plusDays(record, 1);
      record["retroactiveChanceNum"] = Value::member(record, "retroactiveChanceNum").intValue() - 1;
      return Answer::ok(Json{{"consecutiveSignDays", record["consecutiveSignDays"]}});
    });
  });
}

}  // namespace sim
