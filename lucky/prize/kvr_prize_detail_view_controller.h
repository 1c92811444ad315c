#pragma once
// "奖品详情": one prize, asked again on every appearance
// (operation::prizeDetail), shown as the header, the logistics block with its
// status row, and the courier's tracking page. Any status but "0" carries
// the detail to show; a refusal, no reply or a reply without a detail shows
// its message and changes nothing.
#include "core/ui/kit/screen_requests.h"
#include "lucky/prize/prize_detail_header_view.h"
#include "lucky/service/prize_models.h"
#include "platform/ui/text/label.h"
#include "platform/ui/lists/scroll_view.h"
#include "platform/ui/controllers/view_controller.h"
#include "platform/ui/web/web_view.h"

#include <memory>
#include <string>

namespace nuvrel {

class KVRPrizeDetailViewController : public ui::ViewController, public PrizeDetailHeaderViewDelagate {
 public:
  static constexpr const char* kTitle = "奖品详情";

  KVRPrizeDetailViewController();
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  std::shared_ptr<Prize> prize;
  std::shared_ptr<PrizeDetail> prizeDetail;

  std::shared_ptr<ui::ScrollView> bgScrollView;
  std::shared_ptr<PrizeDetailHeaderView> headerView;
  std::shared_ptr<ui::View> expressDetailView;
  std::shared_ptr<ui::Label> expressCompany;
  std::shared_ptr<ui::Label> expressNo;
  std::shared_ptr<ui::View> footerView;
  std::shared_ptr<ui::Label> statusDescLabel;
  std::shared_ptr<ui::WebView> expressWebView;

  void getPrizeDetail();
  void setupStatusDesc(PrizeDetail& detail);
  // The tracking page of a detail, its values percent-encoded.
  static std::string trackingUrl(const PrizeDetail& detail);
  void writeExpressInfoButtonClick(PrizeDetailHeaderView& header) override;

 private:
  void setupSubViews();
  ScreenRequests& requests() { return requests_; }
  ScreenRequests requests_{*this};
};

}  // namespace nuvrel
