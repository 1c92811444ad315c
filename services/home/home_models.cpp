/*
 * Ties the home models' members to reply keys; each table is built on first use and shared by its
 * class's instances.
 */
#include "services/home/home_models.h"

namespace nuvrel {

const ModelFieldTable& WillRobActModel::fieldTable() const {
  static const ModelFieldTable kTable = {
      modelField("name", &WillRobActModel::name),
      modelField("activityId", &WillRobActModel::activityId),
      modelField("cabinetId", &WillRobActModel::cabinetId),
      modelField("totalRemind", &WillRobActModel::totalRemind),
      modelField("isRemind", &WillRobActModel::isRemind),
      modelField("startTime", &WillRobActModel::startTime),
      modelField("sampleList", &WillRobActModel::sampleList),
      modelField("lefttime", &WillRobActModel::lefttime),
  };
  return kTable;
}

// Unlike the activity's fields, which keep the reply's own value, these have fixed types: an
// integer id and a string url.
const ModelFieldTable& Advertisement::fieldTable() const {
  static const ModelFieldTable kTable = {
      modelField("id", &Advertisement::id),
      modelField("url", &Advertisement::url),
  };
  return kTable;
}

}  // namespace nuvrel
