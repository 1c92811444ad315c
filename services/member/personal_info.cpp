/*
 * Ties the four personal-information fields to their reply keys in one static table, built on the
 * first call and shared by later ones.
 */
#include "services/member/personal_info.h"

namespace nuvrel {

const ModelFieldTable& PersonalInfo::fieldTable() const {
  static const ModelFieldTable kTable = {
      modelField("nickNane", &PersonalInfo::nickNane, Archived::No),
      modelField("headImage", &PersonalInfo::headImage, Archived::No),
      modelField("age", &PersonalInfo::age, Archived::No),
      modelField("sex", &PersonalInfo::sex, Archived::No),
  };
  return kTable;
}

}  // namespace nuvrel
