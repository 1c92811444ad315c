/*
 * Keeps each member's coins and the ways to earn them: daily sign-in, rewards for days in a row,
 * made-up days, and questionnaires. Handlers that pay go through changeCoins, which stamps the
 * next demo moment and lets recordCoins update the totals and the history together. Sign-in
 * records and answered lists are made in the shared State when a member first needs them. Each
 * payout is marked in that state before the coins are added, and the mark is what refuses or
 * zeroes a repeat.
 */
#include "platform/base/value.h"
#include "sim/handlers.h"

#include <algorithm>
#include <string>
#include <utility>

namespace sim {
namespace {

using platform::Json;
using platform::Value;

// Every sign-in of the demo draws this many coins.
constexpr int64_t kDemoSignInCoins = 35;

// A reward for signing in `days` days in a row this month.
Json consecutiveReward(int days, int coins, bool taken) {
  return {{"consecutiveSignAlert", "连续签到" + std::to_string(days) + "天，奖励" + std::to_string(coins) + "云币"},
          {"consecutiveSignCode", "C" + std::to_string(days)},
          {"days", days},
          {"coins", coins},
          {"taken", taken}};
}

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
               Json::array({consecutiveReward(3, 10, true), consecutiveReward(5, 20, false),
                            consecutiveReward(15, 50, false)})}};
  }
  return record;
}

// The reward rows as the client reads them: taken ("3"), reached and open
// to take ("2"), or still ahead of the days signed in a row ("1").
Json consecutiveRows(const Json& record) {
  const int64_t reached = Value::member(record, "consecutiveSignDays").intValue();
  Json rows = Json::array();
  for (const Json& reward : record["consecutiveSign"]) {
    // Taken is tested first, because a taken reward has also been reached. With 4 days the rows
    // read "3", "1", "1"; after one more day they read "3", "2", "1".
    const char* type = reward["taken"].get<bool>() ? "3" : reward["days"].get<int64_t>() <= reached ? "2" : "1";
    rows.push_back({{"consecutiveSignAlert", reward["consecutiveSignAlert"]},
                    {"consecutiveSignType", type},
                    {"consecutiveSignCode", reward["consecutiveSignCode"]}});
  }
  return rows;
}

// Gives the count of days as text, as the record stores it, and leaves the record unchanged.
// retroactiveInfo uses it to show what a made-up day would lead to, while the two sign-in handlers
// store the result.
std::string plusDays(const Json& record, int64_t days) {
  return std::to_string(Value::member(record, "consecutiveSignDays").intValue() + days);
}

// Every questionnaire or activity answered gives its coins once.
constexpr int64_t kQuestionnaireCoins = 20;
// The number also serves as the day of the month on which a questionnaire starts, so it cannot go
// past the days of December.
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

// Starts from the full number and takes one off for each answered key that begins with "Q".
// Activity and feedback keys share the list but do not belong to this count. Each key is stored
// once, so none is subtracted twice.
int64_t openQuestionnaires(State& state, const std::string& memberId) {
  int64_t open = kDemoQuestionnaires;
  for (const Json& key : answered(state, memberId))
    if (key.is_string() && key.get<std::string>().rfind("Q", 0) == 0) --open;
  return open;
}

// Needs both a chance left and a missed day to fill. The information handlers and the handler that
// uses up a chance share this test, so what they offer and what they accept agree.
bool hasRetroactiveChance(const Json& record) {
  return Value::member(record, "retroactiveChanceNum").intValue() > 0 &&
         !Value::member(record, "latestSignDay").text().empty();
}

