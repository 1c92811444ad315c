#pragma once
// Personal information: head picture, nickname, gender, age band, phone,
// password change, push switch and the log-out.
#include "core/ui/base_view_controller.h"

namespace nuvrel {

class PersonInfoViewController : public BaseViewController {
 public:
  static constexpr const char* kTitle = "个人信息";
  PersonInfoViewController();
  void viewDidLoad() override;
};

}  // namespace nuvrel
