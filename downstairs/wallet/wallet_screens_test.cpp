/*
 * Drives the wallet, its records and the top-up form against a simulated server and simulated pay
 * kits, and checks what is shown and which requests went out. The fixture logs in a member and
 * fixes the time zone; its helpers open the form through the wallet, type an amount and press pay.
 * Tests swap a server answer with an override, act, then advance the simulated clock so that
 * replies and transitions arrive before the checks. Much is proved by counting calls, so the order
 * of steps within a test matters.
 */
#include "core/net/operations.h"
#include "core/session/check_pay_order_status.h"
#include "core/session/local_time.h"
#include "downstairs/wallet/my_trading_record_view_controller.h"
#include "downstairs/wallet/my_wallet_view_controller.h"
#include "downstairs/wallet/pay_view_controller.h"
#include "platform/base/notification_center.h"
#include "platform/render/canvas.h"
#include "platform/render/renderer.h"
#include "platform/ui/controllers/application.h"
#include "platform/ui/controllers/window.h"
#include "sim/handlers.h"
#include "testing/screen/screen_test.h"

#include "testing/downstairs/downstairs_test_support.h"
#include <gtest/gtest.h>

#include <vector>

namespace nuvrel {
namespace {

using platform::Json;

// Gives `count` records whose ids run on from `from`, so that a second page, records(3, 10),
// brings P10 to P12 and repeats none of the first page's ids.
Json records(int count, int from = 0) {
  Json list = Json::array();
  for (int i = from; i < from + count; ++i) {
    list.push_back({{"typeName", "账户充值"}, {"orderId", "P" + std::to_string(i)}, {"payTime", "1765987200000"},
                    {"money", "+50.00"}, {"iconUrl", "/upload/wallet/topup.png"}, {"tradingId", std::to_string(i)}});
  }
  return list;
}

class WalletTest : public sim::ScreenTest {
 protected:
  void SetUp() override {
    f.loginDemoMember();
    f.kits().weChat->registerApp(platform::Config::current().wechatAppId);
    // The zone outlives the fixture, so the old one is kept and put back in TearDown. Times are
    // checked as Shanghai text and would differ in another zone.
    zone_ = localTimeZoneId();
    setLocalTimeZone("Asia/Shanghai");
  }
  void TearDown() override { setLocalTimeZone(zone_); }

  // Goes through the wallet's GoPay rather than building the form directly, so that the wallet
  // lies beneath it and a paid top-up has a screen to return to. Gives null if another screen
  // ended on top.
  std::shared_ptr<PayViewController> showTopUp() {
    auto wallet = std::make_shared<MyWalletViewController>();
    f.showStack(wallet);
    h().advance(1);
    wallet->GoPay();
    h().advance(1);
    return std::dynamic_pointer_cast<PayViewController>(f.stack()->topViewController());
  }
  // Types through the focused field, so the amount rule takes part: "05" ends up as "5". Text
  // already in the field is not cleared first.
  void type(PayViewController& screen, const std::string& text) {
    screen.moneyField->becomeFirstResponder();
    h().typeText(*screen.moneyField, text);
  }
  bool payOn(PayViewController& screen) { return screen.payBtn->isUserInteractionEnabled(); }
  // Sends the button's event directly, without a touch on the screen; the half second lets the
  // order's reply come and reach the kit.
  void topUp(PayViewController& screen) {
    screen.payBtn->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
    h().advance(0.5);
  }