// The change of one coin record, stamped `time`.
void recordCoins(State& state, const std::string& memberId, int64_t coins, const std::string& remark,
                 CoinSource source, const std::string& time) {
  Json& score = state.data["scores"][memberId];
  if (!score.is_object()) score = Json::object();
  // The balances are kept as text, so they are read as numbers here and written back as text
  // below.
  int64_t activity = Value::member(score, "activityScore").intValue();
  int64_t questionnaire = Value::member(score, "questionnaireScore").intValue();
  (source == CoinSource::Questionnaire ? questionnaire : activity) += coins;
  // Spending more than the activity coins takes the rest from the questionnaire coins, so the two
  // parts still add up to the total. With 200 and 60, spending 230 leaves activity at -30, which
  // becomes 0 and lowers the questionnaire coins to 30; the total is 30 as well. Nothing here
  // stops the total from going below zero, so a caller that spends has to compare with coinsOf
  // first.
  if (activity < 0) {
    questionnaire += activity;
    activity = 0;
  }
  score["totalScore"] = std::to_string(Value::member(score, "totalScore").intValue() + coins);
  score["activityScore"] = std::to_string(activity);
  score["questionnaireScore"] = std::to_string(questionnaire);
  Json& records = state.data["coinRecords"][memberId];
  if (!records.is_array()) records = Json::array();
  // Inserted in front so that the coinRecords pages start with the newest change. A change of 0
  // coins is recorded too.
  records.insert(records.begin(),
                 Json{{"remark", remark}, {"issuingTime", time}, {"scoreValue", std::to_string(coins)}});
}

// What the demo member did before today, oldest first; the exchanges are
// the orders and vouchers of the coin mall's demo data, at their times. The
// total comes to 260: 200 activity coins and 60 questionnaire coins.
void seedDemoCoinHistory(State& state) {
  struct Record {
    const char* time;
    int coins;
    const char* remark;
    CoinSource source;
  };
  constexpr CoinSource A = CoinSource::Activity, Q = CoinSource::Questionnaire;
  // A row added or changed here also changes the starting balance. Along the way the activity
  // coins stay above zero, so no exchange draws on the questionnaire coins; a larger negative row
  // could shift that split.
  static const Record kHistory[] = {
      {"2026-10-08 09:30:00", 100, "新用户注册奖励", A},
      {"2026-10-12 20:15:31", 50, "邀请好友注册奖励", A},
      {"2026-10-15 19:02:10", 20, "完成问卷：秋季物业服务调查", Q},
      {"2026-10-20 18:22:09", 50, "邀请好友注册奖励", A},
      {"2026-10-26 16:00:00", 1000, "社区活动奖励：小区垃圾分类志愿服务", A},
      {"2026-11-02 21:10:45", 20, "完成问卷：快递柜使用体验调查", Q},
      {"2026-11-08 17:30:00", 800, "社区活动奖励：邻里节志愿者", A},
      {"2026-11-10 12:05:00", -100, "云币商城兑换：洗车体验券", A},
      {"2026-11-15 20:41:18", 50, "邀请好友注册奖励", A},
      {"2026-11-18 09:00:00", -200, "云币商城兑换：电影兑换券", A},
      {"2026-11-20 10:30:00", -650, "云币商城兑换：洗衣液 2kg", A},
      {"2026-11-25 15:00:00", 600, "社区活动奖励：小区运动会", A},
      {"2026-11-28 14:12:00", -1200, "云币商城兑换：不锈钢保温杯", A},
      {"2026-11-30 19:48:27", 20, "完成问卷：社区环境满意度调查", Q},
      {"2026-12-06 11:00:00", 400, "社区活动奖励：冬季义诊志愿服务", A},
      {"2026-12-10 07:58:40", 35, "每日签到", A},
      {"2026-12-11 08:03:51", 35, "每日签到", A},
      {"2026-12-12 08:00:12", 35, "每日签到", A},
      {"2026-12-12 08:00:30", 10, "连续签到3天奖励", A},
      {"2026-12-12 20:16:00", -800, "云币商城兑换：五常大米 2.5kg", A},
      {"2026-12-13 08:12:05", 35, "每日签到", A},
      {"2026-12-13 10:00:00", 0, "社区活动报名（名额已满，未扣除）", A},
      {"2026-12-14 18:20:01", -10, "幸运抽奖", A},
      {"2026-12-14 18:20:30", 20, "幸运抽奖奖励", A},
      {"2026-12-15 08:06:14", 35, "每日签到", A},
      {"2026-12-15 12:40:00", -120, "云币商城兑换：抽纸 3包", A},
      {"2026-12-16 08:10:33", 35, "每日签到", A},
      {"2026-12-16 20:31:44", -10, "幸运抽奖", A},
  };
  // The order matters: recordCoins puts each row in front of the earlier ones, so going from
  // oldest to newest leaves the newest on top.
  for (const Record& r : kHistory) recordCoins(state, kDemoMemberId, r.coins, r.remark, r.source, r.time);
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

// The name and coins of an answered questionnaire by its key: "A" and an
// activity id, a questionnaire of the list, or a feedback questionnaire,
// which pays the coins its entry shows.
std::pair<std::string, int64_t> questionnaireOf(const std::string& key) {
  // rfind with position 0 tests only the start of the text, so it works as a prefix check.
  if (key.rfind("A", 0) == 0) return {"抽奖活动问卷", kQuestionnaireCoins};
  for (int n = 1; n <= kDemoQuestionnaires; ++n) {
    const Json questionnaire = demoQuestionnaire(n);
    if (questionnaire["questionnaireId"] == key) return {questionnaire["name"].get<std::string>(), kQuestionnaireCoins};
  }
  if (key.rfind("F", 0) == 0) {
    // Takes what stands between the "F" and the dash: for "F1-2" the dash is at index 2, so one
    // character is read and the type is "1". Without a dash the rest of the key is taken, which
    // matches no entry and ends at the general name below.
    const std::string typeId = key.substr(1, key.find('-') - 1);
    for (const Json& entry : feedbackEntries(typeId)) {
      if (entry["questionnaireId"] != key) continue;
      // The payout rests on intValue reading the number at the front of a text such as "15云币".
      return {entry["dataName"].get<std::string>(), Value::member(entry, "dataScore").intValue()};
    }
  }
  return {"调查问卷", kQuestionnaireCoins};
}

}  // namespace

