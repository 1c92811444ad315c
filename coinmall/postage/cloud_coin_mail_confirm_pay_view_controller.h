#pragma once
// "支付运费": the postage of a real coin-mall good, paid in one run: lock the
// good, create the postage order for the chosen way, pay it in the kit or
// from the wallet's topped-up money, let the server's order state decide,
// release the lock when the payment failed; on success the exchange success
// page opens. A failure leaves the member here to pay again.
#include "coinmall/postage/cloud_coin_confirm_pay_view.h"
#include "core/ui/controllers/base_view_controller.h"
#include "core/ui/widgets/pay_result_gate.h"
#include "platform/base/main_loop.h"
#include "services/coinmall/ex_sample_detail.h"
#include "services/coinmall/ex_sample_pay.h"
#include "services/member/member_contact_info.h"

#include <memory>
#include <string>

namespace nuvrel {

class CloudCoinMailConfirmPayViewController : public BaseViewController {
 public:
  static constexpr const char* kTitle = "支付运费";
  static constexpr const char* kBackTitle = "返回";
  static constexpr const char* kNetworkText = "网络异常，请稍后重试";
  static constexpr const char* kSuccessText = "兑换成功";
  static constexpr const char* kFailedText = "支付失败,订单已取消";
  static constexpr const char* kSoldOutText = "您兑换的商品库存不足";
  static constexpr const char* kSoldOutImage = "OutOfStockImage.png";
  static constexpr const char* kSoldOutButton = "我知道了";
  static constexpr double kSuccessPageDelay = 1.5;

  CloudCoinMailConfirmPayViewController();
  ~CloudCoinMailConfirmPayViewController() override;

  // Set by the opener before the push: the good (required) and, when it has
  // one, the delivery contact.
  std::shared_ptr<ExSampleDetail> sampleDetail;
  std::shared_ptr<MemberContactInfo> contactInfo;

  std::string myWalletStr;
  int myPayFunc = PayWaysView::kAlipay;
  std::string exOrderId;
  std::string overTime;
  std::string orderId;
  std::shared_ptr<CloudCoinConfirmPayView> contentView;

  // The pending flag: an order is with a payment kit.
  bool iSPayCallback() const { return gate_.isArmed(); }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  // Back to the good's detail, past a contact editor; the lock stays.
  void backAction() override;
  void editAddrClick();

 private:
  void requestWalletMoney();
  void requestContact();
  void payClickAction(int payStatus);
  void lockGood();
  void makeOrder();
  void payFromWallet(const ExSamplePayRequest& request);
  void payWithKit(const ExSamplePayRequest& request);
  void takePayResult(PayResultGate::Verdict verdict);
  void queryPayResult();
  void paySucceeded();
  void payFailed();
  void showSoldOut();
  void setPayButtonOn(bool on);

  PayResultGate gate_;
  // The last state query got no reply: the next pay tap asks again.
  bool payResultUnknown_ = false;
  // A wallet payment got no reply: its outcome is unknown, so no new one.
  bool walletOutcomeUnknown_ = false;
  // Paid: the success page is on its way.
  bool paid_ = false;
  platform::TimerHandle successTimer_;
};

}  // namespace nuvrel
