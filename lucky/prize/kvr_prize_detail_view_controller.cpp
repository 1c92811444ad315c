/*
 * Shows one prize's detail in a single scrolling column and opens the address form from it. The
 * blocks are built when the view loads, and each appearance sends a request whose reply fills
 * them. A usable reply is stored, given to the header, run through setupStatusDesc and then used
 * for the tracking page's address. The prize must be set before the screen appears, since without
 * it nothing is requested. The header reports its button back to this controller, which pushes the
 * form with the header's detail.
 */
#include "lucky/prize/kvr_prize_detail_view_controller.h"

#include "core/ui/feedback/hud_notice.h"
#include "core/model/weak_self.h"
#include "core/ui/controllers/navigation_bar.h"
#include "core/ui/controllers/tab_shell.h"
#include "core/ui/helpers/view_helpers.h"
#include "lucky/prize/lucky_logistics_view_controller.h"
#include "lucky/service/my_service.h"
#include "platform/kits/url_parts.h"
#include "platform/store/config.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/views/screen.h"

namespace nuvrel {

KVRPrizeDetailViewController::KVRPrizeDetailViewController() { setTitle(kTitle); }

void KVRPrizeDetailViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  setupSubViews();
}

void KVRPrizeDetailViewController::viewWillAppear(bool animated) {
  ui::ViewController::viewWillAppear(animated);
  if (auto* nav = navigationController()) nav->setNavigationBarHidden(false, animated);
  getPrizeDetail();
  if (auto* shell = tabShellOf(*this)) shell->hideTabView(false);
  loadNavigationBarLook(*this);
  setBackView(*this, "返回");
  // The view runs under the opaque bar, so the blocks start below it.
  const double barBottom = ui::kStatusBarHeight + ui::kNavigationBarHeight;
  // Once the inset is set, later appearances skip this, so coming back from a pushed screen keeps
  // the scroll position instead of jumping to the top.
  if (bgScrollView->contentInset().top != barBottom) {
    bgScrollView->setContentInset({barBottom, 0, 0, 0});
    bgScrollView->setContentOffset({0, -barBottom});
  }
}

// Each block is placed from the bottom of the one before, so the order of creation matters: header
// to 194, express block 204 to 279, status row 289 to 333, web view from 333.
void KVRPrizeDetailViewController::setupSubViews() {
  const double W = screenWidth(), H = screenHeight();
  bgScrollView = std::make_shared<ui::ScrollView>(ui::Rect{0, 0, W, H});
  bgScrollView->setBackgroundColor(kGroundGrey);
  view()->addSubview(bgScrollView);

  headerView = PrizeDetailHeaderView::prizeDetailHeaderView();
  headerView->setFrame({0, 0, W, 194});
  headerView->delegate = sharedFrom(this);
  bgScrollView->addSubview(headerView);

  expressDetailView = std::make_shared<ui::View>(ui::Rect{0, headerView->frame().maxY() + 10, W, 75});
  expressDetailView->setBackgroundColor(ui::Color::white());
  bgScrollView->addSubview(expressDetailView);
  expressCompany = std::make_shared<ui::Label>(ui::Rect{10, 10, W, 30});
  expressCompany->setText("快递公司:");
  expressCompany->setTextColor(kInk);
  expressCompany->setBackgroundColor(ui::Color::white());
  expressCompany->setFont(theme::headingFont());
  expressDetailView->addSubview(expressCompany);
  expressNo = std::make_shared<ui::Label>(ui::Rect{10, expressCompany->frame().maxY(), W, 20});
  expressNo->setText("快递单号:");
  expressNo->setTextColor(kTextLight);
  expressNo->setBackgroundColor(ui::Color::white());
  expressNo->setFont(theme::detailFont());
  expressDetailView->addSubview(expressNo);

  footerView = std::make_shared<ui::View>(ui::Rect{0, expressDetailView->frame().maxY() + 10, W, 44});
  footerView->setBackgroundColor(ui::Color::white());
  bgScrollView->addSubview(footerView);
  auto caption = std::make_shared<ui::Label>(ui::Rect{10, 0, 80, 44});
  caption->setText("物流状态：");
  caption->setFont(theme::headingFont());
  caption->setBackgroundColor(ui::Color::white());
  footerView->addSubview(caption);
  statusDescLabel = std::make_shared<ui::Label>(ui::Rect{caption->frame().maxX(), 0, 100, 44});
  statusDescLabel->setFont(theme::headingFont());
  statusDescLabel->setTextColor(kAccentOrange);
  statusDescLabel->setBackgroundColor(ui::Color::white());
  footerView->addSubview(statusDescLabel);

  expressWebView = std::make_shared<ui::WebView>(ui::Rect{0, footerView->frame().maxY(), W, 1000});
  // The page's own scrolling is off so that the outer scroll view moves everything as one column.
  expressWebView->scrollView()->setScrollEnabled(false);
  bgScrollView->addSubview(expressWebView);
  // Width 0 leaves nothing to scroll sideways; the height is 333 + 1000 = 1333.
  bgScrollView->setContentSize({0, expressWebView->frame().maxY()});
}

