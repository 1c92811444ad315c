#include "earning/coins/yun_coin_view_controller.h"

namespace nuvrel {

YunCoinViewController::YunCoinViewController() { setTitle(kTitle); }

void YunCoinViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  view()->setBackgroundColor(ui::Color::rgb(242, 242, 242));
  setBackView("返回");
}

}  // namespace nuvrel
