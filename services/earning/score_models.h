#pragma once
// The earning tasks' reply models. Every field is the server's text, filled
// by name; a key the reply lacks leaves its field empty.
#include "core/model/model_field.h"

#include <string>

namespace nuvrel {

class ScoreTaskInfo : public Mappable {
 public:
  std::string isSigned;
  std::string successiveSignedDays;
  std::string socreOfQuestionaire;
  std::string questionnaireNumber;
  std::string scoreOfInvitation;
  std::string invitationNumber;

  const ModelFieldTable& fieldTable() const override;
};

class InvitationInfo : public Mappable {
 public:
  std::string invitationCode;
  std::string shareTitle;
  std::string shareSummary;
  // A path under the API base or a full address.
  std::string sharePicUrl;
  std::string shareUrl;

  const ModelFieldTable& fieldTable() const override;
};

class QuestionnaireInfo : public Mappable {
 public:
  std::string questionnaireId;
  std::string name;
  std::string time;
  // A path under the API base or a full address.
  std::string imageUrl;
  std::string questionnaireUrl;

  const ModelFieldTable& fieldTable() const override;
};

}  // namespace nuvrel
