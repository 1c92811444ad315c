/*
 * Reads and writes the member's personal information through DataService posts and turns each
 * reply into a ResponseStatus for the caller. The callback is moved into the reply handler, so it
 * runs when the answer arrives, and an empty callback is accepted.
 */
#include "member/personal/personal_info_service.h"

#include "core/net/api_address.h"
#include "core/net/data_service.h"

namespace nuvrel {

void PersonalInfoService::getPersonalInfo(
    std::function<void(const ResponseStatus&, std::shared_ptr<PersonalInfo>)> completeBlock) {
  DataService::sendPostMessage(
      ApiAddress::area("my"), "201", DataService::createDefaultParams(),
      [completeBlock = std::move(completeBlock)](std::optional<platform::Json> reply) {
        if (!completeBlock) return;
        ResponseStatus status = responseStatusFromReply(reply);
        if (!reply || !reply->contains("data")) return completeBlock(status, nullptr);
        completeBlock(status, modelFromData<PersonalInfo>((*reply)["data"]));
      },
      false);
}

void PersonalInfoService::modifyPersonalInfo(const PersonalInfo& info,
                                             std::function<void(const ResponseStatus&)> completeBlock) {
  platform::Json params = DataService::createDefaultParams();
  // A field that is nothing is left out, not sent empty: with only sex set to 2, the request
  // carries sex on top of the defaults and no age.
  if (!info.age.isNothing()) params["age"] = info.age.text();
  if (!info.sex.isNothing()) params["sex"] = info.sex.text();
  DataService::sendPostMessage(
      ApiAddress::area("my"), "203", params,
      [completeBlock = std::move(completeBlock)](std::optional<platform::Json> reply) {
        if (completeBlock) completeBlock(responseStatusFromReply(reply));
      },
      false);
}

}  // namespace nuvrel
