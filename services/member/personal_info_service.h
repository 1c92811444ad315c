#pragma once
// The member's gender and age band on the server ("my" area: one operation
// reads, one writes). Lives with the member center so its screens can reach
// it; the lucky area's MyService forwards to it.
#include "core/net/reply.h"
#include "services/member/personal_info.h"

#include <functional>
#include <memory>

namespace nuvrel {

class PersonalInfoService {
 public:
  // The model is nullptr when the reply has no "data" map.
  static void getPersonalInfo(ReplyBlock<std::shared_ptr<PersonalInfo>> completeBlock);
  // "age" and "sex" each only when set.
  static void modifyPersonalInfo(const PersonalInfo& info, ReplyBlock<> completeBlock);
};

}  // namespace nuvrel
