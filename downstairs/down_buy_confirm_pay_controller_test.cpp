/*
 * Drives the checkout against a simulated server, clock and payment kits, and checks the toasts,
 * the requests sent and the screens left on the stack. A typical case pushes a checkout over the
 * goods list with show, picks a way with choose, taps with pay and advances the clock past replies
 * and delays. f.override sets the answer of one operation, and sim::installPayHandlers brings in
 * the simulated pay answers. Kit results come either from the simulated kits or straight from
 * postPayCode. Calls add up within a test, so many checks compare a count taken before a step with
 * the count after it.
 */
#include "downstairs/down_buy_confirm_pay_controller.h"

#include "core/net/operations.h"
#include "core/session/check_pay_order_status.h"
#include "core/session/global_utils.h"
#include "downstairs/down_buy_good_detail_controller.h"
#include "downstairs/downstairs_buy_view_controller.h"
#include "downstairs/history_buy_view_controller.h"
#include "platform/base/notification_center.h"
#include "platform/ui/controllers/application.h"
#include "sim/handlers.h"
#include "testing/screen/screen_test.h"

#include "testing/downstairs/downstairs_test_support.h"
#include <gtest/gtest.h>

namespace nuvrel {
namespace {

using platform::Json;

// The id and name made here are the ones the expected requests are compared with, so a change has
// to be made in both places.
std::shared_ptr<Good> good(const std::string& price, const std::string& id = "2003") {
  auto made = std::make_shared<Good>();
  made->goodsId = id;
  made->name = "维达抽纸 3包";
  made->memberPrice = price;
  made->setIconUrl("/upload/downstairs/" + id + ".png");
  return made;
}

// Posts the result notification without a kit having to hold an order, so a test can send a code
// twice, late or while the screen is covered.
void postPayCode(const char* key, const std::string& code) {
  platform::NotificationCenter::defaultCenter().post(kCheckPayOrderStatusNotification, Json{{key, code}});
}

class CheckoutTest : public sim::ScreenTest {
 protected:
  // The member id "7" in the expected requests comes from this login. WeChat is registered before
  // any checkout can hand it an order.
  void SetUp() override {
    f.loginDemoMember();
    f.kits().weChat->registerApp(platform::Config::current().wechatAppId);
  }

  // The goods list with the checkout pushed over it, the balance answered.
  std::shared_ptr<DownBuyConfirmPayController> show(const std::string& price, const std::string& balance = "0.00") {
    // Has to be set before the checkout is pushed, because viewDidLoad already asks for the
    // balance.
    f.override(operation::walletBalance, sim::Answer::ok(Json{{"rechargeMoney", balance}, {"sumMoney", balance}}));
    f.showStack(std::make_shared<DownstairsBuyViewController>());
    h().advance(1);
    auto checkout = std::make_shared<DownBuyConfirmPayController>();
    checkout->goodModel = good(price);
    checkout->storeEmptyBlock = [this](bool isEmpty) { storeEmpty.push_back(isEmpty); };
    f.stack()->pushViewController(checkout, false);
    // Lets the balance reply redraw the view before the test goes on; a later redraw would select
    // the default way again and undo a choose.
    h().advance(1);
    return checkout;
  }
  // The way constants 0, 1 and 2 double as indexes into payBtns, which holds Alipay, WeChat and
  // the wallet in that order. The click method is called directly, so the view itself has to
  // refuse a way that is off.
  void choose(DownBuyConfirmPayController& screen, int way) {
    screen.contentView->payZFBClick(*screen.contentView->payBtns[static_cast<size_t>(way)].lock());
  }
  // Sends the tap and runs only pending work; callers advance the clock themselves to let the
  // replies come in.
  void pay(DownBuyConfirmPayController& screen) {
    screen.contentView->payButton.lock()->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
    h().runPending();
  }
  bool payButtonOn(DownBuyConfirmPayController& screen) { return screen.contentView->payButton.lock()->isEnabled(); }
  // The id sent with the latest order-state query, or an empty string when none was sent.
  std::string lastOrderId() {
    auto order = f.calls(operation::goodOrderState);
    return order.empty() ? "" : order.back().param("orderId");
  }

