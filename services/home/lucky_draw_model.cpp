/*
 * Ties each reply key to the LuckyDrawModel field of the same name, in a table built on the first
 * call and shared by all instances.
 */
#include "services/home/lucky_draw_model.h"

namespace nuvrel {

const ModelFieldTable& LuckyDrawModel::fieldTable() const {
  static const ModelFieldTable kTable = {
      modelField("picUrl", &LuckyDrawModel::picUrl),
      modelField("status", &LuckyDrawModel::status),
      modelField("luckyDrawId", &LuckyDrawModel::luckyDrawId),
      modelField("activityId", &LuckyDrawModel::activityId),
      modelField("leftTime", &LuckyDrawModel::leftTime),
      modelField("cabinetId", &LuckyDrawModel::cabinetId),
  };
  return kTable;
}

}  // namespace nuvrel
