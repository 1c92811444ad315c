#include "lucky/prize/lucky_logistics_view_controller.h"

namespace nuvrel {

LuckyLogisticsViewController::LuckyLogisticsViewController() { setTitle(kTitle); }

void LuckyLogisticsViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  view()->setBackgroundColor(ui::Color::white());
  setBackView("返回");
}

}  // namespace nuvrel
