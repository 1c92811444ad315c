#pragma once
// One good of the current community's sale cabinet at full size, asked for
// by its id; its buy button opens the checkout.
#include "core/ui/controllers/base_view_controller.h"
#include "downstairs/down_buy_good_detail_view.h"
#include "services/downstairs/downstairs_buy_records.h"

#include <memory>
#include <optional>
#include <string>

namespace nuvrel {

class DownBuyGoodDetailController : public BaseViewController {
 public:
  static constexpr const char* kTitle = "商品详情";
  static constexpr const char* kNetworkText = "网络异常，请稍后重试";

  // The good's goodsId; set by the opener before the push.
  std::optional<std::string> goodID;
  std::shared_ptr<Good> detailModel;
  std::shared_ptr<DownBuyGoodDetailView> contentView;

  void viewDidLoad() override;
  void requestData();
  void loadData(const GetDownBuyGoodDetailResult& result);
  void goToConfirmPaypage(const std::shared_ptr<Good>& good);
};

}  // namespace nuvrel