  // Gets one entry for each call of storeEmptyBlock. Tests that loop over cases clear it first, so
  // an empty vector means the list was told nothing in that case.
  std::vector<bool> storeEmpty;
};

// Covers the default way for several balances, a choice made before the balance arrives, and a
// phone without WeChat.
TEST_F(CheckoutTest, TheDefaultWayFollowsTheBalanceAndWeChat) {
  struct Case {
    std::string price, balance;
    bool walletEnabled;
    int selected;
  };
  // The first two cases sit on either side of the limit: a balance of 10.00 just pays a price of
  // 10.00, while 9.99 does not and leaves Alipay selected.
  const Case cases[] = {
      {"10.00", "10.00", true, DownBuyConfirmPayView::kWallet},
      {"10.00", "9.99", false, DownBuyConfirmPayView::kAlipay},
      {"0.01", "108.50", true, DownBuyConfirmPayView::kWallet},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.balance);
    auto screen = show(c.price, c.balance);
    const auto& view = *screen->contentView;
    EXPECT_EQ(view.payWalletBtn.lock()->isEnabled(), c.walletEnabled);
    EXPECT_EQ(view.payStatus, c.selected);
    EXPECT_TRUE(view.payBtns[static_cast<size_t>(c.selected)].lock()->isSelected());
    EXPECT_EQ(view.payMyWalletViceTitle.lock()->isHidden(), c.walletEnabled);
    // The title is centred at priority 999 when the wallet can pay; 250 lets it move up to make
    // room for the secondary line.
    EXPECT_EQ(view.payMyWalletTitleConstraint->priority(), c.walletEnabled ? 999 : 250);
    EXPECT_EQ(view.myWalletMoneyLabel.lock()->text(), "(可用余额:" + c.balance + "元)");
    EXPECT_EQ(view.payPriceLabel.lock()->text(), "￥" + c.price);
  }

  // Before the balance comes it reads 0; a way chosen meanwhile is drawn over.
  f.override(operation::walletBalance, sim::Answer::ok(Json{{"rechargeMoney", "50.00"}}).after(2));
  auto checkout = std::make_shared<DownBuyConfirmPayController>();
  checkout->goodModel = good("9.90");
  f.stack()->pushViewController(checkout, false);
  // The balance is due 2 seconds after the request, so at half a second the first drawing still
  // stands; the later advance of 2 goes past the reply.
  h().advance(0.5);
  EXPECT_EQ(checkout->contentView->myWalletMoneyLabel.lock()->text(), "(可用余额:0元)");
  EXPECT_EQ(checkout->contentView->payStatus, DownBuyConfirmPayView::kAlipay);
  choose(*checkout, DownBuyConfirmPayView::kWeChat);
  EXPECT_EQ(checkout->contentView->payStatus, DownBuyConfirmPayView::kWeChat);
  h().advance(2);
  EXPECT_EQ(checkout->contentView->payStatus, DownBuyConfirmPayView::kWallet);

