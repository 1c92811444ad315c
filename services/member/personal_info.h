#pragma once
// The member's personal information of the "my" area: filled from "data" of
// function 201; function 203 sends `age` and `sex` only, each only when set
// (nothing = not set; an empty text is still sent).
#include "core/model/base_model.h"

namespace nuvrel {

class PersonalInfo : public BaseModel {
 public:
  platform::Value nickNane;  // the reply key is spelled so
  platform::Value headImage;
  platform::Value age;  // age-band code "1".."5"
  platform::Value sex;  // "1" or "2"

  const ModelFieldTable& fieldTable() const override;
};

}  // namespace nuvrel
