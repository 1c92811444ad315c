/*
 * Ties the sign-in models' string members to reply keys, for SignInService to fill through
 * earningModelOf. The tables are built on first use and shared by the instances of a class; they
 * cover plain text members only, so nested lists need code of their own.
 */
#include "services/earning/sign_in_models.h"

namespace nuvrel {

const ModelFieldTable& ConsecutiveSign::fieldTable() const {
  static const ModelFieldTable kTable = {
      modelField("consecutiveSignAlert", &ConsecutiveSign::consecutiveSignAlert),
      modelField("consecutiveSignType", &ConsecutiveSign::consecutiveSignType),
      modelField("consecutiveSignCode", &ConsecutiveSign::consecutiveSignCode),
  };
  return kTable;
}

// consecutiveSignArray is left out on purpose: its rows are models, and getSignInInfo appends them
// after this table has been applied. Mapping a SignInInfo anywhere else leaves the array empty.
const ModelFieldTable& SignInInfo::fieldTable() const {
  static const ModelFieldTable kTable = {
      modelField("consecutiveSignDays", &SignInInfo::consecutiveSignDays),
      modelField("existRetroactived", &SignInInfo::existRetroactived),
      modelField("canSign", &SignInInfo::canSign),
      modelField("score", &SignInInfo::score),
  };
  return kTable;
}

const ModelFieldTable& ConsecutiveSignReward::fieldTable() const {
  static const ModelFieldTable kTable = {
      modelField("consecutiveSignCode", &ConsecutiveSignReward::consecutiveSignCode),
      modelField("feachNum", &ConsecutiveSignReward::feachNum),
  };
  return kTable;
}

const ModelFieldTable& RetroactiveInfo::fieldTable() const {
  static const ModelFieldTable kTable = {
      modelField("latestSignDay", &RetroactiveInfo::latestSignDay),
      modelField("existRetroactiveChance", &RetroactiveInfo::existRetroactiveChance),
      modelField("consecutiveSignDays", &RetroactiveInfo::consecutiveSignDays),
      modelField("retroactiveChanceNum", &RetroactiveInfo::retroactiveChanceNum),
  };
  return kTable;
}

}  // namespace nuvrel
