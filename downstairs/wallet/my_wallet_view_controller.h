#pragma once
// PLACEHOLDER: the wallet (balance, trading records, top-up), a titled screen
// only. It stands here so the Me tab can open it; the subsystem's own screen
// replaces this class, keeping its name.
#include "core/ui/base_view_controller.h"

namespace nuvrel {

class MyWalletViewController : public BaseViewController {
 public:
  static constexpr const char* kTitle = "钱包";
  MyWalletViewController();
  void viewDidLoad() override;
};

}  // namespace nuvrel