  std::string zone_;
};

TEST_F(WalletTest, TheBalanceIsReadOnEveryAppearanceInItsThreeLines) {
  // Three different amounts, so that a value put under the wrong caption shows up.
  f.override(operation::walletBalance,
             sim::Answer::ok(Json{{"sumMoney", "12.50"}, {"rechargeMoney", "10.00"}, {"givingMoney", "2.50"},
                                  {"rechargeRemark", "充100送10"}}));
  auto wallet = std::make_shared<MyWalletViewController>();
  f.showStack(wallet);
  h().advance(1);
  EXPECT_EQ(f.calls(operation::walletBalance).size(), 1u);
  EXPECT_EQ(f.calls(operation::walletBalance)[0].params, (Json{{"memberId", "7"}}));
  // The blue tint over the base look: the title keeps the base colour.
  auto& bar = f.stack()->navigationBar();
  EXPECT_EQ(bar.barTintColor(), ui::Color::rgb(87, 130, 243));
  EXPECT_FALSE(bar.isTranslucent());
  EXPECT_EQ(bar.titleTextAttributes().foregroundColor, ui::Color::rgb(80, 72, 75));
  struct Line {
    std::shared_ptr<ui::Label> label;
    std::string amount;
    double size;
    ui::Color colour;
  };
  const Line lines[] = {
      {wallet->headView->allBalanceLabel, "12.50", 30, ui::Color::rgb(87, 130, 243)},
      {wallet->headView->payBalanceLabel, "10.00", 20, ui::Color::rgb(155, 198, 53)},
      {wallet->headView->presentBalanceLabel, "2.50", 20, ui::Color::rgb(255, 168, 0)},
  };
  for (const Line& line : lines) {
    // An amount is three runs, sign, number and "元"; runs[1] is the number, whose size and colour
    // tell the lines apart.
    auto text = line.label->attributedText();
    EXPECT_EQ(text.string(), "￥" + line.amount + "元");
    auto runs = text.runs();
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[1].attributes.font->size, line.size);
    EXPECT_EQ(runs[1].attributes.foregroundColor, line.colour);
    EXPECT_EQ(runs[0].attributes.foregroundColor, ui::Color::rgb(88, 89, 91));
    EXPECT_EQ(runs[2].attributes.font->size, 15);
  }
  wallet->GoPay();
  h().advance(1);
  auto pay = std::dynamic_pointer_cast<PayViewController>(f.stack()->topViewController());
  ASSERT_TRUE(pay);
  // The remark came with the balance answer, so the wallet must hand it on when it opens the form.
  EXPECT_EQ(pay->rechargeRemark, "充100送10");
  EXPECT_TRUE(pay->hidesBottomBarWhenPushed);
  // Coming back makes the wallet appear a second time, which accounts for the second read.
  f.stack()->popViewController(false);
  h().advance(1);
  EXPECT_EQ(f.calls(operation::walletBalance).size(), 2u);

