#pragma once
// The home page's reply models: one upcoming grab activity
// (operation::willRobList) and the small ad model nothing creates; the
// carousel ad, which every carousel shows, is core's AdvertisementModel.
// Every mapped field takes the reply key of its own name and keeps the
// reply's own value.
#include "core/model/advertisement_model.h"
#include "core/model/base_model.h"

namespace nuvrel {

// One grab activity about to start. The home rows, the reminders and the
// activity detail share one object, so a change made by one shows in all.
class WillRobActModel : public BaseModel {
 public:
  platform::Value name;
  platform::Value activityId;
  platform::Value cabinetId;
  platform::Value totalRemind;  // members with a reminder set; a reminder reply replaces it
  platform::Value isRemind;     // "1": this member has a reminder set
  platform::Value startTime;
  platform::Json sampleList;  // the reply's list as it came; the rows read each "iconUrl"
  platform::Value lefttime;   // reply key spelled in lower case; nothing reads it
  // The row height the older activity list keeps here. Not a reply field:
  // it stays out of the table, so no reply (mapped by name or not) fills it.
  double cellHeight = 0;

  const ModelFieldTable& fieldTable() const override;
};

// The ad record of an older reply: nothing creates it.
class Advertisement : public BaseModel {
 public:
  int64_t id = 0;
  std::string url;

  const ModelFieldTable& fieldTable() const override;
};

}  // namespace nuvrel
