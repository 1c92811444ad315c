/*
 * Shows one real-goods order in full and, when it has an express number, the parcel's tracking
 * page. viewDidLoad builds the whole page with captions first and then requests the detail, whose
 * reply fills the header, the express lines, the status and the web view. The order must be set
 * before the view loads, since without it no request is sent. The views belong to the view tree
 * and are held here by weak pointers, so each step locks the ones it touches.
 */
#include "coinmall/exchange_history/ex_real_good_detail_controller.h"

#include "coinmall/coin_mall_bar.h"
#include "coinmall/exchange_history/ex_real_good_cell.h"
#include "core/ui/feedback/hud_notice.h"
#include "core/model/weak_self.h"
#include "core/ui/helpers/theme.h"
#include "core/ui/helpers/view_helpers.h"
#include "platform/kits/url_parts.h"
#include "platform/store/config.h"
#include "services/coinmall/cloud_coin_service.h"

namespace nuvrel {
namespace {

// The three blocks are placed by fixed offsets. The express panel is 75 high and ends at 261, the
// status strip follows at 271 and ends at 315, and the tracking page starts at 342. Changing one
// height means moving the tops below it.
constexpr double kExpressPanelTop = 186;
constexpr double kStatusStripTop = 271;
constexpr double kTrackingTop = 342;
constexpr double kTrackingHeight = 1000;

}  // namespace

// Encoding keeps reserved characters inside their own parameter. The number "12 3&x=1" becomes
// "12%203%26x%3D1"; left raw, its & would start another parameter.
std::string expressTrackingAddress(const std::string& expressCode, const std::string& expressNo) {
  return platform::Config::current().expressTrackingBase + "/index_all.html?type=" +
         platform::kits::percentEncodeComponent(expressCode) +
         "&postid=" + platform::kits::percentEncodeComponent(expressNo);
}

ExRealGoodDetailController::ExRealGoodDetailController() { setTitle(kTitle); }

void ExRealGoodDetailController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  const double w = screenWidth();
  const double h = screenHeight();
  auto scroll = std::make_shared<ui::ScrollView>(ui::Rect{0, 0, w, h});
  scroll->bounces = true;
  scroll->setBackgroundColor(kGroundGrey);
  view()->addSubview(scroll);
  bgScrollView = scroll;

  auto header = ExChangeHeaderView::exChangeHeaderView();
  header->setFrame({0, 0, w, ExChangeHeaderView::kHeight});
  scroll->addSubview(header);
  headerView = header;

  auto panel = std::make_shared<ui::View>(ui::Rect{0, kExpressPanelTop, w, 75});
  panel->setBackgroundColor(ui::Color::white());
  // These first texts stay on the page if the detail request fails. A successful reply replaces
  // each of them whole, caption included.
  auto company = systemLabel({.text = "快递公司:", .font = theme::headingFont(), .colour = kInk,
                              .background = ui::Color::white(), .frame = ui::Rect{10, 0, w, 30}});
  auto number = systemLabel({.text = "快递单号:", .font = theme::detailFont(), .colour = kTextLight,
                             .background = ui::Color::white(), .frame = ui::Rect{10, 30, w, 20}});
  auto order = systemLabel({.text = "订单编号:", .font = theme::detailFont(), .colour = kTextLight,
                            .background = ui::Color::white(), .frame = ui::Rect{10, 50, w, 20}});
  for (const auto& label : {company, number, order}) panel->addSubview(label);
  scroll->addSubview(panel);
  expressCompany = company;
  expressNo = number;
  orderNo = order;

  auto strip = std::make_shared<ui::View>(ui::Rect{0, kStatusStripTop, w, 44});
  strip->setBackgroundColor(ui::Color::white());
  strip->addSubview(systemLabel({.text = "物流状态：", .font = theme::headingFont(), .colour = ui::Color::black(),
                                 .background = ui::Color::white(), .frame = ui::Rect{10, 0, 80, 44}}));
  auto status = systemLabel({.font = theme::headingFont(), .colour = kAccentOrange, .background = ui::Color::white(),
                             .frame = ui::Rect{90, 0, 100, 44}});
  strip->addSubview(status);
  scroll->addSubview(strip);
  statusDescLabel = status;

