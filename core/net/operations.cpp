#include "core/net/operations.h"

#include "platform/store/config.h"

namespace nuvrel {

std::string Operation::url() const {
  const platform::Config& config = platform::Config::current();
  std::string address;
  if (base == Base::Push) {
    address = config.pushBase;
    address += path;
    return address;
  }
  address = alwaysHttps ? config.secureApiBase() : config.apiBase;
  address += path;
  address += "?apiVersion=5";
  return address;
}

std::span<const Operation* const> allOperations() {
  using namespace operation;
  static constexpr const Operation* kCatalogue[] = {
      &registerMember,
      &areaPickerList,
      &changeNickName,
      &sendSmsCode,
      &changePassword,
      &changePhone,
      &addCommunity,
      &setDefaultCommunity,
      &deleteCommunity,
      &replaceCommunity,
      &login,
      &memberCommunities,
      &checkContactInfo,
      &saveContactInfo,
      &contactInfo,
      &registerCheckCaptcha,
      &registerSetPassword,
      &sendRegisterSmsCode,
      &messageList,
      &deleteMessage,
      &readMessage,
      &captchaImage,
      &prizeList,
      &personalInfo,
      &prizeDetail,
      &modifyPersonalInfo,
      &luckyDrawEntrance,
      &startAdvert,
      &parcelCount,
      &walletBalance,
      &coinTotal,
      &customerHelp,
      &styleVersion,
      &userAction,
      &headImageUpload,
      &pushBind,
      &pushIsOnline,
      &pushLogout,
      &pushSwitch,
  };
  return kCatalogue;
}

}  // namespace nuvrel
