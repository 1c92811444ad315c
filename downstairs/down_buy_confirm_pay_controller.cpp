/*
 * Runs a purchase as a chain of asynchronous replies, where each reply starts the next step or
 * ends the run in paySucceeded, payFailed or showSoldOut. A pay tap goes through lockGood to
 * makeOrder, which turns to the wallet or to a payment kit; a kit's answer comes back through
 * gate_ and leads to queryOrderState unless it is a cancel. tradeId, timeExpire_ and orderId carry
 * the lock and the order from one reply to the later steps, so the steps depend on their order.
 * orderStateUnknown_ and walletOutcomeUnknown_ remember a lost reply and change what the next tap
 * does.
 */
#include "downstairs/down_buy_confirm_pay_controller.h"

#include "core/model/money.h"
#include "core/net/operations.h"
#include "core/session/global_utils.h"
#include "core/model/weak_self.h"
#include "core/ui/feedback/message_box.h"
#include "core/ui/feedback/nuvrel_toast.h"
#include "downstairs/down_buy_good_detail_controller.h"
#include "downstairs/history_buy_view_controller.h"
#include "platform/ui/controllers/application.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "services/downstairs/downstairs_buy_service.h"
#include "services/downstairs/spendable_balance.h"

namespace nuvrel {

// The gate's callback holds a bare this, which relies on gate_, a member, not outliving the
// controller.
DownBuyConfirmPayController::DownBuyConfirmPayController()
    : gate_([this](PayResultGate::Verdict verdict) { takePayResult(verdict); }) {
  setTitle(kTitle);
}

DownBuyConfirmPayController::~DownBuyConfirmPayController() = default;

// Without a logged-in member this gives an empty string, and the requests go out with that empty
// id.
std::string DownBuyConfirmPayController::memberId() const {
  auto member = GlobalUtils::getInstance().getMember();
  return member ? member->memberId.text() : std::string();
}

// The view is drawn here before the balance is known and again when the balance reply comes. That
// reply writes to payViewmodel and contentView, so both must exist before requestWalletMoney is
// called.
void DownBuyConfirmPayController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  loadNavView();
  setTitle(kTitle);
  setBackView(kBackTitle);
  contentView = DownBuyConfirmPayView::loadFromNib();
  contentView->setFrame(view()->bounds());
  contentView->setAutoresizingMask(ui::kAutoresizingFlexibleWidth | ui::kAutoresizingFlexibleHeight);
  // Without a goodModel the summary is built from empty texts; makeOrder then finds no amount and
  // ends in payFailed.
  payViewmodel = DownstairsBuyService::getDownBuyPayInfoModelWallMoney(
      "", goodModel ? goodModel->iconUrl() : "", goodModel ? goodModel->memberPrice : "",
      goodModel ? goodModel->name : "");
  // The view and the controller share one model: requestWalletMoney changes walletMoney through
  // payViewmodel alone, and the next refreshView shows it.
  contentView->infoModel = payViewmodel;
  // The controller owns contentView, so a callback that held the controller strongly would keep
  // both alive in a cycle.
  contentView->clickBlock = guarded(this, [](DownBuyConfirmPayController& self, int payStatus) {
    self.payClickAction(payStatus);
  });
  contentView->detailBlock = memberAction(this, &DownBuyConfirmPayController::goToDetailView);
  contentView->refreshView();
  view()->addSubview(contentView);
  requestWalletMoney();
  // A user can leave the pay app without paying, and then no result arrives. The return to the
  // foreground is the moment to notice that.
  foregroundObserver_ = platform::NotificationCenter::defaultCenter().observe(
      ui::kApplicationWillEnterForegroundNotification,
      guarded(this, [](DownBuyConfirmPayController& self, const platform::Notification&) {
        self.takeBackAbandonedOrder();
      }));
}

void DownBuyConfirmPayController::viewWillAppear(bool animated) {
  BaseViewController::viewWillAppear(animated);
  // A result that came while another screen covered this one is not taken.
  gate_.disarm();
  // The gate listens only between appearing and disappearing, so a result posted while another
  // screen is on top does not reach takePayResult.
  gate_.startObserving();
  // Coming back from another screen must not revive the button after a lost wallet reply, since a
  // further tap could pay a second time.
  if (!walletOutcomeUnknown_) setPayButtonOn(true);
}

void DownBuyConfirmPayController::viewWillDisappear(bool animated) {
  BaseViewController::viewWillDisappear(animated);
  gate_.stopObserving();
}

