#pragma once
// The member's delivery contact (who receives parcels, their phone and the
// address). Filled from a reply's "data" by name; a key the reply lacks
// leaves its field nothing.
#include "core/model/model_field.h"

namespace nuvrel {

class MemberContactInfo : public Mappable {
 public:
  platform::Value contactName;
  platform::Value contactPhone;
  platform::Value contactAddress;

  const ModelFieldTable& fieldTable() const override;
};

}  // namespace nuvrel
