#pragma once
// The registration screen ("注册"). For now only its frame: the title and
// the way back; the login screen pushes it from "免费注册".
#include "core/ui/base_view_controller.h"

namespace nuvrel {

class NewRegisterViewController : public BaseViewController {
 public:
  void viewDidLoad() override;
};

}  // namespace nuvrel
