#include "core/style/style_info_model.h"

namespace nuvrel {

const BaseModel::AttributeMap* StyleInfoModel::attributeMapDictionary() const {
  static const AttributeMap kMap = {
      {"isNeedDownload", "isNeedDownload"}, {"version", "newVersion"},     {"startTime", "startTime"},
      {"endTime", "endTime"},               {"downloadUrl", "downloadUrl"},
  };
  return &kMap;
}

const ModelFieldTable& StyleInfoModel::fieldTable() const {
  static const ModelFieldTable kTable = {
      modelField("isNeedDownload", &StyleInfoModel::isNeedDownload),
      modelField("version", &StyleInfoModel::version),
      modelField("startTime", &StyleInfoModel::startTime),
      modelField("endTime", &StyleInfoModel::endTime),
      modelField("downloadUrl", &StyleInfoModel::downloadUrl),
  };
  return kTable;
}

}  // namespace nuvrel
