#pragma once
// PLACEHOLDER: the earn-coins tab, a titled screen only.
// It stands here so the tab shell can create the tab; the subsystem's own
// screen replaces this class, keeping its name.
#include "core/ui/base_view_controller.h"

namespace nuvrel {

class EarnScoreViewController : public BaseViewController {
 public:
  static constexpr const char* kTitle = "赚云币";
  EarnScoreViewController();
  void viewDidLoad() override;
};

}  // namespace nuvrel
