/*
 * Ties the keys of the draw replies to the members of three models. BaseModel::initWithDataDic
 * fills a model from such a table, so a member added to a class also needs an entry here to
 * receive its value.
 */
#include "lucky/service/lucky_models.h"

namespace nuvrel {

const ModelFieldTable& LuckyPanModel::fieldTable() const {
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // and instances share it. It holds member pointers, no instance's data.
  static const ModelFieldTable kTable = {
      modelField("alertInfo", &LuckyPanModel::alertInfo).mapped(),
      modelField("luckyDrawId", &LuckyPanModel::luckyDrawId).mapped(),
      modelField("activityId", &LuckyPanModel::activityId).mapped(),
      modelField("cabinetId", &LuckyPanModel::cabinetId).mapped(),
      modelField("leftDrawTime", &LuckyPanModel::leftDrawTime).mapped(),
      modelField("luckyTurntableList", &LuckyPanModel::luckyTurntableList).mapped(),
      modelField("activityRule", &LuckyPanModel::activityRule).mapped(),
      modelField("ownList", &LuckyPanModel::ownList).mapped(),
      modelField("currentLuckyDrawList", &LuckyPanModel::currentLuckyDrawList).mapped(),
      modelField("sampleList", &LuckyPanModel::sampleList).mapped(),
      modelField("ruleUrl", &LuckyPanModel::ruleUrl).mapped(),
      modelField("consumeNum", &LuckyPanModel::consumeNum).mapped(),
  };
  return kTable;
}

// The fields are Values, so a reply may send prizeId as 5001 or "5001" and text() gives "5001" for
// both.
const ModelFieldTable& LuckyResultModel::fieldTable() const {
  static const ModelFieldTable kTable = {
      modelField("status", &LuckyResultModel::status).mapped(),
      modelField("changeScore", &LuckyResultModel::changeScore).mapped(),
      modelField("openPwd", &LuckyResultModel::openPwd).mapped(),
      modelField("iconUrl", &LuckyResultModel::iconUrl).mapped(),
      modelField("prizeName", &LuckyResultModel::prizeName).mapped(),
      modelField("sampleId", &LuckyResultModel::sampleId).mapped(),
      modelField("alertInfo", &LuckyResultModel::alertInfo).mapped(),
      modelField("leftDrawTime", &LuckyResultModel::leftDrawTime).mapped(),
      modelField("prizeId", &LuckyResultModel::prizeId).mapped(),
      modelField("safetyTips", &LuckyResultModel::safetyTips).mapped(),
      modelField("exchangeScore", &LuckyResultModel::exchangeScore).mapped(),
  };
  return kTable;
}

// The quoted names are matched against the reply, "feachType" included; respelling one would leave
// its field unfilled.
const ModelFieldTable& BestLuckyModel::fieldTable() const {
  static const ModelFieldTable kTable = {
      modelField("iconUrl", &BestLuckyModel::iconUrl).mapped(),
      modelField("name", &BestLuckyModel::name).mapped(),
      modelField("price", &BestLuckyModel::price).mapped(),
      modelField("feachType", &BestLuckyModel::feachType).mapped(),
      modelField("sampleId", &BestLuckyModel::sampleId).mapped(),
      modelField("buyUrl", &BestLuckyModel::buyUrl).mapped(),
  };
  return kTable;
}

}  // namespace nuvrel
