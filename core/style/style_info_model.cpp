/*
 * Ties the description's five fields to their keys in one static table, built on the first call
 * and shared by all instances; only version is mapped from a different name.
 */
#include "core/style/style_info_model.h"

namespace nuvrel {

const ModelFieldTable& StyleInfoModel::fieldTable() const {
  static const ModelFieldTable kTable = {
      modelField("isNeedDownload", &StyleInfoModel::isNeedDownload).mapped(),
      modelField("version", &StyleInfoModel::version).mappedFrom("newVersion"),
      modelField("startTime", &StyleInfoModel::startTime).mapped(),
      modelField("endTime", &StyleInfoModel::endTime).mapped(),
      modelField("downloadUrl", &StyleInfoModel::downloadUrl).mapped(),
  };
  return kTable;
}

}  // namespace nuvrel
