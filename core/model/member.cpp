#include "core/model/member.h"

namespace nuvrel {

const BaseModel::AttributeMap* Member::attributeMapDictionary() const {
  static const AttributeMap kMap = {
      {"memberId", "memberId"},       {"memberPhone", "memberPhone"}, {"memberType", "memberType"},
      {"name", "name"},               {"companyName", "companyName"}, {"companyId", "companyId"},
      {"idCardNo", "idCardNo"},       {"idCardNoUr", "idCardNoUr"},
  };
  return &kMap;
}

const ModelFieldTable& Member::fieldTable() const {
  static const ModelFieldTable kTable = {
      modelField("memberId", &Member::memberId),
      modelField("memberPhone", &Member::memberPhone),
      modelField("memberType", &Member::memberType),
      modelField("name", &Member::name, Archived::No),
      modelField("companyName", &Member::companyName, Archived::No),
      modelField("companyId", &Member::companyId, Archived::No),
      modelField("idCardNo", &Member::idCardNo, Archived::No),
      modelField("idCardNoUr", &Member::idCardNoUr, Archived::No),
  };
  return kTable;
}

}  // namespace nuvrel
