#pragma once
// The home page's lucky-draw entrance ("luckyDraw" inside "data" of operation::luckyDrawEntrance).
// Every field takes the reply key of its own name.
#include "core/model/base_model.h"

namespace nuvrel {

class LuckyDrawModel : public BaseModel {
 public:
  platform::Value picUrl;
  platform::Value status;  // "0": the community has no draw
  platform::Value luckyDrawId;
  platform::Value activityId;
  platform::Value leftTime;  // milliseconds until the draw opens; "-1" or "" for none
  platform::Value cabinetId;

  const ModelFieldTable& fieldTable() const override;
};

}  // namespace nuvrel
