#include "member/register/new_register_view_controller.h"

namespace nuvrel {

void NewRegisterViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  setTitle("注册");
  setBackView("");
  view()->setBackgroundColor(ui::Color::white());
}

}  // namespace nuvrel
