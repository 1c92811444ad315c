#pragma once
// A merchant's detail ("商铺详情"), laid out by "ShopInfoViewController":
// name, phone, opening hours, address and what the merchant offers, asked
// for once on load; the call button offers the merchant's numbers.
#include "core/ui/controllers/base_view_controller.h"
#include "shopping/merchant/shop.h"
#include "shopping/merchant/shop_call_sheet.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/text/label.h"
#include "platform/ui/lists/scroll_view.h"

#include <memory>

namespace nuvrel {

class ShopInfoViewController : public BaseViewController {
 public:
  static constexpr const char* kNibName = "ShopInfoViewController";
  static constexpr const char* kTitle = "商铺详情";
  static constexpr const char* kBackTitle = "商铺";
  static void registerBuilder();

  std::weak_ptr<Shop> shopInfo;
  void setShopInfo(const std::shared_ptr<Shop>& shop) { shopInfo = shop; }

  std::weak_ptr<ui::Label> shopTitleLabel;
  std::weak_ptr<ui::Label> phoneLabel;
  std::weak_ptr<ui::Label> openTimeLabel;
  std::weak_ptr<ui::Label> addressLabel;
  std::weak_ptr<ui::Label> contentLabel;
  std::weak_ptr<ui::Button> callBtn;
  std::weak_ptr<ui::Button> callPhoneBtn;
  std::weak_ptr<ui::ScrollView> ScrollView;

  // shopId and phoneArr from the detail reply live in the call sheet's keeper.
  const std::shared_ptr<ShopCallSheet>& caller() const { return caller_; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  // The detail request (operation::shopDetail).
  void initData();
  // The detail reply.
  void loadData(const Reply<>& reply);
  // The call button.
  void callClick();
  void addPhoneCallRecord() const { caller_->addPhoneCallRecord(); }

 private:
  std::shared_ptr<ShopCallSheet> caller_ = std::make_shared<ShopCallSheet>();
};

}  // namespace nuvrel
