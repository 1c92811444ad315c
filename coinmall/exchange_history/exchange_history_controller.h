#pragma once
// The member's exchange history ("兑换记录"): the real goods and the
// experience vouchers as two titled pages. Opened from the exchange success
// page (sourceVCType 1), back returns to the good's detail.
#include "core/ui/controllers/navigation_bar.h"
#include "platform/ui/controllers/paged_title_view_controller.h"

namespace nuvrel {

class ExchangeHistoryController : public ui::PagedTitleViewController, public BackActionHandler {
 public:
  static constexpr const char* kTitle = "兑换记录";
  ExchangeHistoryController();

  // 1 when opened from the exchange success page, else 0.
  int64_t sourceVCType = 0;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  void setUpAllViewController();
  // Bar RGB(247,248,249), title RGB(80,72,75), the back button.
  void loadNavView();
  void setBackView(const std::string& text);
  void backAction() override;
};

}  // namespace nuvrel
