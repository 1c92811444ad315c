#include "core/model/zr_wallet_money.h"

namespace nuvrel {

const BaseModel::AttributeMap* ZRWalletMoney::attributeMapDictionary() const {
  static const AttributeMap kMap = {
      {"givingMoney", "givingMoney"},
      {"rechargeMoney", "rechargeMoney"},
      {"sumMoney", "sumMoney"},
      {"rechargeRemark", "rechargeRemark"},
  };
  return &kMap;
}

const ModelFieldTable& ZRWalletMoney::fieldTable() const {
  static const ModelFieldTable kTable = {
      modelField("givingMoney", &ZRWalletMoney::givingMoney),
      modelField("rechargeMoney", &ZRWalletMoney::rechargeMoney),
      modelField("sumMoney", &ZRWalletMoney::sumMoney),
      modelField("rechargeRemark", &ZRWalletMoney::rechargeRemark),
  };
  return kTable;
}

}  // namespace nuvrel
