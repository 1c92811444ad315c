#pragma once
// PLACEHOLDER: a shopping good's page, a titled screen only keeping the good and its request. It
// stands here so the home page can open it; the subsystem's own screen replaces this class, keeping
// its name.
#include "core/ui/base_view_controller.h"
#include "home/routes.h"

#include <memory>

namespace nuvrel {

class ShoppingGoodDetailViewController : public BaseViewController, public ShoppingGoodScreen {
 public:
  static constexpr const char* kTitle = "商品介绍";
  ShoppingGoodDetailViewController() { setTitle(kTitle); }

  std::shared_ptr<ShoppingGoods> shopGood;
  ui::URLRequest request;
  void setShopGood(std::shared_ptr<ShoppingGoods> good) override { shopGood = std::move(good); }
  void setRequest(ui::URLRequest page) override { request = std::move(page); }
};

}  // namespace nuvrel
