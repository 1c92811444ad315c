#pragma once
// One coin-mall good as listed (operation::exchangeGoods) and one banner ad
// of the coin zone (exchangeAds).
// Every field keeps the reply's own value under the key of its name.
#include "core/model/base_model.h"

namespace nuvrel {

class ExSample : public BaseModel {
 public:
  platform::Value exSampleId;
  platform::Value exSamplePicUrl;  // behind the API base or absolute
  platform::Value exSampleName;
  platform::Value exSampleTag;       // "0" none, "1" new, "2" recommended, "3" hot
  platform::Value exSampleExPrice;   // coins, digits

  const ModelFieldTable& fieldTable() const override;
};

class ExSampleAd : public BaseModel {
 public:
  platform::Value id;        // reported when the ad is tapped
  platform::Value url;       // picture path behind the API base
  platform::Value clickUrl;  // the page a tap opens; empty: a tap does nothing

  const ModelFieldTable& fieldTable() const override;
};

}  // namespace nuvrel
