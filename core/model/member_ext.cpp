#include "core/model/member_ext.h"

namespace nuvrel {

const BaseModel::AttributeMap* MemberExt::attributeMapDictionary() const {
  static const AttributeMap kMap = {
      {"gesturePwd", "gesturePwd"},
      {"headImage", "headImage"},
      {"nickName", "nickName"},
  };
  return &kMap;
}

const ModelFieldTable& MemberExt::fieldTable() const {
  static const ModelFieldTable kTable = {
      modelField("nickName", &MemberExt::nickName),
      modelField("headImage", &MemberExt::headImage),
      modelField("gesturePwd", &MemberExt::gesturePwd),
      modelField("pushSwitch", &MemberExt::pushSwitch, Archived::No),
  };
  return kTable;
}

void MemberExt::setAttributes(const platform::Json& dataDic) {
  if (dataDic.is_null()) return;
  BaseModel::setAttributes(dataDic);
}

}  // namespace nuvrel
