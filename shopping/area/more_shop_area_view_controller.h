#pragma once
// PLACEHOLDER: the shopping area, a titled screen only. It stands here so the home page can open
// it; the subsystem's own screen replaces this class, keeping its name.
#include "core/ui/base_view_controller.h"

namespace nuvrel {

class MoreShopAreaViewController : public BaseViewController {
 public:
  static constexpr const char* kTitle = "购物专区";
  MoreShopAreaViewController() { setTitle(kTitle); }
};

}  // namespace nuvrel
