#pragma once
// The three pay ways every pay summary offers (Alipay, WeChat Pay, the
// wallet), their secondary lines and title constraints, the balance label and
// the pay button. A summary view derives from it, puts the ways' container
// and the pay button where its own layout wants them, and calls drawWays on
// each drawing, which selects the default way again: the wallet when it can
// pay, else Alipay.
//
//   auto [ways, pay] = PayWaysView::buildWays(*view, "立即支付");  // in the builder
//   wireWays();                                            // in awakeFromNib
//   drawWays(walletPays, balanceText);                     // in refreshView
//   layoutWays(top, width, barTop);                        // in layoutSubviews
#include "platform/ui/controls/button.h"
#include "platform/ui/views/constraint.h"
#include "platform/ui/text/label.h"
#include "platform/ui/views/view.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace nuvrel {

class PayWaysView : public ui::View {
 public:
  static constexpr const char* kAlipayTitle = "支付宝支付";
  static constexpr const char* kWeChatTitle = "微信支付";
  static constexpr const char* kWalletTitle = "钱包支付";
  static constexpr const char* kWeChatViceTitle = "未安装微信客户端";
  static constexpr const char* kWalletViceTitle = "可用余额不足";
  static constexpr const char* kBalanceFormat = "(可用余额:%@元)";
  // The pay ways, as payStatus holds them.
  static constexpr int kAlipay = 0;
  static constexpr int kWeChat = 1;
  static constexpr int kWallet = 2;
  static constexpr float kTitleCentred = 999;
  static constexpr float kTitleRaised = 250;
  static constexpr double kWayHeight = 56;
  // The least a way row shrinks to where the screen is short.
  static constexpr double kLeastWayHeight = 48;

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

  // The way buttons: Alipay, WeChat Pay, wallet.
  std::vector<std::weak_ptr<ui::Button>> payBtns;
  int payStatus = kAlipay;
  std::function<void(int payStatus)> clickBlock;

  // A tap on a way button: selects a way that is on and not selected yet.
  void payZFBClick(ui::Button& button);
  void payClickAction();
  // The pay button on, or off and faded while a payment runs.
  void setPayButtonOn(bool on);

  // A new ways container of `view` with the three rows, the secondary lines
  // and the balance label, and the pay button titled `payTitle`; the caller
  // places both.
  struct BuiltWays {
    std::shared_ptr<ui::View> ways;
    std::shared_ptr<ui::Button> pay;
  };
  static BuiltWays buildWays(PayWaysView& view, const char* payTitle);
  // "%@" of `format` replaced by `value`.
  static std::string withValue(const char* format, const std::string& value);

 protected:
  void wireWays();
  // Turns the wallet and WeChat on or off, selects the default way and shows
  // the balance.
  void drawWays(bool walletPays, const std::string& balanceText);
  // The ways container at `top`, its rows `width` wide, ending above
  // `bottom` (the pay bar): the rows share that room up to kWayHeight each.
  void layoutWays(double top, double width, double bottom);

 private:
  void select(ui::Button& button);
};

}  // namespace nuvrel
