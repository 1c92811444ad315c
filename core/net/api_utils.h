#pragma once
// Calls made directly on the request layer: the parcel count of the Me tab,
// the push logout, the older login helpers and the version-document reader.
// The member action report too: it is a request of this layer, and the
// session below it can not send one.
#include "core/net/data_service.h"

#include <string>
#include <string_view>

namespace nuvrel {

class APIUtils {
 public:
  // Posted with the object NO (a bool) when the device's push binding ends.
  static constexpr const char* kChangePushRegNotification = "changePushReg";
  // The credential-store item and settings key of the automatic login.
  static constexpr const char* kPasswordItem = "passWord";
  static constexpr const char* kUserNameKey = "userName";

  // The parcel count of the recipient area with {"memberId": id}, no cache.
  static void getMailRecordCount(const std::string& memberId, ReplyBlock<> completeBlock);
  // Logged out: nothing at all. Logged in: posts "changePushReg" with NO, then
  // sends the push service's logout with {"memberId": id}.
  static void pushExit(ReplyBlock<> completeBlock);
  // The login over HTTPS with "phoneCode", "pwd", "deviceType" "1",
  // "version" (the app's short version) and "apiVersion" "4"; no cache.
  static void login(const std::string& phone, const std::string& password, ReplyBlock<> completeBlock);
  // login() with the stored "userName" and the password of the credential store.
  static void autoLogin(ReplyBlock<> completeBlock);
  // The text of the first "ios" child of the document's root, or "0".
  static std::string getVersion(std::string_view xml);
  // The member action report (operation::userAction) to the access address
  // with the member's id and `code`, without cache; nothing is sent while
  // nobody is logged in.
  static void upLoadUserAction(std::string_view code);
};

}  // namespace nuvrel
