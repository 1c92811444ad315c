#pragma once
// The checkout: one unit of a good of the current cabinet, bought in one
// run: lock a unit, create the order for the chosen way, pay it in the kit
// or from the wallet, let the server's order state decide, release the lock
// when the payment failed; on success the pick-up code is valid and the buy
// history opens.
#include "core/ui/controllers/base_view_controller.h"
#include "core/ui/widgets/pay_result_gate.h"
#include "downstairs/down_buy_confirm_pay_view.h"
#include "platform/base/main_loop.h"
#include "platform/base/notification_center.h"
#include "services/downstairs/downstairs_buy_records.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace nuvrel {

class DownBuyConfirmPayController : public BaseViewController {
 public:
  static constexpr const char* kTitle = "确认订单";
  static constexpr const char* kBackTitle = "取消";
  static constexpr const char* kNetworkText = "网络异常，请稍后重试";
  static constexpr const char* kUnlockNetworkText = "网络异常,请稍后再试";
  static constexpr const char* kSuccessText = "支付成功，提取码已生效";
  static constexpr const char* kFailedText = "支付失败,订单已取消";
  static constexpr const char* kPayFailedText = "支付失败";
  static constexpr const char* kSoldOutText = "您选购的商品库存不足";
  static constexpr const char* kSoldOutImage = "OutOfStockImage.png";
  static constexpr const char* kSoldOutButton = "我知道了";
  static constexpr const char* kBackQuestion = "你真的不想买了吗？";
  static constexpr const char* kLeaveTitle = "不想买了";
  static constexpr const char* kStayTitle = "取消";
  static constexpr double kHistoryDelay = 1.5;
  static constexpr double kBackToListDelay = 2;

  DownBuyConfirmPayController();
  ~DownBuyConfirmPayController() override;

  std::shared_ptr<Good> goodModel;
  std::function<void(bool isStoreEmpty)> storeEmptyBlock;
  int myPayFunc = DownBuyConfirmPayView::kAlipay;
  std::string tradeId;
  std::string orderId;
  std::shared_ptr<DownBuyConfirmPayView> contentView;
  std::shared_ptr<DownBuyPayInfoModel> payViewmodel;

  // The pending flag: an order is with a payment kit.
  bool iSPayCallback() const { return gate_.isArmed(); }
  const PayResultGate& payResultGate() const { return gate_; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void backAction() override;
  void goToDetailView();

 private:
  void requestWalletMoney();
  void payClickAction(int payStatus);
  void lockGood();
  void makeOrder();
  void payFromWallet(const GetDownBuyOrderPayParam& param);
  void payWithKit(const GetDownBuyOrderPayParam& param);
  void takePayResult(PayResultGate::Verdict verdict);
  void takeBackAbandonedOrder();
  void queryOrderState();
  void paySucceeded();
  void payFailed();
  void showSoldOut();
  void backToList();
  void setPayButtonOn(bool on);
  std::string memberId() const;

  PayResultGate gate_;
  platform::ObserverToken foregroundObserver_;
  std::string timeExpire_;
  // The last order-state query got no reply: the next pay tap asks again.
  bool orderStateUnknown_ = false;
  // A wallet payment got no reply: its outcome is unknown, so no new one.
  bool walletOutcomeUnknown_ = false;
  std::vector<platform::TimerHandle> timers_;
};

}  // namespace nuvrel
