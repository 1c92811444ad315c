#pragma once
// The stand-in's handlers and demo data, one install function per API area.
#include "sim/api_server.h"

namespace sim {

// Address tails the handlers are routed under.
inline constexpr const char* kMemberArea = "/manage/member";
inline constexpr const char* kMyArea = "/manage/my";
inline constexpr const char* kHomePageArea = "/manage/homePage";
inline constexpr const char* kRecipientArea = "/manage/recipient";
inline constexpr const char* kAccess = "/access";
inline constexpr const char* kPushLogout = "/logout";

// The demo member the stand-in knows from the start.
inline constexpr const char* kDemoMemberId = "7";
inline constexpr const char* kDemoPhone = "13800138000";
inline constexpr const char* kDemoPassword = "A1B2C3D4";
// Every captcha picture of the stand-in shows this text, and every SMS code it
// "sends" is this one (the demo data says so; nothing leaves the machine).
inline constexpr const char* kDemoCaptchaText = "2468";
inline constexpr const char* kDemoSmsCode = "123456";

// The demo member record of `memberId` in the state's "members" list.
platform::Json* findMember(State& state, const std::string& memberId);
// Runs `then` with the record of the call's "memberId", or refuses "请先登录".
Answer needMember(const Call& call, State& state, const std::function<Answer(platform::Json& member)>& then);

void installDemoData(State& state);
// Login (318), the action report (access 1000), the push logout and the
// parcel count (recipient 613).
void installCoreHandlers(ApiServer& server);
// The "my" area: prizes (200, 202) and personal information (201, 203).
void installMyHandlers(ApiServer& server);
// The home-page area: start picture (331) and lucky-draw entrance (329).
void installHomePageHandlers(ApiServer& server);

// Each area below lives in its own file (style_handlers.cpp, ...) and seeds
// its own demo data into the state when installed.
// Style packages: the version check (923) and the package download.
void installStyleHandlers(ApiServer& server);
// The member service: delivery contact (320-322), captcha (316), SMS and
// checks (332-334).
void installMemberServiceHandlers(ApiServer& server);
// The login road's communities (319).
void installLoginHandlers(ApiServer& server);
// The push service: "/put", "/isOnline", "/pushSwitch".
void installPushHandlers(ApiServer& server);
// Address pickers (302) and community management (308-311).
void installAddressHandlers(ApiServer& server);
// Registration, password reset and phone change (301, 305-307).
void installRegistrationHandlers(ApiServer& server);
// Messages (313-315) and customer service (910).
void installMessageHandlers(ApiServer& server);
// The Me tab: nickname (304), wallet (800), coins (904) and the head-image upload.
void installMeHandlers(ApiServer& server);

}  // namespace sim
