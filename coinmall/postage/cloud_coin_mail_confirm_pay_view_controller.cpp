/*
 * Runs a postage payment as a chain of server calls, each started from the reply before it,
 * beginning with a lock on the good. A wallet payment is settled by its own reply; a kit payment
 * waits at the gate and is then judged by the order state the server reports. exOrderId names the
 * lock to release and orderId the order to query, and a new run overwrites them. The flags paid_,
 * payResultUnknown_ and walletOutcomeUnknown_ decide what the next tap on the pay button may do.
 */
#include "coinmall/postage/cloud_coin_mail_confirm_pay_view_controller.h"

#include "coinmall/detail/cloud_coin_good_detail_controller.h"
#include "coinmall/edit_addr/cloud_coin_edit_adds_view_controller.h"
#include "coinmall/success/cloud_coin_exchange_success_view_controller.h"
#include "core/model/money.h"
#include "core/model/weak_self.h"
#include "core/ui/feedback/message_box.h"
#include "core/ui/feedback/nuvrel_toast.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "services/coinmall/cloud_coin_service.h"
#include "services/downstairs/spendable_balance.h"
#include "services/member/member_service.h"

namespace nuvrel {

using PostageScreen = CloudCoinMailConfirmPayViewController;

// The callback holds a bare this; the gate is a member and cannot outlive the screen.
CloudCoinMailConfirmPayViewController::CloudCoinMailConfirmPayViewController()
    : gate_([this](PayResultGate::Verdict verdict) { takePayResult(verdict); }) {
  setTitle(kTitle);
}

CloudCoinMailConfirmPayViewController::~CloudCoinMailConfirmPayViewController() = default;

void CloudCoinMailConfirmPayViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  setTitle(kTitle);
  setBackView(kBackTitle);
  contentView = CloudCoinConfirmPayView::loadFromNib();
  contentView->setFrame(view()->bounds());
  contentView->setAutoresizingMask(ui::kAutoresizingFlexibleWidth | ui::kAutoresizingFlexibleHeight);
  // The view holds both models weakly and this screen owns them, so a replaced contact has to be
  // handed to the view again.
  contentView->infoModel = sampleDetail;
  contentView->contactInfo = contactInfo;
  contentView->clickBlock = guarded(this, [](PostageScreen& self, int payStatus) { self.payClickAction(payStatus); });
  contentView->clickEditAddrBlock = memberAction(this, &PostageScreen::editAddrClick);
  // Drawn once before the balance is known; requestWalletMoney draws it again when the answer is
  // in.
  contentView->refreshView();
  view()->addSubview(contentView);
  requestWalletMoney();
  if (!contactInfo) requestContact();
}

void CloudCoinMailConfirmPayViewController::viewWillAppear(bool animated) {
  BaseViewController::viewWillAppear(animated);
  // A result that came while another screen covered this one is not taken.
  gate_.disarm();
  gate_.startObserving();
  // An order left with a kit can no longer answer once the gate is disarmed, so the button has to
  // come back here or the member could not pay again. After a payment, or a wallet payment without
  // a reply, it stays off.
  if (!walletOutcomeUnknown_ && !paid_) setPayButtonOn(true);
}

void CloudCoinMailConfirmPayViewController::viewWillDisappear(bool animated) {
  BaseViewController::viewWillDisappear(animated);
  gate_.stopObserving();
}

// Does nothing until viewDidLoad has made the view.
void CloudCoinMailConfirmPayViewController::setPayButtonOn(bool on) {
  if (contentView) contentView->setPayButtonOn(on);
}

// A missing balance becomes an empty string, which refreshView reads as 0. The static_cast relies
// on the helper handing back the screen it was given.
void CloudCoinMailConfirmPayViewController::requestWalletMoney() {
  askSpendableBalance(*this, kNetworkText, [](BaseViewController& screen, std::optional<std::string> balance) {
    auto& self = static_cast<PostageScreen&>(screen);
    self.myWalletStr = balance.value_or(std::string());
    self.contentView->myWalletStr = self.myWalletStr;
    self.contentView->refreshView();
  });
}

void CloudCoinMailConfirmPayViewController::requestContact() {
  MemberService::getMemberContactInfo(requests().reply<std::shared_ptr<MemberContactInfo>>(
      this,
      [](PostageScreen& self, const Reply<std::shared_ptr<MemberContactInfo>>& reply) {
        // Empty data is stored as it is, and the labels then show their captions alone.
        self.contactInfo = reply.data;
        self.contentView->contactInfo = self.contactInfo;
        self.contentView->refreshView();
      },
      ResponseStatus::kNetworkErrorText));
}

