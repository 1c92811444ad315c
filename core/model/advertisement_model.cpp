/*
 * Lists the ad's fields without marking them mapped, so replies fill them by name and archives
 * omit them.
 */
#include "core/model/advertisement_model.h"

namespace nuvrel {

const ModelFieldTable& AdvertisementModel::fieldTable() const {
  static const ModelFieldTable kTable = {
      modelField("id", &AdvertisementModel::id),
      modelField("url", &AdvertisementModel::url),
      modelField("clickUrl", &AdvertisementModel::clickUrl),
  };
  return kTable;
}

}  // namespace nuvrel
