/*
 * Drives the postage screen inside a simulated app, with a navigation stack, a server and the two
 * payment kits. The cases check what the member sees, the labels, toasts, box and button, together
 * with the calls the server received, because a held or released lock shows only there.
 * PostageTest::show puts a new payment screen over the good's detail and lets the balance arrive.
 * The waits in h().advance are part of the cases: they place a check before or after a reply, or
 * before or after the 1.5 second delay of the success page.
 */
#include "coinmall/postage/cloud_coin_mail_confirm_pay_view_controller.h"

#include "coinmall/detail/cloud_coin_good_detail_controller.h"
#include "coinmall/edit_addr/cloud_coin_edit_adds_view_controller.h"
#include "coinmall/success/cloud_coin_exchange_success_view_controller.h"
#include "core/net/operations.h"
#include "core/session/check_pay_order_status.h"
#include "platform/base/notification_center.h"
#include "platform/store/config.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "sim/handlers.h"
#include "testing/screen/screen_test.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace nuvrel {
namespace {

using platform::Json;
using Screen = CloudCoinMailConfirmPayViewController;

// The cup of the demo data (6001): 1200 coins.
std::shared_ptr<ExSampleDetail> cup(const std::string& freight) {
  // Only the freight varies between cases. The id matches the good in the server's data, and the
  // relative picture path lets the last but one test see the API base put before it.
  auto detail = std::make_shared<ExSampleDetail>();
  detail->exSampleId = "6001";
  detail->exSampleName = "不锈钢保温杯";
  detail->exSamplePicUrl = "/upload/exchange/6001.png";
  detail->exSampleExPrice = "1200";
  detail->exSampleFreight = freight;
  detail->exSampleType = "1";
  detail->status = "0";
  return detail;
}

std::shared_ptr<MemberContactInfo> postageContact(const char* name, const char* phone, const char* address) {
  auto made = std::make_shared<MemberContactInfo>();
  made->contactName = name;
  made->contactPhone = phone;
  made->contactAddress = address;
  return made;
}

// Posts a pay result as the app's own notification, without going through a kit. The key tells
// which kit it came from. A test can so send a result when no order is pending or while the screen
// is covered.
void postPayCode(const char* key, const std::string& code) {
  platform::NotificationCenter::defaultCenter().post(kCheckPayOrderStatusNotification, Json{{key, code}});
}

class PostageTest : public sim::ScreenTest {
 protected:
  void SetUp() override {
    // The balance request carries the member's id, "7" in the demo data, so a login has to come
    // first.
    f.loginDemoMember();
    f.kits().weChat->registerApp(platform::Config::current().wechatAppId);
    restoreStandIn();
  }
  // The stand-in's own coin-mall handlers, with coins and chances for any
  // number of exchanges of the cup.
  void restoreStandIn() {
    // Installing the handlers again also drops the answers a case has put over the coin-mall
    // calls, which is why the loops below call this between cases.
    sim::installCoinMallHandlers(f.server());
    f.server().withState([](sim::State& state) {
      state.data["scores"]["7"]["totalScore"] = "100000";
      state.data["exchangeGoods"][0]["limit"] = 100;
    });
  }

