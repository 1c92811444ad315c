/*
 * Serves a topic board from the shared JSON state: listing, reading, liking, commenting, reporting
 * and rewarding shares. installBoardHandlers() first seeds "topics", "topicComments" and
 * "topicShares", then adds the routes, so no handler of this board runs on missing data. Topic ids
 * tie the parts together: they key the comment lists and appear in picture addresses and share
 * keys. Handlers change the state in place under the server's lock, so later calls see likes,
 * comments and shares.
 */
#include "platform/base/value.h"
#include "sim/handlers.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace sim {
namespace {

using platform::Json;
using platform::Value;

// Coins for the first share of a topic.
constexpr int64_t kTopicShareCoins = 10;

// One row of the demo table. demoTopics() expands it into the full JSON topic, deriving id, date
// and addresses from the row's position.
struct DemoTopic {
  const char* title;
  int pictures;
  bool liked;
  int likes;
};

// Thirteen topics: no picture, one, four, six and seven, one of them liked.
constexpr DemoTopic kDemoTopics[] = {
    {"小区春节联欢会报名开始啦，欢迎各位邻居踊跃参加！", 4, false, 12},
    {"地下车库东侧照明已修好，夜间出行更安心", 0, false, 3},
    {"周末跳蚤市场：闲置好物大家来换一换", 7, true, 26},
    {"快递柜新增冷藏格口，生鲜取件更方便", 1, false, 8},
    {"关于小区绿化带改造的意见征集", 6, false, 15},
    {"儿童游乐区本周六上午维护，请家长留意", 0, false, 2},
    {"广场舞时间调整为晚上七点到八点半", 1, false, 31},
    {"寻找走失的橘猫“大黄”，有线索请联系", 4, false, 44},
    {"物业开通线上报修，拍照即可提交", 0, false, 5},
    {"电梯年检安排：1至3号楼下周二进行", 1, false, 7},
    {"社区图书角新到一批绘本，欢迎借阅", 6, false, 19},
    {"垃圾分类小课堂：厨余垃圾怎么分", 0, false, 11},
    {"夏季用水高峰，请大家节约用水", 1, false, 4},
};

// The index counts from 0, so the first topic is "5001" and the thirteenth "5013".
std::string topicIdOf(int index) { return std::to_string(5001 + index); }

std::string topicPicture(const std::string& topicId, int n) {
  return "/upload/topic/" + topicId + "/" + std::to_string(n) + ".png";
}

// "2026-12-dd 09:30", or November before the first.
std::string demoTopicDate(int day) {
  // The finished text is 16 characters and a terminator, so the buffer has room to spare.
  char text[32];
  if (day >= 1) std::snprintf(text, sizeof text, "2026-12-%02d 09:30", day);
  else std::snprintf(text, sizeof text, "2026-11-%02d 09:30", 30 + day);
  return text;
}

// A topic's text: its title as the opening sentence, then where to read more.
std::string demoTopicContent(const std::string& title) {
  bool closed = false;
  // A title that already ends in one of these marks gets no second full stop: the first topic
  // keeps its "！", the second has "。" added.
  for (const char* mark : {"。", "！", "？"}) closed = closed || title.ends_with(mark);
  return title + (closed ? "" : "。") + "详情请见物业公告栏，或在下方留言，我们会尽快回复大家。";
}

Json demoTopics() {
  Json list = Json::array();
  int index = 0;
  for (const DemoTopic& topic : kDemoTopics) {
    const std::string id = topicIdOf(index);
    Json pictures = Json::array();
    for (int n = 1; n <= topic.pictures; ++n) {
      Json picture = {{"iconUrl", topicPicture(id, n)}};
      // Every other picture comes with its size; the rest leave it to the client.
      if (n % 2 == 1) {
        // Sizes on odd pictures are text: the first is a wide 640 by 320, later ones are 480
        // square.
        picture["iconWidth"] = n == 1 ? "640" : "480";
        picture["iconHeight"] = n == 1 ? "320" : "480";
      } else {
        // Here the sizes are the number 0 and not text, so a reader of the list meets both JSON
        // types.
        picture["iconWidth"] = 0;
        picture["iconHeight"] = 0;
      }
      pictures.push_back(picture);
    }
    list.push_back({{"themeId", id},
                    {"themeTitle", topic.title},
                    {"themeContent", demoTopicContent(topic.title)},
                    {"themeDate", demoTopicDate(16 - index)},
                    {"themePicList", pictures},
                    {"themeCommentTotal", "0"},
                    {"themeIsPraise", topic.liked ? "1" : "0"},
                    {"themePraiseTotal", std::to_string(topic.likes)},
                    {"shareTitle", topic.title},
                    {"sharePicUrl", topicPicture(id, 1)},
                    {"shareIconUrl", topicPicture(id, 1)},
                    {"shareSummary", "来自社区聊的话题"},
                    // The second topic can not be shared.
                    {"shareUrl", index == 1 ? "" : demoPageFor(kDemoAdPagePath, "themeId", id)}});
    ++index;
  }
  return list;
}

Json demoComment(int n) {
  static const char* const kNames[] = {"晴天", "老王", "小雨点", "阿杰", "木子李", "春风"};
  static const char* const kTexts[] = {"支持！", "已报名，期待节目", "希望多组织这样的活动",
                                       "请问在哪里报名？", "去年的很精彩，今年一定来", "点赞物业"};
  // The remainders vary the comments by n alone, so the same n gives the same comment on every
  // run. With n = 3 there is no head picture, the name is "阿杰" and the area "翠湖苑".
  return {{"headUrl", n % 3 == 0 ? "" : "/upload/head/" + std::to_string(n) + ".png"},
          {"nickName", kNames[n % 6]},
          {"areaName", n % 2 == 0 ? "锦绣花园" : "翠湖苑"},
          {"content", kTexts[n % 6]},
          {"commentDate", "12-" + std::to_string(16 - n % 10) + " " + std::to_string(10 + n % 10) + ":20"}};
}

// Returns a pointer into the state, so writing through it changes the stored topic. It is null for
// an unknown id, and is good only under the server's lock and while the topic list is not rebuilt.
Json* topicOf(State& state, const std::string& topicId) {
  for (Json& topic : state.data["topics"]) {
    if (Value::member(topic, "themeId").text() == topicId) return &topic;
  }
  return nullptr;
}

// The short form for the list; topicDetail sends the whole topic. The topic is const and cannot
// gain members here, so each key read must already have been set by demoTopics().
Json topicRow(const Json& topic) {
  return {{"themeId", topic["themeId"]},
          {"themeTitle", topic["themeTitle"]},
          {"themeCommentTotal", topic["themeCommentTotal"]},
          {"themeIsPraise", topic["themeIsPraise"]},
          {"themePicList", topic["themePicList"]},
          {"themePraiseTotal", topic["themePraiseTotal"]}};
}

void seedBoard(State& state) {
  // Topics come first because the loop below walks them to make the comment lists and write their
  // totals.
  state.data["topics"] = demoTopics();
  // Twelve comments on the first topic, none on the second, two on the rest.
  Json& comments = state.data["topicComments"];
  // Starting from an empty object drops comments added before, should the board be seeded again.
  comments = Json::object();
  int index = 0;
  for (Json& topic : state.data["topics"]) {
    const int count = index == 0 ? 12 : index == 1 ? 0 : 2;
    Json list = Json::array();
    // Adding the index starts each topic at a different comment: the third topic, index 2, gets
    // numbers 2 and 3.
    for (int n = 0; n < count; ++n) list.push_back(demoComment(n + index));
    topic["themeCommentTotal"] = std::to_string(count);
    comments[topic["themeId"].get<std::string>()] = list;
    ++index;
  }
  // With no shares noted, each member can earn the reward for each topic again.
  state.data["topicShares"] = Json::object();
}

std::string areaNameOf(State& state, const std::string& memberId, const std::string& areaId) {
  // A member without an entry gives an empty loop and so an empty name.
  for (const Json& area : state.data["communities"][memberId]) {
    if (Value::member(area, "areaId").text() == areaId) return Value::member(area, "areaName").text();
  }
  return "";
}

}  // namespace

