#pragma once
// The checkout's summary, from the builder "DownBuyConfirmPayView": the
// good, the community and the phone, the price, the three pay ways
// (Alipay, WeChat Pay, the wallet) and the pay button. Each drawing selects
// the default way again: the wallet when it can pay, else Alipay.
#include "core/ui/widgets/pay_ways_view.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/images/image_view.h"
#include "platform/ui/text/label.h"
#include "services/downstairs/downstairs_buy_records.h"

#include <functional>
#include <memory>

namespace nuvrel {

class DownBuyConfirmPayView : public PayWaysView {
 public:
  static constexpr const char* kNibName = "DownBuyConfirmPayView";
  static constexpr const char* kPayTitle = "立即支付";

  static std::shared_ptr<DownBuyConfirmPayView> loadFromNib();

  std::weak_ptr<ui::ImageView> goodImgView;
  std::weak_ptr<ui::Label> titleLabel;
  std::weak_ptr<ui::Label> addrLabel;
  std::weak_ptr<ui::Label> phoneLabel;
  std::weak_ptr<ui::Label> priceLabel;
  std::weak_ptr<ui::Label> payPriceLabel;
  // Over the picture: a tap opens the good's detail.
  std::weak_ptr<ui::Button> goodImgButton;

  std::weak_ptr<DownBuyPayInfoModel> infoModel;
  std::function<void()> detailBlock;

  void refreshView();

  void awakeFromNib() override;
  void layoutSubviews() override;
};

}  // namespace nuvrel
