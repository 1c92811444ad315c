#pragma once
// The member's profile extension.
#include "core/model/base_model.h"

namespace nuvrel {

class MemberExt : public BaseModel {
 public:
  platform::Value nickName;
  platform::Value headImage;  // relative to the API base or absolute
  platform::Value gesturePwd;
  // Set from the push-binding reply and the push switch, never from a reply map.
  platform::Value pushSwitch;

  const ModelFieldTable& fieldTable() const override;
  // The null marker in place of the map fills nothing.
  void setAttributes(const platform::Json& dataDic) override;
  std::string archiveClassName() const override { return "MemberExt"; }
};

}  // namespace nuvrel