  // The good's detail over a root, the postage payment over it (or over a
  // contact editor between), the balance answered.
  std::shared_ptr<Screen> show(const std::string& freight, const std::string& balance = "0.00",
                               std::shared_ptr<MemberContactInfo> given = postageContact("林小姐", "13800138000", "锦绣路1号"),
                               bool editorBetween = false) {
    // Set before the push, since viewDidLoad asks for the balance at once.
    f.override(operation::walletBalance, sim::Answer::ok(Json{{"rechargeMoney", balance}, {"sumMoney", balance}}));
    detail = std::make_shared<CloudCoinGoodDetailController>();
    auto listed = std::make_shared<ExSample>();
    listed->exSampleId = "6001";
    detail->setSample(listed);
    push(detail, 1);
    // The stack is then root, detail, editor, payment, and going back has to pass over the editor.
    if (editorBetween) {
      auto editor = std::make_shared<CloudCoinEditAddsViewController>();
      editor->setSourceViewController(1);
      editor->setContactInfo(given);
      f.stack()->pushViewController(editor, false);
      h().advance(1);
    }
    auto screen = std::make_shared<Screen>();
    // Both are set before the push because viewDidLoad hands them to the view and asks for a
    // contact when none is given.
    screen->sampleDetail = cup(freight);
    screen->contactInfo = given;
    screen->hidesBottomBarWhenPushed = true;
    f.stack()->pushViewController(screen, false);
    // Time for the balance to arrive, so a test starts with the default way already settled.
    h().advance(1);
    return screen;
  }
  CloudCoinConfirmPayView& view(Screen& screen) { return *screen.contentView; }
  // The pay-way constants serve as indexes into payBtns. The click handler is called directly, so
  // a test can also try a way that is disabled.
  void choose(Screen& screen, int way) {
    view(screen).payZFBClick(*view(screen).payBtns[static_cast<size_t>(way)].lock());
  }
  void pay(Screen& screen) {
    view(screen).payButton.lock()->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
    h().runPending();
  }
  bool payButtonOn(Screen& screen) { return view(screen).payButton.lock()->isEnabled(); }
  std::string text(const std::weak_ptr<ui::Label>& label) { return label.lock()->text(); }
  // The log keeps growing through a test, so the loops compare with a count taken earlier in the
  // same case.
  size_t count(const Operation& operation) { return f.calls(operation).size(); }

  // The screen the back action should land on; each show() replaces it.
  std::shared_ptr<CloudCoinGoodDetailController> detail;
};

TEST_F(PostageTest, TheSummaryAndTheDefaultWayFollowThePostageAndTheBalance) {
  struct Case {
    std::string freight, balance;
    bool walletEnabled;
    int selected;
  };
  // The rows sit on the edge of the comparison: 1000 fen against 1000 is payable, against 999 it
  // is not, and a free postage with an empty balance compares 0 with 0.
  const Case cases[] = {
      {"10.00", "10.00", true, PayWaysView::kWallet},
      {"10.00", "9.99", false, PayWaysView::kAlipay},
      {"0", "", true, PayWaysView::kWallet},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.freight + " of " + c.balance);
    auto screen = show(c.freight, c.balance);
    const auto& v = view(*screen);
    EXPECT_EQ(v.payWalletBtn.lock()->isEnabled(), c.walletEnabled);
    EXPECT_EQ(v.payStatus, c.selected);
    EXPECT_TRUE(v.payBtns[static_cast<size_t>(c.selected)].lock()->isSelected());
    // The second line under the wallet's title shows only while the wallet is disabled, and the
    // title's constraint changes priority along with it.
    EXPECT_EQ(v.payMyWalletViceTitle.lock()->isHidden(), c.walletEnabled);
    EXPECT_EQ(v.payMyWalletTitleConstraint->priority(), c.walletEnabled ? 999 : 250);
    // An empty balance is displayed as 0, the value refreshView puts in its place.
    EXPECT_EQ(text(v.myWalletMoneyLabel), "(可用余额:" + (c.balance.empty() ? "0" : c.balance) + "元)");
    EXPECT_EQ(text(v.payPriceLabel), "运费:" + c.freight + "元");
    EXPECT_EQ(text(v.realPayPriceLabel), "￥" + c.freight);
  }
  auto screen = show("8", "108.50");
  const auto& v = view(*screen);
  EXPECT_EQ(screen->title(), "支付运费");
  EXPECT_EQ(text(v.priceLabel), "1200云币");
  EXPECT_EQ(text(v.contactName), "收货人：林小姐");
  EXPECT_EQ(text(v.phoneLabel), "13800138000");
  EXPECT_EQ(text(v.addrLabel), "收货地址：锦绣路1号");
  EXPECT_EQ(v.goodImgView.lock()->layer().borderWidth, 0.5);
  EXPECT_EQ(v.goodImgView.lock()->layer().borderColor, ui::Color::rgb(204, 204, 204));
  EXPECT_EQ(f.calls(operation::walletBalance).back().param("memberId"), "7");
  // The opener gave a contact, so none is asked for.
  EXPECT_EQ(count(operation::contactInfo), 0u);

