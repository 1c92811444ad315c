/*
 * Pairs the seven keys of a shopping good with the members that hold them; the table is built
 * once, on the first call, and returned by reference.
 */
#include "core/model/shopping_goods.h"

namespace nuvrel {

const ModelFieldTable& ShoppingGoods::fieldTable() const {
  static const ModelFieldTable kTable = {
      modelField("sampleId", &ShoppingGoods::sampleId),
      modelField("sampleName", &ShoppingGoods::sampleName),
      modelField("price", &ShoppingGoods::price),
      modelField("plat", &ShoppingGoods::plat),
      modelField("url", &ShoppingGoods::url),
      modelField("order", &ShoppingGoods::order),
      modelField("pic", &ShoppingGoods::pic),
  };
  return kTable;
}

}  // namespace nuvrel
