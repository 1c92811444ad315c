/*
 * Ties a past grab's members to the reply keys of the same names; the table is built once and
 * shared by all instances.
 */
#include "services/home/act_history_model.h"

namespace nuvrel {

const ModelFieldTable& ActHistoryModel::fieldTable() const {
  static const ModelFieldTable kTable = {
      modelField("name", &ActHistoryModel::name),
      modelField("activityId", &ActHistoryModel::activityId),
      modelField("status", &ActHistoryModel::status),
      modelField("endTime", &ActHistoryModel::endTime),
      modelField("sampleList", &ActHistoryModel::sampleList),
  };
  return kTable;
}

}  // namespace nuvrel
