#pragma once
// The wallet: the balance (read on every appearance, so a top-up shows on
// coming back), the row that opens the trading records and the button
// "充值" that opens the top-up.
#include "core/model/member_info.h"
#include "core/ui/controllers/base_view_controller.h"
#include "downstairs/wallet/show_balance_view.h"
#include "platform/ui/lists/table_view.h"

#include <memory>
#include <string>

namespace nuvrel {

class MyWalletViewController : public BaseViewController,
                               public ui::TableViewDataSource,
                               public ui::TableViewDelegate {
 public:
  static constexpr const char* kTitle = "钱包";
  static constexpr const char* kTopUpTitle = "充值";

  MyWalletViewController();

  std::shared_ptr<ui::TableView> contentView;
  std::shared_ptr<ShowBalanceView> headView;
  std::shared_ptr<MemberInfo> userInfo;
  std::string rechargeRemark;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  // The standard bar in the wallet's blue.
  BarLook barLook() const override;
  void getMyWalletMoney();
  void GoPay();

  int numberOfRowsInSection(ui::TableView& tableView, int section) override { return 1; }
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
  double heightForRowAtIndexPath(ui::TableView&, ui::IndexPath) override { return 40; }
  double heightForHeaderInSection(ui::TableView&, int) override { return 10; }
  std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& tableView, int section) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
};

}  // namespace nuvrel
