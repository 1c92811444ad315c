#pragma once
// The wallet balance, the "data" of operation::walletBalance. Amounts are yuan
// texts from the server, kept as sent (they are shown unchanged, and the pay
// screens turn them into fen by decimal parsing, never through a double).
#include "core/model/base_model.h"

namespace nuvrel {

class ZRWalletMoney : public BaseModel {
 public:
  platform::Value givingMoney;    // the gift part
  platform::Value rechargeMoney;  // the topped-up part, the only spendable one
  platform::Value sumMoney;       // the whole balance
  platform::Value rechargeRemark;

  const ModelFieldTable& fieldTable() const override;
  std::string archiveClassName() const override { return "ZRWalletMoney"; }
};

}  // namespace nuvrel
