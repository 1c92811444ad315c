#pragma once
// The member's way in: the login (member area, always over HTTPS), the load of
// the member's communities and the silent re-login once a day. An accepted
// login writes the login state into the settings and credential stores,
// replaces the session and posts "pushNoto", on which the application binds
// the push channel.
//
// Stateless; every operation is class-level, runs on the main thread and
// answers with its Reply on the main thread: a refusal or a lost reply
// carries the message to show in its status's "errorMsg". Every completion
// may be absent.
#include "core/net/reply.h"

#include <string>

namespace nuvrel {

class LoginServers {
 public:
  // Posted after an accepted login with the member id (int64_t) as object.
  static constexpr const char* kPushNotoNotification = "pushNoto";
  // The settings store's date format of "LOGINHISTORY".
  static constexpr const char* kLoginHistoryFormat = "yyyy-MM-dd";

  // Logs in with the number (digits only) and the password, both sent and
  // stored exactly as given: callers decide the password's case. The reply
  // cache is on, so a login accepted before is accepted again offline. An
  // accepted login is stored before `completion` runs.
  static void ToLoginPhone(const std::string& phone, const std::string& password, ReplyBlock<> completion);
  // Loads the session member's communities; the first becomes current (an
  // empty list keeps the current one) before `completion` runs. Without a
  // member nothing is sent and `completion` does not run.
  static void getAreaGroupSuccessBlock(ReplyBlock<> completion);
  // Logs in again with the stored number and password, at most once per
  // local date, only while a member is in the session. Shows nothing; a
  // refusal or a lost reply changes nothing. The member's extension and
  // communities stay in the session (the login reply carries neither).
  static void checkLoginIned();

  // Today's local date as stored under "LOGINHISTORY".
  static std::string today();
};

}  // namespace nuvrel
