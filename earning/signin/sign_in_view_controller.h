#pragma once
// PLACEHOLDER: the daily sign-in, a titled screen only. It stands here so the home page can open
// it; the subsystem's own screen replaces this class, keeping its name.
#include "core/ui/base_view_controller.h"

namespace nuvrel {

class SignInViewController : public BaseViewController {
 public:
  static constexpr const char* kTitle = "每日签到";
  SignInViewController() { setTitle(kTitle); }
};

}  // namespace nuvrel
