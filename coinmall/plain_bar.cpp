#include "coinmall/plain_bar.h"

#include "core/ui/navigation_bar.h"
#include "core/ui/nuvrel_tab_bar.h"
#include "platform/ui/navigation_controller.h"

namespace nuvrel {

void showPlainBar(ui::ViewController& screen, bool animated) {
  if (auto* nav = screen.navigationController()) nav->setNavigationBarHidden(false, animated);
  hideTabBar(screen);
  initNavigationBar(screen);
  // The content starts under the bar: the toolkit does not inset a scroll
  // view that runs beneath an opaque bar.
  screen.extendedLayoutIncludesOpaqueBars = false;
}

}  // namespace nuvrel
