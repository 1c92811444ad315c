#pragma once
// PLACEHOLDER: the member's exchange history ("兑换记录"), a titled screen
// only. The coin mall's own screen replaces this class, keeping its name.
#include "core/ui/base_view_controller.h"

namespace nuvrel {

class ExchangeHistoryController : public BaseViewController {
 public:
  static constexpr const char* kTitle = "兑换记录";
  ExchangeHistoryController();
  void viewDidLoad() override;

  // 1 when opened from the exchange success page, else 0.
  int sourceVCType = 0;
  // The tab shown first: 0 real goods, 1 experience vouchers.
  int selectedIndex = 0;
};

}  // namespace nuvrel