void KVRPrizeDetailViewController::getPrizeDetail() {
  if (!prize) return;
  MyService::getPrizeDetail(
      prize->prizeId, requests().indicated<std::shared_ptr<PrizeDetail>>(this, [](KVRPrizeDetailViewController& self,
                                                                                  const auto& reply) {
        // A successful reply may still lack data, which the lines below dereference.
        if (!reply.isSuccessful() || !reply.data) {
          HudNotice::showError(reply.status.errorMsg);
          return;
        }
        self.prizeDetail = reply.data;
        // The id comes from the opened prize, whatever the reply held, and the address form is
        // later handed this object. self.prize is read when the reply arrives, so it must stay set
        // while a request runs.
        self.prizeDetail->prizeId = self.prize->prizeId;
        self.headerView->setPrizeDetail(self.prizeDetail);
        self.setupStatusDesc(*self.prizeDetail);
        self.expressWebView->loadRequest(ui::URLRequest::requestWithURL(trackingUrl(*self.prizeDetail)));
      }));
}

void KVRPrizeDetailViewController::setupStatusDesc(PrizeDetail& d) {
  // This test must come before the fill below: once "无" stands in both fields they no longer count
  // as empty, and the web view would be shown. One filled field is enough to keep the page.
  // Without it the content ends at 333 + 20 = 353.
  if (d.expressCompany.empty() && d.expressId.empty()) {
    expressWebView->setHidden(true);
    bgScrollView->setContentSize({0, footerView->frame().maxY() + 20});
  } else {
    expressWebView->setHidden(false);
    bgScrollView->setContentSize({0, expressWebView->frame().maxY()});
  }
  const auto texts = prizeStateTexts(d.status);
  // A status without texts leaves the labels and the status row as they were.
  if (!texts) return;
  // Written into the detail itself, so the texts below and later readers of the object see "无" as
  // well.
  if (texts->courierNone) {
    if (d.expressCompany.empty()) d.expressCompany = "无";
    if (d.expressId.empty()) d.expressId = "无";
  }
  expressDetailView->setHidden(false);
  // The two labels are not tied to courier data: a pickup state can put "领取锦绣路1号" in the first and
  // the shop in the second. An empty text leaves its label unchanged.
  if (!texts->logisticsFirst.empty()) expressCompany->setText(prizeDetailText(d, texts->logisticsFirst, texts->logisticsFirstField));
  if (!texts->logisticsSecond.empty()) expressNo->setText(prizeDetailText(d, texts->logisticsSecond, texts->logisticsSecondField));
  if (texts->statusRowHidden) {
    footerView->setHidden(true);
  } else if (!texts->statusRow.empty()) {
    footerView->setHidden(false);
    statusDescLabel->setText(texts->statusRow);
  }
  // Comes last so that a state which hides tracking wins over the courier check above, even when a
  // courier number is present.
  if (texts->trackingHidden) expressWebView->setHidden(true);
}

// Encoding keeps a value inside its own parameter: "a&b" becomes "a%26b", where a bare & would
// begin another one.
std::string KVRPrizeDetailViewController::trackingUrl(const PrizeDetail& d) {
  return platform::Config::current().expressTrackingBase + "/index_all.html?type=" +
         platform::kits::percentEncodeComponent(d.express100Code) +
         "&postid=" + platform::kits::percentEncodeComponent(d.expressId);
}

// The form gets the header's own detail object, not a copy. The bottom bar flag has to be set
// before the push to take effect. When the member comes back, viewWillAppear asks for the detail
// again, so a changed state shows without extra code here.
void KVRPrizeDetailViewController::writeExpressInfoButtonClick(PrizeDetailHeaderView& header) {
  auto form = std::make_shared<LuckyLogisticsViewController>();
  form->myPrize = header.prizeDetail;
  form->hidesBottomBarWhenPushed = true;
  if (auto* nav = navigationController()) nav->pushViewController(form, true);
}

}  // namespace nuvrel