  // The row opens the records.
  wallet->didSelectRowAtIndexPath(*wallet->contentView, ui::IndexPath::forRow(0, 0));
  h().advance(1);
  EXPECT_EQ(f.stackNames().back(), "MyTradingRecordViewController");
}

TEST_F(WalletTest, ARefusedBalanceSaysWhyAndTheHeaderKeepsWhatItShowed) {
  // A good answer first, so that the header has something to keep when the next one is refused.
  f.override(operation::walletBalance, sim::Answer::ok(Json{{"sumMoney", "12.50"}, {"rechargeMoney", "10.00"},
                                                            {"givingMoney", "2.50"}}));
  auto wallet = std::make_shared<MyWalletViewController>();
  f.showStack(wallet);
  h().advance(1);
  f.override(operation::walletBalance, sim::Answer::refuse("余额查询失败"));
  // A blank screen pushed and popped makes the wallet appear again and read its balance while the
  // refusal is in force.
  f.stack()->pushViewController(std::make_shared<ui::ViewController>(), false);
  h().advance(0.5);
  f.stack()->popViewController(false);
  h().advance(0.5);
  EXPECT_EQ(f.calls(operation::walletBalance).size(), 2u);
  EXPECT_TRUE(f.shows("余额查询失败"));
  EXPECT_EQ(wallet->headView->allBalanceLabel->attributedText().string(), "￥12.50元");
  EXPECT_EQ(wallet->headView->payBalanceLabel->attributedText().string(), "￥10.00元");
}

TEST_F(WalletTest, RecordsPageOnAndShowTheirEmptyRow) {
  f.override(operation::tradingRecords, [](const sim::Call& call, sim::State&) {
    // Page 1 is full with ten records and any other page has three, so two loads give 13.
    return sim::Answer::ok(call.param("pageNumber") == "1" ? records(10) : records(3, 10));
  });
  auto screen = std::make_shared<MyTradingRecordViewController>();
  f.showStack(screen);
  h().advance(1);
  EXPECT_EQ(f.calls(operation::tradingRecords).back().params,
            (Json{{"memberId", "7"}, {"pageSize", "10"}, {"pageNumber", "1"}}));
  EXPECT_EQ(screen->recordCount(), 10u);
  screen->showTable->loadMoreData();
  h().advance(1);
  EXPECT_EQ(screen->recordCount(), 13u);
  EXPECT_EQ(screen->pages.pageIndex(), 2);
  EXPECT_EQ(screen->showTable->myTableView()->numberOfRowsInSection(0), 13);
  // Counts measurements, not rows: 13 after both pages means that the first ten were not measured
  // again when the second page came.
  int measured = screen->measuredRows;
  EXPECT_EQ(measured, 13);
  screen->showTable->myTableView()->reloadData();
  EXPECT_EQ(screen->measuredRows, measured);  // each height measured once
  EXPECT_GT(screen->recordAt(0)->cellHeight, 0);

  // A page that fails must leave the index at 2 and the rows in place; had the index moved on, the
  // missing page would be passed over at the next load.
  f.override(operation::tradingRecords, sim::Answer::raw(500, "down"));
  screen->showTable->loadMoreData();
  h().advance(1);
  EXPECT_EQ(screen->pages.pageIndex(), 2);
  EXPECT_EQ(screen->recordCount(), 13u);

  struct Case {
    const char* name;
    sim::Answer answer;
  };
  // An empty list and a refusal end in the same empty row, and the refusal's own text is not
  // shown.
  Case cases[] = {
      {"empty", sim::Answer::json({{"status", "1"}, {"errorMsg", ""}, {"data", Json::array()}})},
      {"refused", sim::Answer::refuse("查询失败")},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    f.override(operation::tradingRecords, c.answer);
    auto empty = std::make_shared<MyTradingRecordViewController>();
    f.showStack(empty);
    h().advance(1);
    EXPECT_EQ(empty->recordCount(), 0u);
    EXPECT_TRUE(f.shows(MyTradingRecordViewController::kEmptyText));
    EXPECT_FALSE(f.shows("查询失败"));
  }
}

TEST_F(WalletTest, RecordsLeaveOutWhatIsNotARecord) {
  Json list = records(2);
  // The list is now P0, null, P1 and the bare string "P9". Two are left, and P1 moves up to index
  // 1, which shows that the null leaves no gap.
  list.insert(list.begin() + 1, Json());
  list.push_back("P9");
  f.override(operation::tradingRecords, sim::Answer::ok(list));
  auto screen = std::make_shared<MyTradingRecordViewController>();
  f.showStack(screen);
  h().advance(1);
  ASSERT_EQ(screen->recordCount(), 2u);
  EXPECT_EQ(screen->recordAt(1)->orderId, "P1");
  EXPECT_EQ(screen->showTable->myTableView()->numberOfRowsInSection(0), 2);
}

// The right edge of the last dark pixel column inside `band` (window points), or -1.
double lastInk(const platform::render::Canvas& screen, ui::Rect band) {
  const double scale = screen.scale();
  // Walks from right to left, so the first dark pixel found belongs to the last inked column. The
  // band is in points and the canvas in pixels, hence the scale.
  for (int x = int(band.maxX() * scale) - 1; x >= int(band.x() * scale); --x)
    for (int y = int(band.y() * scale); y < int(band.maxY() * scale); ++y) {
      const ui::Color c = screen.pixel(x, y);
      // Dark means mostly opaque with a mean channel value below one half. Adding 1 gives the
      // column's right edge: at scale 2, pixel 709 ends at point 355.
      if (c.a > 0.5 && c.r + c.g + c.b < 1.5) return (x + 1) / scale;
    }
  return -1;
}

TEST_F(WalletTest, IncomeAndSpendingEndOnOneRightEdge) {
  // Both signs and several lengths, so that an amount not aligned to the right would end somewhere
  // else.
  const char* amounts[] = {"+50.00", "-3.35", "-120.00", "+8.00", "-0.50", "+1500.00"};
  Json list = records(6);
  for (size_t i = 0; i < list.size(); ++i) list[i]["money"] = amounts[i];
  f.override(operation::tradingRecords, sim::Answer::ok(list));
  auto screen = std::make_shared<MyTradingRecordViewController>();
  f.showStack(screen);
  h().advance(1);
  // Settles the layout before drawing, as the label frames read below must match the picture.
  h().window()->layoutIfNeeded();
  EXPECT_TRUE(f.shot("wallet-records-amounts.png"));
  const auto shown = platform::render::renderScreen(2);
  auto& table = *screen->showTable->myTableView();
  std::vector<double> ends;
  for (int row = 0; row < 6; ++row) {
    auto cell = std::dynamic_pointer_cast<MyTradingDetailCell>(table.cellForRowAtIndexPath({0, row}));
    ASSERT_TRUE(cell) << row;
    ASSERT_EQ(cell->moneyLebal->text(), amounts[row]);
    ends.push_back(lastInk(*shown, ui::Harness::frameInWindow(*cell->moneyLebal)));
    // A label without ink gives -1 and stops here, before the edges are compared.
    ASSERT_GT(ends.back(), 0) << amounts[row];
  }
  // Glyph edges differ by less than a point; a sign must not move the amount.
  for (size_t i = 1; i < ends.size(); ++i) EXPECT_NEAR(ends[i], ends[0], 1.0) << amounts[i];
}

TEST_F(WalletTest, ARecordShowsItsValuesItsTimeToTheMinuteAndItsIconAgainstTheBase) {
  // Thirteen digits are taken as milliseconds and ten as seconds. The 999 ms are cut off, not
  // rounded up, and the second value is 60 seconds later, so it shows the next minute.
  EXPECT_EQ(MyTradingDetailCell::payTimeText("1765987200999"), "2025-12-18 00:00");
  EXPECT_EQ(MyTradingDetailCell::payTimeText("1765987260"), "2025-12-18 00:01");
  auto record = std::make_shared<ZRTradingRecord>();
  // A full address is requested as it stands; the path set further down gets the API base in
  // front.
  record->iconUrl = "https://img.example/a.png";
  record->typeName = "账户充值";
  record->orderId = "R20251218001";
  record->money = "+50.00";
  record->tradingId = "T77";
  h().show(std::make_shared<ui::ViewController>());
  auto cell = MyTradingDetailCell::loadFromNib();
  cell->setTradingRecord(record);
  // The server's values as they come, nothing put in front.
  EXPECT_EQ(cell->typeNameLabel->text(), "账户充值");
  EXPECT_EQ(cell->orderIdLabel->text(), "R20251218001");
  EXPECT_EQ(cell->moneyLebal->text(), "+50.00");
  EXPECT_EQ(cell->expressIdLabel->text(), "T77");
  EXPECT_EQ(h().imageFetcher().requested().back(), "https://img.example/a.png");
  record->iconUrl = "/upload/wallet/topup.png";
  // The same cell and record again: setting it must read the changed icon and not rely on what was
  // loaded before.
  cell->setTradingRecord(record);
  EXPECT_EQ(h().imageFetcher().requested().back(), platform::Config::current().apiBase + "/upload/wallet/topup.png");
}

TEST(AmountEditTest, OnlyPlainAmountsUpToTwoDecimals) {
  struct Case {
    std::string text;
    ui::TextRange range;
    std::string insert;
    bool allowed;
    std::optional<std::string> replaced;
  };
  // Ranges are {location, length}: {1, 0} inserts after the first character, {4, 1} takes out the
  // fifth. The last column is the text the field should show instead, empty for a plain yes or no.
  const Case cases[] = {
      {"0", {1, 0}, "5", false, "5"},     {"0", {1, 0}, "0", false, std::nullopt},
      {"0", {1, 0}, ".", true, std::nullopt}, {"0.", {2, 0}, "5", true, std::nullopt},
      {"0.5", {3, 0}, "5", true, std::nullopt}, {"0.55", {4, 0}, "5", false, std::nullopt},
      {"", {0, 0}, ".", false, std::nullopt}, {"1.2", {3, 0}, ".", false, std::nullopt},
      {"12.34", {5, 0}, "5", false, std::nullopt}, {"12.34", {0, 0}, "5", false, std::nullopt},
      {"12.34", {4, 1}, "", true, std::nullopt}, {"", {0, 0}, "5abc", false, std::nullopt},
      {"", {0, 0}, "0.001", false, std::nullopt}, {"", {0, 0}, "a", false, std::nullopt},
      {"15", {2, 0}, "00", true, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " + " + c.insert);
    // Compared in every case, so a refusal that wrongly offers a new text fails as well.
    std::optional<std::string> replaced;
    EXPECT_EQ(amountEditAllowed(c.text, c.range, c.insert, &replaced), c.allowed);
    EXPECT_EQ(replaced, c.replaced);
  }
}

TEST_F(WalletTest, TypingTurnsThePayButtonOnWithinTheLimit) {
  auto screen = showTopUp();
  ASSERT_TRUE(screen);
  EXPECT_FALSE(payOn(*screen));
  // The "0" is accepted, then the "5" is refused as an edit and put in its place, and the button
  // must still notice the new text.
  type(*screen, "05");
  EXPECT_EQ(screen->moneyField->text(), "5");
  EXPECT_TRUE(payOn(*screen));
  // A tap on the form closes the keyboard.
  ASSERT_TRUE(screen->moneyField->isFirstResponder());
  h().tapAt({187, 600});
  EXPECT_FALSE(screen->moneyField->isFirstResponder());
  struct Case {
    const char* text;
    bool on;
  };
  // The limit itself is allowed: 1500 yuan is 150000 fen, equal to kMaxFen, while 1500.01 is one
  // fen over. At the lower end one fen is enough and zero is not.
  for (Case c : {Case{"1500", true}, Case{"1500.01", false}, Case{"0.00", false}, Case{"0.01", true}}) {
    SCOPED_TRACE(c.text);
    // Emptied first, so that the button's state comes from this amount and not from the one
    // before. The handler is called by hand because the text is set, not typed.
    screen->moneyField->setText("");
    screen->textFiledEditChanged();
    screen->moneyField->setText(c.text);
    screen->textFiledEditChanged();
    EXPECT_EQ(payOn(*screen), c.on);
  }
  screen->moneyField->setText("");
  type(*screen, "8.02");
  topUp(*screen);
  auto order = f.calls(operation::alipayTopUpOrder).back();
  // The order carries the amount in whole fen: 8.02 yuan goes out as "802".
  EXPECT_EQ(order.params, (Json{{"memberId", "7"}, {"money", "802"}}));
}

TEST_F(WalletTest, WeChatMustBeThereAndPay) {
  auto screen = showTopUp();
  // Among the subviews, index 1 is the Alipay button and index 2 the WeChat one; the check below
  // guards that order.
  screen->payTypeSelect(*std::dynamic_pointer_cast<HomeTypeItem>(screen->payMethodView->subviews()[2]));
  ASSERT_EQ(screen->payType, HomeTypeItem::kWeChat);
  type(*screen, "10");
  struct Case {
    bool installed, supportsPay;
    const char* alert;
  };
  // With both flags false the missing app is named, so installation is checked before pay support.
  for (Case c : {Case{false, false, PayViewController::kNoWeChatText},
                 Case{true, false, PayViewController::kNoWeChatPayText}}) {
    f.kits().weChat->setInstalled(c.installed);
    f.kits().weChat->setSupportsPay(c.supportsPay);
    topUp(*screen);
    EXPECT_TRUE(f.shows(c.alert));
    // The alert is closed before the next case, so that its text cannot be mistaken for the next
    // one's.
    h().tap("确定");
    h().advance(0.5);
  }
  // Both checks come before the server is asked, so no order is left behind unpaid.
  EXPECT_TRUE(f.calls(operation::weChatTopUpOrder).empty());
}

TEST_F(WalletTest, TheKitsResultIsTakenOnceAndTheServerAnswersOnTheOverlay) {
  auto screen = showTopUp();
  type(*screen, "100");
  topUp(*screen);
  auto& alipay = *f.kits().alipay;
  ASSERT_EQ(alipay.payments().size(), 1u);
  EXPECT_TRUE(screen->iSPayCallback());
  // Ties the order on screen to the one handed to the kit; the later state queries use this same
  // number.
  EXPECT_NE(alipay.payments()[0].orderString.find(screen->orderNo), std::string::npos);
  // A second tap while the order is with the kit makes no second order.
  topUp(*screen);
  EXPECT_EQ(f.calls(operation::alipayTopUpOrder).size(), 1u);

  // Not paid: the failure and the form stays.
  alipay.answer("9000");
  h().advance(0.5);
  EXPECT_EQ(f.calls(operation::topUpOrderState).back().params, (Json{{"memberId", "7"}, {"orderId", screen->orderNo}}));
  EXPECT_TRUE(f.shows(PayStatusView::kFailureText));
  screen->closePopView();
  h().advance(1);
  EXPECT_EQ(f.stackNames().back(), "PayViewController");
  // Nothing pending: ignored.
  platform::NotificationCenter::defaultCenter().post(kCheckPayOrderStatusNotification, Json{{kZFBPayCodeKey, "9000"}});
  h().advance(0.5);
  EXPECT_EQ(f.calls(operation::topUpOrderState).size(), 1u);

  // Cancelled in WeChat: silence.
  screen->payTypeSelect(*std::dynamic_pointer_cast<HomeTypeItem>(screen->payMethodView->subviews()[2]));
  topUp(*screen);
  ASSERT_TRUE(screen->iSPayCallback());
  platform::NotificationCenter::defaultCenter().post(kCheckPayOrderStatusNotification, Json{{kWXPayCodeKey, "-2"}});
  h().advance(0.5);
  EXPECT_EQ(f.calls(operation::topUpOrderState).size(), 1u);
  EXPECT_FALSE(screen->popView);

  // The query without reply: the toast.
  topUp(*screen);
  f.override(operation::topUpOrderState, sim::Answer::raw(500, "down"));
  platform::NotificationCenter::defaultCenter().post(kCheckPayOrderStatusNotification, Json{{kWXPayCodeKey, "0"}});
  h().advance(0.5);
  EXPECT_TRUE(f.shows(PayViewController::kNetworkText));
  // Lets the toast run out before the next part looks at the screen.
  h().advance(3);

  // Paid: the success, the balance, and back to the wallet, which reads again.
  sim::installPayHandlers(f.server());
  screen->payTypeSelect(*std::dynamic_pointer_cast<HomeTypeItem>(screen->payMethodView->subviews()[1]));
  topUp(*screen);
  // Settles the order on the server before the kit answers, since the query follows that answer.
  ASSERT_TRUE(sim::settlePayOrder(f.server(), screen->orderNo));
  alipay.answer("9000");
  alipay.answer("9000");  // a second result is not taken
  h().advance(0.5);
  // Three in all: the unpaid order, the query without reply and this one. The cancelled payment
  // and the repeated result add none.
  EXPECT_EQ(f.calls(operation::topUpOrderState).size(), 3u);
  EXPECT_TRUE(f.shows("充值成功100.00!"));
  EXPECT_TRUE(f.shows("账户余额"));
  EXPECT_EQ(screen->popView->balanceLabel->attributedText().string(), "￥228.50");
  // The form beneath takes no touches while the overlay is up.
  EXPECT_FALSE(screen->view()->isUserInteractionEnabled());
  // Counted before closing, so that the one extra read can be put down to the return to the
  // wallet.
  size_t reads = f.calls(operation::walletBalance).size();
  screen->closePopView();
  h().advance(1);
  EXPECT_EQ(f.stackNames().back(), "MyWalletViewController");
  EXPECT_EQ(f.calls(operation::walletBalance).size(), reads + 1);
}

TEST_F(WalletTest, BackFromThePayAppWithNothingOwedTheFormTakesAnotherTry) {
  auto screen = showTopUp();
  type(*screen, "100");
  auto& app = ui::Application::shared();
  auto& alipay = *f.kits().alipay;
  auto orders = [this] { return f.calls(operation::alipayTopUpOrder).size(); };

  // Back while the pay app still has the order: its result is still taken.
  topUp(*screen);
  ASSERT_TRUE(screen->iSPayCallback());
  // Coming to the foreground alone must not release the gate: the kit still holds the payment, and
  // a second order could be paid as well.
  app.enterBackground();
  app.becomeActive();
  EXPECT_TRUE(screen->iSPayCallback());
  topUp(*screen);
  EXPECT_EQ(orders(), 1u);
  alipay.answer("9000");
  h().advance(0.5);
  EXPECT_EQ(f.calls(operation::topUpOrderState).size(), 1u);
  screen->closePopView();
  h().advance(1);

  // Back from either pay app without finishing: the button works again.
  struct Case {
    const char* name;
    int way;
    std::function<bool()> leave;
    std::function<void()> comeBack;
  };
  auto foreground = [&app] {
    app.enterBackground();
    app.becomeActive();
  };
  // The other way back: the form appears again without the app having left the foreground.
  auto reappear = [this] {
    f.stack()->pushViewController(std::make_shared<ui::ViewController>(), false);
    h().advance(0.5);
    f.stack()->popViewController(false);
  };
  const Case cases[] = {
      {"Alipay, foreground", 1, [&alipay] { return alipay.abandon(); }, foreground},
      {"WeChat, foreground", 2, [this] { return f.kits().weChat->abandon(); }, foreground},
      {"Alipay, reappearing", 1, [&alipay] { return alipay.abandon(); }, reappear},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    screen->payTypeSelect(*std::dynamic_pointer_cast<HomeTypeItem>(screen->payMethodView->subviews()[c.way]));
    // Both pay ways are added up, so the same sum serves each case, whichever way it uses.
    size_t before = f.calls(operation::alipayTopUpOrder).size() + f.calls(operation::weChatTopUpOrder).size();
    topUp(*screen);
    ASSERT_TRUE(screen->iSPayCallback());
    // Drops the payment in the kit without any result, so coming back is what has to release the
    // gate.
    ASSERT_TRUE(c.leave());
    c.comeBack();
    h().advance(0.5);
    EXPECT_FALSE(screen->iSPayCallback());
    topUp(*screen);
    // Two orders, one before leaving and one after. Had the gate stayed closed, the second press
    // would have added nothing.
    EXPECT_EQ(f.calls(operation::alipayTopUpOrder).size() + f.calls(operation::weChatTopUpOrder).size(), before + 2);
    // The second order is dropped too, so that the next case starts with the gate open.
    ASSERT_TRUE(c.leave());
    c.comeBack();
    h().advance(0.5);
  }
  // Still the one query from the first part: a dropped payment has no result to ask the server
  // about.
  EXPECT_EQ(f.calls(operation::topUpOrderState).size(), 1u);
}

TEST_F(WalletTest, TheResultOverlayLaysOutItsPartsAndAnyOfThemCloses) {
  // The two status pictures by name, whatever the asset folder holds.
  ui::Image::registerNamed("paySuccessIcon", {30, 30}, 2);
  ui::Image::registerNamed("payFailIcon", {30, 30}, 2);
  auto pay = showTopUp();
  struct Case {
    bool success;
    const char* title;
    // Widths at font size 20: ten full-width characters in the failure's first line make 200; four
    // of them and the seven half-width ones of "100.00!" make 80 + 70 = 150.
    double titleWidth, titleHeight, iconDrop;
    const char* icon;
  };
  // The failure first: closing it keeps the form; closing a success goes back to the wallet.
  const Case cases[] = {{false, PayStatusView::kFailureText, 200, 80, 15, "payFailIcon"},
                        {true, "充值成功100.00!", 150, 40, 5, "paySuccessIcon"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.icon);
    // Shows the overlay directly, without an order, so both outcomes can be laid out on one form.
    pay->showPayStatusView(c.success, "100.00", "228.50");
    // A second owner: popView is cleared on closing, and the overlay is still compared with the
    // tapped view.
    const auto held = pay->popView;
    auto& pop = *held;
    EXPECT_EQ(pop.frame(), (ui::Rect{0, 0, 375, 667}));
    // Gives 107.5 for the failure and 132.5 for the success, with the icon 40 points further left.
    const double left = (375 - c.titleWidth + 40) / 2;
    EXPECT_EQ(pop.titleLabel->text(), c.title);
    EXPECT_EQ(pop.titleLabel->frame(), (ui::Rect{left, 140, c.titleWidth, c.titleHeight}));
    EXPECT_EQ(pop.statusIcon->frame(), (ui::Rect{left - 40, 140 + c.iconDrop, 30, 30}));
    ASSERT_TRUE(pop.statusIcon->image());
    EXPECT_EQ(pop.statusIcon->image()->name(), c.icon);
    auto caption = h().findText(PayStatusView::kBalanceCaption);
    ASSERT_TRUE(caption);
    EXPECT_EQ(caption->frame(), (ui::Rect{0, 140 + c.titleHeight + 20, 375, 20}));
    // 45 is the 20-point gap, the 20-point caption and 5 more: the balance sits at 225 after a
    // success and at 265 after a failure.
    EXPECT_EQ(pop.balanceLabel->frame(), (ui::Rect{0, 140 + c.titleHeight + 45, 375, 30}));
    // The member closes it by tapping what it shows.
    const ui::View& target = c.success ? static_cast<ui::View&>(*pop.titleLabel) : *pop.balanceLabel;
    // The tap lands on a label, yet the view that takes it is the overlay, so its parts do not
    // swallow the touch.
    EXPECT_EQ(h().tapAt(ui::Harness::frameInWindow(target).center()), held);
    h().advance(1);
    EXPECT_FALSE(pay->popView);
    EXPECT_FALSE(f.shows(c.title));
  }
  EXPECT_EQ(f.stackNames().back(), "MyWalletViewController");
}

TEST_F(WalletTest, ShowsTheWalletRecordsFormAndOverlay) {
  // Uses the asset pictures, so that the shots show the screens with their real images.
  f.useAssetImages();
  auto wallet = std::make_shared<MyWalletViewController>();
  f.showStack(wallet);
  h().advance(1);
  EXPECT_TRUE(f.shows(MyWalletViewCell::kTitle));
  EXPECT_TRUE(f.shot("wallet.png"));
  wallet->didSelectRowAtIndexPath(*wallet->contentView, ui::IndexPath::forRow(0, 0));
  h().advance(1);
  // Delivers the record icons before the shot, which would otherwise be taken without them.
  testing::deliverDemoPictures(h());
  EXPECT_TRUE(f.shot("wallet-records.png"));
  f.stack()->popViewController(false);
  h().advance(1);
  wallet->GoPay();
  h().advance(1);
  auto pay = std::dynamic_pointer_cast<PayViewController>(f.stack()->topViewController());
  type(*pay, "100");
  EXPECT_TRUE(f.shot("wallet-top-up.png"));
  pay->showPayStatusView(true, "100.00", "228.50");
  EXPECT_TRUE(f.shows("充值成功100.00!"));
  EXPECT_TRUE(f.shot("wallet-top-up-result.png"));
}

}  // namespace
}  // namespace nuvrel
