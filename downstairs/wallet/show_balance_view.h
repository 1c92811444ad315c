#pragma once
// The wallet's balance header: the total, the topped-up part and the gift
// part, each as "￥", the amount and "元" under its caption, with lines
// between them.
#include "core/model/zr_wallet_money.h"
#include "platform/ui/images/image_view.h"
#include "platform/ui/text/label.h"
#include "platform/ui/lists/table_view.h"

#include <memory>
#include <string>

namespace nuvrel {

class ShowBalanceView : public ui::View {
 public:
  static constexpr double kHeight = 181.5;
  static constexpr const char* kTotalCaption = "账户总余额";
  static constexpr const char* kRechargeCaption = "充值总额";
  static constexpr const char* kGivingCaption = "赠送总额";

  explicit ShowBalanceView(ui::Rect frame);

  std::string allBalance;
  std::string payBalance;
  std::string presentBalance;
  std::shared_ptr<ui::Label> allBalanceLabel;
  std::shared_ptr<ui::Label> payBalanceLabel;
  std::shared_ptr<ui::Label> presentBalanceLabel;

  void refresh(const ZRWalletMoney& money);
};

// One row of the wallet's table: "收支明细" with its icon and arrow.
class MyWalletViewCell : public ui::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "MyWalletViewCell";
  static constexpr const char* kTitle = "收支明细";
  MyWalletViewCell();
  void layoutSubviews() override;

 private:
  std::shared_ptr<ui::ImageView> arrow_;
  std::shared_ptr<ui::Label> title_;
  std::shared_ptr<ui::ImageView> icon_;
  std::shared_ptr<ui::View> topLine_;
  std::shared_ptr<ui::View> bottomLine_;
};

}  // namespace nuvrel
