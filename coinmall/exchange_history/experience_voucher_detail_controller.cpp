/*
 * Builds one voucher's detail page in two steps: the scroll view and header are laid out at once,
 * then the reply to a detail request fills the header and adds an explanation panel beneath it.
 * The order id comes from exOrderVirtual. The views are held weakly here and locked again when the
 * reply arrives.
 */
#include "coinmall/exchange_history/experience_voucher_detail_controller.h"

#include "coinmall/coin_mall_bar.h"
#include "core/ui/feedback/hud_notice.h"
#include "core/model/weak_self.h"
#include "core/ui/helpers/theme.h"
#include "core/ui/helpers/ui_utils.h"
#include "core/ui/helpers/view_helpers.h"
#include "platform/ui/text/label.h"
#include "services/coinmall/cloud_coin_service.h"

namespace nuvrel {

ExperienceVoucherDetailController::ExperienceVoucherDetailController() { setTitle(kTitle); }

void ExperienceVoucherDetailController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  view()->setBackgroundColor(kGroundGrey);
  const double w = screenWidth();
  auto scroll = std::make_shared<ui::ScrollView>(ui::Rect{0, 0, w, screenHeight()});
  scroll->bounces = true;
  view()->addSubview(scroll);
  bgScrollView = scroll;
  auto header = ExChangeHeaderView::exChangeHeaderView();
  header->setFrame({0, 0, w, ExChangeHeaderView::kHeight});
  scroll->addSubview(header);
  experienceVoucherHeaderView = header;
  // Comes last because the request is skipped without a scroll view, and the reply fills the
  // header added above.
  getExperienceVoucherDetail();
}

void ExperienceVoucherDetailController::viewWillAppear(bool animated) {
  ui::ViewController::viewWillAppear(animated);
  showBarOverContent(*this, animated);
}

void ExperienceVoucherDetailController::getExperienceVoucherDetail() {
  auto scroll = bgScrollView.lock();
  if (!exOrderVirtual || !scroll) return;
  CloudCoinService::getExOrderVirtualDetail(
      exOrderVirtual->exOrderId.text(),
      requests().indicated<std::shared_ptr<ExOrderVirtualDetail>>(
          this, [](ExperienceVoucherDetailController& self, const Reply<std::shared_ptr<ExOrderVirtualDetail>>& reply) {
            // An unsuccessful reply shows its message and leaves the page as it stands; a
            // successful one without data changes nothing and shows no message.
            if (!reply.isSuccessful()) {
              HudNotice::showError(reply.status.errorMsg);
              return;
            }
            if (!reply.data) return;
            if (auto header = self.experienceVoucherHeaderView.lock()) header->setExOrderVirtualDetail(reply.data);
            self.setupGoodProviderView(reply.data->exSampleExplain.text());
          }));
}

void ExperienceVoucherDetailController::setupGoodProviderView(const std::string& explain) {
  auto scroll = bgScrollView.lock();
  auto header = experienceVoucherHeaderView.lock();
  if (!scroll || !header) return;
  // Takes away the panel of an earlier call, so that two don't lie on top of each other.
  if (auto old = providerView.lock()) old->removeFromSuperview();
  const double w = screenWidth();
  const ui::Font font = theme::detailFont();
  // Measured with the label's own width and font, and 100000 as the height limit, so that the
  // wrapped text fits. A textHeight of 60 makes the panel 100 high: the text runs from 32 to 92
  // and leaves 8 below.
  const double textHeight = UIUtils::getTextViewHeigth(explain, {w - 20, 100000}, font);
  auto panel = std::make_shared<ui::View>(ui::Rect{0, header->frame().maxY() + 10, w, 30 + textHeight + 10});
  panel->setBackgroundColor(ui::Color::white());
  auto title = std::make_shared<ui::Label>(ui::Rect{10, 0, 100, 30});
  title->setText(kExplainTitle);
  title->setTextColor(kInk);
  title->setFont(theme::headingFont());
  title->setBackgroundColor(ui::Color::white());
  panel->addSubview(title);
  auto text = std::make_shared<ui::Label>(ui::Rect{10, 32, w - 20, textHeight});
  text->setText(explain);
  text->setNumberOfLines(0);
  text->setFont(font);
  text->setTextColor(kTextLight);
  text->setBackgroundColor(ui::Color::white());
  panel->addSubview(text);
  scroll->addSubview(panel);
  providerView = panel;
  // Ends the scrollable area at the panel's bottom edge, however long the explanation is.
  scroll->setContentSize({w, panel->frame().maxY()});
}

}  // namespace nuvrel