// contentView exists only from viewDidLoad on, hence the check.
void DownBuyConfirmPayController::setPayButtonOn(bool on) {
  if (contentView) contentView->setPayButtonOn(on);
}

// A missing balance leaves walletMoney as it was, and the view is redrawn all the same. Each
// redraw selects the default way again: if 50.00 arrives for a price of 9.90, the wallet replaces
// a way the user picked in the meantime.
void DownBuyConfirmPayController::requestWalletMoney() {
  askSpendableBalance(*this, kNetworkText, [](BaseViewController& screen, std::optional<std::string> balance) {
    // The cast relies on the helper handing back the very screen it was given.
    auto& self = static_cast<DownBuyConfirmPayController&>(screen);
    if (balance) self.payViewmodel->walletMoney = *balance;
    self.contentView->refreshView();
  });
}

// A tap starts a purchase, repeats a lost order-state query, or does nothing while a wallet
// payment is undecided. The lost query comes before lockGood, so an order that may already be paid
// is not locked and ordered anew.
void DownBuyConfirmPayController::payClickAction(int payStatus) {
  if (walletOutcomeUnknown_) return;
  // Kept at the tap because makeOrder reads it only after the lock reply, when the selection in
  // the view may have changed.
  myPayFunc = payStatus;
  // Off until this purchase settles, so a second tap locks and orders nothing.
  setPayButtonOn(false);
  if (orderStateUnknown_) {
    queryOrderState();
    return;
  }
  lockGood();
}

void DownBuyConfirmPayController::lockGood() {
  DownBuyLockGoodParam param;
  param.paramList = std::make_shared<LockGoodParamList>();
  param.paramList->memberId = memberId();
  if (auto area = GlobalUtils::getInstance().getCurrAreaGroup()) param.paramList->cabinetId = area->cabinetId.text();
  if (goodModel) param.paramList->goodsId = goodModel->goodsId;
  using Lock = std::shared_ptr<DownBuyLockGoodResult>;
  DownstairsBuyService::lockDownBuyGoodWith(
      param, requests().indicated<Lock>(this, [](DownBuyConfirmPayController& self, const Reply<Lock>& reply) {
                   // Checked first, because reply.data is dereferenced below without a null check.
                   // A lost reply is not read as sold out; the user may simply tap again.
                   if (reply.exchangeFailed) {
                     self.makeToast(kNetworkText);
                     self.setPayButtonOn(true);
                     return;
                   }
                   const auto& lock = reply.data->lockModel;
                   // Only a lock with a trade id holds a unit.
                   if (!reply.isSuccessful() || !lock || lock->status.text() == "0" || lock->tradeId.text().empty()) {
                     // An outer refusal, an inner status 0 and a status 1 without a trade id all
                     // end in the same box, and the server's own errorMsg is not shown.
                     self.showSoldOut();
                     return;
                   }
                   // Both values are stored before makeOrder sends them with the order; payFailed
                   // later releases the unit by the same tradeId.
                   self.tradeId = lock->tradeId.text();
                   self.timeExpire_ = lock->timeExpire.text();
                   self.makeOrder();
                 }));
}

// The price is text in yuan and the order wants whole fen: "9.90" is sent as 990 and "12.5" as
// 1250.
void DownBuyConfirmPayController::makeOrder() {
  std::optional<int64_t> fen = goodModel ? yuanToFen(goodModel->memberPrice) : std::nullopt;
  // The unit is already locked at this point, so an unreadable price must go through payFailed,
  // which releases it.
  if (!fen) {
    payFailed();  // no amount can be charged for a price that does not read
    return;
  }
  GetDownBuyOrderPayParam param;
  param.paramList = std::make_shared<GetDownBuyPayParamList>();
  param.paramList->memberId = memberId();
  param.paramList->money = std::to_string(*fen);
  param.paramList->tradeId = tradeId;
  param.paramList->timeExpire = timeExpire_;
  // goodModel cannot be null here: without it fen is empty and the method has returned.
  param.paramList->goodsName = goodModel->name;
  switch (myPayFunc) {
    case DownBuyConfirmPayView::kWallet:
      payFromWallet(param);
      break;
    case DownBuyConfirmPayView::kWeChat:
    case DownBuyConfirmPayView::kAlipay:
      payWithKit(param);
      break;
    default:
      break;
  }
}

