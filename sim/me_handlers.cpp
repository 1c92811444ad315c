#include "platform/base/value.h"
#include "sim/handlers.h"

namespace sim {
namespace {

using platform::Json;
using platform::Value;

std::string field(const Call& call, const std::string& name) {
  for (const auto& [key, value] : call.fields) {
    if (key == name) return value;
  }
  return "";
}

bool looksLikeJpeg(const std::string& bytes) {
  return bytes.size() > 4 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
         static_cast<unsigned char>(bytes[1]) == 0xD8;
}

}  // namespace

void installMeHandlers(ApiServer& server) {
  server.withState([](State& state) {
    // The gift part is what earlier top-up offers gave (the wallet's records
    // show them); a top-up now credits its amount and nothing more, and the
    // remark says so.
    state.data["wallets"][kDemoMemberId] = {{"givingMoney", "20.00"},
                                            {"rechargeMoney", "108.50"},
                                            {"sumMoney", "128.50"},
                                            {"rechargeRemark", kDemoRechargeRemark}};
    // The coins themselves follow from the member's coin records (earning).
    state.data["scores"][kDemoMemberId]["ruleUrl"] = kDemoCoinRulePagePath;
    state.data["headUploads"] = Json::array();
  });

  server.route(nuvrel::operation::changeNickName, [](const Call& call, State& state) {
    return needMember(call, state, [&](Json& member) {
      std::string nick = call.param("nickName");
      if (nick.empty()) return Answer::refuse("昵称不能为空");
      member["nickNane"] = nick;
      return Answer::ok();
    });
  });
  server.route(nuvrel::operation::walletBalance, [](const Call& call, State& state) {
    return needMember(call, state, [&](Json&) {
      const Json& wallet = state.data["wallets"][call.param("memberId")];
      return Answer::ok(wallet.is_object() ? wallet : Json{{"sumMoney", "0.00"}});
    });
  });
  server.route(nuvrel::operation::coinTotal, [](const Call& call, State& state) {
    return needMember(call, state, [&](Json&) {
      const Json& score = state.data["scores"][call.param("memberId")];
      return Answer::ok(score.is_object() ? score : Json{{"totalScore", "0"}});
    });
  });
  // The head picture comes as a multipart form, not in an envelope: the
  // member's id and the JPEG bytes as the part "file".
  server.routeAll(std::string(nuvrel::operation::headImageUpload.path), [](const Call& call, State& state) {
    std::string memberId = field(call, "memberId");
    Json* member = findMember(state, memberId);
    if (!member) return Answer::refuse("请先登录");
    std::string bytes = field(call, "file");
    if (!looksLikeJpeg(bytes)) return Answer::refuse("图片格式不正确");
    size_t n = state.data["headUploads"].size() + 1;
    std::string path = "/upload/head/" + memberId + "-" + std::to_string(n) + ".jpg";
    state.data["headUploads"].push_back({{"memberId", memberId}, {"size", bytes.size()}, {"headImage", path}});
    (*member)["headImage"] = path;
    return Answer::ok(Json{{"headImage", path}});
  });
}

}  // namespace sim
