#include "lucky/prize/kvr_my_prize_view_controller.h"

namespace nuvrel {

KVRMyPrizeViewController::KVRMyPrizeViewController() { setTitle(kTitle); }

void KVRMyPrizeViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  view()->setBackgroundColor(ui::Color::rgb(242, 242, 242));
  setBackView("返回");
}

}  // namespace nuvrel