// The reply itself is the verdict, with no gate and no order query. A readable reply that does not
// say paid is a failure and releases the lock.
void DownBuyConfirmPayController::payFromWallet(const GetDownBuyOrderPayParam& param) {
  using WalletPay = std::shared_ptr<GetDownBuyOrderMywalletPayResult>;
  DownstairsBuyService::getMyWalletPayInfoWith(
      param, requests().indicated<WalletPay>(this, [](DownBuyConfirmPayController& self,
                                                      const Reply<WalletPay>& reply) {
        if (reply.exchangeFailed) {
          // The payment may have gone through: neither cancel the order nor
          // release the unit, and start no second payment from this screen.
          self.walletOutcomeUnknown_ = true;
          self.makeToast(kNetworkText);
          return;
        }
        if (!reply.isSuccessful()) {
          self.payFailed();
          NuvrelToast::showFailedMessage(kPayFailedText, *self.view());
          return;
        }
        // A reply that succeeded as a whole still carries the payment's own status, and only "1"
        // there counts as paid.
        const auto& paid = reply.data->myWalletPayModel;
        if (paid && paid->status.text() == "1") {
          self.paySucceeded();
          return;
        }
        NuvrelToast::showFailedMessage(kPayFailedText, *self.view());
        self.payFailed();
      }));
}

// Both branches keep orderId for the later query, arm the gate and then hand the order to the kit;
// they differ in the records and in the hand-over.
void DownBuyConfirmPayController::payWithKit(const GetDownBuyOrderPayParam& param) {
  if (myPayFunc == DownBuyConfirmPayView::kAlipay) {
    DownstairsBuyService::getZFBPayInfoWith(
        param, guarded(this, [](DownBuyConfirmPayController& self,
                                const Reply<std::shared_ptr<GetDownBuyOrderZFBPayResult>>& reply) {
          // Nothing has reached a kit yet, so no payment is under way and the lock can be given
          // back.
          if (!reply.isSuccessful() || !reply.data->zfbPayModel) {
            self.payFailed();
            return;
          }
          const DwonBuyZFBPayModel& order = *reply.data->zfbPayModel;
          self.orderId = order.orderId.text();
          // Armed before the hand-over, because a result that finds the gate unarmed is ignored.
          self.gate_.arm();
          handAlipayOrder(order.payParam.text());
        }));
    return;
  }
  DownstairsBuyService::getWXPayInfoWith(
      param, guarded(this, [](DownBuyConfirmPayController& self,
                              const Reply<std::shared_ptr<GetDownBuyOrderWXpayResult>>& reply) {
        if (!reply.isSuccessful() || !reply.data->wxPayModel) {
          self.payFailed();
          return;
        }
        const DownBuyWXPayModel& order = *reply.data->wxPayModel;
        self.orderId = order.orderId.text();
        // A request the kit does not take would leave the lock held
        // while nothing can answer.
        if (!armAndHandWeChatOrder(self.gate_, weChatPayOrderOf(order))) self.payFailed();
      }));
}

// A cancel ends the purchase without asking the server. Any other verdict, a reported success
// included, only triggers the query, because the kit's word is no proof of payment.
void DownBuyConfirmPayController::takePayResult(PayResultGate::Verdict verdict) {
  if (verdict == PayResultGate::Verdict::Cancelled) {
    payFailed();
    return;
  }
  queryOrderState();
}

// Back from the pay app without a result on its way: nothing will settle the
// order, so the pay button works again and a new tap starts from a new lock.
void DownBuyConfirmPayController::takeBackAbandonedOrder() {
  // With no order at a kit, a return to the foreground must not touch the button, as a lock or
  // wallet request may be running.
  if (!gate_.isArmed()) return;
  gate_.disarmUnlessAwaited();
  // Still armed means that a result is awaited, so the button stays off until it comes.
  if (!gate_.isArmed()) setPayButtonOn(true);
}

// The flag is cleared before asking and set again only by a lost reply, so after a settled answer
// the next tap starts from a new lock.
void DownBuyConfirmPayController::queryOrderState() {
  orderStateUnknown_ = false;
  GetDownBuyPayStatusParam param;
  param.paramList = std::make_shared<GetDownBuyPayStatusParamList>();
  param.paramList->memberId = memberId();
  param.paramList->orderId = orderId;
  DownstairsBuyService::getPayStatusWith(
      param, guarded(this, [](DownBuyConfirmPayController& self,
                              const Reply<std::shared_ptr<GetDownBuyPayStatusResult>>& reply) {
        if (reply.exchangeFailed) {
          // Unknown yet: keep the lock and the order; the next tap asks again.
          self.orderStateUnknown_ = true;
          self.makeToast(kNetworkText);
          self.setPayButtonOn(true);
          return;
        }
        // A missing model or any status but "1" counts as not paid and releases the lock.
        const auto& state = reply.data->payResultModel;
        if (reply.isSuccessful() && state && state->status.text() == "1") {
          self.paySucceeded();
        } else {
          self.payFailed();
        }
      }));
}

