#include "core/model/shop_type.h"

namespace nuvrel {

const BaseModel::AttributeMap* ShopType::attributeMapDictionary() const {
  static const AttributeMap kMap = {{"id", "id"}, {"name", "name"}, {"remark", "remark"}, {"parentId", "parentId"}};
  return &kMap;
}

const ModelFieldTable& ShopType::fieldTable() const {
  static const ModelFieldTable kTable = {
      modelField("id", &ShopType::id),
      modelField("name", &ShopType::name),
      modelField("remark", &ShopType::remark),
      modelField("parentId", &ShopType::parentId),
  };
  return kTable;
}

}  // namespace nuvrel