  // Set before show, because the drawing decides whether the WeChat way is on.
  f.kits().weChat->setInstalled(false);
  auto noWeChat = show("9.90");
  EXPECT_FALSE(noWeChat->contentView->payWXBtn.lock()->isEnabled());
  EXPECT_FALSE(noWeChat->contentView->payWxViceTitle.lock()->isHidden());
  EXPECT_EQ(noWeChat->contentView->payWXTitleConstraint->priority(), 250);
  // The way is off, so the tap changes nothing and Alipay stays selected.
  choose(*noWeChat, DownBuyConfirmPayView::kWeChat);
  EXPECT_EQ(noWeChat->contentView->payStatus, DownBuyConfirmPayView::kAlipay);
}

// A lost lock reply leaves the user on the checkout with a working button, while a readable
// refusal ends in the box and the way back to the list.
TEST_F(CheckoutTest, ALockWithoutReplyLetsThePayButtonBackAndARefusalShowsTheSoldOutBox) {
  auto screen = show("9.90");
  // The delay of 1 second leaves a moment in which the lock is pending and the button can be seen
  // off.
  f.override(operation::lockGood, sim::Answer::raw(500, "down").after(1));
  pay(*screen);
  EXPECT_FALSE(payButtonOn(*screen));
  h().advance(1.5);
  auto lock = f.calls(operation::lockGood).back();
  // Compares the whole parameter set, so an additional or missing parameter fails too.
  EXPECT_EQ(lock.params, (Json{{"memberId", "7"}, {"cabinetId", "C-0101"}, {"goodsId", "2003"}}));
  EXPECT_TRUE(f.shows(DownBuyConfirmPayController::kNetworkText));
  EXPECT_TRUE(payButtonOn(*screen));
  h().advance(3);

  // Four ways of not getting a unit: refused as a whole, refused inside, accepted without a trade
  // id, and a complete lock under an outer status other than 1.
  const sim::Answer refusals[] = {
      sim::Answer::refuse("系统繁忙"),
      sim::Answer::ok(Json{{"status", "0"}, {"errorMsg", "已售完"}}),
      sim::Answer::ok(Json{{"status", "1"}}),  // no trade id: nothing is held
      // Only the status 1 holds a unit, whatever the data says.
      sim::Answer::json({{"status", "2"}, {"errorMsg", ""}, {"data", {{"tradeId", "T9"}, {"timeExpire", "900"}}}}),
  };
  for (const sim::Answer& refusal : refusals) {
    storeEmpty.clear();
    // The previous case ended back at the list, so each refusal needs a checkout of its own.
    screen = show("9.90");
    f.override(operation::lockGood, refusal);
    pay(*screen);
    h().advance(0.5);
    EXPECT_TRUE(f.shows(DownBuyConfirmPayController::kSoldOutText));
    // The server's own reason must not appear; the user sees the fixed sold-out text.
    EXPECT_FALSE(f.shows("已售完"));
    h().tap(DownBuyConfirmPayController::kSoldOutButton);
    h().advance(1);
    // Exactly one call with true: the block must not be called twice on the way back.
    EXPECT_EQ(storeEmpty, std::vector<bool>{true});
    EXPECT_EQ(f.stackNames(), std::vector<std::string>{"DownstairsBuyViewController"});
  }
}

// Follows the values from the good and from the lock reply into the order request.
TEST_F(CheckoutTest, OrdersCarryTheAmountInFenAndTheLock) {
  struct Case {
    std::string price;
    std::string money;
  };
  // Yuan texts and their fen: "9.90" gives 990, "0.01" gives 1, and "12.5", with a single decimal,
  // gives 1250 and not 125.
  for (const Case& c : {Case{"9.90", "990"}, Case{"0.01", "1"}, Case{"12.5", "1250"}}) {
    SCOPED_TRACE(c.price);
    auto screen = show(c.price);
    pay(*screen);  // Alipay: the balance is 0
    h().advance(0.5);
    auto order = f.calls(operation::alipayGoodOrder).back();
    EXPECT_EQ(order.param("money"), c.money);
    // The server picks the trade id, so the order is compared with what the screen kept. The next
    // check is needed because two empty ids would match as well.
    EXPECT_EQ(order.param("tradeId"), screen->tradeId);
    EXPECT_FALSE(screen->tradeId.empty());
    EXPECT_EQ(order.param("timeExpire"), "900");
    EXPECT_EQ(order.param("goodsName"), "维达抽纸 3包");
    EXPECT_EQ(order.param("memberId"), "7");
  }
}

// A readable refusal releases the lock once and returns to the list. A lost reply does neither,
// since the money may have moved.
TEST_F(CheckoutTest, WalletPaymentOutcomes) {
  struct Case {
    const char* name;
    std::optional<sim::Answer> answer;  // nothing: the stand-in's own
    std::vector<std::string> toasts;
    bool unlocks;
    bool backToList;
  };
  // The refusals expect two toasts, because payFromWallet shows its own text besides the one from
  // payFailed.
  Case cases[] = {
      {"paid", std::nullopt, {DownBuyConfirmPayController::kSuccessText}, false, false},
      {"refused inside", sim::Answer::ok(Json{{"status", "0"}, {"errorMsg", "余额不足"}}),
       {DownBuyConfirmPayController::kPayFailedText, DownBuyConfirmPayController::kFailedText}, true, true},
      {"refused outside", sim::Answer::refuse("系统繁忙"),
       {DownBuyConfirmPayController::kFailedText, DownBuyConfirmPayController::kPayFailedText}, true, true},
      // Only the status 1 is a payment, whatever the data says.
      {"another status outside", sim::Answer::json({{"status", "2"}, {"errorMsg", ""}, {"data", {{"status", "1"}}}}),
       {DownBuyConfirmPayController::kFailedText, DownBuyConfirmPayController::kPayFailedText}, true, true},
      {"no reply", sim::Answer::raw(500, "down"), {DownBuyConfirmPayController::kNetworkText}, false, false},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    storeEmpty.clear();
    auto screen = show("9.90", "108.50");
    // A case without an answer of its own uses the simulated pay handlers, which make the payment
    // succeed.
    if (c.answer) f.override(operation::walletGoodPay, *c.answer);
    else sim::installPayHandlers(f.server());
    // Unlock calls of earlier cases are still in the list, so only the difference counts for this
    // one.
    size_t unlocks = f.calls(operation::unlockGood).size();
    pay(*screen);
    h().advance(0.3);
    for (const std::string& toast : c.toasts) EXPECT_TRUE(f.shows(toast)) << toast;
    EXPECT_EQ(f.calls(operation::walletGoodPay).back().param("money"), "990");
    EXPECT_EQ(f.calls(operation::unlockGood).size(), unlocks + (c.unlocks ? 1 : 0));
    // Together with the 0.3 seconds before, this passes the 2-second delay of backToList, so a
    // return to the list must have happened by now.
    h().advance(2);
    EXPECT_EQ(!storeEmpty.empty(), c.backToList);
    if (c.name == std::string("no reply")) {
      // The outcome is unknown: no new payment from this screen.
      EXPECT_FALSE(payButtonOn(*screen));
      // The tap on the button that is off must not reach lockGood, so the number of locks stays
      // the same.
      size_t locks = f.calls(operation::lockGood).size();
      pay(*screen);
      h().advance(0.5);
      EXPECT_EQ(f.calls(operation::lockGood).size(), locks);
    }
    h().advance(2);
  }
}

// First an order the server calls unpaid although the kit reports success, then one code after
// another with the server's state set by the case.
TEST_F(CheckoutTest, TheKitsResultIsTakenOnceAndOnlyTheServerSaysPaid) {
  // Enough units for every purchase below.
  f.server().withState([](sim::State& state) { state.data["cabinets"]["C-0101"][2]["stock"] = "50"; });
  auto screen = show("9.90");
  pay(*screen);
  h().advance(0.5);
  auto& alipay = *f.kits().alipay;
  ASSERT_EQ(alipay.payments().size(), 1u);
  // The kit must hold the same order id as the screen, or the later query would ask about another
  // order.
  EXPECT_NE(alipay.payments()[0].orderString.find("out_trade_no=\"" + screen->orderId + "\""), std::string::npos);
  EXPECT_EQ(alipay.payments()[0].appScheme, platform::Config::current().appUrlScheme);
  EXPECT_TRUE(screen->iSPayCallback());

  // 9000 is no proof: the server says the order is not paid.
  ASSERT_TRUE(alipay.answer("9000"));
  h().advance(0.3);
  EXPECT_EQ(lastOrderId(), screen->orderId);
  EXPECT_TRUE(f.shows(DownBuyConfirmPayController::kFailedText));
  // The first result disarms the gate, which is why the repeated one below sends no query.
  EXPECT_FALSE(screen->iSPayCallback());
  // A second result, or one while nothing is pending, is ignored.
  size_t queries = f.calls(operation::goodOrderState).size();
  postPayCode(kZFBPayCodeKey, "9000");
  h().advance(0.3);
  EXPECT_EQ(f.calls(operation::goodOrderState).size(), queries);
  // Goes past the 2-second return to the list before the next checkout is opened.
  h().advance(3);

  struct Case {
    const char* key;
    std::string code;
    bool settled;
    bool queried;
    const char* toast;
  };
  // The codes 6002 and -1 lead to a query, and since the order is settled the purchase succeeds.
  // 6001 and -2 are taken as a cancel, so no query goes out and the failure text shows.
  const Case cases[] = {
      {kZFBPayCodeKey, "6002", true, true, DownBuyConfirmPayController::kSuccessText},
      {kZFBPayCodeKey, "6001", true, false, DownBuyConfirmPayController::kFailedText},
      {kWXPayCodeKey, "-1", true, true, DownBuyConfirmPayController::kSuccessText},
      {kWXPayCodeKey, "-2", false, false, DownBuyConfirmPayController::kFailedText},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + c.code);
    auto checkout = show("9.90");
    // The chosen way must match the kit whose code is posted, as the gate was armed for an order
    // of that kit.
    choose(*checkout, std::string(c.key) == kWXPayCodeKey ? DownBuyConfirmPayView::kWeChat : DownBuyConfirmPayView::kAlipay);
    pay(*checkout);
    h().advance(0.5);
    ASSERT_TRUE(checkout->iSPayCallback());
    // Can only happen after pay, because the order id comes with the order reply.
    if (c.settled) sim::settlePayOrder(f.server(), checkout->orderId);
    size_t before = f.calls(operation::goodOrderState).size();
    postPayCode(c.key, c.code);
    h().advance(0.3);
    EXPECT_EQ(f.calls(operation::goodOrderState).size(), before + (c.queried ? 1 : 0));
    EXPECT_TRUE(f.shows(c.toast));
    h().advance(3);
  }
  // These values come from the server's order, and the timestamp must reach the kit as a number.
  EXPECT_EQ(f.kits().weChat->payRequests().back().package, "Sign=WXPay");
  EXPECT_EQ(f.kits().weChat->payRequests().back().timeStamp, 1766000000u);
}

