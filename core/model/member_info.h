#pragma once
// The login aggregate handed to and returned by the session store. Built by
// the login and the session store, never filled from a reply, never archived.
#include "core/model/area_group.h"
#include "core/model/base_model.h"
#include "core/model/member.h"
#include "core/model/member_ext.h"

#include <memory>
#include <string>
#include <vector>

namespace nuvrel {

class MemberInfo : public BaseModel {
 public:
  // Ads of the member's session (the home page's ad models).
  std::vector<std::shared_ptr<BaseModel>> advertisementList;
  platform::Json actGroupDic;  // a map; null when not given
  // Element 0 is the default community.
  std::vector<std::shared_ptr<AreaGroup>> areaGroupList;
  std::shared_ptr<Member> member;
  std::shared_ptr<MemberExt> memberExt;
  std::string shopClickUrl;
  std::string pwdMd5;
  platform::Value clickType;  // number
  std::string activityRuleUrl;
  std::string expreSasLogin;
  std::string expreSasRefreshKey;
  std::string expreSasPreLogin;
  std::string expreEcomMain;
  std::string expreEcomOrderList;
  std::string expreEcomWare;
  std::string myAddr;

  // No field map: archiving writes nothing.
  const ModelFieldTable& fieldTable() const override;
  std::string archiveClassName() const override { return "MemberInfo"; }
};

}  // namespace nuvrel
