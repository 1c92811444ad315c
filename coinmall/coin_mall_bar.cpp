/*
 * Sets up the bars of a coin-mall screen in one call; a screen outside a navigation controller
 * skips the unhiding and still gets the look and the back button.
 */
#include "coinmall/coin_mall_bar.h"

#include "core/ui/controllers/navigation_bar.h"
#include "core/ui/controllers/nuvrel_tab_bar.h"
#include "core/ui/helpers/theme.h"
#include "platform/ui/controllers/navigation_controller.h"

namespace nuvrel {

void showBarOverContent(ui::ViewController& screen, bool animated) {
  if (auto* nav = screen.navigationController()) nav->setNavigationBarHidden(false, animated);
  hideTabBar(screen);
  BarLook look = BarLook::nearWhite();
  look.layoutUnderOpaqueBars = false;
  look.applyTo(screen);
  setBackView(screen, "返回");
}

}  // namespace nuvrel
