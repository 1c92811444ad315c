#include "member/address/address_models.h"

namespace nuvrel {

namespace {
BaseModel::AttributeMap sameNames(std::initializer_list<const char*> names) {
  BaseModel::AttributeMap map;
  for (const char* name : names) map.emplace_back(name, name);
  return map;
}
}  // namespace

const BaseModel::AttributeMap* Province::attributeMapDictionary() const {
  static const AttributeMap kMap = sameNames({"provinceId", "provinceName"});
  return &kMap;
}

const ModelFieldTable& Province::fieldTable() const {
  static const ModelFieldTable kTable = {
      modelField("provinceId", &Province::provinceId),
      modelField("provinceName", &Province::provinceName),
  };
  return kTable;
}

const BaseModel::AttributeMap* City::attributeMapDictionary() const {
  static const AttributeMap kMap = sameNames({"cityId", "cityName", "provinceId"});
  return &kMap;
}

const ModelFieldTable& City::fieldTable() const {
  static const ModelFieldTable kTable = {
      modelField("cityId", &City::cityId),
      modelField("cityName", &City::cityName),
      modelField("provinceId", &City::provinceId),
  };
  return kTable;
}

const BaseModel::AttributeMap* District::attributeMapDictionary() const {
  static const AttributeMap kMap = sameNames({"districtId", "districtName", "cityId"});
  return &kMap;
}

const ModelFieldTable& District::fieldTable() const {
  static const ModelFieldTable kTable = {
      modelField("districtId", &District::districtId),
      modelField("districtName", &District::districtName),
      modelField("cityId", &District::cityId),
  };
  return kTable;
}

const BaseModel::AttributeMap* Area::attributeMapDictionary() const {
  static const AttributeMap kMap = sameNames({"areaId", "areaName", "zhName", "districtId"});
  return &kMap;
}

const ModelFieldTable& Area::fieldTable() const {
  static const ModelFieldTable kTable = {
      modelField("areaId", &Area::areaId),
      modelField("areaName", &Area::areaName),
      modelField("sortLetters", &Area::sortLetters),
      modelField("zhName", &Area::zhName),
      modelField("districtId", &Area::districtId),
      modelField("communityId", &Area::communityId),
  };
  return kTable;
}

const ModelFieldTable& Community::fieldTable() const {
  static const ModelFieldTable kTable = {
      modelField("id", &Community::id, Archived::No),
      modelField("name", &Community::name, Archived::No),
      modelField("districtId", &Community::districtId, Archived::No),
  };
  return kTable;
}

std::vector<std::string> AddressResult::keys() const {
  std::vector<std::string> keys;
  if (province) keys.push_back("Province");
  if (city) keys.push_back("City");
  if (district) keys.push_back("District");
  if (area) keys.push_back("Area");
  return keys;
}

}  // namespace nuvrel
