#pragma once
// One trial sample in full (`operation::sampleDetail`): fourteen fields from
// the keys of their names, the pictures of "picUrlList" and the share of
// "share", which the screen fills after the mapping.
#include "core/model/base_model.h"

#include <string>
#include <vector>

namespace nuvrel {

class SampleDetailModel : public BaseModel {
 public:
  platform::Value name, price, shopName, sendTotal, leftTotal, prizeUrl;
  platform::Value isBegin, isClick, isOwn, playType;
  platform::Value sampleId, activityId, cabinetId, activityUrl;
  // Filled by the screen, not by the mapping.
  std::vector<std::string> picUrls;
  std::string shareTitle, sharePicUrl, shareIconUrl, shareUrl, shareSummary;

  const ModelFieldTable& fieldTable() const override;
};

}  // namespace nuvrel
