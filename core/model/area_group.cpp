/*
 * Declares the community's field table, which drives both filling and archiving and is built once
 * for all instances. Because every entry is mapped, a reply that lacks a key resets that field to
 * nothing instead of keeping the old value.
 */
#include "core/model/area_group.h"

namespace nuvrel {

const ModelFieldTable& AreaGroup::fieldTable() const {
  // New archives omit the sale cabinet flag, so a model restored from one lacks it until the next
  // fill.
  static const ModelFieldTable kTable = {
      modelField("memberId", &AreaGroup::memberId).mapped(),
      modelField("provinceId", &AreaGroup::provinceId).mapped(),
      modelField("provinceName", &AreaGroup::provinceName).mapped(),
      modelField("cityId", &AreaGroup::cityId).mapped(),
      modelField("cityName", &AreaGroup::cityName).mapped(),
      modelField("districtId", &AreaGroup::districtId).mapped(),
      modelField("districtName", &AreaGroup::districtName).mapped(),
      modelField("communityId", &AreaGroup::communityId).mapped(),
      modelField("communityName", &AreaGroup::communityName).mapped(),
      modelField("areaId", &AreaGroup::areaId).mapped(),
      modelField("areaName", &AreaGroup::areaName).mapped(),
      modelField("areaZhName", &AreaGroup::areaZhName).mapped(),
      modelField("cabinetId", &AreaGroup::cabinetId).mapped(),
      modelField("isExistSaleCabinet", &AreaGroup::isExistSaleCabinet, Archived::No).mapped(),
  };
  return kTable;
}

}  // namespace nuvrel
