#pragma once
// One shopping-area good as listed (operation::shoppingGoods). Every field
// keeps the reply's own value under the key of its name.
#include "core/model/base_model.h"

namespace nuvrel {

class ShoppingGoods : public BaseModel {
 public:
  platform::Value sampleId;
  platform::Value sampleName;
  platform::Value price;  // yuan text
  platform::Value plat;   // the selling platform's short word, shown ahead of the price
  platform::Value url;    // the good's page, behind the API base or absolute
  platform::Value order;
  platform::Value pic;    // the picture, behind the API base or absolute

  const ModelFieldTable& fieldTable() const override;
};

}  // namespace nuvrel
