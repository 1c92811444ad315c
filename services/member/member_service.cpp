/*
 * Builds the parameters for the member's contact and registration requests and sends them through
 * DataService, with the cache off in all of them. The contact and captcha requests start from the
 * default parameters, the registration steps from an empty object. Replies that carry a record go
 * through memberServiceModelReply before they reach the callback; those that only report success
 * are passed on as they come. No state is kept, so the caller must hold the captcha id and codes
 * between the steps.
 */
#include "services/member/member_service.h"

#include "core/session/global_utils.h"

namespace nuvrel {

namespace {

// The reply's data as a model mapped by name, when it is an object.
template <class T>
Reply<std::shared_ptr<T>> memberServiceModelReply(const Reply<>& reply) {
  // Null unless "data" is an object. The status is not looked at here and travels on in the Reply,
  // so a caller should read both.
  std::shared_ptr<T> model;
  if (reply.data.is_object()) {
    model = std::make_shared<T>();
    mapByName(*model, reply.data);
  }
  return reply.with(std::move(model));
}

}  // namespace

void MemberService::sendMemberMessage(const Operation& operation, const platform::Json& params,
                                      ReplyBlock<> completeBlock, bool isCache) {
  DataService::call(operation, params, std::move(completeBlock), isCache);
}

// Forwards exactly as sendMemberMessage does; getCaptchaImage goes through this one.
void MemberService::sendMessageMsg(const Operation& operation, const platform::Json& params, ReplyBlock<> completeBlock,
                                   bool isCache) {
  DataService::call(operation, params, std::move(completeBlock), isCache);
}

void MemberService::checkMemberContactInfo(CheckContactBlock completeBlock) {
  sendMemberMessage(
      operation::checkContactInfo, DataService::createDefaultParams(),
      [completeBlock = std::move(completeBlock)](const Reply<>& reply) {
        if (!completeBlock) return;
        // Passes on just the "checkResult" value of "data"; its meaning is left to the caller.
        completeBlock(reply.with(platform::Value::member(reply.data, "checkResult")));
      },
      false);
}

void MemberService::getMemberContactInfo(ContactBlock completeBlock) {
  sendMemberMessage(
      operation::contactInfo, DataService::createDefaultParams(),
      [completeBlock = std::move(completeBlock)](const Reply<>& reply) {
        if (completeBlock) completeBlock(memberServiceModelReply<MemberContactInfo>(reply));
      },
      false);
}

// The fields are copied out as text before the request is sent, so the contact need not outlive
// the call. All three keys are sent each time, even if just one value changed.
void MemberService::saveMemberContactInfo(const MemberContactInfo& contact, StatusBlock completeBlock) {
  platform::Json params = DataService::createDefaultParams();
  params["contactName"] = contact.contactName.text();
  params["contactPhone"] = contact.contactPhone.text();
  params["contactAddress"] = contact.contactAddress.text();
  sendMemberMessage(operation::saveContactInfo, params, std::move(completeBlock), false);
}

void MemberService::getCaptchaImage(const std::optional<std::string>& captchaId, CaptchaBlock completeBlock) {
  platform::Json params = DataService::createDefaultParams();
  // With no id, or an empty one, the key is left out altogether, as when no picture has been shown
  // yet.
  if (captchaId && GlobalUtils::notEmpty(platform::Value(*captchaId))) params["captchaId"] = *captchaId;
  sendMessageMsg(
      operation::captchaImage, params,
      [completeBlock = std::move(completeBlock)](const Reply<>& reply) {
        if (completeBlock) completeBlock(memberServiceModelReply<CaptchModel>(reply));
      },
      false);
}
// The text read from the picture goes out as "checkCode", next to the id of the picture it belongs
// to. Unlike the captcha id above, a missing invitation code is still sent, as "".
void MemberService::registerCheckCaptcha(const std::string& captcha, const std::string& captchaId,
                                         const std::string& phoneNumber,
                                         const std::optional<std::string>& invitationCode,
                                         StatusBlock completionBlock) {
  platform::Json params = platform::Json::object();
  params["phoneCode"] = phoneNumber;
  params["checkCode"] = captcha;
  params["captchaId"] = captchaId;
  params["invitationCode"] = invitationCode.value_or("");
  sendMemberMessage(operation::registerCheckCaptcha, params, std::move(completionBlock), false);
}

// Here "checkCode" holds the verification code, not the captcha text. The first four arguments are
// all strings, so swapped ones compile without complaint: password comes first, then phone number,
// code and area.
void MemberService::registerSetPassword(const std::string& password, const std::string& phoneNumber,
                                        const std::string& verificationCode, const std::string& areaId,
                                        const std::optional<std::string>& invitationCode,
                                        StatusBlock completionBlock) {
  platform::Json params = platform::Json::object();
  params["phoneCode"] = phoneNumber;
  params["checkCode"] = verificationCode;
  params["password"] = password;
  params["areaId"] = areaId;
  params["invitationCode"] = invitationCode.value_or("");
  sendMemberMessage(operation::registerSetPassword, params, std::move(completionBlock), false);
}

// The number goes under "phoneCode", the same key as in the other two registration requests, so
// all three name the phone alike.
void MemberService::sendVerificationCodeToPhone(const std::string& phoneNumber, StatusBlock completionBlock) {
  platform::Json params = platform::Json::object();
  params["phoneCode"] = phoneNumber;
  sendMemberMessage(operation::sendRegisterSmsCode, params, std::move(completionBlock), false);
}

}  // namespace nuvrel