  auto web = std::make_shared<ui::WebView>(ui::Rect{0, kTrackingTop, w, kTrackingHeight});
  // The outer scroll view moves the page, so the web view's own scrolling is off and it gets a
  // fixed height of 1000 instead.
  web->scrollView()->setScrollEnabled(false);
  scroll->addSubview(web);
  expressWebView = web;
  // Total height is 342 + 1000 = 1342 until setupStatusDesc shortens it for an order without
  // express data.
  scroll->setContentSize({w, kTrackingTop + kTrackingHeight});
  // Comes last because the request needs bgScrollView, and its reply writes into the labels
  // created above.
  getExSampleDetail();
}

void ExRealGoodDetailController::viewWillAppear(bool animated) {
  ui::ViewController::viewWillAppear(animated);
  showBarOverContent(*this, animated);
}

void ExRealGoodDetailController::getExSampleDetail() {
  auto scroll = bgScrollView.lock();
  if (!exRealGood || !scroll) return;
  CloudCoinService::getExOrderSampleDetail(
      exRealGood->exOrderId.text(),
      requests().indicated<std::shared_ptr<ExOrderSampleDetail>>(
          this, [](ExRealGoodDetailController& self, const Reply<std::shared_ptr<ExOrderSampleDetail>>& reply) {
            // A refusal shows the server's message and leaves the page as viewDidLoad built it.
            if (!reply.isSuccessful()) {
              HudNotice::showError(reply.status.errorMsg);
              return;
            }
            // A success without data changes nothing, which also makes the dereference below
            // valid.
            if (!reply.data) return;
            self.exOrderSampleDetail = reply.data;
            const ExOrderSampleDetail& detail = *reply.data;
            if (auto header = self.headerView.lock()) header->setExOrderSampleDetail(reply.data);
            self.setupStatusDesc(detail);
            self.setupexpressDetail(detail);
            // No express number, no tracking page.
            if (detail.expressNo.text().empty()) return;
            if (auto web = self.expressWebView.lock()) {
              web->loadRequest(ui::URLRequest::requestWithURL(
                  expressTrackingAddress(detail.expressCode.text(), detail.expressNo.text())));
            }
          }));
}

// Company and number must both be empty for the tracking area to go. The scroll height then ends
// at the order number line: it lies at 50 with height 20 inside the panel, so 186 + 70 = 256.
void ExRealGoodDetailController::setupStatusDesc(const ExOrderSampleDetail& detail) {
  if (detail.expressCompany.text().empty() && detail.expressNo.text().empty()) {
    if (auto web = expressWebView.lock()) web->setHidden(true);
    auto scroll = bgScrollView.lock();
    auto order = orderNo.lock();
    if (scroll && order) scroll->setContentSize({screenWidth(), kExpressPanelTop + order->frame().maxY()});
  }
  // Uses the detail wording, so a paid order reads 待发货 here and 已支付 in the list. An unknown status
  // gives an empty text.
  if (auto label = statusDescLabel.lock()) label->setText(exRealGoodState(detail.orderStatus.text()).detailStatus);
}

void ExRealGoodDetailController::setupexpressDetail(const ExOrderSampleDetail& detail) {
  // An empty company or number is shown as 无. The order number does not pass through this and
  // would show its bare caption.
  auto orNone = [](const platform::Value& value) {
    const std::string text = value.text();
    return text.empty() ? std::string(kNone) : text;
  };
  if (auto label = orderNo.lock()) label->setText(exchangeFormat("订单编号：%@", detail.orderNo.text()));
  if (auto label = expressNo.lock()) label->setText(exchangeFormat("快递单号：%@", orNone(detail.expressNo)));
  if (auto label = expressCompany.lock()) label->setText(exchangeFormat("快递公司：%@", orNone(detail.expressCompany)));
}

}  // namespace nuvrel