  // Before the balance comes it reads 0: only a free postage can use the wallet.
  for (const char* freight : {"0.01", "0"}) {
    // The reply is held back for 2 seconds. At 0.5 the screen still counts with 0; at 2.5 it has
    // the 50.00, and the wallet becomes the default for both postages.
    f.override(operation::walletBalance, sim::Answer::ok(Json{{"rechargeMoney", "50.00"}}).after(2));
    // Pushed by hand, because show() would put its own balance over the delayed one.
    auto waiting = std::make_shared<Screen>();
    waiting->sampleDetail = cup(freight);
    waiting->contactInfo = postageContact("林小姐", "13800138000", "锦绣路1号");
    f.stack()->pushViewController(waiting, false);
    h().advance(0.5);
    EXPECT_EQ(view(*waiting).payWalletBtn.lock()->isEnabled(), std::string(freight) == "0") << freight;
    h().advance(2);
    EXPECT_EQ(view(*waiting).payStatus, PayWaysView::kWallet);
  }

  f.kits().weChat->setInstalled(false);
  // The balance is 0.00 here, below 9.90, so Alipay is the default, and choosing the disabled
  // WeChat must not move the selection.
  auto noWeChat = show("9.90");
  const auto& w = view(*noWeChat);
  EXPECT_FALSE(w.payWXBtn.lock()->isEnabled());
  EXPECT_FALSE(w.payWxViceTitle.lock()->isHidden());
  EXPECT_EQ(w.payWXTitleConstraint->priority(), 250);
  choose(*noWeChat, PayWaysView::kWeChat);
  EXPECT_EQ(w.payStatus, PayWaysView::kAlipay);
}

TEST_F(PostageTest, OpenedWithoutAContactItIsAskedForAndRefusalsAreToasted) {
  auto screen = show("8", "0.00", nullptr);
  // Exactly one request, and its answer reaches the labels as well as the screen's own contact.
  ASSERT_EQ(count(operation::contactInfo), 1u);
  EXPECT_EQ(text(view(*screen).contactName), "收货人：林小姐");
  EXPECT_EQ(text(view(*screen).addrLabel), "收货地址：上海市浦东新区锦绣路1号3号楼1201室");
  ASSERT_TRUE(screen->contactInfo);
  h().advance(3);

  f.override(operation::contactInfo, sim::Answer::refuse("资料读取失败"));
  // The balance's refusal comes later, so that each toast is seen.
  f.override(operation::walletBalance, sim::Answer::refuse("钱包维护中").after(1));
  auto refused = std::make_shared<Screen>();
  refused->sampleDetail = cup("8");
  f.stack()->pushViewController(refused, false);
  h().advance(0.5);
  EXPECT_TRUE(f.shows("资料读取失败"));
  h().advance(1);
  EXPECT_TRUE(f.shows("钱包维护中"));
  // A refused contact leaves the captions alone and an empty phone, and the refused balance reads
  // 0.
  EXPECT_EQ(text(view(*refused).contactName), "收货人：");
  EXPECT_EQ(text(view(*refused).addrLabel), "收货地址：");
  EXPECT_EQ(text(view(*refused).phoneLabel), "");
  EXPECT_EQ(text(view(*refused).myWalletMoneyLabel), "(可用余额:0元)");
  h().advance(3);

  // A failed HTTP answer carries no message of the server's, so the toast is the screen's own
  // network text.
  f.override(operation::walletBalance, sim::Answer::raw(500, "down"));
  auto unanswered = std::make_shared<Screen>();
  unanswered->sampleDetail = cup("8");
  unanswered->contactInfo = refused->contactInfo;
  f.stack()->pushViewController(unanswered, false);
  h().advance(0.5);
  EXPECT_TRUE(f.shows(Screen::kNetworkText));
}

