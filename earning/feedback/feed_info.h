#pragma once
// One questionnaire of a feedback type: its title, the reward text shown
// beside it, its id and page, and the path of a prize picture (empty for
// none). Every field is the server's text under its own key.
#include "core/model/base_model.h"

namespace nuvrel {

class FeedInfo : public BaseModel {
 public:
  platform::Value dataName;
  platform::Value dataScore;
  platform::Value questionnaireId;
  platform::Value questionnaireUrl;
  // Relative to the API base.
  platform::Value prizeIconUrl;

  const ModelFieldTable& fieldTable() const override;
  std::string archiveClassName() const override { return "FeedInfo"; }
};

}  // namespace nuvrel
