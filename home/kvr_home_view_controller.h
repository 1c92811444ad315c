#pragma once
// PLACEHOLDER: the home tab. Besides its title it does the one thing the
// shell relies on: each time it shows it posts "updateTabBarView" with "1"
// when the current community has a sale cabinet, else "0".
// It stands here so the tab shell can create the tab; the subsystem's own
// screen replaces this class, keeping its name.
#include "core/ui/base_view_controller.h"

namespace nuvrel {

class KVRHomeViewController : public BaseViewController {
 public:
  static constexpr const char* kTitle = "首页";
  KVRHomeViewController();
  void viewDidLoad() override;

  static constexpr const char* kUpdateTabBarViewNotification = "updateTabBarView";
  void viewWillAppear(bool animated) override;
};

}  // namespace nuvrel
