#pragma once
// One experience voucher in full ("兑换详情"): the good, the voucher code
// and expiry, and how to redeem it.
#include "coinmall/exchange_history/ex_change_header_view.h"
#include "core/ui/kit/screen_requests.h"
#include "platform/ui/lists/scroll_view.h"
#include "platform/ui/controllers/view_controller.h"
#include "services/coinmall/ex_order_models.h"

#include <memory>
#include <string>

namespace nuvrel {

class ExperienceVoucherDetailController : public ui::ViewController {
 public:
  static constexpr const char* kTitle = "兑换详情";
  static constexpr const char* kExplainTitle = "兑换说明";

  ExperienceVoucherDetailController();

  // The voucher; set by the list before the push.
  std::shared_ptr<ExOrderVirtual> exOrderVirtual;

  std::weak_ptr<ui::ScrollView> bgScrollView;
  std::weak_ptr<ExChangeHeaderView> experienceVoucherHeaderView;
  std::weak_ptr<ui::View> providerView;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  void getExperienceVoucherDetail();
  void setupGoodProviderView(const std::string& explain);

  ScreenRequests& requests() { return requests_; }

 private:
  ScreenRequests requests_{*this};
};

}  // namespace nuvrel
