/*
 * Holds a merchant category as loose values, with the field table and the archive name that
 * describe it.
 */
#pragma once
// One merchant category.
#include "core/model/base_model.h"

namespace nuvrel {

class ShopType : public BaseModel {
 public:
  platform::Value id;        // number
  platform::Value name;
  platform::Value remark;
  platform::Value parentId;  // number

  const ModelFieldTable& fieldTable() const override;
  std::string archiveClassName() const override { return "ShopType"; }
};

}  // namespace nuvrel
