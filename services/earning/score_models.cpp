/*
 * Ties the earning-task models' string members to reply keys, for earningModelOf to fill from a
 * reply's "data". ScoreService asks for the first two models singly and builds one
 * QuestionnaireInfo per list element. A table is built once, on the first call, and then shared by
 * the instances of its class.
 */
#include "services/earning/score_models.h"

namespace nuvrel {

// The quoted strings are the keys, so a member can be renamed freely, but changing a string,
// "socreOfQuestionaire" included, changes what is read from the reply.
const ModelFieldTable& ScoreTaskInfo::fieldTable() const {
  static const ModelFieldTable kTable = {
      modelField("isSigned", &ScoreTaskInfo::isSigned),
      modelField("successiveSignedDays", &ScoreTaskInfo::successiveSignedDays),
      modelField("socreOfQuestionaire", &ScoreTaskInfo::socreOfQuestionaire),
      modelField("questionnaireNumber", &ScoreTaskInfo::questionnaireNumber),
      modelField("scoreOfInvitation", &ScoreTaskInfo::scoreOfInvitation),
      modelField("invitationNumber", &ScoreTaskInfo::invitationNumber),
  };
  return kTable;
}

const ModelFieldTable& InvitationInfo::fieldTable() const {
  static const ModelFieldTable kTable = {
      modelField("invitationCode", &InvitationInfo::invitationCode),
      modelField("shareTitle", &InvitationInfo::shareTitle),
      modelField("shareSummary", &InvitationInfo::shareSummary),
      modelField("sharePicUrl", &InvitationInfo::sharePicUrl),
      modelField("shareUrl", &InvitationInfo::shareUrl),
  };
  return kTable;
}

const ModelFieldTable& QuestionnaireInfo::fieldTable() const {
  static const ModelFieldTable kTable = {
      modelField("questionnaireId", &QuestionnaireInfo::questionnaireId),
      modelField("name", &QuestionnaireInfo::name),
      modelField("time", &QuestionnaireInfo::time),
      modelField("imageUrl", &QuestionnaireInfo::imageUrl),
      modelField("questionnaireUrl", &QuestionnaireInfo::questionnaireUrl),
  };
  return kTable;
}

}  // namespace nuvrel