TEST_F(PostageTest, AFailedLockShowsTheFixedBoxWhichKeepsTheScreen) {
  // Four ways to end without a lock: a refusal, status "0" in the data, status "1" without an
  // exchange order, and no usable reply. The member sees the same box for each.
  const sim::Answer refusals[] = {
      sim::Answer::refuse("系统繁忙"),
      sim::Answer::ok(Json{{"status", "0"}, {"errorMsg", "商品已兑换完了"}}),
      sim::Answer::ok(Json{{"status", "1"}}),  // no exchange order: nothing is held
      sim::Answer::raw(500, "down"),
  };
  for (const sim::Answer& refusal : refusals) {
    auto screen = show("8");
    // The delay keeps the lock pending long enough to see the button off in between. The case is
    // copied so that the delay is set on the copy.
    f.override(operation::exchangeLock, sim::Answer(refusal).after(1));
    pay(*screen);
    EXPECT_FALSE(payButtonOn(*screen));
    h().advance(1.5);
    EXPECT_EQ(f.calls(operation::exchangeLock).back().param("exSampleId"), "6001");
    EXPECT_TRUE(f.shows(Screen::kSoldOutText));
    EXPECT_FALSE(f.shows("系统繁忙") || f.shows("商品已兑换完了"));
    // Without a lock no order may be made; Alipay is the default here, so its call is the one to
    // watch.
    EXPECT_EQ(count(operation::exchangeAlipayPostage), 0u);
    ASSERT_TRUE(h().tap(Screen::kSoldOutButton));
    h().advance(1);
    EXPECT_FALSE(f.shows(Screen::kSoldOutText));
    // Closing the box leaves the member on the payment with the button on, free to try again.
    EXPECT_EQ(f.stack()->topViewController(), screen);
    EXPECT_TRUE(payButtonOn(*screen));
  }
}

TEST_F(PostageTest, OrdersCarryThePostageInFenAndTheLock) {
  struct Case {
    std::string freight, money;
    int way;
    const Operation* operation;
  };
  // In floating point 0.29 times 100 falls just below 29 and would be cut to 28, so this row holds
  // the conversion to whole fen. The others check that each way calls its own operation.
  const Case cases[] = {
      {"0.29", "29", PayWaysView::kAlipay, &operation::exchangeAlipayPostage},
      {"12.50", "1250", PayWaysView::kWeChat, &operation::exchangeWeChatPostage},
      {"12.50", "1250", PayWaysView::kWallet, &operation::exchangeWalletPostage},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.operation->name);
    // The balance covers both postages, so the wallet can be chosen.
    auto screen = show(c.freight, "108.50");
    choose(*screen, c.way);
    pay(*screen);
    h().advance(0.5);
    auto order = f.calls(*c.operation).back();
    EXPECT_EQ(order.param("money"), c.money);
    EXPECT_FALSE(screen->exOrderId.empty());
    EXPECT_EQ(order.param("exOrderId"), screen->exOrderId);
    // makeOrder fills overTime for every way, but the wallet's call goes out without it.
    EXPECT_EQ(order.params.contains("overTime"), c.way != PayWaysView::kWallet);
    if (c.way != PayWaysView::kWallet) {
      EXPECT_EQ(order.param("overTime"), "900");
    }
    // The wallet case succeeds, so its success page, due after 1.5 seconds, is let through before
    // the next screen is built.
    h().advance(3);
  }
}

