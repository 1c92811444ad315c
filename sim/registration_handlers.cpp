#include "platform/base/value.h"
#include "sim/handlers.h"

#include <algorithm>

namespace sim {
namespace {

using platform::Json;
using platform::Value;

Json* memberByPhone(State& state, const std::string& phone) {
  for (Json& member : state.data["members"]) {
    if (Value::member(member, "memberPhone").text() == phone) return &member;
  }
  return nullptr;
}

// 305 answers "status" "1" and puts its verdict in "data": "checkResult" "0"
// with a message refuses, anything else means the code went out.
Answer smsVerdict(bool sent, const std::string& message = "") {
  if (sent) return Answer::ok(Json{{"checkResult", "1"}, {"errorMsg", ""}});
  return Answer::ok(Json{{"checkResult", "0"}, {"errorMsg", message}});
}

bool captchaMatches(const std::string& typed) {
  std::string upper = typed;
  std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
  return upper == kDemoCaptchaText;
}

// The member's record of a new community, from the picker data when the
// address area seeded it.
Json communityRecord(State& state, const std::string& memberId, const std::string& areaId) {
  Json record{{"memberId", memberId}, {"areaId", areaId}, {"areaName", "小区" + areaId}};
  const Json& areas = state.data["addresses"]["areas"];
  if (areas.is_array()) {
    for (const Json& area : areas) {
      if (Value::member(area, "areaId").text() != areaId) continue;
      for (const char* key : {"areaName", "cabinetId", "isExistSaleCabinet", "districtId"}) {
        if (area.contains(key)) record[key] = Value::member(area, key).text();
      }
      record["communityId"] = areaId;
      record["communityName"] = record["areaName"];
    }
  }
  return record;
}

}  // namespace

void installRegistrationHandlers(ApiServer& server) {
  server.withState([](State& state) { state.data["smsSent"] = Json::array(); });

  // The SMS code for a registration or a password reset.
  server.route(kMemberArea, "305", [](const Call& call, State& state) {
    std::string phone = call.param("phoneCode");
    std::string type = call.param("type");
    if (phone.size() != 11) return Answer::refuse("手机号格式不正确");
    if (!call.params.contains("captchaValue")) return smsVerdict(false, "请输入图片验证码");
    if (!captchaMatches(call.param("captchaValue"))) return smsVerdict(false, "图片验证码错误");
    bool known = memberByPhone(state, phone) != nullptr;
    if (type == "register" && known) return smsVerdict(false, "该手机号已注册");
    if (type == "resetPwd" && !known) return smsVerdict(false, "该手机号尚未注册");
    state.data["smsSent"].push_back({{"phoneCode", phone}, {"type", type}, {"code", kDemoSmsCode}});
    return smsVerdict(true);
  });

  // The older registration: number, password, community and SMS code at once.
  server.route(kMemberArea, "301", [](const Call& call, State& state) {
    std::string phone = call.param("phoneCode");
    if (call.param("checkCode") != kDemoSmsCode) return Answer::refuse("短信验证码错误");
    if (memberByPhone(state, phone)) return Answer::refuse("该手机号已注册");
    if (call.param("pwd").empty()) return Answer::refuse("密码不能为空");
    int64_t next = 1;
    for (const Json& member : state.data["members"]) next = std::max(next, Value::member(member, "memberId").intValue() + 1);
    std::string id = std::to_string(next);
    state.data["members"].push_back({{"memberId", id},
                                     {"memberPhone", phone},
                                     {"pwd", call.param("pwd")},
                                     {"nickNane", ""},
                                     {"headImage", ""},
                                     {"mailCount", "0"}});
    state.data["communities"][id] = Json::array({communityRecord(state, id, call.param("areaId"))});
    return Answer::ok();
  });

  // A new password: a reset proves itself with the SMS code ("pwd" empty), a
  // change with the old password and the member id.
  server.route(kMemberArea, "306", [](const Call& call, State& state) {
    Json* member = memberByPhone(state, call.param("phoneCode"));
    if (!member) return Answer::refuse("该手机号尚未注册");
    if (call.param("newPwd").empty()) return Answer::refuse("新密码不能为空");
    if (call.params.contains("memberId")) {
      if (Value::member(*member, "memberId").text() != call.param("memberId")) return Answer::refuse("请先登录");
      if (Value::member(*member, "pwd").text() != call.param("pwd")) return Answer::refuse("原密码错误");
    } else if (call.param("checkCode") != kDemoSmsCode) {
      return Answer::refuse("短信验证码错误");
    }
    (*member)["pwd"] = call.param("newPwd");
    return Answer::ok();
  });

  // A new number for the member, with the password and the SMS code.
  server.route(kMemberArea, "307", [](const Call& call, State& state) {
    Json* member = memberByPhone(state, call.param("phoneCode"));
    if (!member || Value::member(*member, "pwd").text() != call.param("pwd")) return Answer::refuse("密码错误");
    if (call.param("checkCode") != kDemoSmsCode) return Answer::refuse("短信验证码错误");
    std::string newPhone = call.param("newPhoneCode");
    if (newPhone.size() != 11) return Answer::refuse("手机号格式不正确");
    if (memberByPhone(state, newPhone)) return Answer::refuse("该手机号已注册");
    (*member)["memberPhone"] = newPhone;
    return Answer::ok();
  });
}

}  // namespace sim
