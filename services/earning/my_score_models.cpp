/*
 * Ties the coin models' members to the reply keys they are filled from. The tables are
 * function-local statics: built on the first call, then shared by every instance, so they describe
 * members and hold no object's values.
 */
#include "services/earning/my_score_models.h"

namespace nuvrel {

const ModelFieldTable& MyScoreDetail::fieldTable() const {
  static const ModelFieldTable kTable = {
      modelField("remark", &MyScoreDetail::remark).mapped(),
      modelField("issuingTime", &MyScoreDetail::issuingTime).mapped(),
      modelField("scoreValue", &MyScoreDetail::scoreValue).mapped(),
  };
  return kTable;
}

const ModelFieldTable& MyScore::fieldTable() const {
  static const ModelFieldTable kTable = {
      modelField("totalScore", &MyScore::totalScore).mapped(),
      modelField("activityScore", &MyScore::activityScore).mapped(),
      modelField("questionnaireScore", &MyScore::questionnaireScore).mapped(),
  };
  return kTable;
}

// The one rename here: a reply with "changeScore" fills changedScore, while a key "changedScore"
// is not looked for.
const ModelFieldTable& ChangedScore::fieldTable() const {
  static const ModelFieldTable kTable = {
      modelField("totalScore", &ChangedScore::totalScore).mapped(),
      modelField("changedScore", &ChangedScore::changedScore).mappedFrom("changeScore"),
  };
  return kTable;
}

}  // namespace nuvrel
