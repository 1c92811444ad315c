/*
 * Gives the profile extension its field table and a fill that skips a null map. pushSwitch has an
 * entry but no mapping, so the field map does not read it from a reply.
 */
#include "core/model/member_ext.h"

namespace nuvrel {

const ModelFieldTable& MemberExt::fieldTable() const {
  // Mapped fields in the order stored archives were written.
  static const ModelFieldTable kTable = {
      modelField("gesturePwd", &MemberExt::gesturePwd).mapped(),
      modelField("headImage", &MemberExt::headImage).mapped(),
      modelField("nickName", &MemberExt::nickName).mapped(),
      modelField("pushSwitch", &MemberExt::pushSwitch, Archived::No),
  };
  return kTable;
}

void MemberExt::setAttributes(const platform::Json& dataDic) {
  // Leaves earlier values standing, such as a nickName filled before.
  if (dataDic.is_null()) return;
  BaseModel::setAttributes(dataDic);
}

}  // namespace nuvrel
