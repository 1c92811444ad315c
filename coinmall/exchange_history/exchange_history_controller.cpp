/*
 * Puts the real goods and the vouchers on two titled pages and decides where the back button
 * leads. The pages are added once on load, while the navigation bar is set up again at each
 * appearance. Back normally pops one screen, but for sourceVCType 1 it goes back to the good's
 * detail if that is on the stack.
 */
#include "coinmall/exchange_history/exchange_history_controller.h"

#include "coinmall/detail/cloud_coin_good_detail_controller.h"
#include "coinmall/exchange_history/ex_real_goods_controller.h"
#include "coinmall/exchange_history/experience_voucher_controller.h"
#include "core/model/weak_self.h"
#include "core/ui/controllers/nuvrel_tab_bar.h"
#include "core/ui/helpers/theme.h"
#include "platform/ui/controllers/navigation_controller.h"

namespace nuvrel {

ExchangeHistoryController::ExchangeHistoryController() { setTitle(kTitle); }

void ExchangeHistoryController::viewDidLoad() {
  ui::PagedTitleViewController::viewDidLoad();
  view()->setBackgroundColor(ui::Color::white());
  setUpAllViewController();
  titleStripColor = kTextLight;
  titleColor = ui::Color::white(0.5, 1);
  selectedTitleColor = kAccentOrange;
  titleFont = theme::titleFont();
  showsUnderline = true;
  underlineColor = kAccentOrange;
}

// The order fixes the page indexes: 0 is the real goods, 1 the vouchers. Callers select a page by
// these numbers.
void ExchangeHistoryController::setUpAllViewController() {
  addChildViewController(std::make_shared<ExRealGoodsController>());
  addChildViewController(std::make_shared<ExperienceVoucherController>());
}

void ExchangeHistoryController::viewWillAppear(bool animated) {
  ui::PagedTitleViewController::viewWillAppear(animated);
  hideTabBar(*this);
  if (auto* nav = navigationController()) nav->setNavigationBarHidden(false, animated);
  loadNavView();
}

void ExchangeHistoryController::loadNavView() {
  BarLook::standard().applyTo(*this);
  setBackView("返回");
}

void ExchangeHistoryController::setBackView(const std::string& text) {
  installBackButton(*this, makeBackButton(text, ui::Color::black(), memberAction(this, &ExchangeHistoryController::backAction)));
}

void ExchangeHistoryController::backAction() {
  auto* nav = navigationController();
  if (!nav) return;
  // Skips the screens between, such as the success page. When no detail page is found, the single
  // pop below still leads back.
  if (sourceVCType == 1) {
    for (const auto& screen : nav->viewControllers()) {
      if (std::dynamic_pointer_cast<CloudCoinGoodDetailController>(screen)) {
        nav->popToViewController(screen.get(), true);
        return;
      }
    }
  }
  nav->popViewController(true);
}

}  // namespace nuvrel
