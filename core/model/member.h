#pragma once
// The logged-in member. Values stay as the server sent them.
#include "core/model/base_model.h"

namespace nuvrel {

class Member : public BaseModel {
 public:
  platform::Value memberId;     // number; requests carry it as text "memberId"
  platform::Value memberPhone;  // text, the login name
  platform::Value memberType;   // number
  platform::Value name;
  platform::Value companyName;
  platform::Value companyId;
  platform::Value idCardNo;
  platform::Value idCardNoUr;
  // Never mapped, archived or set from a reply: not in the field table.
  platform::Value memberPwd;

  // Archives "memberId", "memberPhone" and "memberType" only.
  const ModelFieldTable& fieldTable() const override;
  std::string archiveClassName() const override { return "Member"; }
};

}  // namespace nuvrel
