#pragma once
// The four levels of the address pickers (province, city, district and
// community) as the picker list (operation::areaPickerList) gives them, and
// the older `Community` record. Ids keep the reply's own value (numbers as the
// server sends them), so comparisons go through their text.
#include "core/model/base_model.h"

#include <memory>
#include <vector>

namespace nuvrel {

class Province : public BaseModel {
 public:
  platform::Value provinceId;
  platform::Value provinceName;

  const ModelFieldTable& fieldTable() const override;
  std::string archiveClassName() const override { return "Province"; }
};

class City : public BaseModel {
 public:
  platform::Value cityId;
  platform::Value cityName;
  platform::Value provinceId;

  const ModelFieldTable& fieldTable() const override;
  std::string archiveClassName() const override { return "City"; }
};

class District : public BaseModel {
 public:
  platform::Value districtId;
  platform::Value districtName;
  platform::Value cityId;

  const ModelFieldTable& fieldTable() const override;
  std::string archiveClassName() const override { return "District"; }
};

class Area : public BaseModel {
 public:
  platform::Value areaId;  // the id every other request uses for a community
  platform::Value areaName;
  platform::Value sortLetters;  // not mapped; never filled
  platform::Value zhName;
  platform::Value districtId;
  platform::Value communityId;  // not mapped; never filled

  const ModelFieldTable& fieldTable() const override;
  std::string archiveClassName() const override { return "Area"; }
};

// A community as an older list gave it; nothing in the client makes one. It
// has no field map: every reply key fills the field of the same name.
class Community : public BaseModel {
 public:
  platform::Value id;
  platform::Value name;
  platform::Value districtId;

  const ModelFieldTable& fieldTable() const override;
};

// The result of one picker walk: the model of each level chosen, under
// "Province", "City", "District" and "Area". A walk that starts lower down
// carries only the keys from its level on; "Area" is always there at the end.
struct AddressResult {
  std::shared_ptr<Province> province;
  std::shared_ptr<City> city;
  std::shared_ptr<District> district;
  std::shared_ptr<Area> area;

  // The keys present, in the order "Province", "City", "District", "Area".
  std::vector<std::string> keys() const;
};

}  // namespace nuvrel
