#pragma once
// PLACEHOLDER: the Me tab, a titled screen only.
// It stands here so the tab shell can create the tab; the subsystem's own
// screen replaces this class, keeping its name.
#include "core/ui/base_view_controller.h"

namespace nuvrel {

class MeViewController : public BaseViewController {
 public:
  static constexpr const char* kTitle = "我";
  MeViewController();
  void viewDidLoad() override;
};

}  // namespace nuvrel
