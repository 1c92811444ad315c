#pragma once
// The description of one style package as the version check gives it, and
// as the settings store keeps it ("StyleVersionInfo") for the package on
// disk. Times are milliseconds since 1970 as decimal text.
#include "core/model/base_model.h"

namespace nuvrel {

class StyleInfoModel : public BaseModel {
 public:
  platform::Value isNeedDownload;  // "0": nothing new to download
  platform::Value version;         // reply key "newVersion"
  platform::Value startTime;
  platform::Value endTime;
  platform::Value downloadUrl;  // relative to the API base

  const ModelFieldTable& fieldTable() const override;
  std::string archiveClassName() const override { return "StyleInfoModel"; }
};

}  // namespace nuvrel
