#pragma once
// The password reset screen ("忘记密码"). For now only its frame: the title
// and the way back; the login screen pushes it.
#include "core/ui/base_view_controller.h"

namespace nuvrel {

class ForgetPwdViewController : public BaseViewController {
 public:
  void viewDidLoad() override;
};

}  // namespace nuvrel
