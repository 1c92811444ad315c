/*
 * Answers the account calls (SMS code, registration, password and number changes) and the demo
 * pictures from the server's shared JSON state. Members are found by phone in "members", so
 * registration and a number change both refuse a number already in that list. A sent code is
 * logged in "smsSent", but the later calls compare "checkCode" with kDemoSmsCode and do not read
 * that log. The account handlers finish their checks before they write, so a refused call leaves
 * the members unchanged.
 */
#include "platform/base/value.h"
#include "sim/demo_picture.h"
#include "sim/handlers.h"

#include <algorithm>

namespace sim {
namespace {

using platform::Json;
using platform::Value;

// The first match wins. The pointer goes into the array itself, so a write through it changes the
// state, and it must not be kept across a push_back to "members", which may move the elements.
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

// Case is ignored by raising a copy of the typed text, so kDemoCaptchaText must hold no lower-case
// letters or nothing could match it. The lambda takes unsigned char because toupper is undefined
// for negative char values.
bool captchaMatches(const std::string& typed) {
  std::string upper = typed;
  std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
  return upper == kDemoCaptchaText;
}

// The member's record of a new community, from the picker data when the
// address area seeded it.
Json communityRecord(State& state, const std::string& memberId, const std::string& areaId) {
  // The name starts as a placeholder built from the id: area "101" is called "小区101" until the
  // picker data supplies a better one.
  Json record{{"memberId", memberId}, {"areaId", areaId}, {"areaName", "小区" + areaId}};
  const Json& areas = state.data["addresses"]["areas"];
  // Without seeded areas the record goes back with its three starting fields.
  if (areas.is_array()) {
    for (const Json& area : areas) {
      if (Value::member(area, "areaId").text() != areaId) continue;
      // Copies the keys the area really has. An area without "areaName" keeps the placeholder, and
      // the "communityName" below then takes that over.
      for (const char* key : {"areaName", "cabinetId", "isExistSaleCabinet", "districtId"}) {
        if (area.contains(key)) record[key] = Value::member(area, key).text();
      }
      // The community fields come after the copy loop because "communityName" repeats the final
      // "areaName". They are absent when no area matches.
      record["communityId"] = areaId;
      record["communityName"] = record["areaName"];
    }
  }
  return record;
}

// Every captcha picture ("/upload/captcha/<id>.png", the address 316 gives):
// the demo text on a pale ground, so the desktop app shows what to type.
constexpr char kCaptchaPng[] =
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\xa0\x00\x00\x00\x3c"
    "\x08\x02\x00\x00\x00\x6e\x09\x26\x42\x00\x00\x01\x76\x49\x44\x41\x54\x78\xda\xed\xdb\xcd\x4d\xc4"
    "\x30\x10\x06\x50\x17\x46\x25\x14\x46\x11\x5b\x13\x67\x4e\x54\xc0\x09\x4e\x28\x02\x64\x36\x89\x67"
    "\xec\xc9\x3e\xe9\x3b\xe6\xc7\xf2\x5b\x65\x9c\x71\xb6\xbd\xbd\x7f\xc8\x85\xd3\x4c\x01\x60\x01\x2c"
    "\x80\x05\xb0\x00\x16\xc0\x02\x18\x70\xd9\x3c\x3d\xdf\xb6\xa9\x32\xce\x7e\x00\x03\x06\x0c\x18\x30"
    "\x60\xc0\x35\x80\x5f\x6e\xaf\xdf\x69\xb5\x7e\x8f\x7b\x6f\xbd\xce\x95\xcf\x9c\xfe\xef\xb9\x5b\xd1"
    "\x1f\x01\x5c\x12\xb8\x23\xfa\x95\xf1\x8f\x68\xc0\x99\xc0\x7d\xd1\x90\x1a\x0c\x78\x38\xf0\xd6\xef"
    "\x37\x70\xf6\x22\x0b\x70\x68\x1d\x3d\x73\xeb\x96\xbf\x58\x0d\x9d\xa9\x89\x03\x8b\xab\xa3\x80\xeb"
    "\x01\xef\xaa\xa3\x80\x17\x05\x1e\x55\x47\x01\xaf\x02\x1c\x54\x47\x01\x4f\x1b\x58\x4e\x1d\x9d\x00"
    "\x9c\xd9\x4d\xdc\x75\x7c\xdc\xc1\x7b\x45\x1f\xb7\x17\x5d\x0b\x78\x94\x28\xe0\x55\x80\x83\x44\x01"
    "\xcf\x07\x0e\x15\x05\x3c\xe1\xa9\xfb\x27\xb0\xfd\xe0\xc9\x4d\xbe\x33\xe9\xbf\xba\x84\x4e\xfa\xa5"
    "\x56\xd1\x8b\x03\x0f\xb9\x32\xe0\x15\x81\x07\x5e\x19\x30\x60\xc0\x80\xab\x00\x47\xec\xc3\x1c\x7b"
    "\x1f\x8d\xee\x64\xe5\xbc\x0b\x5c\x13\x78\x48\x87\x01\xf0\x42\xc0\x11\x3d\x23\xc0\x33\x81\x13\xba"
    "\x80\x80\x53\x81\x73\xfa\xba\x80\xf3\xf6\x83\xf3\x45\xab\x00\x17\x6b\x55\xde\xd3\xa6\x4f\xeb\xeb"
    "\x02\x1e\x09\xdc\x69\xd3\x4f\x11\x05\x7c\x16\x78\xf8\x17\x46\x80\x27\x03\xdf\x53\x47\x01\x57\x02"
    "\x3e\xb0\x32\x8a\x6b\x1f\x3e\xc2\x7f\x76\x33\xd3\x8e\xad\x8c\x00\x57\x02\x8e\x9e\x0b\xc0\x33\x81"
    "\x13\xe6\x02\x30\x60\xc0\x8b\x01\x0b\x60\x01\x2c\x80\x05\xb0\x00\x06\x2c\x80\x05\xb0\x00\x16\xc0"
    "\x32\x32\x9f\xc2\xb4\x0c\x46\xe5\x70\xc6\xa0\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82";

}  // namespace

void installRegistrationHandlers(ApiServer& server) {
  // Installing starts the log as an empty array, so a reader finds a list even before the first
  // code is sent.
  server.withState([](State& state) { state.data["smsSent"] = Json::array(); });

  // The SMS code for a registration or a password reset.
  server.route(nuvrel::operation::sendSmsCode, [](const Call& call, State& state) {
    std::string phone = call.param("phoneCode");
    std::string type = call.param("type");
    // The length is counted in bytes, 11 for a number such as "13900001111". This failure refuses
    // the call itself, while the checks below answer through smsVerdict with "checkResult" "0".
    if (phone.size() != 11) return Answer::refuse("手机号格式不正确");
    // A missing captcha and a wrong one get different messages. An empty "captchaValue" counts as
    // present and goes on to the comparison.
    if (!call.params.contains("captchaValue")) return smsVerdict(false, "请输入图片验证码");
    if (!captchaMatches(call.param("captchaValue"))) return smsVerdict(false, "图片验证码错误");
    bool known = memberByPhone(state, phone) != nullptr;
    // The two types need opposite things: "register" a free number, "resetPwd" a known one. A
    // different type passes both tests and is sent either way.
    if (type == "register" && known) return smsVerdict(false, "该手机号已注册");
    if (type == "resetPwd" && !known) return smsVerdict(false, "该手机号尚未注册");
    state.data["smsSent"].push_back({{"phoneCode", phone}, {"type", type}, {"code", kDemoSmsCode}});
    return smsVerdict(true);
  });

  // Every demo picture: the captcha, else one drawn from its path.
  server.routeAll(".png", [](const Call& call, State& state) {
    // The captcha test must come first, since a captcha address also contains "/upload/" and would
    // otherwise be drawn as an ordinary demo picture.
    if (call.path.find("/upload/captcha/") != std::string::npos) {
      // The length is given because the picture contains zero bytes, at which a plain C string
      // would end. The 1 taken off is the terminator the literal adds.
      return Answer::raw(200, std::string(kCaptchaPng, sizeof kCaptchaPng - 1), "image/png");
    }
    if (call.path.find("/upload/") == std::string::npos) {
      return Answer::raw(404, "no picture at " + call.path, "text/plain;charset=UTF-8");
    }
    // The closure holds its own path and scale, so it can run after this handler has returned
    // without touching call or state.
    return Answer::drawn([path = call.path, scale = demoPictureScale(state)] { return demoPicturePng(path, scale); },
                         "image/png");
  });

  // The older registration: number, password, community and SMS code at once.
  server.route(nuvrel::operation::registerMember, [](const Call& call, State& state) {
    std::string phone = call.param("phoneCode");
    // The order of the checks decides the message: a wrong code is reported before a taken number,
    // and that before an empty password.
    if (call.param("checkCode") != kDemoSmsCode) return Answer::refuse("短信验证码错误");
    if (memberByPhone(state, phone)) return Answer::refuse("该手机号已注册");
    if (call.param("pwd").empty()) return Answer::refuse("密码不能为空");
    // The new id is one above the highest in use: ids 1 and 7 give 8, and an empty list gives 1.
    // Gaps are not filled.
    int64_t next = 1;
    for (const Json& member : state.data["members"])
      next = std::max(next, Value::member(member, "memberId").intValue() + 1);
    std::string id = std::to_string(next);
    state.data["members"].push_back({{"memberId", id},
                                     {"memberPhone", phone},
                                     {"pwd", call.param("pwd")},
                                     {"nickNane", ""},
                                     {"headImage", ""},
                                     {"mailCount", "0"}});
    // Communities are keyed by the member id as text. The new member starts with a list of one
    // record, which replaces whatever stood under that id.
    state.data["communities"][id] = Json::array({communityRecord(state, id, call.param("areaId"))});
    return Answer::ok();
  });

  // A new password: a reset proves itself with the SMS code ("pwd" empty), a
  // change with the old password and the member id.
  server.route(nuvrel::operation::changePassword, [](const Call& call, State& state) {
    Json* member = memberByPhone(state, call.param("phoneCode"));
    if (!member) return Answer::refuse("该手机号尚未注册");
    if (call.param("newPwd").empty()) return Answer::refuse("新密码不能为空");
    // The presence of "memberId", not its value, selects the change with the old password. Such a
    // call is not asked for an SMS code.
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
  server.route(nuvrel::operation::changePhone, [](const Call& call, State& state) {
    // An unknown number and a wrong password give the same answer. The null test stands first so
    // that the password is not read through a null pointer.
    Json* member = memberByPhone(state, call.param("phoneCode"));
    if (!member || Value::member(*member, "pwd").text() != call.param("pwd")) return Answer::refuse("密码错误");
    if (call.param("checkCode") != kDemoSmsCode) return Answer::refuse("短信验证码错误");
    std::string newPhone = call.param("newPhoneCode");
    if (newPhone.size() != 11) return Answer::refuse("手机号格式不正确");
    // The member's own present number counts as taken too. This lookup adds nothing to the array,
    // so the pointer found above is still good for the write.
    if (memberByPhone(state, newPhone)) return Answer::refuse("该手机号已注册");
    (*member)["memberPhone"] = newPhone;
    return Answer::ok();
  });
}

}  // namespace sim
