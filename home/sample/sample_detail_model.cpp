/*
 * Tells the base model's mapping which reply key fills which field of a trial sample.
 */
#include "home/sample/sample_detail_model.h"

namespace nuvrel {

const ModelFieldTable& SampleDetailModel::fieldTable() const {
  using M = SampleDetailModel;
  // Built at the first call and shared by all models of the class, which works because it holds
  // member pointers and no values. A key not listed, such as "picUrlList", must be copied by hand
  // in the screen's loadData.
  static const ModelFieldTable kTable = {
      modelField("name", &M::name).mapped(),           modelField("price", &M::price).mapped(),
      modelField("shopName", &M::shopName).mapped(),   modelField("sendTotal", &M::sendTotal).mapped(),
      modelField("leftTotal", &M::leftTotal).mapped(), modelField("prizeUrl", &M::prizeUrl).mapped(),
      modelField("isBegin", &M::isBegin).mapped(),     modelField("isClick", &M::isClick).mapped(),
      modelField("isOwn", &M::isOwn).mapped(),         modelField("playType", &M::playType).mapped(),
      modelField("sampleId", &M::sampleId).mapped(),   modelField("activityId", &M::activityId).mapped(),
      modelField("cabinetId", &M::cabinetId).mapped(), modelField("activityUrl", &M::activityUrl).mapped(),
  };
  return kTable;
}

}  // namespace nuvrel
