#pragma once
// PLACEHOLDER: a coin-mall good in full. It stands here so the contact editor
// can carry the good on to the postage payment; the coin-mall service
// replaces it with the real model, keeping its name.
#include "core/model/base_model.h"

namespace nuvrel {

class ExSampleDetail : public BaseModel {
 public:
  platform::Value exSampleId;
  platform::Value exSampleName;

  const ModelFieldTable& fieldTable() const override;
};

}  // namespace nuvrel
