/*
 * Holds the key-to-field tables of the grab-activity models, one per class, which the mapping code
 * gets through the virtual fieldTable(). Each table is a function-local static: built on the first
 * call, then returned by reference for the rest of the run. It stores member pointers, not
 * objects, so one table serves every instance. A new field needs a row here to be filled by name.
 */
#include "services/home/rob_models.h"

namespace nuvrel {

// The time is read from "leftTime" here, whereas WillRobActModel reads "lefttime"; the two
// spellings are not interchangeable.
const ModelFieldTable& RobDetailModel::fieldTable() const {
  static const ModelFieldTable kTable = {
      modelField("name", &RobDetailModel::name),
      modelField("cabinetId", &RobDetailModel::cabinetId),
      modelField("total", &RobDetailModel::total),
      modelField("status", &RobDetailModel::status),
      modelField("isRemind", &RobDetailModel::isRemind),
      modelField("startTime", &RobDetailModel::startTime),
      modelField("endTime", &RobDetailModel::endTime),
      modelField("leftTime", &RobDetailModel::leftTime),
      modelField("sampleList", &RobDetailModel::sampleList),
  };
  return kTable;
}

// The name, total and status keys carry the "together" prefix, the end time does not. Both lists
// are taken over as raw JSON.
const ModelFieldTable& GroupRobDetailModel::fieldTable() const {
  static const ModelFieldTable kTable = {
      modelField("togetherName", &GroupRobDetailModel::togetherName),
      modelField("endTime", &GroupRobDetailModel::endTime),
      modelField("remark", &GroupRobDetailModel::remark),
      modelField("nowOrder", &GroupRobDetailModel::nowOrder),
      modelField("togetherTotal", &GroupRobDetailModel::togetherTotal),
      modelField("togetherStatus", &GroupRobDetailModel::togetherStatus),
      modelField("sampleList", &GroupRobDetailModel::sampleList),
      modelField("rankList", &GroupRobDetailModel::rankList),
  };
  return kTable;
}

// Rows are independent, so a sample without "iconUrl" still gets its price. "feachType" must stay
// spelled as the reply spells it.
const ModelFieldTable& ActSampleModel::fieldTable() const {
  static const ModelFieldTable kTable = {
      modelField("name", &ActSampleModel::name),
      modelField("iconUrl", &ActSampleModel::iconUrl),
      modelField("price", &ActSampleModel::price),
      modelField("isHaveBuyUrl", &ActSampleModel::isHaveBuyUrl),
      modelField("goodId", &ActSampleModel::goodId),
      modelField("buyUrl", &ActSampleModel::buyUrl),
      modelField("sampleId", &ActSampleModel::sampleId),
      modelField("feachType", &ActSampleModel::feachType),
  };
  return kTable;
}

// SampleService::getRobGroupList builds one of these per list entry. Four keys also occur in
// GroupRobDetailModel, but the tables are separate, so a renamed key must be changed in both.
const ModelFieldTable& RobGroupActModel::fieldTable() const {
  static const ModelFieldTable kTable = {
      modelField("togetherId", &RobGroupActModel::togetherId),
      modelField("togetherName", &RobGroupActModel::togetherName),
      modelField("togetherTotal", &RobGroupActModel::togetherTotal),
      modelField("togetherStatus", &RobGroupActModel::togetherStatus),
      modelField("sampleList", &RobGroupActModel::sampleList),
  };
  return kTable;
}

const ModelFieldTable& RobbingActModel::fieldTable() const {
  static const ModelFieldTable kTable = {
      modelField("name", &RobbingActModel::name),
      modelField("activityId", &RobbingActModel::activityId),
      modelField("cabinetId", &RobbingActModel::cabinetId),
      modelField("leftTime", &RobbingActModel::leftTime),
      modelField("total", &RobbingActModel::total),
      modelField("leftTotal", &RobbingActModel::leftTotal),
      modelField("sampleList", &RobbingActModel::sampleList),
  };
  return kTable;
}

}  // namespace nuvrel