// The way to change coins while the demo runs. Each call moves the demo clock on by a minute, so
// later changes get later times.
void changeCoins(State& state, const std::string& memberId, int64_t coins, const std::string& remark,
                 CoinSource source) {
  recordCoins(state, memberId, coins, remark, source, nextDemoMoment(state).text);
}

int64_t coinsOf(State& state, const std::string& memberId) {
  return Value::member(state.data["scores"][memberId], "totalScore").intValue();
}

void installEarningHandlers(ApiServer& server) {
  // Installing again (a test putting the handlers back) keeps the records.
  server.withState([](State& state) {
    // The history array appears with a member's first coin record, so its presence shows that the
    // demo data is in place. Seeding twice would double the balance.
    if (!state.data["coinRecords"][kDemoMemberId].is_array()) seedDemoCoinHistory(state);
  });
  server.route(nuvrel::operation::coinRecords, [](const Call& call, State& state) {
    return needMember(call, state, [&](Json&) {
      return Answer::ok(pageOf(state.data["coinRecords"][call.param("memberId")], call));
    });
  });
  server.route(nuvrel::operation::signInInfo, [](const Call& call, State& state) {
    return needMember(call, state, [&](Json&) {
      // Asking for the information already creates the record, so a member who has never signed in
      // gets the same starting values as one who signs in at once.
      const Json& record = signRecord(state, call.param("memberId"));
      return Answer::ok(Json{{"consecutiveSignDays", record["consecutiveSignDays"]},
                             {"existRetroactived", hasRetroactiveChance(record) ? "1" : "0"},
                             {"canSign", record["canSign"]},
                             {"score", record["score"]},
                             {"consecutiveSign", consecutiveRows(record)}});
    });
  });
  server.route(nuvrel::operation::signIn, [](const Call& call, State& state) {
    return needMember(call, state, [&](Json&) {
      const std::string memberId = call.param("memberId");
      Json& record = signRecord(state, memberId);
      // A new record allows one sign-in, and the handlers here do not set canSign back to "1", so
      // a second one is refused.
      if (record["canSign"] != "1") return Answer::refuse("今天已经签到过了");
      record["canSign"] = "0";
      // The score of the record is what today's sign-in brought, not the balance, which
      // recordCoins keeps apart.
      record["score"] = std::to_string(kDemoSignInCoins);
      record["consecutiveSignDays"] = plusDays(record, 1);
      changeCoins(state, memberId, kDemoSignInCoins, "每日签到");
      return Answer::ok(Json{{"feachNum", std::to_string(kDemoSignInCoins)}});
    });
  });
  server.route(nuvrel::operation::consecutiveSignReward, [](const Call& call, State& state) {
    return needMember(call, state, [&](Json&) {
      const std::string code = call.param("consecutiveSignCode");
      Json& record = signRecord(state, call.param("memberId"));
      const int64_t reached = Value::member(record, "consecutiveSignDays").intValue();
      for (Json& reward : record["consecutiveSign"]) {
        if (reward["consecutiveSignCode"] != code) continue;
        const int64_t days = reward["days"].get<int64_t>();
        // The code was found but cannot be paid, so the search ends and falls through to the same
        // refusal as an unknown code. At 4 days "C5" is refused; at 5 days it pays 20 coins once
        // and is then refused as taken.
        if (reward["taken"].get<bool>() || days > reached) break;
        reward["taken"] = true;
        const int64_t coins = reward["coins"].get<int64_t>();
        changeCoins(state, call.param("memberId"), coins, "连续签到" + std::to_string(days) + "天奖励");
        return Answer::ok(Json{{"consecutiveSignCode", code}, {"feachNum", std::to_string(coins)}});
      }
      return Answer::refuse("该奖励暂不能领取");
    });
  });
  server.route(nuvrel::operation::retroactiveInfo, [](const Call& call, State& state) {
    return needMember(call, state, [&](Json&) {
      const Json& record = signRecord(state, call.param("memberId"));
      // The days shown are those the member would have after making up the missed day: with 4 on
      // record the answer says "5".
      return Answer::ok(Json{{"latestSignDay", record["latestSignDay"]},
                             {"existRetroactiveChance", hasRetroactiveChance(record) ? "1" : "0"},
                             {"consecutiveSignDays", plusDays(record, 1)},
                             {"retroactiveChanceNum", Value::member(record, "retroactiveChanceNum").text()}});
    });
  });
  // Uses one chance to add a day. It pays no coins and leaves canSign alone, so today's sign-in
  // stays open. From the starting record two calls lead to 5 and 6 days, and the third is refused.
  // The longer row can open a reward just as a daily sign-in does.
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
      // isSigned is the reverse of the stored canSign: while signing in is still possible, it is
      // "0".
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
      // The same code goes into the answer and into the share link, so a friend who opens the link
      // sees the code the member was shown.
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
      // Sizes and page numbers below 1 count as 1, which keeps the first number at 1 or higher.
      const int64_t size = std::max<int64_t>(1, Value(call.param("pageSize")).intValue());
      const int64_t page = std::max<int64_t>(1, Value(call.param("pageNumber")).intValue());
      Json list = Json::array();
      // Questionnaires are numbered from 1, and only those of the asked page are built. With 5 to
      // a page, page 3 starts at 11 and ends at 12, the last one; a page further on is empty.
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
      // An activity id wins over a questionnaire id when both are sent. It then gets an "A" in
      // front, so activity "520" is stored as "A520" and is not mistaken for a questionnaire by
      // openQuestionnaires or questionnaireOf.
      if (key.empty()) key = call.param("questionnaireId");
      if (key.empty()) return Answer::refuse("问卷不存在");
      if (!call.param("activityId").empty()) key = "A" + key;
      Json& done = answered(state, memberId);
      for (const Json& seen : done)
        if (seen == key) return Answer::ok(Json{{"changeScore", "0"}});
      // The key is stored before the coins are paid, and from then on the loop above finds it.
      done.push_back(key);
      const auto [name, coins] = questionnaireOf(key);
      // The questionnaire source puts the coins in their own part of the balance, which
      // recordCoins draws on only when the activity coins run out.
      changeCoins(state, memberId, coins, "完成问卷：" + name, CoinSource::Questionnaire);
      return Answer::ok(Json{{"changeScore", std::to_string(coins)}});
    });
  });
}

}  // namespace sim
