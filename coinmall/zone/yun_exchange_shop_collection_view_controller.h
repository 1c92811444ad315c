#pragma once
// PLACEHOLDER: the coin zone, a titled screen only. It stands here so the home page can open it;
// the subsystem's own screen replaces this class, keeping its name.
#include "core/ui/base_view_controller.h"

namespace nuvrel {

class YunExchangeShopCollectionViewController : public BaseViewController {
 public:
  static constexpr const char* kTitle = "云币专区";
  YunExchangeShopCollectionViewController() { setTitle(kTitle); }
};

}  // namespace nuvrel
