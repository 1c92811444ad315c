/*
 * Answers the calls for a member's delivery contact and for registering a new member, all working
 * on the shared JSON state. The contact lives inside the member's own record and is reached
 * through needMember. Registration runs over several calls that meet only in the state: a captcha
 * is issued and checked by id, an SMS code is stored by phone number, and the last call compares
 * that code, adds the member with a first community and then drops the code.
 */
#include "sim/handlers.h"

#include "platform/base/value.h"

#include <algorithm>
#include <cctype>

namespace sim {

using platform::Json;

namespace {

// Captcha texts are kept in the state by id ("captchas") and SMS codes by
// number ("smsCodes"), where a test may change them; both start as the
// demo's texts.

bool looksLikeMobile(const std::string& text) {
  // The length is tested first, so text[0] is read only when there is a character. The lambda
  // takes unsigned char because isdigit is undefined for negative values, which bytes of non-ASCII
  // text can give.
  return text.size() == 11 && text[0] == '1' &&
         std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

// Both strings come by value, so lowering them leaves the caller's texts as they were.
bool sameLetters(std::string a, std::string b) {
  auto lower = [](std::string& s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  };
  lower(a);
  lower(b);
  return a == b;
}

bool isRegistered(State& state, const std::string& phone) {
  for (const Json& member : state.data["members"]) {
    if (platform::Value::member(member, "memberPhone").text() == phone) return true;
  }
  return false;
}

// The community record a new member starts with: a copy of a known one of
// that area, else a plain record.
Json communityFor(State& state, const std::string& memberId, const std::string& areaId) {
  // Searches the lists of all owners and takes the first community with this area. The copy gets
  // the new member's id, so the owner's record stays unchanged.
  for (const auto& [owner, list] : state.data["communities"].items()) {
    for (const Json& community : list) {
      if (platform::Value::member(community, "areaId").text() != areaId) continue;
      Json copy = community;
      copy["memberId"] = memberId;
      return copy;
    }
  }
  // No member has this area yet, so the names are made from its id: area 205 becomes "小区205".
  std::string name = "小区" + areaId;
  return Json{{"memberId", memberId}, {"areaId", areaId},   {"areaName", name},     {"areaZhName", name},
              {"communityName", name}, {"cabinetId", ""}, {"isExistSaleCabinet", "0"}};
}

}  // namespace

void installMemberServiceHandlers(ApiServer& server) {
  server.withState([](State& state) {
    // The contact is added only when the demo member is already in the state as this runs.
    if (Json* member = findMember(state, kDemoMemberId)) {
      (*member)["contact"] = {{"contactName", "林小姐"},
                              {"contactPhone", kDemoPhone},
                              {"contactAddress", "上海市浦东新区锦绣路1号3号楼1201室"}};
    }
    // Starts as an empty object, so that captchaImage can erase by id before any captcha has been
    // issued.
    state.data["captchas"] = Json::object();
    state.data["captchaSerial"] = 0;
    state.data["smsCodes"] = Json::object();
  });

  // Whether a delivery contact is on file: "checkResult" "0" when none.
  server.route(nuvrel::operation::checkContactInfo, [](const Call& call, State& state) {
    return needMember(call, state, [](Json& member) {
      bool onFile = member.contains("contact") && member["contact"].is_object();
      return Answer::ok(Json{{"checkResult", onFile ? "1" : "0"}});
    });
  });
  server.route(nuvrel::operation::contactInfo, [](const Call& call, State& state) {
    return needMember(call, state, [](Json& member) {
      // A member without a contact still gets a successful answer, with an empty object as its
      // data.
      if (!member.contains("contact") || !member["contact"].is_object()) return Answer::ok(Json::object());
      return Answer::ok(member["contact"]);
    });
  });
  server.route(nuvrel::operation::saveContactInfo, [](const Call& call, State& state) {
    return needMember(call, state, [&](Json& member) {
      // The three checks come before the assignment, so a refused call leaves the earlier contact
      // whole.
      if (call.param("contactName").empty()) return Answer::refuse("请输入收货人姓名");
      if (!looksLikeMobile(call.param("contactPhone"))) return Answer::refuse("请输入正确的手机号码");
      if (call.param("contactAddress").empty()) return Answer::refuse("请输入收货地址");
      member["contact"] = {{"contactName", call.param("contactName")},
                           {"contactPhone", call.param("contactPhone")},
                           {"contactAddress", call.param("contactAddress")}};
      return Answer::ok();
    });
  });

  // A new captcha picture; the one it replaces is forgotten.
  server.route(nuvrel::operation::captchaImage, [](const Call& call, State& state) {
    Json& captchas = state.data["captchas"];
    if (std::string old = call.param("captchaId"); !old.empty()) captchas.erase(old);
    // The serial only grows, so an id is not given out again after its captcha is erased: cap1 is
    // followed by cap2 even when cap1 was just replaced.
    int64_t serial = platform::Value::member(state.data, "captchaSerial").intValue() + 1;
    state.data["captchaSerial"] = serial;
    std::string id = "cap" + std::to_string(serial);
    captchas[id] = kDemoCaptchaText;
    return Answer::ok(Json{{"captchaId", id}, {"imgUrl", "/upload/captcha/" + id + ".png"}});
  });
  // The captcha check before an SMS code may be asked for.
  server.route(nuvrel::operation::registerCheckCaptcha, [](const Call& call, State& state) {
    std::string phone = call.param("phoneCode");
    if (!looksLikeMobile(phone)) return Answer::refuse("请输入正确的手机号码");
    if (isRegistered(state, phone)) return Answer::refuse("该手机号已注册");
    const Json& captchas = state.data["captchas"];
    std::string id = call.param("captchaId");
    // captchas is a const reference, and reading a missing key through it would not add an entry,
    // so the id must be known to exist before captchas[id] is read below.
    if (id.empty() || !captchas.contains(id)) return Answer::refuse("验证码已失效，请刷新");
    // Upper and lower case count as equal here; the SMS code in registerSetPassword is compared
    // exactly.
    if (!sameLetters(platform::Value(captchas[id]).text(), call.param("checkCode"))) {
      return Answer::refuse("图片验证码错误");
    }
    return Answer::ok();
  });
  // "Sends" an SMS code: the stand-in keeps it under "smsCodes".
  server.route(nuvrel::operation::sendRegisterSmsCode, [](const Call& call, State& state) {
    std::string phone = call.param("phoneCode");
    if (!looksLikeMobile(phone)) return Answer::refuse("请输入正确的手机号码");
    // One code is kept per number, so a second request overwrites the first, while "smsSent" gains
    // a row for every request.
    state.data["smsCodes"][phone] = kDemoSmsCode;
    state.data["smsSent"].push_back({{"phoneCode", phone}, {"type", "register"}, {"code", kDemoSmsCode}});
    return Answer::ok();
  });
  // The registration: checks the SMS code and creates the member with the
  // password as sent and the chosen community.
  server.route(nuvrel::operation::registerSetPassword, [](const Call& call, State& state) {
    std::string phone = call.param("phoneCode");
    if (!looksLikeMobile(phone)) return Answer::refuse("请输入正确的手机号码");
    // Asked again here because this call is separate from registerCheckCaptcha, and the number may
    // have been registered in between.
    if (isRegistered(state, phone)) return Answer::refuse("该手机号已注册");
    const Json& codes = state.data["smsCodes"];
    if (!codes.contains(phone) || platform::Value(codes[phone]).text() != call.param("checkCode")) {
      return Answer::refuse("短信验证码错误");
    }
    // A refusal from here on keeps the SMS code in the state, so the caller can send the call
    // again with the same code.
    if (call.param("password").empty()) return Answer::refuse("请输入密码");
    std::string areaId = call.param("areaId");
    if (areaId.empty()) return Answer::refuse("请选择小区");
    // The new id is the highest one in use plus one, not the list's length, so gaps in the ids
    // cannot lead to a duplicate: with 3 and 7 present the next is 8.
    int64_t next = 0;
    for (const Json& member : state.data["members"]) {
      next = std::max(next, platform::Value::member(member, "memberId").intValue());
    }
    std::string memberId = std::to_string(next + 1);
    state.data["members"].push_back({{"memberId", memberId},
                                     {"memberPhone", phone},
                                     {"pwd", call.param("password")},
                                     {"nickNane", ""},
                                     {"headImage", ""},
                                     {"age", ""},
                                     {"sex", ""},
                                     {"mailCount", "0"},
                                     {"invitationCode", call.param("invitationCode")}});
    // The value is an array even for a single community, since communityFor walks each owner's
    // entry as a list.
    state.data["communities"][memberId] = Json::array({communityFor(state, memberId, areaId)});
    // Dropped only once the member and the community are stored, which uses the code up.
    state.data["smsCodes"].erase(phone);
    return Answer::ok();
  });
}

}  // namespace sim
