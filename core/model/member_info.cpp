/*
 * Lists the parts of the login aggregate so that they can be looked up by field name. No entry is
 * mapped, so the table's attributeMap() gives nullptr and the base archiving, which writes mapped
 * fields only, writes no keys. Member kinds differ, and modelField compiles for a kind only when
 * ModelFieldTraits is specialized for it.
 */
#include "core/model/member_info.h"

namespace nuvrel {

const ModelFieldTable& MemberInfo::fieldTable() const {
  static const ModelFieldTable kTable = {
      modelField("advertisementList", &MemberInfo::advertisementList),
      modelField("actGroupDic", &MemberInfo::actGroupDic),
      modelField("areaGroupList", &MemberInfo::areaGroupList),
      modelField("member", &MemberInfo::member),
      modelField("memberExt", &MemberInfo::memberExt),
      modelField("shopClickUrl", &MemberInfo::shopClickUrl),
      modelField("pwdMd5", &MemberInfo::pwdMd5),
      modelField("clickType", &MemberInfo::clickType),
      modelField("activityRuleUrl", &MemberInfo::activityRuleUrl),
      modelField("expreSasLogin", &MemberInfo::expreSasLogin),
      modelField("expreSasRefreshKey", &MemberInfo::expreSasRefreshKey),
      modelField("expreSasPreLogin", &MemberInfo::expreSasPreLogin),
      modelField("expreEcomMain", &MemberInfo::expreEcomMain),
      modelField("expreEcomOrderList", &MemberInfo::expreEcomOrderList),
      modelField("expreEcomWare", &MemberInfo::expreEcomWare),
      modelField("myAddr", &MemberInfo::myAddr),
  };
  return kTable;
}

}  // namespace nuvrel
