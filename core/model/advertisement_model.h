#pragma once
// One ad of a carousel (operation::homeAdverts). The coin zone and the
// shopping area copy their own ads into it before handing them to the
// carousel. Every mapped field takes the reply key of its own name and keeps
// the reply's own value.
#include "core/model/base_model.h"

namespace nuvrel {

class AdvertisementModel : public BaseModel {
 public:
  platform::Value id;        // counted in the view counts, sent in the click report
  platform::Value url;       // picture path behind the API base (or absolute)
  platform::Value clickUrl;  // the page a tap opens; "" opens nothing

  const ModelFieldTable& fieldTable() const override;
};

}  // namespace nuvrel
