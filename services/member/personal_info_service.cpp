/*
 * Reads and writes the member's personal information, adding the session's default parameters to
 * both requests.
 */
#include "services/member/personal_info_service.h"

#include "core/net/data_service.h"

namespace nuvrel {

void PersonalInfoService::getPersonalInfo(ReplyBlock<std::shared_ptr<PersonalInfo>> completeBlock) {
  DataService::call(operation::personalInfo, DataService::createDefaultParams(),
                    [completeBlock = std::move(completeBlock)](const Reply<>& reply) {
                      if (completeBlock) completeBlock(reply.with(modelFromData<PersonalInfo>(reply.data)));
                    });
}

void PersonalInfoService::modifyPersonalInfo(const PersonalInfo& info, ReplyBlock<> completeBlock) {
  platform::Json params = DataService::createDefaultParams();
  // Tests for nothing rather than for empty text, so "" is still sent while an unset field leaves
  // its key out of the request.
  if (!info.age.isNothing()) params["age"] = info.age.text();
  if (!info.sex.isNothing()) params["sex"] = info.sex.text();
  DataService::call(operation::modifyPersonalInfo, params, std::move(completeBlock));
}

}  // namespace nuvrel
