#pragma once
// The member and message areas' operations that several screens share: the
// delivery contact (whether one is on file, read, save) and the server-side
// steps of the registration (captcha picture, captcha check, SMS code, the
// final registration). Stateless; every operation sends one envelope with the
// reply cache off and calls its completion once, on the main loop. A failed
// exchange reaches the completion as the network-error status.
#include "core/model/response_status.h"
#include "core/net/data_service.h"
#include "member/service/captch_model.h"
#include "member/service/member_contact_info.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace nuvrel {

class MemberService {
 public:
  using StatusBlock = std::function<void(const ResponseStatus&)>;
  // "checkResult" of "data": "0" = no contact on file; nothing when absent.
  using CheckContactBlock = std::function<void(const ResponseStatus&, platform::Value checkResult)>;
  using ContactBlock = std::function<void(const ResponseStatus&, std::shared_ptr<MemberContactInfo>)>;
  using CaptchaBlock = std::function<void(const ResponseStatus&, std::shared_ptr<CaptchModel>)>;

  // The member area ("/manage/member") and the message area ("/manage/msg").
  static void sendMemberMessage(const std::string& functionCode, const platform::Json& params,
                                DataService::CompleteBlock completeBlock, bool isCache);
  static void sendMessageMsg(const std::string& functionCode, const platform::Json& params,
                             DataService::CompleteBlock completeBlock, bool isCache);

  // "320" with the default parameters.
  static void checkMemberContactInfo(CheckContactBlock completeBlock);
  // "322" with the default parameters.
  static void getMemberContactInfo(ContactBlock completeBlock);
  // "321": the default parameters and the contact's three fields (an absent
  // field goes out as the empty text).
  static void saveMemberContactInfo(const MemberContactInfo& contact, StatusBlock completeBlock);
  // "316" (message area): the default parameters and "captchaId" only when
  // the id is not empty.
  static void getCaptchaImage(const std::optional<std::string>& captchaId, CaptchaBlock completeBlock);
  // "332" without "memberId": number, captcha text, captcha id, invitation
  // code ("" when none).
  static void registerCheckCaptcha(const std::string& captcha, const std::string& captchaId,
                                   const std::string& phoneNumber, const std::optional<std::string>& invitationCode,
                                   StatusBlock completionBlock);
  // "333" without "memberId": number, SMS code, the password exactly as
  // typed, community id, invitation code ("" when none).
  static void registerSetPassword(const std::string& password, const std::string& phoneNumber,
                                  const std::string& verificationCode, const std::string& areaId,
                                  const std::optional<std::string>& invitationCode, StatusBlock completionBlock);
  // "334" without "memberId": the server sends an SMS code to the number. The
  // request goes out even without a completion.
  static void sendVerificationCodeToPhone(const std::string& phoneNumber, StatusBlock completionBlock = {});
};

}  // namespace nuvrel
