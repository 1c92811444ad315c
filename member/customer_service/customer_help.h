#pragma once
// The operator's help texts and hotline as operation::customerHelp gives them.
#include "core/model/base_model.h"

namespace nuvrel {

class CustomerHelp : public BaseModel {
 public:
  platform::Value telContent;
  platform::Value tel;
  platform::Value wxContent;
  platform::Value wx;
  platform::Value wxHelp;
  platform::Value joinContent;
  platform::Value bigCustomContent;

  const ModelFieldTable& fieldTable() const override;
  std::string archiveClassName() const override { return "CustomerHelp"; }
};

}  // namespace nuvrel