void CloudCoinMailConfirmPayViewController::editAddrClick() {
  auto editor = std::make_shared<CloudCoinEditAddsViewController>();
  editor->setSourceViewController(0);
  editor->setContactInfo(contactInfo);
  // The contact is replaced and redrawn before the pop, so the screen comes back with the new
  // address. Popping to this screen by its address also passes anything the editor has opened
  // above itself.
  editor->setSaveCompleteBlock(guarded(this, [](PostageScreen& self, std::shared_ptr<MemberContactInfo> saved) {
    self.contactInfo = std::move(saved);
    self.contentView->contactInfo = self.contactInfo;
    self.contentView->refreshView();
    if (auto* nav = self.navigationController()) nav->popToViewController(&self, true);
  }));
  editor->hidesBottomBarWhenPushed = true;
  if (auto* nav = navigationController()) nav->pushViewController(editor, true);
}

void CloudCoinMailConfirmPayViewController::payClickAction(int payStatus) {
  // lockGood and makeOrder read sampleDetail without a check, so a missing good has to stop here.
  if (walletOutcomeUnknown_ || paid_ || !sampleDetail) return;
  // The way is fixed at the tap; choosing another in the view while the lock is pending does not
  // change this run.
  myPayFunc = payStatus;
  // Off until this payment settles, so a second tap locks and orders nothing.
  setPayButtonOn(false);
  // The order and its lock still stand, so the tap asks about orderId again whatever way is
  // selected now.
  if (payResultUnknown_) {
    queryPayResult();
    return;
  }
  lockGood();
}

void CloudCoinMailConfirmPayViewController::lockGood() {
  CloudCoinService::lockExSample(
      sampleDetail->exSampleId.text(),
      requests().indicated<std::shared_ptr<LockExSampleResult>>(
          this, [](PostageScreen& self, const Reply<std::shared_ptr<LockExSampleResult>>& reply) {
            // Only a lock naming its exchange order holds the good.
            const auto& lock = reply.data;
            // The pointer is tested before it is read. showSoldOut, unlike payFailed, releases
            // nothing, because no lock was gained.
            if (!reply.isSuccessful() || !lock || lock->status == "0" || lock->exOrderId.text().empty()) {
              self.showSoldOut();
              return;
            }
            self.exOrderId = lock->exOrderId.text();
            self.overTime = lock->overTime.text();
            self.makeOrder();
          }));
}

// Charges the good's own freight in whole fen, so "12.50" goes out as "1250". The lock is already
// held here, so even an unreadable amount has to end in payFailed, which releases it.
void CloudCoinMailConfirmPayViewController::makeOrder() {
  std::optional<int64_t> fen = yuanToFen(sampleDetail->exSampleFreight.text());
  if (!fen) {
    payFailed();  // no amount can be charged for a postage that does not read
    return;
  }
  ExSamplePayRequest request;
  request.money = std::to_string(*fen);
  request.exOrderId = exOrderId;
  request.overTime = overTime;
  if (myPayFunc == PayWaysView::kWallet) {
    payFromWallet(request);
  } else {
    payWithKit(request);
  }
}

// The answered test comes first because a lost reply must not be taken for a refusal: payFailed
// would release the lock. In that case the button stays off, and the flag keeps viewWillAppear
// from turning it on again.
void CloudCoinMailConfirmPayViewController::payFromWallet(const ExSamplePayRequest& request) {
  CloudCoinService::payByBalance(
      request, requests().indicated<CloudCoinService::DataStatus>(
                   this, [](PostageScreen& self, const Reply<CloudCoinService::DataStatus>& reply) {
                     if (!reply.answered) {
                       // The payment may have gone through: neither cancel the order nor
                       // release the lock, and start no second payment from this screen.
                       self.walletOutcomeUnknown_ = true;
                       self.makeToast(kNetworkText);
                       return;
                     }
                     // Only "0" refuses; the data part is not read.
                     if (reply.isSuccessful()) {
                       self.paySucceeded();
                     } else {
                       self.payFailed();
                     }
                   }));
}

void CloudCoinMailConfirmPayViewController::payWithKit(const ExSamplePayRequest& request) {
  // Whatever is neither the wallet nor Alipay goes to WeChat below.
  if (myPayFunc == PayWaysView::kAlipay) {
    CloudCoinService::payByAlipay(
        request, requests().indicated<std::shared_ptr<ExSampleAlipayPayParam>>(
                     this, [](PostageScreen& self, const Reply<std::shared_ptr<ExSampleAlipayPayParam>>& reply) {
                       // A lost reply counts as a failure here, unlike in payFromWallet: no kit
                       // has the order yet, so nothing can have been paid.
                       if (!reply.isSuccessful() || !reply.data) {
                         self.payFailed();
                         return;
                       }
                       self.orderId = reply.data->orderId.text();
                       // The order id is stored and the gate armed before the hand-over, so that
                       // even an immediate answer is taken and can be queried.
                       self.gate_.arm();
                       handAlipayOrder(reply.data->payParam.text());
                     }));
    return;
  }
  CloudCoinService::payByWebChat(
      request, requests().indicated<std::shared_ptr<ExSampleWebChatPayParam>>(
                   this, [](PostageScreen& self, const Reply<std::shared_ptr<ExSampleWebChatPayParam>>& reply) {
                     if (!reply.isSuccessful() || !reply.data) {
                       self.payFailed();
                       return;
                     }
                     self.orderId = reply.data->orderId.text();
                     // A request the kit does not take would leave the lock held while
                     // nothing can answer.
                     if (!armAndHandWeChatOrder(self.gate_, weChatPayOrderOf(*reply.data))) self.payFailed();
                   }));
}