TEST_F(PostageTest, WalletPaymentOutcomes) {
  struct Case {
    const char* name;
    std::optional<sim::Answer> answer;  // nothing: the stand-in's own
    const char* toast;
    bool unlocks;
    bool buttonBack;
  };
  // A refusal is the one outcome that unlocks and gives the button back. After a payment nothing
  // may be released, and after a lost reply nothing is known, so both leave the lock alone and the
  // button off.
  const Case cases[] = {
      {"paid", std::nullopt, Screen::kSuccessText, false, false},
      // Only the reply's own status counts: its data part is not read.
      {"data part says 0", sim::Answer::ok(Json{{"status", "0"}, {"errorMsg", "余额不足"}}), Screen::kSuccessText, false,
       false},
      {"1 without data", sim::Answer::ok(), Screen::kSuccessText, false, false},
      {"2 without data", sim::Answer::json(Json{{"status", "2"}, {"errorMsg", ""}}), Screen::kSuccessText, false, false},
      {"refused", sim::Answer::refuse("系统繁忙"), Screen::kFailedText, true, true},
      {"no reply", sim::Answer::raw(500, "down"), Screen::kNetworkText, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto screen = show("8", "108.50");
    if (c.answer) f.override(operation::exchangeWalletPostage, *c.answer);
    else restoreStandIn();
    // Taken before the tap, so the check below sees only this case's unlock.
    size_t unlocks = count(operation::exchangeUnlock);
    pay(*screen);
    // Long enough for the lock and the payment to be answered, yet short of the success page, so
    // the payment screen is still the one examined.
    h().advance(0.3);
    EXPECT_TRUE(f.shows(c.toast)) << c.toast;
    EXPECT_EQ(count(operation::exchangeUnlock), unlocks + (c.unlocks ? 1 : 0));
    if (c.unlocks) {
      EXPECT_EQ(f.calls(operation::exchangeUnlock).back().param("exOrderId"), screen->exOrderId);
    }
    EXPECT_EQ(payButtonOn(*screen), c.buttonBack);
    if (c.name == std::string("no reply")) {
      // The outcome is unknown: no new payment from this screen.
      size_t locks = count(operation::exchangeLock);
      pay(*screen);
      h().advance(0.5);
      EXPECT_EQ(count(operation::exchangeLock), locks);
    }
    // Lets the success page of the paid cases open before the next show().
    h().advance(3);
  }
}

TEST_F(PostageTest, TheKitsResultIsTakenOnceAndOnlyTheServerSaysPaid) {
  auto screen = show("8");
  pay(*screen);  // Alipay: the balance is 0
  h().advance(0.5);
  auto& alipay = *f.kits().alipay;
  ASSERT_EQ(alipay.payments().size(), 1u);
  // The string handed to the kit names the same order that the screen will ask the server about.
  EXPECT_NE(alipay.payments()[0].orderString.find("out_trade_no=\"" + screen->orderId + "\""), std::string::npos);
  EXPECT_TRUE(screen->iSPayCallback());
  // The button stays off while the kit has the order.
  EXPECT_FALSE(payButtonOn(*screen));
  // A tap on the disabled button; the count below stays at the first lock.
  h().tap(view(*screen).payButton.lock());
  h().advance(0.5);
  EXPECT_EQ(count(operation::exchangeLock), 1u);

  // 9000 is no proof: the server says the order is not paid.
  ASSERT_TRUE(alipay.answer("9000"));
  h().advance(0.3);
  EXPECT_EQ(f.calls(operation::exchangePostageState).back().param("orderId"), screen->orderId);
  EXPECT_TRUE(f.shows(Screen::kFailedText));
  EXPECT_EQ(f.calls(operation::exchangeUnlock).back().param("exOrderId"), screen->exOrderId);
  EXPECT_FALSE(screen->iSPayCallback());
  EXPECT_EQ(f.stack()->topViewController(), screen);
  // A second result, or one while nothing is pending, is ignored.
  size_t queries = count(operation::exchangePostageState);
  postPayCode(kZFBPayCodeKey, "9000");
  h().advance(0.3);
  EXPECT_EQ(count(operation::exchangePostageState), queries);
  h().advance(3);

  // After a failure a tap locks and orders anew.
  const std::string firstLock = screen->exOrderId;
  // Kept to show that the second run stores a new lock and a new order over the first ones.
  const std::string firstOrder = screen->orderId;
  pay(*screen);
  h().advance(0.5);
  EXPECT_EQ(count(operation::exchangeLock), 2u);
  EXPECT_NE(screen->exOrderId, firstLock);
  EXPECT_NE(screen->orderId, firstOrder);
  // The server now has the order as paid, so the code that ended in a failure above ends in
  // success.
  ASSERT_TRUE(sim::settlePayOrder(f.server(), screen->orderId));
  ASSERT_TRUE(alipay.answer("9000"));
  h().advance(0.3);
  EXPECT_TRUE(f.shows(Screen::kSuccessText));
  // Past the success delay, so that page is on the stack before the table begins.
  h().advance(3);

  struct Case {
    const char* key;
    std::string code;
    std::optional<sim::Answer> state;  // nothing: the stand-in's, after paying
    bool queried;
    const char* toast;
  };
  // The two cancels end without a query. The other codes are all queried, even WeChat's "-1", and
  // the server's reply decides: paid, state "2", or a refused query, which counts as a failure.
  const Case cases[] = {
      {kZFBPayCodeKey, "6001", std::nullopt, false, Screen::kFailedText},
      {kWXPayCodeKey, "-2", std::nullopt, false, Screen::kFailedText},
      {kWXPayCodeKey, "0", std::nullopt, true, Screen::kSuccessText},
      {kWXPayCodeKey, "-1", sim::Answer::ok(Json{{"status", "2"}}), true, Screen::kFailedText},
      {kZFBPayCodeKey, "9000", sim::Answer::refuse("查询失败"), true, Screen::kFailedText},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + c.code);
    auto checkout = show("8");
    choose(*checkout, std::string(c.key) == kWXPayCodeKey ? PayWaysView::kWeChat : PayWaysView::kAlipay);
    pay(*checkout);
    h().advance(0.5);
    ASSERT_TRUE(checkout->iSPayCallback());
    if (c.state) f.override(operation::exchangePostageState, *c.state);
    else restoreStandIn();
    // The order is settled in every row, so a failure comes from the cancel or from the answer put
    // over the state query, not from an unpaid order.
    sim::settlePayOrder(f.server(), checkout->orderId);
    size_t before = count(operation::exchangePostageState);
    size_t unlocks = count(operation::exchangeUnlock);
    postPayCode(c.key, c.code);
    h().advance(0.3);
    EXPECT_EQ(count(operation::exchangePostageState), before + (c.queried ? 1 : 0));
    EXPECT_TRUE(f.shows(c.toast));
    // This compares addresses, not text; it holds because the rows use the very same constant.
    const bool failed = c.toast == Screen::kFailedText;
    EXPECT_EQ(count(operation::exchangeUnlock), unlocks + (failed ? 1 : 0));
    if (failed) {
      // The lock the order was made against is the one released.
      const Operation& order = std::string(c.key) == kWXPayCodeKey ? operation::exchangeWeChatPostage
                                                                    : operation::exchangeAlipayPostage;
      EXPECT_EQ(f.calls(operation::exchangeUnlock).back().param("exOrderId"), f.calls(order).back().param("exOrderId"));
    }
    h().advance(3);
  }
  // The package and the numeric timestamp come from the order that weChatPayOrderOf made of the
  // server's reply.
  EXPECT_EQ(f.kits().weChat->payRequests().back().package, "Sign=WXPay");
  EXPECT_EQ(f.kits().weChat->payRequests().back().timeStamp, 1766000000u);
}

