#pragma once
// The member's gender and age band on the server ("my" area, 201 reads, 203
// writes). Lives with the member center so its screens can reach it; the
// lucky area's MyService forwards to it.
#include "core/model/response_status.h"
#include "member/personal_info.h"

#include <functional>
#include <memory>

namespace nuvrel {

class PersonalInfoService {
 public:
  // "201"; the model is nullptr when the reply has no "data".
  static void getPersonalInfo(std::function<void(const ResponseStatus&, std::shared_ptr<PersonalInfo>)> completeBlock);
  // "203": "age" and "sex" each only when set.
  static void modifyPersonalInfo(const PersonalInfo& info, std::function<void(const ResponseStatus&)> completeBlock);
};

}  // namespace nuvrel
