/*
 * Keeps a message list per member in the state and answers the calls that page through it, mark a
 * message read or delete one, along with the general help texts. Set-up fills the list for the
 * demo member only. The list calls pass needMember first and then use the same memberId as the key
 * into "messages"; changes are made in place, so the next list call shows them.
 */
#include "core/net/my_encrypt.h"
#include "platform/base/value.h"
#include "platform/store/config.h"
#include "sim/handlers.h"

namespace sim {
namespace {

using platform::Json;

// A push payload as the operator enciphers it into "parameter".
std::string pushParameter(const Json& payload) {
  // Enciphered with the request key in force when the messages are built, so a reader needs that
  // same key. If enciphering fails, the parameter is left empty.
  return nuvrel::MyEncrypt::encryptUseDES(platform::toCompactJson(payload), platform::Config::current().requestKey)
      .value_or("");
}

Json demoMessages() {
  auto message = [](const char* id, const char* module, const char* text, const char* time, const char* isRead,
                    const Json& payload) {
    // The id also names the icon: 5001 gives "/upload/msg/5001.png". A null payload, as in message
    // 5004, gives an empty parameter instead of an enciphered null.
    return Json{{"id", id},
                {"iconUrl", std::string("/upload/msg/") + id + ".png"},
                {"moduleName", module},
                {"msg", text},
                {"time", time},
                {"isRead", isRead},
                {"parameter", payload.is_null() ? "" : pushParameter(payload)}};
  };
  Json list = Json::array();
  list.push_back(message("5001", "抽奖活动", "新一期幸运抽奖开始啦，快来试试手气！", "2026-12-16 09:30", "0",
                         Json{{"type", 500}, {"activityId", "520"}}));
  list.push_back(message("5002", "账号安全", "您的账号在另一台设备登录，如非本人操作请及时修改密码。",
                         "2026-12-15 21:05", "0", Json{{"type", 900}}));
  list.push_back(message("5003", "问卷调查", "感谢参与试用，填写问卷可得10云币。", "2026-12-14 18:20", "1",
                         Json{{"type", 300},
                              {"questionnaireId", "12"},
                              {"questionnaireUrl", kDemoQuestionnairePagePath},
                              {"scoreNum", "10"}}));
  list.push_back(message("5004", "系统通知", "小区快递柜将于周六上午维护两小时。", "2026-12-12 08:00", "1", nullptr));
  return list;
}

// The pointer leads into the array itself, so the caller can change the message in place; it must
// not be kept across an insertion or removal.
Json* findMessage(Json& messages, const std::string& id) {
  for (Json& m : messages) {
    if (platform::Value::member(m, "id").text() == id) return &m;
  }
  return nullptr;
}

}  // namespace

void installMessageHandlers(ApiServer& server) {
  server.withState([](State& state) {
    state.data["messages"][kDemoMemberId] = demoMessages();
    state.data["help"] = {{"telContent", "客服热线（每天 9:00-21:00）"},
                          {"tel", "400-820-1234"},
                          {"wxContent", "微信公众号："},
                          {"wx", "小区生活服务"},
                          {"wxHelp", "关注公众号，随时在线咨询"},
                          {"joinContent", "商家入驻请拨打热线"},
                          {"bigCustomContent", "大客户合作请留言"}};
  });
  server.route(nuvrel::operation::messageList, [](const Call& call, State& state) {
    return needMember(call, state, [&](Json&) {
      const Json& all = state.data["messages"][call.param("memberId")];
      return Answer::ok(pageOf(all, call));
    });
  });
  server.route(nuvrel::operation::deleteMessage, [](const Call& call, State& state) {
    return needMember(call, state, [&](Json&) {
      Json& all = state.data["messages"][call.param("memberId")];
      // Indexing by a member who has no messages yields null, not an array; that is answered like
      // an unknown id.
      if (!all.is_array()) return Answer::refuse("消息不存在");
      for (auto it = all.begin(); it != all.end(); ++it) {
        if (platform::Value::member(*it, "id").text() == call.param("id")) {
          // Erasing invalidates the iterator, so the handler returns at once instead of going on
          // with the loop.
          all.erase(it);
          return Answer::ok();
        }
      }
      return Answer::refuse("消息不存在");
    });
  });
  server.route(nuvrel::operation::readMessage, [](const Call& call, State& state) {
    return needMember(call, state, [&](Json&) {
      Json& all = state.data["messages"][call.param("memberId")];
      // The array test comes first because findMessage expects a list to walk. Marking a message
      // that is already read succeeds again without a change.
      Json* message = all.is_array() ? findMessage(all, call.param("id")) : nullptr;
      if (!message) return Answer::refuse("消息不存在");
      (*message)["isRead"] = "1";
      return Answer::ok();
    });
  });
  // The help texts need no member: the screen asks before anything else.
  server.route(nuvrel::operation::customerHelp,
               [](const Call&, State& state) { return Answer::ok(state.data["help"]); });
}

}  // namespace sim
