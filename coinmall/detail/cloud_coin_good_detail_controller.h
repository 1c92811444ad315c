#pragma once
// PLACEHOLDER: a coin-mall good's detail, a titled screen only keeping the good. It stands here so
// the home page can open it; the subsystem's own screen replaces this class, keeping its name.
#include "core/ui/base_view_controller.h"
#include "home/routes.h"

#include <memory>

namespace nuvrel {

class CloudCoinGoodDetailController : public BaseViewController, public CoinGoodDetailScreen {
 public:
  static constexpr const char* kTitle = "商品详情";
  CloudCoinGoodDetailController() { setTitle(kTitle); }

  std::shared_ptr<ExSample> sample;
  void setSample(std::shared_ptr<ExSample> good) override { sample = std::move(good); }
};

}  // namespace nuvrel