TEST_F(PostageTest, AKitOrderThatIsNotMadeFailsAndReleasesTheLock) {
  struct Case {
    const char* name;
    int way;
    const Operation* operation;
    sim::Answer answer;
  };
  // A refusal, an answer without pay data and a lost reply must end alike: no kit has received the
  // order, so the lock can be released at once.
  const Case cases[] = {
      {"Alipay refused", PayWaysView::kAlipay, &operation::exchangeAlipayPostage, sim::Answer::refuse("下单失败")},
      {"Alipay without pay data", PayWaysView::kAlipay, &operation::exchangeAlipayPostage, sim::Answer::ok()},
      {"Alipay no reply", PayWaysView::kAlipay, &operation::exchangeAlipayPostage, sim::Answer::raw(500, "down")},
      {"WeChat refused", PayWaysView::kWeChat, &operation::exchangeWeChatPostage, sim::Answer::refuse("下单失败")},
      {"WeChat without pay data", PayWaysView::kWeChat, &operation::exchangeWeChatPostage, sim::Answer::ok()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto screen = show("8");
    choose(*screen, c.way);
    f.override(*c.operation, c.answer);
    size_t unlocks = count(operation::exchangeUnlock);
    pay(*screen);
    h().advance(0.5);
    EXPECT_TRUE(f.shows(Screen::kFailedText));
    // The screen's fixed text is shown, not the server's own message.
    EXPECT_FALSE(f.shows("下单失败"));
    EXPECT_FALSE(screen->iSPayCallback());
    // No row gets as far as a kit, so both lists stay empty through the whole loop.
    EXPECT_TRUE(f.kits().alipay->payments().empty());
    EXPECT_TRUE(f.kits().weChat->payRequests().empty());
    ASSERT_EQ(count(operation::exchangeUnlock), unlocks + 1);
    // The id released is the one the failed order carried, which shows that the lock of this very
    // run is let go.
    EXPECT_EQ(f.calls(operation::exchangeUnlock).back().param("exOrderId"), f.calls(*c.operation).back().param("exOrderId"));
    EXPECT_EQ(f.stack()->topViewController(), screen);
    EXPECT_TRUE(payButtonOn(*screen));
    h().advance(3);
    restoreStandIn();
  }
}

TEST_F(PostageTest, AWeChatRequestTheKitDoesNotTakeFails) {
  auto screen = show("8");
  choose(*screen, PayWaysView::kWeChat);
  // WeChat goes missing only after it has been chosen. Were it missing from the start, the way
  // would be disabled and the choice would not be taken, so the kit's refusal would never be
  // reached.
  f.kits().weChat->setInstalled(false);
  pay(*screen);
  h().advance(0.5);
  EXPECT_TRUE(f.kits().weChat->payRequests().empty());
  // The failed hand-over must not leave the gate armed, or a stray result could still be taken.
  EXPECT_FALSE(screen->iSPayCallback());
  EXPECT_TRUE(f.shows(Screen::kFailedText));
  EXPECT_EQ(f.calls(operation::exchangeUnlock).back().param("exOrderId"), screen->exOrderId);
  EXPECT_TRUE(payButtonOn(*screen));
}

TEST_F(PostageTest, ALostPayStateIsAskedAgainByTheNextTap) {
  auto screen = show("8");
  pay(*screen);
  h().advance(0.5);
  // The kit answers, but the state query gets nothing usable, so whether the order was paid is
  // unknown.
  f.override(operation::exchangePostageState, sim::Answer::raw(500, "down"));
  postPayCode(kZFBPayCodeKey, "9000");
  h().advance(0.5);
  EXPECT_TRUE(f.shows(Screen::kNetworkText));
  EXPECT_FALSE(f.shows(Screen::kFailedText));
  // The lock is kept, since the order may be paid, while the button comes back so the member can
  // ask again.
  EXPECT_EQ(count(operation::exchangeUnlock), 0u);
  EXPECT_TRUE(payButtonOn(*screen));
  restoreStandIn();
  // The order turns out paid, and the handlers restored above let the next query say so.
  ASSERT_TRUE(sim::settlePayOrder(f.server(), screen->orderId));
  pay(*screen);
  h().advance(0.5);
  // Still one lock: the second tap asked about the old order instead of making another.
  EXPECT_EQ(count(operation::exchangeLock), 1u);
  EXPECT_EQ(f.calls(operation::exchangePostageState).back().param("orderId"), screen->orderId);
  EXPECT_TRUE(f.shows(Screen::kSuccessText));
}

TEST_F(PostageTest, SuccessOpensTheSuccessPageAndBackReturnsToTheGood) {
  auto screen = show("8", "108.50");
  pay(*screen);  // the wallet
  h().advance(0.3);
  EXPECT_TRUE(f.shows(Screen::kSuccessText));
  EXPECT_FALSE(payButtonOn(*screen));
  // 1.3 seconds after the tap the payment screen is still on top; one more second takes it past
  // the 1.5 second delay.
  h().advance(1);
  EXPECT_EQ(f.stackNames().back(), "CloudCoinMailConfirmPayViewController");
  h().advance(1);
  auto success = std::dynamic_pointer_cast<CloudCoinExchangeSuccessViewController>(f.stack()->topViewController());
  ASSERT_TRUE(success);
  EXPECT_EQ(success->sourceVCType, 0);
  EXPECT_TRUE(success->hidesBottomBarWhenPushed);
  // The stand-in took the postage and put the order among the member's.
  f.server().withState([&](sim::State& state) {
    // 108.50 less the postage of 8.
    EXPECT_EQ(state.data["wallets"]["7"]["rechargeMoney"], "100.50");
    EXPECT_EQ(state.data["exchangeOrders"]["7"][0]["exOrderId"], screen->exOrderId);
  });
  // Going back from the success page skips the finished payment and lands on the good.
  success->backAction();
  h().advance(1);
  EXPECT_EQ(f.stack()->topViewController(), detail);

  // Back, also past a contact editor, keeps the lock.
  for (bool editorBetween : {false, true}) {
    // With a balance of 0.00 the default is Alipay, so the order is still with the kit when the
    // member leaves.
    auto paying = show("8", "0.00", postageContact("林小姐", "13800138000", "锦绣路1号"), editorBetween);
    pay(*paying);
    h().advance(0.5);
    ASSERT_TRUE(paying->iSPayCallback());
    size_t unlocks = count(operation::exchangeUnlock);
    paying->backAction();
    h().advance(1);
    EXPECT_EQ(f.stack()->topViewController(), detail);
    EXPECT_EQ(count(operation::exchangeUnlock), unlocks);
    // Leaving with a pending order asks no question.
    EXPECT_FALSE(h().alertText().has_value());
  }
}

TEST_F(PostageTest, TheEditedContactIsRedrawnWithTheDefaultWayAndNoResultIsTakenMeanwhile) {
  auto screen = show("8", "108.50");
  // The wallet would be the default and would be settled by its own reply; Alipay leaves an order
  // pending with the kit.
  choose(*screen, PayWaysView::kAlipay);
  pay(*screen);
  h().advance(0.5);
  ASSERT_TRUE(screen->iSPayCallback());
  // Changes the selection after the order was made, so the redraw further down has something to
  // put back.
  choose(*screen, PayWaysView::kWeChat);
  ASSERT_TRUE(h().tap(CloudCoinConfirmPayView::kEditTitle));
  h().advance(1);
  auto editor = std::dynamic_pointer_cast<CloudCoinEditAddsViewController>(f.stack()->topViewController());
  ASSERT_TRUE(editor);
  // The opener passes 0 as the source, and the editor starts from the contact the screen holds
  // now.
  EXPECT_EQ(editor->SourceViewController, 0);
  EXPECT_TRUE(editor->hidesBottomBarWhenPushed);
  ASSERT_TRUE(editor->contactInfo);
  EXPECT_EQ(editor->contactInfo->contactAddress.text(), "锦绣路1号");

  size_t queries = count(operation::exchangePostageState);
  postPayCode(kZFBPayCodeKey, "9000");  // covered: not heard
  auto saved = postageContact("林小姐", "13800138000", "锦绣路2号");
  // Saves straight through the editor's method, without its form, which runs the block that
  // editAddrClick has set.
  editor->saveContact(saved);
  h().advance(1);
  EXPECT_EQ(f.stack()->topViewController(), screen);
  EXPECT_EQ(text(view(*screen).addrLabel), "收货地址：锦绣路2号");
  EXPECT_EQ(screen->contactInfo->contactAddress.text(), "锦绣路2号");
  // 108.50 covers the postage of 8, so the redraw returns to the wallet and the WeChat choice is
  // gone.
  EXPECT_EQ(view(*screen).payStatus, PayWaysView::kWallet);
  postPayCode(kZFBPayCodeKey, "9000");  // back in view: the flag was cleared
  h().advance(0.5);
  // Neither result led to a query: the first came while the screen was not observing, the second
  // after viewWillAppear had disarmed the gate.
  EXPECT_EQ(count(operation::exchangePostageState), queries);
  EXPECT_FALSE(screen->iSPayCallback());
  // The pending order never settled, so without the reset on appearing the button would have
  // stayed off.
  EXPECT_TRUE(payButtonOn(*screen));
}

TEST_F(PostageTest, TheGoodsPictureIsAskedAtTheApiBaseUnlessItsAddressIsAbsolute) {
  auto screen = show("8");
  // A reference to the fetcher's own list, so back() below also sees the request made after the
  // change.
  const auto& requested = h().imageFetcher().requested();
  ASSERT_FALSE(requested.empty());
  EXPECT_EQ(requested.back(), platform::Config::current().apiBase + "/upload/exchange/6001.png");
  // The view watches this same object through its weak infoModel, so changing the field and
  // refreshing is enough.
  screen->sampleDetail->exSamplePicUrl = "https://img.example.com/exchange/6001.png";
  view(*screen).refreshView();
  h().advance(0.5);
  EXPECT_EQ(requested.back(), "https://img.example.com/exchange/6001.png");
}

TEST_F(PostageTest, Picture) {
  f.useAssetImages();
  // WeChat is missing and 6.50 does not cover 8, so the picture shows both disabled ways with
  // their second lines.
  f.kits().weChat->setInstalled(false);
  show("8", "6.50");
  h().advance(1);
  EXPECT_TRUE(f.shows("支付运费"));
  EXPECT_TRUE(f.shows("收货人：林小姐"));
  EXPECT_TRUE(f.shot("coinmall-postage.png"));
}

}  // namespace
}  // namespace nuvrel