// The two posted results meet different obstacles: opening the detail stops the gate's observing,
// and coming back disarms it. The number of queries must stay the same through both.
TEST_F(CheckoutTest, AResultWhileCoveredOrAfterComingBackIsIgnored) {
  auto screen = show("9.90");
  pay(*screen);
  h().advance(0.5);
  ASSERT_TRUE(screen->iSPayCallback());
  screen->goToDetailView();
  h().advance(1);
  EXPECT_EQ(f.stackNames().back(), "DownBuyGoodDetailController");
  // Shows that goToDetailView passed the id of the good on.
  EXPECT_EQ(f.calls(operation::saleCabinetGoodDetail).back().param("goodsId"), "2003");
  size_t queries = f.calls(operation::goodOrderState).size();
  postPayCode(kZFBPayCodeKey, "9000");  // covered: not heard
  f.stack()->popViewController(false);
  h().advance(1);
  postPayCode(kZFBPayCodeKey, "9000");  // back in view: the flag was cleared
  h().advance(0.5);
  EXPECT_EQ(f.calls(operation::goodOrderState).size(), queries);
  EXPECT_FALSE(screen->iSPayCallback());
}

// Separates a return while the kit still holds the order from a return after the order was
// dropped; only the second frees the button.
TEST_F(CheckoutTest, BackFromThePayAppWithoutFinishingFreesThePayButton) {
  f.server().withState([](sim::State& state) { state.data["cabinets"]["C-0101"][2]["stock"] = "50"; });
  auto& app = ui::Application::shared();
  // A round trip through the background, which sets off the foreground notification that
  // takeBackAbandonedOrder waits for.
  auto foreground = [&app] {
    app.enterBackground();
    app.becomeActive();
  };
  auto& alipay = *f.kits().alipay;
  auto screen = show("9.90");

  // Back while the pay app still has the order: the button stays off and
  // the result is still taken.
  pay(*screen);
  h().advance(0.5);
  ASSERT_TRUE(screen->iSPayCallback());
  foreground();
  h().advance(0.5);
  EXPECT_TRUE(screen->iSPayCallback());
  EXPECT_FALSE(payButtonOn(*screen));
  size_t queries = f.calls(operation::goodOrderState).size();
  // The early return to the app must not have disarmed the gate, so this answer still leads to
  // exactly one query.
  ASSERT_TRUE(alipay.answer("9000"));
  h().advance(0.5);
  EXPECT_EQ(f.calls(operation::goodOrderState).size(), queries + 1);
  h().advance(3);

  struct Case {
    const char* name;
    int way;
    // Makes the kit drop its order without a result and tells whether there was one to drop.
    std::function<bool()> leave;
  };
  const Case cases[] = {
      {"Alipay", DownBuyConfirmPayView::kAlipay, [&alipay] { return alipay.abandon(); }},
      {"WeChat", DownBuyConfirmPayView::kWeChat, [this] { return f.kits().weChat->abandon(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto checkout = show("9.90");
    choose(*checkout, c.way);
    // Counted before the first tap, so the expected locks + 2 below is one lock for each of the
    // two taps.
    const size_t locks = f.calls(operation::lockGood).size();
    pay(*checkout);
    h().advance(0.5);
    ASSERT_TRUE(checkout->iSPayCallback());
    EXPECT_FALSE(payButtonOn(*checkout));
    ASSERT_TRUE(c.leave());
    foreground();
    h().advance(0.5);
    EXPECT_FALSE(checkout->iSPayCallback());
    EXPECT_TRUE(payButtonOn(*checkout));
    // The next tap starts again from a new lock.
    pay(*checkout);
    h().advance(0.5);
    EXPECT_EQ(f.calls(operation::lockGood).size(), locks + 2);
    EXPECT_TRUE(checkout->iSPayCallback());
    // The second order is dropped as well, so the next case does not begin with a kit still
    // holding one.
    ASSERT_TRUE(c.leave());
    foreground();
    h().advance(0.5);
  }
}

// A lost answer to the state query keeps the lock and the order, and the next tap repeats the
// query instead of buying again.
TEST_F(CheckoutTest, ALostOrderStateIsAskedAgainByTheNextTap) {
  auto screen = show("9.90");
  pay(*screen);
  h().advance(0.5);
  // Set once the order exists, so that only the state query is lost.
  f.override(operation::goodOrderState, sim::Answer::raw(500, "down"));
  postPayCode(kZFBPayCodeKey, "9000");
  h().advance(0.5);
  EXPECT_TRUE(f.shows(DownBuyConfirmPayController::kNetworkText));
  // The order may be paid, so the unit must not be released while its state is unknown.
  EXPECT_EQ(f.calls(operation::unlockGood).size(), 0u);
  EXPECT_TRUE(payButtonOn(*screen));
  // Replaces the failing answer with the simulated one; the order is then settled so that the
  // repeated query can report it as paid.
  sim::installPayHandlers(f.server());
  ASSERT_TRUE(sim::settlePayOrder(f.server(), screen->orderId));
  size_t locks = f.calls(operation::lockGood).size();
  pay(*screen);
  h().advance(0.5);
  // An unchanged number of locks shows that the tap went to queryOrderState and not to lockGood.
  EXPECT_EQ(f.calls(operation::lockGood).size(), locks);
  EXPECT_EQ(lastOrderId(), screen->orderId);
  EXPECT_TRUE(f.shows(DownBuyConfirmPayController::kSuccessText));
}

// Checks the timing and the target of both endings, with the failure starting from a checkout
// opened by the detail screen.
TEST_F(CheckoutTest, SuccessOpensTheHistoryAndFailureGoesBackToTheList) {
  auto screen = show("9.90", "108.50");
  pay(*screen);  // the wallet
  h().advance(0.3);
  EXPECT_TRUE(f.shows(DownBuyConfirmPayController::kSuccessText));
  // At 1.3 seconds the history delay of 1.5 has not run out, so the checkout is still on top; one
  // second later the history has opened.
  h().advance(1);
  EXPECT_EQ(f.stackNames().back(), "DownBuyConfirmPayController");
  h().advance(1);
  EXPECT_EQ(f.stackNames().back(), "HistoryBuyViewController");
  f.stack()->popViewController(false);
  h().advance(1);
  EXPECT_EQ(f.stackNames().back(), "DownBuyConfirmPayController");

  // Failure: the lock is released; from the detail too, the root comes back.
  f.stack()->popToRootViewController(false);
  h().advance(1);
  auto detail = std::make_shared<DownBuyGoodDetailController>();
  detail->goodID = "2003";
  f.stack()->pushViewController(detail, false);
  h().advance(1);
  detail->goToConfirmPaypage(good("9.90"));
  h().advance(1);
  auto fromDetail = std::dynamic_pointer_cast<DownBuyConfirmPayController>(f.stack()->topViewController());
  ASSERT_TRUE(fromDetail);
  // The detail sets no storeEmptyBlock, so this failure also takes backToList through its unset
  // case.
  EXPECT_FALSE(fromDetail->storeEmptyBlock);
  // A lost unlock reply shows its own toast but must not hold up the return to the list.
  f.override(operation::unlockGood, sim::Answer::raw(500, "down"));
  // Chosen by hand because a balance of 108.50 makes the wallet the default, and the wallet has no
  // kit result to cancel.
  choose(*fromDetail, DownBuyConfirmPayView::kAlipay);
  pay(*fromDetail);
  h().advance(0.5);
  postPayCode(kZFBPayCodeKey, "6001");
  h().advance(0.3);
  ASSERT_FALSE(f.calls(operation::unlockGood).empty());
  auto unlock = f.calls(operation::unlockGood).back();
  EXPECT_EQ(unlock.params, (Json{{"tradeId", fromDetail->tradeId}, {"memberId", "7"}}));
  EXPECT_TRUE(f.shows(DownBuyConfirmPayController::kUnlockNetworkText));
  h().advance(2);
  // 2.3 seconds after the cancel the return has run. It goes to the root, so the detail that lay
  // between is gone too.
  EXPECT_EQ(f.stackNames(), std::vector<std::string>{"DownstairsBuyViewController"});
}

// The reason shown comes from the level that refused, and the return to the list does not depend
// on the unlock.
TEST_F(CheckoutTest, ARefusedUnlockSaysWhyAndTheListComesBackAllTheSame) {
  struct Case {
    const char* name;
    sim::Answer unlock;
    const char* toast;
  };
  // In the last case the inner status is 1 but the outer one is 2: the outer status decides, and
  // its errorMsg is shown.
  const Case cases[] = {
      {"refused inside", sim::Answer::ok(Json{{"status", "0"}, {"errorMsg", "解锁失败"}}), "解锁失败"},
      {"refused outside", sim::Answer::refuse("系统繁忙"), "系统繁忙"},
      {"another status outside",
       sim::Answer::json({{"status", "2"}, {"errorMsg", "解锁未完成"}, {"data", {{"status", "1"}}}}), "解锁未完成"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    storeEmpty.clear();
    auto screen = show("9.90");
    f.override(operation::unlockGood, c.unlock);
    choose(*screen, DownBuyConfirmPayView::kAlipay);
    pay(*screen);
    h().advance(0.5);
    postPayCode(kZFBPayCodeKey, "6001");
    h().advance(0.3);
    ASSERT_FALSE(f.calls(operation::unlockGood).empty());
    EXPECT_EQ(f.calls(operation::unlockGood).back().param("tradeId"), screen->tradeId);
    EXPECT_TRUE(f.shows(c.toast));
    h().advance(2);
    EXPECT_EQ(storeEmpty, std::vector<bool>{true});
    EXPECT_EQ(f.stackNames(), std::vector<std::string>{"DownstairsBuyViewController"});
    h().advance(3);
  }
}

// Built without show, whose own balance answer would replace the refusal. The walletMoney is left
// untouched, so the label reads 0 and the wallet stays off.
TEST_F(CheckoutTest, ARefusedBalanceSaysWhyAndLeavesNothingToSpend) {
  f.override(operation::walletBalance, sim::Answer::refuse("余额查询失败"));
  f.showStack(std::make_shared<DownstairsBuyViewController>());
  h().advance(1);
  auto checkout = std::make_shared<DownBuyConfirmPayController>();
  checkout->goodModel = good("9.90");
  f.stack()->pushViewController(checkout, false);
  h().advance(0.5);
  EXPECT_TRUE(f.shows("余额查询失败"));
  const auto& view = *checkout->contentView;
  EXPECT_EQ(view.myWalletMoneyLabel.lock()->text(), "(可用余额:0元)");
  EXPECT_FALSE(view.payWalletBtn.lock()->isEnabled());
  EXPECT_EQ(view.payStatus, DownBuyConfirmPayView::kAlipay);
}

// The leave button pops the checkout at once and no unlock request goes out.
TEST_F(CheckoutTest, BackAsksAndLeavesWithoutReleasingTheLock) {
  auto screen = show("9.90");
  pay(*screen);
  h().advance(0.5);
  // Makes sure a lock is held when the user leaves; without one the empty unlock list at the end
  // would prove nothing.
  ASSERT_FALSE(screen->tradeId.empty());
  screen->backAction();
  h().advance(0.5);
  EXPECT_TRUE(f.shows(DownBuyConfirmPayController::kBackQuestion));
  h().tap(DownBuyConfirmPayController::kLeaveTitle);
  h().advance(1);
  EXPECT_EQ(f.stackNames(), std::vector<std::string>{"DownstairsBuyViewController"});
  EXPECT_TRUE(f.calls(operation::unlockGood).empty());
}

// Checks the title and the balance text and takes a picture of the finished screen.
TEST_F(CheckoutTest, ShowsTheSummary) {
  f.useAssetImages();
  show("9.90", "108.50");
  // The good's picture has to be delivered before the shot, or the shot would be taken without it.
  testing::deliverDemoPictures(h());
  EXPECT_TRUE(f.shows(DownBuyConfirmPayController::kTitle));
  EXPECT_TRUE(f.shows("(可用余额:108.50元)"));
  EXPECT_TRUE(f.shot("downstairs-checkout.png"));
}

}  // namespace
}  // namespace nuvrel
