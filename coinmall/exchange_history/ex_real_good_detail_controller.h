#pragma once
// One real-goods order in full ("兑换详情"): the good and its receiver, the
// express company and number, the order number, the delivery state and the
// express-tracking page.
#include "coinmall/exchange_history/ex_change_header_view.h"
#include "core/ui/kit/screen_requests.h"
#include "platform/ui/text/label.h"
#include "platform/ui/lists/scroll_view.h"
#include "platform/ui/controllers/view_controller.h"
#include "platform/ui/web/web_view.h"
#include "services/coinmall/ex_order_models.h"

#include <memory>
#include <string>

namespace nuvrel {

class ExRealGoodDetailController : public ui::ViewController {
 public:
  static constexpr const char* kTitle = "兑换详情";
  static constexpr const char* kNone = "无";

  ExRealGoodDetailController();

  // The order; set by the list before the push.
  std::shared_ptr<ExOrderSample> exRealGood;
  std::shared_ptr<ExOrderSampleDetail> exOrderSampleDetail;

  std::weak_ptr<ui::ScrollView> bgScrollView;
  std::weak_ptr<ExChangeHeaderView> headerView;
  std::weak_ptr<ui::Label> expressCompany;
  std::weak_ptr<ui::Label> expressNo;
  std::weak_ptr<ui::Label> orderNo;
  std::weak_ptr<ui::Label> statusDescLabel;
  std::weak_ptr<ui::WebView> expressWebView;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  void getExSampleDetail();
  void setupStatusDesc(const ExOrderSampleDetail& detail);
  void setupexpressDetail(const ExOrderSampleDetail& detail);

  ScreenRequests& requests() { return requests_; }

 private:
  ScreenRequests requests_{*this};
};

// The outside tracking page of a parcel, both values percent-encoded.
std::string expressTrackingAddress(const std::string& expressCode, const std::string& expressNo);

}  // namespace nuvrel
