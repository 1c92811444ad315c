#pragma once
// The checkout's summary, from the builder "DownBuyConfirmPayView": the
// good, the community and the phone, the price, the three pay ways
// (Alipay, WeChat Pay, the wallet) and the pay button. Each drawing selects
// the default way again: the wallet when it can pay, else Alipay.
#include "downstairs/service/downstairs_buy_records.h"
#include "platform/ui/button.h"
#include "platform/ui/constraint.h"
#include "platform/ui/image_view.h"
#include "platform/ui/label.h"

#include <functional>
#include <memory>
#include <vector>

namespace nuvrel {

class DownBuyConfirmPayView : public ui::View {
 public:
  static constexpr const char* kNibName = "DownBuyConfirmPayView";
  static constexpr const char* kAlipayTitle = "支付宝支付";
  static constexpr const char* kWeChatTitle = "微信支付";
  static constexpr const char* kWalletTitle = "钱包支付";
  static constexpr const char* kWeChatViceTitle = "未安装微信客户端";
  static constexpr const char* kWalletViceTitle = "可用余额不足";
  static constexpr const char* kPayTitle = "立即支付";
  static constexpr const char* kBalanceFormat = "(可用余额:%@元)";
  // The pay ways, as payStatus holds them.
  static constexpr int kAlipay = 0;
  static constexpr int kWeChat = 1;
  static constexpr int kWallet = 2;
  static constexpr float kTitleCentred = 999;
  static constexpr float kTitleRaised = 250;

  static std::shared_ptr<DownBuyConfirmPayView> loadFromNib();

  std::weak_ptr<ui::ImageView> goodImgView;
  std::weak_ptr<ui::Label> titleLabel;
  std::weak_ptr<ui::Label> addrLabel;
  std::weak_ptr<ui::Label> phoneLabel;
  std::weak_ptr<ui::Label> priceLabel;
  std::weak_ptr<ui::Label> payPriceLabel;
  std::weak_ptr<ui::View> getFuncView;
  std::weak_ptr<ui::Button> payZFBBtn;
  std::weak_ptr<ui::Button> payWXBtn;
  std::weak_ptr<ui::Button> payWalletBtn;
  std::weak_ptr<ui::Label> payWxViceTitle;
  std::weak_ptr<ui::Label> payMyWalletViceTitle;
  std::shared_ptr<ui::LayoutConstraint> payWXTitleConstraint;
  std::shared_ptr<ui::LayoutConstraint> payMyWalletTitleConstraint;
  std::weak_ptr<ui::Label> myWalletMoneyLabel;
  std::weak_ptr<ui::Button> payButton;
  // Over the picture: a tap opens the good's detail.
  std::weak_ptr<ui::Button> goodImgButton;

  std::weak_ptr<DownBuyPayInfoModel> infoModel;
  // The way buttons: Alipay, WeChat Pay, wallet.
  std::vector<std::weak_ptr<ui::Button>> payBtns;
  int payStatus = kAlipay;
  std::function<void(int payStatus)> clickBlock;
  std::function<void()> detailBlock;

  void refreshView();
  // A tap on a way button.
  void payZFBClick(ui::Button& button);
  void payClickAction();

  void awakeFromNib() override;
  void layoutSubviews() override;

 private:
  void select(ui::Button& button);
};

}  // namespace nuvrel
