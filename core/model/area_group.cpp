#include "core/model/area_group.h"

namespace nuvrel {

const BaseModel::AttributeMap* AreaGroup::attributeMapDictionary() const {
  static const AttributeMap kMap = [] {
    AttributeMap map;
    for (const char* name : {"memberId", "provinceId", "provinceName", "cityId", "cityName", "districtId", "districtName",
                             "communityId", "communityName", "areaId", "areaName", "areaZhName", "cabinetId",
                             "isExistSaleCabinet"}) {
      map.emplace_back(name, name);
    }
    return map;
  }();
  return &kMap;
}

const ModelFieldTable& AreaGroup::fieldTable() const {
  static const ModelFieldTable kTable = {
      modelField("memberId", &AreaGroup::memberId),
      modelField("provinceId", &AreaGroup::provinceId),
      modelField("provinceName", &AreaGroup::provinceName),
      modelField("cityId", &AreaGroup::cityId),
      modelField("cityName", &AreaGroup::cityName),
      modelField("districtId", &AreaGroup::districtId),
      modelField("districtName", &AreaGroup::districtName),
      modelField("communityId", &AreaGroup::communityId),
      modelField("communityName", &AreaGroup::communityName),
      modelField("areaId", &AreaGroup::areaId),
      modelField("areaName", &AreaGroup::areaName),
      modelField("areaZhName", &AreaGroup::areaZhName),
      modelField("cabinetId", &AreaGroup::cabinetId),
      modelField("isExistSaleCabinet", &AreaGroup::isExistSaleCabinet, Archived::No),
  };
  return kTable;
}

}  // namespace nuvrel
