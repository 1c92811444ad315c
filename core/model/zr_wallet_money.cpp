/*
 * Pairs the wallet balance's four keys with their members, all marked as mapped, in a table that
 * every instance shares after the first call.
 */
#include "core/model/zr_wallet_money.h"

namespace nuvrel {

const ModelFieldTable& ZRWalletMoney::fieldTable() const {
  static const ModelFieldTable kTable = {
      modelField("givingMoney", &ZRWalletMoney::givingMoney).mapped(),
      modelField("rechargeMoney", &ZRWalletMoney::rechargeMoney).mapped(),
      modelField("sumMoney", &ZRWalletMoney::sumMoney).mapped(),
      modelField("rechargeRemark", &ZRWalletMoney::rechargeRemark).mapped(),
  };
  return kTable;
}

}  // namespace nuvrel
