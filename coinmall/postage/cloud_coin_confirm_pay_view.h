#pragma once
// The postage payment's summary, from the builder "CloudCoinConfirmPayView":
// the delivery contact with its edit control, the good (picture, price in
// coins, postage), the three pay ways and the pay button. It shows the
// screen's good and contact without owning them.
#include "core/ui/widgets/pay_ways_view.h"
#include "platform/ui/images/image_view.h"
#include "services/coinmall/ex_sample_detail.h"
#include "services/member/member_contact_info.h"

#include <functional>
#include <memory>
#include <string>

namespace nuvrel {

class CloudCoinConfirmPayView : public PayWaysView {
 public:
  static constexpr const char* kNibName = "CloudCoinConfirmPayView";
  static constexpr const char* kTitle = "兑换商品";
  static constexpr const char* kEditTitle = "修改";
  static constexpr const char* kPayTitle = "立即支付";
  static constexpr const char* kAddrFormat = "收货地址：%@";
  static constexpr const char* kNameFormat = "收货人：%@";
  static constexpr const char* kPriceFormat = "%@云币";
  static constexpr const char* kPostageFormat = "运费:%@元";
  static constexpr const char* kRealPayFormat = "￥%@";

  static std::shared_ptr<CloudCoinConfirmPayView> loadFromNib();

  std::weak_ptr<ui::ImageView> goodImgView;
  std::weak_ptr<ui::Label> titleLabel;
  std::weak_ptr<ui::Label> priceLabel;
  std::weak_ptr<ui::Label> payPriceLabel;
  std::weak_ptr<ui::Label> realPayPriceLabel;
  std::weak_ptr<ui::Label> contactName;
  std::weak_ptr<ui::Label> phoneLabel;
  std::weak_ptr<ui::Label> addrLabel;
  std::weak_ptr<ui::Button> editAddrButton;

  std::weak_ptr<ExSampleDetail> infoModel;
  std::weak_ptr<MemberContactInfo> contactInfo;
  std::string myWalletStr;
  std::function<void()> clickEditAddrBlock;

  void refreshView();

  void awakeFromNib() override;
  void layoutSubviews() override;
};

}  // namespace nuvrel
