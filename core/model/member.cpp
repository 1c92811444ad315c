/*
 * Maps these fields under their own names, so a fill reads exactly these keys and a "memberPwd" in
 * a reply finds no entry to set. Archived::No keeps the name, company and ID card values out of
 * the archive.
 */
#include "core/model/member.h"

namespace nuvrel {

const ModelFieldTable& Member::fieldTable() const {
  static const ModelFieldTable kTable = {
      modelField("memberId", &Member::memberId).mapped(),
      modelField("memberPhone", &Member::memberPhone).mapped(),
      modelField("memberType", &Member::memberType).mapped(),
      modelField("name", &Member::name, Archived::No).mapped(),
      modelField("companyName", &Member::companyName, Archived::No).mapped(),
      modelField("companyId", &Member::companyId, Archived::No).mapped(),
      modelField("idCardNo", &Member::idCardNo, Archived::No).mapped(),
      modelField("idCardNoUr", &Member::idCardNoUr, Archived::No).mapped(),
  };
  return kTable;
}

}  // namespace nuvrel
