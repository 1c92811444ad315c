#include "core/net/operations.h"

#include "core/net/api_address.h"
#include "platform/store/config.h"

namespace nuvrel {

std::string Operation::url() const {
  if (base == Base::Push) return platform::Config::current().pushBase + std::string(path);
  return ApiAddress::api(path, alwaysHttps);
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
      &adClick,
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
      &homeAdverts,
      &willRobList,
      &shoppingGoods,
      &shoppingAdverts,
      &adViewReport,
      &signInInfo,
      &signIn,
      &consecutiveSignReward,
      &retroactiveInfo,
      &consecutiveSign,
      &grandPrizePage,
      &activityRemind,
      &robDetail,
      &togetherDetail,
      &togetherJoin,
      &groupRobList,
      &activityHistory,
      &sampleDetail,
      &exchangeGoods,
      &luckyDrawPage,
      &luckyDraw,
      &exchangeCloudCoin,
      &saveDeliveryInfo,
      &sampleBuyClick,
      &parcelCount,
      &walletBalance,
      &coinTotal,
      &invitationInfo,
      &scoreTaskInfo,
      &questionnaireList,
      &questionnaireScore,
      &customerHelp,
      &styleVersion,
      &saleCabinetGoods,
      &saleCabinetGoodDetail,
      &lockGood,
      &unlockGood,
      &alipayGoodOrder,
      &weChatGoodOrder,
      &walletGoodPay,
      &goodOrderState,
      &buyHistory,
      &tradingRecords,
      &alipayTopUpOrder,
      &weChatTopUpOrder,
      &topUpOrderState,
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
