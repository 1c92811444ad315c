/*
 * Ties reply keys to the fields of the address models and names the levels a picker result holds.
 * Each fieldTable hands the base model a table of member pointers, and keys reads the result's
 * pointers from the top level down.
 */
#include "member/address/address_models.h"

namespace nuvrel {

const ModelFieldTable& Province::fieldTable() const {
  // Built on the first call and shared by all instances, which works because the entries are
  // member pointers and hold no object's data.
  static const ModelFieldTable kTable = {
      modelField("provinceId", &Province::provinceId).mapped(),
      modelField("provinceName", &Province::provinceName).mapped(),
  };
  return kTable;
}

const ModelFieldTable& City::fieldTable() const {
  static const ModelFieldTable kTable = {
      modelField("cityId", &City::cityId).mapped(),
      modelField("cityName", &City::cityName).mapped(),
      modelField("provinceId", &City::provinceId).mapped(),
  };
  return kTable;
}

const ModelFieldTable& District::fieldTable() const {
  static const ModelFieldTable kTable = {
      modelField("districtId", &District::districtId).mapped(),
      modelField("districtName", &District::districtName).mapped(),
      modelField("cityId", &District::cityId).mapped(),
  };
  return kTable;
}

const ModelFieldTable& Area::fieldTable() const {
  static const ModelFieldTable kTable = {
      modelField("areaId", &Area::areaId).mapped(),
      modelField("areaName", &Area::areaName).mapped(),
      modelField("sortLetters", &Area::sortLetters),
      modelField("zhName", &Area::zhName).mapped(),
      modelField("districtId", &Area::districtId).mapped(),
      modelField("communityId", &Area::communityId),
  };
  return kTable;
}

const ModelFieldTable& Community::fieldTable() const {
  // No entry is mapped, and that is what lets keys fill fields by name. Mapping a single one would
  // end that for the rest.
  static const ModelFieldTable kTable = {
      modelField("id", &Community::id, Archived::No),
      modelField("name", &Community::name, Archived::No),
      modelField("districtId", &Community::districtId, Archived::No),
  };
  return kTable;
}

std::vector<std::string> AddressResult::keys() const {
  // A null level is skipped: city and area alone give {"City", "Area"}, and an empty result gives
  // an empty list.
  std::vector<std::string> keys;
  if (province) keys.push_back("Province");
  if (city) keys.push_back("City");
  if (district) keys.push_back("District");
  if (area) keys.push_back("Area");
  return keys;
}

}  // namespace nuvrel
