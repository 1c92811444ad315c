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

void installDemoData(State& state);
// Login (318), the action report (access 1000), the push logout and the
// parcel count (recipient 613).
void installCoreHandlers(ApiServer& server);
// The "my" area: prizes (200, 202) and personal information (201, 203).
void installMyHandlers(ApiServer& server);
// The home-page area: start picture (331) and lucky-draw entrance (329).
void installHomePageHandlers(ApiServer& server);

}  // namespace sim
