#pragma once
// "兑换成功": the page after a completed exchange. "返回首页" goes back to the
// tab's first screen, "查看商品" to the exchange history on the tab of the
// good; back returns to the good's detail, past any payment or contact
// screens between.
#include "core/ui/controllers/base_view_controller.h"

namespace nuvrel {

class CloudCoinExchangeSuccessViewController : public BaseViewController {
 public:
  static constexpr const char* kTitle = "兑换成功";
  static constexpr const char* kHomeTitle = "返回首页";
  static constexpr const char* kGoodsTitle = "查看商品";

  CloudCoinExchangeSuccessViewController();
  void viewDidLoad() override;
  void backAction() override;

  // 1 after a voucher exchange, else 0.
  int sourceVCType = 0;
  void setSourceVCType(int type) { sourceVCType = type; }

  void backHomeClick();
  void showGoodsClick();
};

}  // namespace nuvrel
