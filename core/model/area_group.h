#pragma once
// One community of the member, as the server lists it.
#include "core/model/base_model.h"

namespace nuvrel {

class AreaGroup : public BaseModel {
 public:
  platform::Value memberId;
  platform::Value provinceId;
  platform::Value provinceName;
  platform::Value cityId;
  platform::Value cityName;
  platform::Value districtId;
  platform::Value districtName;
  platform::Value communityId;
  platform::Value communityName;
  platform::Value areaId;    // sent as "areaId" by every community-bound request
  platform::Value areaName;  // display name
  platform::Value areaZhName;
  platform::Value cabinetId;
  platform::Value isExistSaleCabinet;  // "1" when the community has a sale cabinet

  // All 14 fields, each from the reply key of the same name.
  // Every field but isExistSaleCabinet is archived.
  const ModelFieldTable& fieldTable() const override;
  std::string archiveClassName() const override { return "AreaGroup"; }
};

}  // namespace nuvrel
