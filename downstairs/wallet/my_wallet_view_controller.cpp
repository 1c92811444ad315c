#include "downstairs/wallet/my_wallet_view_controller.h"

namespace nuvrel {

MyWalletViewController::MyWalletViewController() { setTitle(kTitle); }

void MyWalletViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  view()->setBackgroundColor(ui::Color::rgb(242, 242, 242));
  setBackView("返回");
}

}  // namespace nuvrel
