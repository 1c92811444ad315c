/*
 * Builds the page shown after an exchange, a picture with two buttons below it, and routes its
 * three ways out. One button pops to the root, the other pushes the exchange history, and back
 * searches the navigation stack for the good's detail. The pushing screen's sourceVCType matters
 * only when the history is opened, where it picks the tab.
 */
#include "coinmall/success/cloud_coin_exchange_success_view_controller.h"

#include "coinmall/detail/cloud_coin_good_detail_controller.h"
#include "coinmall/exchange_history/exchange_history_controller.h"
#include "core/model/weak_self.h"
#include "core/ui/helpers/theme.h"
#include "core/ui/helpers/view_helpers.h"
#include "platform/ui/images/image_view.h"
#include "platform/ui/controllers/navigation_controller.h"

namespace nuvrel {
namespace {

// The radius is half the 40-point height both callers pass, which gives fully round ends; another
// height would need another radius.
std::shared_ptr<ui::Button> roundButton(ui::Rect frame, const std::string& title) {
  auto button = std::make_shared<ui::Button>(frame);
  button->setTitle(title);
  button->layer().cornerRadius = 20;
  button->layer().borderWidth = 0.5;
  button->layer().borderColor = kBorderGrey;
  button->setClipsToBounds(true);
  return button;
}

}  // namespace

CloudCoinExchangeSuccessViewController::CloudCoinExchangeSuccessViewController() { setTitle(kTitle); }

void CloudCoinExchangeSuccessViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  setTitle(kTitle);
  setBackView("返回");
  view()->setBackgroundColor(kPageGrey);
  const double w = screenWidth();
  auto image = ui::Image::named("兑换成功提示");
  // Scales the picture to the full width in proportion: 640 by 480 on a 320-wide screen gives 240.
  // A missing or zero-width image gives 0, which avoids the division and moves the buttons up.
  const double imageH = image && image->size().width > 0 ? w * image->size().height / image->size().width : 0;
  auto picture = std::make_shared<ui::ImageView>(ui::Rect{0, 0, w, imageH});
  picture->setImage(image);
  view()->addSubview(picture);

  const double stripW = w - 60;
  auto strip = std::make_shared<ui::View>(ui::Rect{30, imageH + 50, stripW, 40});
  const double buttonW = (stripW - 30) / 2;
  auto home = roundButton({0, 0, buttonW, 40}, kHomeTitle);
  home->setTitleColor(kTextGrey);
  home->addTarget(this, memberAction(this, &CloudCoinExchangeSuccessViewController::backHomeClick),
                  ui::kControlEventTouchUpInside);
  strip->addSubview(home);
  auto goods = roundButton({buttonW + 15, 0, buttonW, 40}, kGoodsTitle);
  goods->setTitleColor(ui::Color::white());
  goods->setBackgroundColor(kAccentOrange);
  goods->addTarget(this, memberAction(this, &CloudCoinExchangeSuccessViewController::showGoodsClick),
                   ui::kControlEventTouchUpInside);
  strip->addSubview(goods);
  view()->addSubview(strip);
}

void CloudCoinExchangeSuccessViewController::backHomeClick() {
  if (auto* navigation = navigationController()) navigation->popToRootViewController(true);
}

void CloudCoinExchangeSuccessViewController::showGoodsClick() {
  auto history = std::make_shared<ExchangeHistoryController>();
  // Set to 1 whatever this page's own sourceVCType is; only the tab choice below depends on that.
  history->sourceVCType = 1;
  if (sourceVCType == 1) history->setSelectedIndex(1);
  history->hidesBottomBarWhenPushed = true;
  if (auto* navigation = navigationController()) navigation->pushViewController(history, true);
}

void CloudCoinExchangeSuccessViewController::backAction() {
  auto* navigation = navigationController();
  if (!navigation) return;
  // Pops to the first detail screen in stack order and returns at once, so the loop does not go on
  // over a changed stack. With no detail screen there, the page stays.
  for (const auto& screen : navigation->viewControllers()) {
    if (std::dynamic_pointer_cast<CloudCoinGoodDetailController>(screen)) {
      navigation->popToViewController(screen.get(), true);
      return;
    }
  }
}

}  // namespace nuvrel
