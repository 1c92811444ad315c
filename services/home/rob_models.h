#pragma once
// The grab-activity models shared by the activity detail, its rows, the group
// grab list and the lucky-draw page's prize tiles. Every field takes the
// reply key of its own name and keeps the reply's own value (a missing key
// leaves it nothing); lists stay the reply's lists of key-value entries.
#include "core/model/base_model.h"

namespace nuvrel {

// The detail of a timed grab ("data" of operation::robDetail).
class RobDetailModel : public BaseModel {
 public:
  platform::Value name;
  platform::Value cabinetId;
  platform::Value total;
  platform::Value status;  // "1" upcoming, "8" starting soon, "3" no time line, "7" ended
  platform::Value isRemind;
  platform::Value startTime;
  platform::Value endTime;
  platform::Value leftTime;  // milliseconds until the start
  platform::Json sampleList;  // one ActSampleModel's data per entry

  const ModelFieldTable& fieldTable() const override;
};

// The detail of a group grab ("data" of operation::togetherDetail).
class GroupRobDetailModel : public BaseModel {
 public:
  platform::Value togetherName;
  platform::Value endTime;
  platform::Value remark;
  platform::Value nowOrder;
  platform::Value togetherTotal;  // decimal digits
  platform::Value togetherStatus;  // "0" may join, "1" joined, "2" won, "3" lost
  platform::Json sampleList;
  platform::Json rankList;  // {"order", "areaName", "nowDuration", "nowGap"} per community

  const ModelFieldTable& fieldTable() const override;
};

// One trial item of an activity, or one experience prize of a lucky draw.
class ActSampleModel : public BaseModel {
 public:
  platform::Value name;
  platform::Value iconUrl;
  platform::Value price;
  platform::Value isHaveBuyUrl;  // "0": can not be bought
  platform::Value goodId;
  platform::Value buyUrl;
  platform::Value sampleId;
  platform::Value feachType;

  const ModelFieldTable& fieldTable() const override;
};

// One group of the group grab list (operation::groupRobList).
class RobGroupActModel : public BaseModel {
 public:
  platform::Value togetherId;
  platform::Value togetherName;
  platform::Value togetherTotal;
  platform::Value togetherStatus;
  platform::Json sampleList;

  const ModelFieldTable& fieldTable() const override;
};

// A running free-draw activity of the older activity row; no reply fills it.
class RobbingActModel : public BaseModel {
 public:
  platform::Value name;
  platform::Value activityId;
  platform::Value cabinetId;
  platform::Value leftTime;  // "-1": open
  platform::Value total;
  platform::Value leftTotal;
  platform::Json sampleList;

  const ModelFieldTable& fieldTable() const override;
};

}  // namespace nuvrel