// The button is not turned on here; viewWillAppear does that when the user returns from the
// history.
void DownBuyConfirmPayController::paySucceeded() {
  NuvrelToast::showSuccessfulMessage(kSuccessText, *view());
  timers_.push_back(platform::after(kHistoryDelay, guarded(this, [](DownBuyConfirmPayController& self) {
    auto history = std::make_shared<HistoryBuyViewController>();
    history->hidesBottomBarWhenPushed = true;
    // The screen may have left its navigation stack during the delay, hence the null check.
    if (auto* nav = self.navigationController()) nav->pushViewController(history, true);
  })));
}

// The way back runs on its own timer and does not wait for the unlock reply, whose failure only
// shows a toast.
void DownBuyConfirmPayController::payFailed() {
  NuvrelToast::showFailedMessage(kFailedText, *view());
  // Without a trade id no unit was locked and there is nothing to release.
  if (!tradeId.empty()) {
    DownBuyUnLockGoodParam param;
    param.paramList = std::make_shared<UnLockGoodParamList>();
    param.paramList->tradeId = tradeId;
    param.paramList->memberId = memberId();
    DownstairsBuyService::unlockDownBuyGoodWith(
        param, guarded(this, [](DownBuyConfirmPayController& self,
                                const Reply<std::shared_ptr<DownBuyUnLockGoodResult>>& reply) {
          if (reply.exchangeFailed) {
            self.makeToast(kUnlockNetworkText);
            return;
          }
          const DownBuyUnLockGoodResult& result = *reply.data;
          // A refusal can sit at two levels: the outer errorMsg speaks for the whole reply, the
          // inner one for the unlock itself.
          if (!reply.isSuccessful()) {
            self.makeToast(result.errorMsg.text());
          } else if (!result.unlockModel || result.unlockModel->status.text() != "1") {
            self.makeToast(result.unlockModel ? result.unlockModel->errorMsg.text() : std::string());
          }
        }));
  }
  timers_.push_back(platform::after(kBackToListDelay, guarded(this, [](DownBuyConfirmPayController& self) {
    self.backToList();
  })));
}

// No unlock is sent on this path, and the way back begins only with the box's button.
void DownBuyConfirmPayController::showSoldOut() {
  NuvrelMessageBox::showMessage(kSoldOutText, ui::Image::named(kSoldOutImage), std::string(kSoldOutButton),
                                guarded(this, [](DownBuyConfirmPayController& self) {
                                  // Back to the list on the next turn, once the box is gone.
                                  self.timers_.push_back(platform::after(0, guarded(&self, [](DownBuyConfirmPayController& screen) {
                                    screen.backToList();
                                  })));
                                }));
}

// Both a failed payment and a sold-out lock end here, so storeEmptyBlock hears true in either
// case. It may be unset, as when the checkout is opened from the good's detail.
void DownBuyConfirmPayController::backToList() {
  if (storeEmptyBlock) storeEmptyBlock(true);
  if (auto* nav = navigationController()) nav->popToRootViewController(true);
}

// Leaving pops one screen, unlike backToList, which goes to the root, and sends no unlock request.
// The stay button has an empty callback.
void DownBuyConfirmPayController::backAction() {
  NuvrelQuestionBox::showQuestion(kBackQuestion, std::string(kLeaveTitle), std::string(kStayTitle),
                                  guarded(this, [](DownBuyConfirmPayController& self) {
                                    if (auto* nav = self.navigationController()) nav->popViewController(true);
                                  }),
                                  {});
}

// The detail covers this screen, so a kit result still pending is given up: the gate stops
// observing now and is disarmed on return.
void DownBuyConfirmPayController::goToDetailView() {
  auto detail = std::make_shared<DownBuyGoodDetailController>();
  // Without the good's id the detail would ask for no good.
  if (goodModel) detail->goodID = goodModel->goodsId;
  detail->hidesBottomBarWhenPushed = true;
  if (auto* nav = navigationController()) nav->pushViewController(detail, true);
}

}  // namespace nuvrel
