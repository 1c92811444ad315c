#include "coinmall/postage/cloud_coin_mail_confirm_pay_view_controller.h"

#include "coinmall/edit_addr/cloud_coin_edit_adds_view_controller.h"
#include "platform/ui/navigation_controller.h"

namespace nuvrel {

CloudCoinMailConfirmPayViewController::CloudCoinMailConfirmPayViewController() { setTitle(kTitle); }

void CloudCoinMailConfirmPayViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  view()->setBackgroundColor(ui::Color::rgb(242, 242, 242));
  setBackView("返回");
}

void CloudCoinMailConfirmPayViewController::backAction() {
  auto* nav = navigationController();
  if (!nav) return;
  const auto& stack = nav->viewControllers();
  if (stack.size() >= 3 && stack.back().get() == this &&
      dynamic_cast<CloudCoinEditAddsViewController*>(stack[stack.size() - 2].get())) {
    nav->popToViewController(stack[stack.size() - 3].get(), true);
    return;
  }
  nav->popViewController(true);
}

}  // namespace nuvrel
