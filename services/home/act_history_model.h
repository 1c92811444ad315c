#pragma once
// One past grab of a community (operation::activityHistory); every field from the key of its name.
#include "core/model/base_model.h"

namespace nuvrel {

class ActHistoryModel : public BaseModel {
 public:
  platform::Value name;
  platform::Value activityId;
  platform::Value status;
  platform::Value endTime;
  platform::Json sampleList;  // each entry's "iconUrl" is a picture

  const ModelFieldTable& fieldTable() const override;
};

}  // namespace nuvrel