void installBoardHandlers(ApiServer& server) {
  // Takes and releases the lock on its own, as does each route() below, so this must not be called
  // from inside a handler.
  server.withState(seedBoard);
  server.route(nuvrel::operation::topicList, [](const Call& call, State& state) {
    Json rows = Json::array();
    for (const Json& topic : state.data["topics"]) rows.push_back(topicRow(topic));
    return Answer::ok(pageOf(rows, call));
  });
  server.route(nuvrel::operation::topicDetail, [](const Call& call, State& state) {
    Json* topic = topicOf(state, call.param("themeId"));
    if (!topic) return Answer::refuse("话题不存在");
    return Answer::ok(*topic);
  });
  server.route(nuvrel::operation::topicLike, [](const Call& call, State& state) {
    Json* topic = topicOf(state, call.param("themeId"));
    if (!topic) return Answer::refuse("话题不存在");
    // The like belongs to the topic and not to a member: after one like, every further one is
    // refused. The third demo topic starts out liked, so even its first like is refused.
    if (Value::member(*topic, "themeIsPraise").text() == "1") return Answer::refuse("您已经赞过了");
    (*topic)["themeIsPraise"] = "1";
    (*topic)["themePraiseTotal"] = std::to_string(Value::member(*topic, "themePraiseTotal").intValue() + 1);
    return Answer::ok();
  });
  server.route(nuvrel::operation::topicComments, [](const Call& call, State& state) {
    const std::string topicId = call.param("themeId");
    // Checked before the lookup below, because indexing with an unknown id would add an empty
    // entry to the state.
    if (!topicOf(state, topicId)) return Answer::refuse("话题不存在");
    return Answer::ok(pageOf(state.data["topicComments"][topicId], call));
  });
  server.route(nuvrel::operation::topicComment, [](const Call& call, State& state) {
    return needMember(call, state, [&](Json& member) {
      const std::string topicId = call.param("themeId");
      Json* topic = topicOf(state, topicId);
      if (!topic) return Answer::refuse("话题不存在");
      // Both checks come before any change, so a refused comment leaves the list and its total as
      // they were.
      if (call.param("areaId").empty() || call.param("content").empty()) return Answer::refuse("评论内容不能为空");
      Json comment = {{"headUrl", ""},
                      {"nickName", Value::member(member, "nickNane").text()},
                      {"areaName", areaNameOf(state, call.param("memberId"), call.param("areaId"))},
                      {"content", call.param("content")},
                      {"commentDate", "刚刚"}};
      Json& list = state.data["topicComments"][topicId];
      // New comments go to the front. The total is then taken from the list's length, so the two
      // cannot drift apart: the first topic goes from "12" to "13".
      list.insert(list.begin(), comment);
      (*topic)["themeCommentTotal"] = std::to_string(list.size());
      return Answer::ok();
    });
  });
  server.route(nuvrel::operation::topicReport, [](const Call& call, State& state) {
    // A report is only acknowledged; nothing is stored.
    if (!topicOf(state, call.param("themeId"))) return Answer::refuse("话题不存在");
    return Answer::ok();
  });
  server.route(nuvrel::operation::shareReward, [](const Call& call, State& state) {
    return needMember(call, state, [&](Json&) {
      const std::string memberId = call.param("memberId");
      // The reward is counted per member for each pair of activity and topic, so the same topic
      // under another activity pays again.
      const std::string key = call.param("activityId") + "/" + call.param("themeId");
      Json& shared = state.data["topicShares"][memberId];
      // On a member's first share the entry was just created as null and has to become a list
      // before it is searched.
      if (!shared.is_array()) shared = Json::array();
      int64_t coins = 0;
      // A repeated share is not an error: it succeeds with "changeScore" "0", where the first
      // gives "10".
      if (std::find(shared.begin(), shared.end(), Json(key)) == shared.end()) {
        shared.push_back(key);
        coins = kTopicShareCoins;
        changeCoins(state, memberId, coins, "分享话题");
      }
      // The total is read after the coins were added, so it already includes this reward.
      return Answer::ok(
          Json{{"totalScore", std::to_string(coinsOf(state, memberId))}, {"changeScore", std::to_string(coins)}});
    });
  });
}

}  // namespace sim
