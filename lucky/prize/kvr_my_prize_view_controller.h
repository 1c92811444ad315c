#pragma once
// PLACEHOLDER: the member's prizes, a titled screen only. It stands here so the
// Me tab can open it; the subsystem's own screen replaces this class, keeping
// its name.
#include "core/ui/base_view_controller.h"

namespace nuvrel {

class KVRMyPrizeViewController : public BaseViewController {
 public:
  static constexpr const char* kTitle = "我的奖品";
  KVRMyPrizeViewController();
  void viewDidLoad() override;
};

}  // namespace nuvrel
