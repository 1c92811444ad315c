/*
 * Builds the parameters of each member operation, sends them to the member or message area and
 * turns the raw reply into what the caller's completion expects. The operations go through
 * sendMemberMessage or sendMessageMsg, which differ only in the area address. On the way back the
 * helpers at the top reduce the optional JSON to a status alone or to a status with a model. The
 * contact and captcha picture operations start from the default parameters, while the registration
 * steps start from an empty object.
 */
#include "member/service/member_service.h"

#include "core/net/api_address.h"
#include "core/session/global_utils.h"

namespace nuvrel {

namespace {

// "data" when the reply has it as an object.
const platform::Json* dataObject(const std::optional<platform::Json>& reply) {
  // A missing reply, a reply that is not an object, and a "data" that is absent, null or an array
  // all give null. The result points into the reply itself, so it must be used before that reply
  // is destroyed.
  if (!reply || !reply->is_object()) return nullptr;
  auto data = reply->find("data");
  if (data == reply->end() || !data->is_object()) return nullptr;
  return &*data;
}

// Adapts a status completion to the raw reply and drops any "data". The returned function can be
// called even when the block is empty; the check inside handles that.
DataService::CompleteBlock statusOnly(MemberService::StatusBlock block) {
  return [block = std::move(block)](std::optional<platform::Json> reply) {
    if (block) block(responseStatusFromReply(reply));
  };
}

// Null means there was no "data" object. An empty object still gives a model, just with nothing
// mapped into it, so callers must check the pointer as well as the status.
template <class T>
std::shared_ptr<T> modelOfData(const std::optional<platform::Json>& reply) {
  const platform::Json* data = dataObject(reply);
  if (!data) return nullptr;
  auto model = std::make_shared<T>();
  mapByName(*model, *data);
  return model;
}

}  // namespace

void MemberService::sendMemberMessage(const std::string& functionCode, const platform::Json& params,
                                      DataService::CompleteBlock completeBlock, bool isCache) {
  DataService::sendPostMessage(ApiAddress::area("member"), functionCode, params, std::move(completeBlock), isCache);
}

void MemberService::sendMessageMsg(const std::string& functionCode, const platform::Json& params,
                                   DataService::CompleteBlock completeBlock, bool isCache) {
  DataService::sendPostMessage(ApiAddress::area("msg"), functionCode, params, std::move(completeBlock), isCache);
}

void MemberService::checkMemberContactInfo(CheckContactBlock completeBlock) {
  sendMemberMessage(
      "320", DataService::createDefaultParams(),
      [completeBlock = std::move(completeBlock)](std::optional<platform::Json> reply) {
        // Without a completion nobody wants the result, so the reply is not parsed.
        if (!completeBlock) return;
        // Stays a default Value when "data" is missing, and the completion still runs with the
        // status.
        platform::Value checkResult;
        if (const platform::Json* data = dataObject(reply)) checkResult = platform::Value::member(*data, "checkResult");
        completeBlock(responseStatusFromReply(reply), std::move(checkResult));
      },
      false);
}

// The contact may be null beside any status, since the status and the model are read from the
// reply independently.
void MemberService::getMemberContactInfo(ContactBlock completeBlock) {
  sendMemberMessage(
      "322", DataService::createDefaultParams(),
      [completeBlock = std::move(completeBlock)](std::optional<platform::Json> reply) {
        if (!completeBlock) return;
        completeBlock(responseStatusFromReply(reply), modelOfData<MemberContactInfo>(reply));
      },
      false);
}

// Only the status comes back. A caller that needs the saved contact has to keep its own or read it
// again.
void MemberService::saveMemberContactInfo(const MemberContactInfo& contact, StatusBlock completeBlock) {
  platform::Json params = DataService::createDefaultParams();
  params["contactName"] = contact.contactName.text();
  params["contactPhone"] = contact.contactPhone.text();
  params["contactAddress"] = contact.contactAddress.text();
  sendMemberMessage("321", params, statusOnly(std::move(completeBlock)), false);
}

void MemberService::getCaptchaImage(const std::optional<std::string>& captchaId, CaptchaBlock completeBlock) {
  platform::Json params = DataService::createDefaultParams();
  // An absent id and an empty one are treated alike: the key is left out. The optional is tested
  // first because it is dereferenced right after.
  if (captchaId && GlobalUtils::notEmpty(platform::Value(*captchaId))) params["captchaId"] = *captchaId;
  sendMessageMsg(
      "316", params,
      [completeBlock = std::move(completeBlock)](std::optional<platform::Json> reply) {
        if (!completeBlock) return;
        completeBlock(responseStatusFromReply(reply), modelOfData<CaptchModel>(reply));
      },
      false);
}

// "checkCode" carries the captcha text here, whereas registerSetPassword sends the SMS code under
// the same key. The phone number travels as "phoneCode" in all three registration steps.
void MemberService::registerCheckCaptcha(const std::string& captcha, const std::string& captchaId,
                                         const std::string& phoneNumber,
                                         const std::optional<std::string>& invitationCode,
                                         StatusBlock completionBlock) {
  platform::Json params = platform::Json::object();
  params["phoneCode"] = phoneNumber;
  params["checkCode"] = captcha;
  params["captchaId"] = captchaId;
  params["invitationCode"] = invitationCode.value_or("");
  sendMemberMessage("332", params, statusOnly(std::move(completionBlock)), false);
}

// The SMS code goes out again with the password, so the caller has to keep it, along with the
// number, from the earlier steps. The password key is "password", not the "pwd" of
// operation::registerMember.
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
  sendMemberMessage("333", params, statusOnly(std::move(completionBlock)), false);
}

// An omitted completion is still wrapped by statusOnly, so the sender receives a callable function
// and the reply is simply dropped.
void MemberService::sendVerificationCodeToPhone(const std::string& phoneNumber, StatusBlock completionBlock) {
  platform::Json params = platform::Json::object();
  params["phoneCode"] = phoneNumber;
  sendMemberMessage("334", params, statusOnly(std::move(completionBlock)), false);
}

}  // namespace nuvrel
