#pragma once
// The member and message areas' operations that several screens share: the
// delivery contact (whether one is on file, read, save) and the server-side
// steps of the registration (captcha picture, captcha check, SMS code, the
// final registration). Stateless; every operation sends one envelope with the
// reply cache off and calls its completion once, on the main loop, with a
// Reply: the status mapped by name and the typed data. A failed exchange
// reaches the completion unanswered, with the network-error status.
#include "core/model/response_status.h"
#include "core/net/data_service.h"
#include "services/member/captch_model.h"
#include "services/member/member_contact_info.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace nuvrel {

class MemberService {
 public:
  // The data is the reply's "data" as sent.
  using StatusBlock = ReplyBlock<>;
  // "checkResult" of "data": "0" = no contact on file; nothing when absent.
  using CheckContactBlock = ReplyBlock<platform::Value>;
  using ContactBlock = ReplyBlock<std::shared_ptr<MemberContactInfo>>;
  using CaptchaBlock = ReplyBlock<std::shared_ptr<CaptchModel>>;

  // An operation of the member area and one of the message area.
  static void sendMemberMessage(const Operation& operation, const platform::Json& params, ReplyBlock<> completeBlock,
                                bool isCache);
  static void sendMessageMsg(const Operation& operation, const platform::Json& params, ReplyBlock<> completeBlock,
                             bool isCache);

  // Whether a contact is on file, with the default parameters.
  static void checkMemberContactInfo(CheckContactBlock completeBlock);
  // The contact on file, with the default parameters.
  static void getMemberContactInfo(ContactBlock completeBlock);
  // The default parameters and the contact's three fields (an absent field
  // goes out as the empty text).
  static void saveMemberContactInfo(const MemberContactInfo& contact, StatusBlock completeBlock);
  // The captcha picture (message area): the default parameters and
  // "captchaId" only when the id is not empty.
  static void getCaptchaImage(const std::optional<std::string>& captchaId, CaptchaBlock completeBlock);
  // The captcha check, without "memberId": number, captcha text, captcha id,
  // invitation code ("" when none).
  static void registerCheckCaptcha(const std::string& captcha, const std::string& captchaId,
                                   const std::string& phoneNumber, const std::optional<std::string>& invitationCode,
                                   StatusBlock completionBlock);
  // The registration, without "memberId": number, SMS code, the password
  // exactly as typed, community id, invitation code ("" when none).
  static void registerSetPassword(const std::string& password, const std::string& phoneNumber,
                                  const std::string& verificationCode, const std::string& areaId,
                                  const std::optional<std::string>& invitationCode, StatusBlock completionBlock);
  // Without "memberId": the server sends an SMS code to the number. The
  // request goes out even without a completion.
  static void sendVerificationCodeToPhone(const std::string& phoneNumber, StatusBlock completionBlock = {});
};

}  // namespace nuvrel
