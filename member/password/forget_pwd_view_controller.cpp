#include "member/password/forget_pwd_view_controller.h"

namespace nuvrel {

void ForgetPwdViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  setTitle("忘记密码");
  setBackView("");
  view()->setBackgroundColor(ui::Color::white());
}

}  // namespace nuvrel