// A cancel is the one verdict believed as it comes, such as "6001" from Alipay or "-2" from
// WeChat. Even a reported success only leads to the server's state.
void CloudCoinMailConfirmPayViewController::takePayResult(PayResultGate::Verdict verdict) {
  if (verdict == PayResultGate::Verdict::Cancelled) {
    payFailed();
    return;
  }
  queryPayResult();
}

void CloudCoinMailConfirmPayViewController::queryPayResult() {
  // Cleared before asking, so that only a new lost reply sets it. If it stayed set after a
  // failure, the next tap would query the old order instead of locking anew.
  payResultUnknown_ = false;
  CloudCoinService::getPayResult(
      orderId, requests().indicated<std::optional<std::string>>(
                   this, [](PostageScreen& self, const Reply<std::optional<std::string>>& reply) {
                     if (!reply.answered) {
                       // Unknown yet: keep the lock and the order; the next tap asks again.
                       self.payResultUnknown_ = true;
                       self.makeToast(kNetworkText);
                       // The button may come back here, unlike after a lost wallet reply, since
                       // the next tap only repeats a question and charges nothing.
                       self.setPayButtonOn(true);
                       return;
                     }
                     // Only "1" is paid. Another state, empty data or a refused query is a
                     // failure.
                     if (reply.isSuccessful() && reply.data == "1") {
                       self.paySucceeded();
                     } else {
                       self.payFailed();
                     }
                   }));
}

void CloudCoinMailConfirmPayViewController::paySucceeded() {
  // Keeps the button off and taps without effect through the delay, and also if the member comes
  // back from the success page.
  paid_ = true;
  NuvrelToast::showSuccessfulMessage(kSuccessText, *view());
  // The toast has 1.5 seconds before the page opens. The navigation controller is looked up when
  // the timer fires, and without one nothing is pushed.
  successTimer_ = platform::after(kSuccessPageDelay, guarded(this, [](PostageScreen& self) {
    auto success = std::make_shared<CloudCoinExchangeSuccessViewController>();
    success->setSourceVCType(0);
    success->hidesBottomBarWhenPushed = true;
    if (auto* nav = self.navigationController()) nav->pushViewController(success, true);
  }));
}

// The release is sent without waiting for it, and the button is on at once: the next tap takes a
// lock of its own and stores its id over this one.
void CloudCoinMailConfirmPayViewController::payFailed() {
  NuvrelToast::showFailedMessage(kFailedText, *view());
  // The unlock's outcome changes nothing here.
  if (!exOrderId.empty()) CloudCoinService::unLockExSample(exOrderId, [](const Reply<CloudCoinService::DataStatus>&) {});
  setPayButtonOn(true);
}

void CloudCoinMailConfirmPayViewController::showSoldOut() {
  // The text is fixed: a refusal's own message is not shown.
  NuvrelMessageBox::showMessage(kSoldOutText, ui::Image::named(kSoldOutImage), std::string(kSoldOutButton), {});
  setPayButtonOn(true);
}

void CloudCoinMailConfirmPayViewController::backAction() {
  auto* nav = navigationController();
  if (!nav) return;
  // The walk starts at the root, so the lowest good detail wins. It returns right after the pop,
  // which may change the list being walked.
  for (const auto& screen : nav->viewControllers()) {
    if (std::dynamic_pointer_cast<CloudCoinGoodDetailController>(screen)) {
      nav->popToViewController(screen.get(), true);
      return;
    }
  }
  // Without a good detail beneath: the screen under this one, past an editor.
  const auto& stack = nav->viewControllers();
  // At least three screens are needed to reach below the editor: in a stack of root, editor and
  // this screen, the index 3 - 3 = 0 is the root.
  if (stack.size() >= 3 && stack.back().get() == this &&
      dynamic_cast<CloudCoinEditAddsViewController*>(stack[stack.size() - 2].get())) {
    nav->popToViewController(stack[stack.size() - 3].get(), true);
    return;
  }
  nav->popViewController(true);
}

}  // namespace nuvrel
