/*
 * Binds the four merchant category keys to the members of the same name in one static table, built
 * on the first call.
 */
#include "core/model/shop_type.h"

namespace nuvrel {

const ModelFieldTable& ShopType::fieldTable() const {
  static const ModelFieldTable kTable = {
      modelField("id", &ShopType::id).mapped(),
      modelField("name", &ShopType::name).mapped(),
      modelField("remark", &ShopType::remark).mapped(),
      modelField("parentId", &ShopType::parentId).mapped(),
  };
  return kTable;
}

}  // namespace nuvrel
