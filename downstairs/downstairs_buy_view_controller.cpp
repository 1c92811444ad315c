#include "downstairs/downstairs_buy_view_controller.h"

#include "platform/ui/view.h"

namespace nuvrel {

DownstairsBuyViewController::DownstairsBuyViewController() { setTitle(kTitle); }

void DownstairsBuyViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  view()->setBackgroundColor(ui::Color::rgb(240, 240, 240));
}

}  // namespace nuvrel
