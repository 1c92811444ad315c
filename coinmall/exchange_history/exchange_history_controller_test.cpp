/*
 * Drives the exchange history through its screens against a simulated server: opening and back,
 * paging, order states, confirming a receipt, evaluation and the two detail pages. A test
 * overrides a server operation where it needs its own data, opens the history, taps or calls the
 * controllers, and then checks views and recorded requests. Tests without overrides rely on the
 * simulator's demo orders, whose first row is paid and whose second, 9102, is shipped. Advancing
 * the harness lets replies and transitions finish before the checks.
 */
#include "coinmall/exchange_history/exchange_history_controller.h"

#include "coinmall/detail/cloud_coin_good_detail_controller.h"
#include "coinmall/evaluation/evaluation_sample_view_controller.h"
#include "coinmall/exchange_history/ex_real_good_detail_controller.h"
#include "coinmall/exchange_history/ex_real_goods_controller.h"
#include "coinmall/exchange_history/experience_voucher_controller.h"
#include "coinmall/exchange_history/experience_voucher_detail_controller.h"
#include "platform/store/config.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "sim/handlers.h"
#include "testing/screen/screen_test.h"

#include "testing/core/table_rows_for_tests.h"
#include <gtest/gtest.h>

namespace nuvrel {
namespace {

using platform::Json;

// Status and isComment are the two values that decide the row's text and button, so they are
// parameters and the rest is fixed. The id is also part of the name, which tells rows apart.
Json cannedOrder(const std::string& id, const char* status, const char* isComment) {
  return {{"exOrderId", id},         {"orderStatus", status},         {"exSamplePicUrl", "/upload/exchange/6001.png"},
          {"exSampleName", "保温杯" + id}, {"exSampleExPrice", "1200"}, {"exSampleFreight", "8"},
          {"exSampleTime", "2026-11-20 10:30:00"}, {"isComment", isComment}};
}

// Orders with consecutive ids, paid and not evaluated: cannedOrders(1, 10) gives the ids 1 to 10.
Json cannedOrders(int first, int count) {
  Json list = Json::array();
  for (int i = first; i < first + count; ++i) list.push_back(cannedOrder(std::to_string(i), "1", "0"));
  return list;
}

// In these tests ticketStatus "0" is a valid voucher and "1" a used one, while isComment "0"
// leaves the evaluation open.
Json cannedVoucher(const std::string& id, const char* ticketStatus, const char* isComment) {
  return {{"exOrderId", id},          {"exSampleId", "6003"},         {"exSampleName", "电影兑换券"},
          {"exSampleExPrice", "200"}, {"ticketExpiryTime", "2026-12-31"}, {"exSampleTime", "2026-11-18 09:00:00"},
          {"ticketStatus", ticketStatus}, {"isComment", isComment}};
}

class ExchangeHistoryTest : public sim::ScreenTest {
 protected:
  // The profile is a parameter so that a derived fixture can run the same helpers on a smaller
  // screen.
  explicit ExchangeHistoryTest(platform::DeviceProfile profile = platform::DeviceProfile::phone375x667())
      : ScreenTest(profile) {
    // The member's id goes out with requests; the receipt test checks it among the parameters.
    f.loginDemoMember();
  }

  void open(int tab = 0) {
    history = std::make_shared<ExchangeHistoryController>();
    // Selected before the push, so the history opens directly on that page and the other one is
    // not requested first.
    history->setSelectedIndex(tab);
    history->hidesBottomBarWhenPushed = true;
    push(history, 1);
  }
  std::shared_ptr<ExRealGoodsController> realGoods() {
    // Index 0 follows the order in setUpAllViewController. The pages are added when the history's
    // view loads, so this helper needs an opened history.
    return std::dynamic_pointer_cast<ExRealGoodsController>(history->childViewControllers().at(0));
  }
  std::shared_ptr<ExperienceVoucherController> vouchers() {
    return std::dynamic_pointer_cast<ExperienceVoucherController>(history->childViewControllers().at(1));
  }
  std::shared_ptr<ExRealGoodCell> orderRow(int index) {
    return laidOutRow<ExRealGoodCell>(*realGoods()->tableView(), index);
  }
  std::shared_ptr<ExperienceVoucherCell> voucherRow(int index) {
    return laidOutRow<ExperienceVoucherCell>(*vouchers()->tableView(), index);
  }
  // The name of the picture behind a voucher row; "" when it has none (a
  // picture missing from the assets).
  static std::string backgroundOf(const ExperienceVoucherCell& row) {
    auto picture = row.bgView.lock()->image();
    return picture ? picture->name() : "";
  }
  // The row's button title, or "" when it has none.
  std::string buttonOf(const ExRealGoodCell& row) {
    auto button = row.confirmBtn.lock();
    // Visibility is checked first, because a reused cell hides its button without clearing the old
    // title.
    return button->isHidden() ? "" : button->titleForState(ui::kControlStateNormal).value_or("");
  }
  bool notices(const std::string& text) {
    // Polls for the text with a limit of 2, since a notice appears only once the reply has
    // arrived.
    return f.harness().waitUntil([&] { return f.shows(text); }, 2);
  }
  // Taps the row's button and accepts the question. A failed ASSERT here leaves this helper, not
  // the calling test, so the test's own checks still run.
  void confirmReceiptOf(int row) {
    f.harness().tap(orderRow(row)->confirmBtn.lock());
    ASSERT_EQ(f.harness().alertText()->first, ExRealGoodsController::kConfirmQuestion);
    ASSERT_TRUE(f.harness().pickAlertAction("确定"));
  }
  void postEvaluated(const std::string& id) {
    // Posts what the lists listen for after an evaluation, which spares the tests a walk through
    // the evaluation page.
    platform::NotificationCenter::defaultCenter().post(kKVRExchangeGoodStatusChangedNotification, {},
                                                       {{kKVRExchangeGoodId, id}});
  }

  // Replaced by each call of open(), and the helpers above read the latest one.
  std::shared_ptr<ExchangeHistoryController> history;
};

TEST_F(ExchangeHistoryTest, OpensOnTheRealGoodsAndBackPopsOne) {
  open();
  EXPECT_EQ(history->selectedIndex(), 0);
  EXPECT_TRUE(f.shows("兑换记录"));
  EXPECT_TRUE(f.shows("实物商品"));
  EXPECT_TRUE(f.shows("体验券"));
  EXPECT_EQ(f.stack()->navigationBar().barTintColor(), ui::Color::rgb(247, 248, 249));
  // One list request for the page on screen and none for the hidden vouchers: a page loads when it
  // is first shown.
  EXPECT_EQ(f.calls(operation::exchangeOrders).size(), 1u);
  EXPECT_TRUE(f.calls(operation::exchangeVouchers).empty());
  EXPECT_TRUE(f.shows("不锈钢保温杯"));
  history->backAction();
  // The pop is animated, so the stack is compared after the transition.
  f.harness().advance(1);
  EXPECT_EQ(f.stackNames(), std::vector<std::string>{"RootScreen"});
}

// The stack is root, good's detail, another root screen, history. Back has to pass over the third
// screen, which a plain single pop would have shown.
TEST_F(ExchangeHistoryTest, FromTheSuccessPageOpensOnVouchersAndBackReturnsToTheGood) {
  f.showStack(std::make_shared<sim::RootScreen>());
  auto detail = std::make_shared<CloudCoinGoodDetailController>();
  auto good = std::make_shared<ExSample>();
  good->exSampleId = platform::Value("6003");
  detail->setSample(good);
  f.stack()->pushViewController(detail, false);
  // This second root screen takes the place of the exchange success page.
  f.stack()->pushViewController(std::make_shared<sim::RootScreen>(), false);
  history = std::make_shared<ExchangeHistoryController>();
  // Both values are set before the push, as the success page's route needs source 1 and the
  // voucher tab.
  history->sourceVCType = 1;
  history->setSelectedIndex(1);
  f.stack()->pushViewController(history, false);
  f.harness().advance(1);
  EXPECT_EQ(f.calls(operation::exchangeVouchers).size(), 1u);
  EXPECT_TRUE(f.shows("电影兑换券"));
  history->backAction();
  f.harness().advance(1);
  EXPECT_EQ(f.stack()->topViewController(), detail);
}

TEST_F(ExchangeHistoryTest, FooterShowsOnlyWhileOrdersFillWholePages) {
  struct Case {
    int count;
    bool footer;
  };
  // Ten orders fill a page, so more may follow and the footer shows. Seven do not, so the list is
  // known to be at its end.
  for (const Case& c : {Case{10, true}, Case{7, false}}) {
    SCOPED_TRACE(c.count);
    // The count is copied into the handler, which stays installed after this round of the loop.
    // Pages after the first are empty.
    f.override(operation::exchangeOrders, [count = c.count](const sim::Call& call, sim::State&) {
      return sim::Answer::ok(call.param("pageNumber") == "1" ? cannedOrders(1, count) : Json::array());
    });
    open();
    EXPECT_EQ(realGoods()->exRealGoods().size(), static_cast<size_t>(c.count));
    EXPECT_EQ(!realGoods()->footer->isHidden(), c.footer);
  }
  // The list here is the one with seven orders from the last round. Starting its footer directly
  // still asks for page 2, and the empty reply leaves the footer hidden.
  realGoods()->footer->beginRefreshing();
  f.harness().advance(1);
  EXPECT_EQ(f.calls(operation::exchangeOrders).back().param("pageNumber"), "2");
  EXPECT_TRUE(realGoods()->footer->isHidden());

  f.override(operation::exchangeOrders, sim::Answer::ok(Json::array()));
  f.override(operation::exchangeVouchers, sim::Answer::ok(Json::array()));
  open(1);
  // Opened on the vouchers and then switched, so both pages have loaded their empty lists before
  // the checks.
  history->setSelectedIndex(0);
  f.harness().advance(1);
  for (auto table : {realGoods()->tableView(), vouchers()->tableView()}) {
    // An empty list still has one row, which carries the no-record text.
    EXPECT_EQ(table->numberOfRowsInSection(0), 1);
    EXPECT_EQ(noDataRowText(*table), kNoExchangeRecord);
  }
  EXPECT_TRUE(realGoods()->footer->isHidden());
  // The placeholder takes no touches, so it cannot be tapped like an order.
  EXPECT_FALSE(laidOutRow<NoDataCell>(*realGoods()->tableView(), 0)->isUserInteractionEnabled());
}

TEST_F(ExchangeHistoryTest, VoucherPagesKeepTheFooterRuleAndAFailedPageIsAskedAgain) {
  // Ten vouchers fill the first page and an eleventh sits alone on the second, so the paging goes
  // through a full, a partial and an empty page.
  Json firstPage = Json::array();
  for (int i = 1; i <= 10; ++i) firstPage.push_back(cannedVoucher(std::to_string(i), "0", "0"));
  const Json secondPage = Json::array({cannedVoucher("11", "0", "0")});
  // Kept as a lambda because the good answers are installed twice: at the start and again after
  // the refusal. The handler copies both pages, so it does not depend on these locals.
  auto serve = [&] {
    f.override(operation::exchangeVouchers, [firstPage, secondPage](const sim::Call& call, sim::State&) {
      const std::string n = call.param("pageNumber");
      return sim::Answer::ok(n == "1" ? firstPage : n == "2" ? secondPage : Json::array());
    });
  };
  auto pull = [&] {
    vouchers()->footer->beginRefreshing();
    f.harness().advance(0.3);
  };
  serve();
  open(1);
  EXPECT_EQ(vouchers()->exOrderVirtuals().size(), 10u);
  EXPECT_FALSE(vouchers()->footer->isHidden());

  // The refusal replaces the handler for one pull. The ten loaded vouchers must stay as they are.
  f.override(operation::exchangeVouchers, sim::Answer::refuse("服务器忙"));
  pull();
  EXPECT_TRUE(notices("服务器忙"));
  EXPECT_EQ(vouchers()->exOrderVirtuals().size(), 10u);

  serve();
  pull();
  std::vector<std::string> pages;
  for (const auto& call : f.calls(operation::exchangeVouchers)) pages.push_back(call.param("pageNumber"));
  // Page 2 appears twice: the failed request did not move the page on, so the next pull asked for
  // the same one instead of skipping to 3.
  EXPECT_EQ(pages, (std::vector<std::string>{"1", "2", "2"}));
  ASSERT_EQ(vouchers()->exOrderVirtuals().size(), 11u);
  // The new page is appended: 10 + 1 rows, with id 11 last.
  EXPECT_EQ(vouchers()->exOrderVirtuals().back()->exOrderId.text(), "11");
  pull();
  // The empty third page adds no rows and ends the paging.
  EXPECT_EQ(f.calls(operation::exchangeVouchers).back().param("pageNumber"), "3");
  EXPECT_TRUE(vouchers()->footer->isHidden());
  EXPECT_EQ(vouchers()->exOrderVirtuals().size(), 11u);
}

TEST_F(ExchangeHistoryTest, OrderStatesInTheListAndTheDetail) {
  struct Case {
    const char* status;
    const char* isComment;
    const char* listText;
    const char* button;
    const char* detailText;
  };
  // Covers each known status, the evaluated variants of "2" and "3", and the unknown "9". The
  // first row shows that the list and the detail may word one status differently: 已支付 against 待发货.
  const Case cases[] = {
      {"1", "0", "已支付", "", "待发货"},        {"2", "0", "已发货", "确认收货", "已发货"},
      {"3", "0", "已签收", "去评价", "已签收"},  {"3", "1", "已签收", "", "已签收"},
      {"2", "1", "已发货", "", "已发货"},        {"9", "0", "已签收", "", ""},
  };
  Json orders = Json::array();
  // Ids run from 100 to 105, so the detail handler can tell which case is asked for.
  for (size_t i = 0; i < std::size(cases); ++i)
    orders.push_back(cannedOrder(std::to_string(100 + i), cases[i].status, cases[i].isComment));
  f.override(operation::exchangeOrders, sim::Answer::ok(orders));
  f.override(operation::exchangeOrderDetail, [orders](const sim::Call& call, sim::State&) {
    // Each order is copied by the loop, so adding fields to it leaves the captured list unchanged.
    // The empty express fields keep the tracking page from loading.
    for (Json order : orders) {
      if (order["exOrderId"] != call.param("exOrderId")) continue;
      order["orderNo"] = "EX" + call.param("exOrderId");
      order["expressNo"] = "";
      order["expressCompany"] = "";
      return sim::Answer::ok(order);
    }
    return sim::Answer::refuse("订单不存在");
  });
  open();
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(std::string(c.status) + "/" + c.isComment);
    // Rows below the screen are asked of the list itself.
    auto list = realGoods();
    const ui::IndexPath path{0, static_cast<int>(i)};
    // The data source builds the cell directly, so a case does not depend on its row being on
    // screen.
    auto row = std::dynamic_pointer_cast<ExRealGoodCell>(
        list->tableView()->dataSource.lock()->cellForRowAtIndexPath(*list->tableView(), path));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->orderStatus.lock()->text(), c.listText);
    EXPECT_EQ(buttonOf(*row), c.button);
    // Called directly for the same reason: an off-screen row cannot be tapped.
    list->didSelectRowAtIndexPath(*list->tableView(), path);
    f.harness().advance(1);
    auto detail = std::dynamic_pointer_cast<ExRealGoodDetailController>(f.stack()->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->statusDescLabel.lock()->text(), c.detailText);
    // Back to the list before the next case, so that the top screen is then the new detail page.
    f.stack()->popViewController(false);
    f.harness().advance(1);
  }
}

TEST_F(ExchangeHistoryTest, ConfirmedReceiptMarksTheOrderWithoutAReload) {
  open();
  // The demo's shipped order is the second row.
  auto row = orderRow(1);
  // Confirms that the row offers the receipt before the alert is tried both ways.
  ASSERT_EQ(buttonOf(*row), ExRealGoodCell::kConfirmReceipt);
  f.harness().tap(row->confirmBtn.lock());
  ASSERT_TRUE(f.harness().pickAlertAction("取消"));
  // Cancelling must send nothing, which leaves the single call counted further down to the
  // accepted alert.
  EXPECT_TRUE(f.calls(operation::exchangeConfirmReceipt).empty());

  confirmReceiptOf(1);
  EXPECT_TRUE(notices(ExRealGoodsController::kConfirmed));
  auto calls = f.calls(operation::exchangeConfirmReceipt);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].params, (Json{{"memberId", sim::kDemoMemberId}, {"exOrderId", "9102"}}));
  // Still the one list request from opening, so the new state below comes from the local change
  // and not from a reload.
  EXPECT_EQ(f.calls(operation::exchangeOrders).size(), 1u);
  // The row is fetched again because the table was reloaded after the reply.
  row = orderRow(1);
  EXPECT_EQ(row->orderStatus.lock()->text(), "已签收");
  EXPECT_EQ(buttonOf(*row), ExRealGoodCell::kEvaluate);

  // Its evaluation button opens the evaluation of that order.
  f.harness().advance(1);
  f.harness().tap(row->confirmBtn.lock());
  f.harness().advance(1);
  auto page = std::dynamic_pointer_cast<EvaluationSampleViewController>(f.stack()->topViewController());
  ASSERT_TRUE(page);
  EXPECT_EQ(page->exOrderId, "9102");
  EXPECT_TRUE(page->hidesBottomBarWhenPushed);
}

// The receipt of order 2 is confirmed while it is in row 1. Before the reply comes, a refresh puts
// order 3 there and moves order 2 to row 2. The reply has to follow the id, not the position.
TEST_F(ExchangeHistoryTest, AReceiptReplyMarksItsOwnOrderEvenAfterARefresh) {
  f.override(operation::exchangeOrders,
             sim::Answer::ok(Json::array({cannedOrder("1", "1", "0"), cannedOrder("2", "2", "0")})));
  open();
  // The delay of 2 holds the receipt's reply back long enough for the refresh to finish first.
  f.override(operation::exchangeConfirmReceipt, sim::Answer::ok().after(2));
  confirmReceiptOf(1);
  // A refresh lands first and puts another order in that row.
  f.override(operation::exchangeOrders, sim::Answer::ok(Json::array(
                                            {cannedOrder("0", "1", "0"), cannedOrder("3", "2", "0"),
                                             cannedOrder("2", "2", "0")})));
  realGoods()->header->beginRefreshing();
  // Advancing by 3 covers the refresh and then the delayed reply.
  f.harness().advance(3);
  const auto& orders = realGoods()->exRealGoods();
  ASSERT_EQ(orders.size(), 3u);
  // Order 3 now sits in the confirmed row and must stay shipped, while order 2 below it becomes
  // received.
  EXPECT_EQ(orders[1]->orderStatus.text(), "2");
  EXPECT_EQ(orders[2]->orderStatus.text(), "3");
}

// After a refusal the order keeps its state, so the same button is there for another attempt.
TEST_F(ExchangeHistoryTest, RefusedReceiptKeepsTheOrderShipped) {
  f.override(operation::exchangeConfirmReceipt, sim::Answer::refuse("订单状态已变更"));
  open();
  confirmReceiptOf(1);
  EXPECT_TRUE(notices("订单状态已变更"));
  EXPECT_EQ(orderRow(1)->orderStatus.lock()->text(), "已发货");
  EXPECT_EQ(buttonOf(*orderRow(1)), ExRealGoodCell::kConfirmReceipt);
}

TEST_F(ExchangeHistoryTest, TheEvaluationNotificationRemovesTheButtonInBothLists) {
  // Id 77 is in both lists on purpose, and 78 is the neighbour that must not change.
  f.override(operation::exchangeOrders,
             sim::Answer::ok(Json::array({cannedOrder("77", "3", "0"), cannedOrder("78", "3", "0")})));
  f.override(operation::exchangeVouchers, sim::Answer::ok(Json::array({cannedVoucher("77", "0", "0")})));
  open(1);
  // Visiting both pages loads both lists, so each has a row for the notification to act on.
  history->setSelectedIndex(0);
  f.harness().advance(1);
  EXPECT_FALSE(voucherRow(0)->evaluateBtn.lock()->isHidden());
  // The real goods are on screen now and the vouchers are not, yet both must react to the one
  // notification.
  postEvaluated("77");
  EXPECT_EQ(buttonOf(*orderRow(0)), "");
  EXPECT_EQ(buttonOf(*orderRow(1)), ExRealGoodCell::kEvaluate);
  EXPECT_TRUE(voucherRow(0)->evaluateBtn.lock()->isHidden());
}

TEST_F(ExchangeHistoryTest, DetailWithAndWithoutExpress) {
  f.useAssetImages();
  open();
  // Shipped, with express data.
  f.harness().tap(orderRow(1));
  f.harness().advance(1);
  auto detail = std::dynamic_pointer_cast<ExRealGoodDetailController>(f.stack()->topViewController());
  ASSERT_TRUE(detail);
  // The id comes from the tapped row, the demo's shipped order.
  EXPECT_EQ(f.calls(operation::exchangeOrderDetail).back().param("exOrderId"), "9102");
  EXPECT_EQ(detail->expressCompany.lock()->text(), "快递公司：顺丰速运");
  EXPECT_EQ(detail->expressNo.lock()->text(), "快递单号：SF100200300");
  EXPECT_EQ(detail->orderNo.lock()->text(), "订单编号：EX20269102");
  EXPECT_TRUE(f.shows("收货人:王小明"));
  EXPECT_TRUE(f.shows("运费:10元"));
  auto header = detail->headerView.lock();
  // The header is shared with the vouchers' detail. For real goods it shows the receiver and hides
  // the ticket lines.
  EXPECT_FALSE(header->receiverPhone.lock()->isHidden());
  EXPECT_TRUE(header->ticketCode.lock()->isHidden());
  EXPECT_TRUE(header->ticketExpiryTime.lock()->isHidden());
  auto web = detail->expressWebView.lock();
  EXPECT_FALSE(web->isHidden());
  // The page may still be loading or already be finished, so whichever address is set is compared.
  EXPECT_EQ(web->loadingURL().empty() ? web->currentURL() : web->loadingURL(),
            platform::Config::current().expressTrackingBase + "/index_all.html?type=shunfeng&postid=SF100200300");
  // The tracking page starts at 342 and is 1000 high, which gives 1342.
  EXPECT_EQ(detail->bgScrollView.lock()->contentSize().height, 1342);
  EXPECT_TRUE(f.shot("exchange-real-good-detail.png"));
  f.stack()->popViewController(false);
  f.harness().advance(1);

  // Paid, not shipped: no express data.
  f.harness().tap(orderRow(0));
  f.harness().advance(1);
  detail = std::dynamic_pointer_cast<ExRealGoodDetailController>(f.stack()->topViewController());
  ASSERT_TRUE(detail);
  // Without express data both lines show 无 instead of an empty value.
  EXPECT_EQ(detail->expressCompany.lock()->text(), "快递公司：无");
  EXPECT_EQ(detail->expressNo.lock()->text(), "快递单号：无");
  EXPECT_EQ(detail->statusDescLabel.lock()->text(), "待发货");
  web = detail->expressWebView.lock();
  EXPECT_TRUE(web->isHidden());
  // Hidden is not enough: nothing may be loading, and nothing may have been loaded before.
  EXPECT_TRUE(web->loadingURL().empty());
  EXPECT_TRUE(web->history().empty());
  auto scroll = detail->bgScrollView.lock();
  // The content now ends at the order number line: 186 + 50 + 20 = 256.
  EXPECT_EQ(scroll->contentSize().height, 256);
  // Content no taller than the view leaves no empty tracking area to scroll into.
  EXPECT_LE(scroll->contentSize().height, scroll->bounds().height());
}

TEST_F(ExchangeHistoryTest, AnOddExpressNumberIsEncodedInTheTrackingAddress) {
  // The number holds a space, & and =, and the code a slash, which would change the address if
  // they were sent as they are.
  f.override(operation::exchangeOrderDetail,
             sim::Answer::ok(Json{{"orderStatus", "2"}, {"orderNo", "1"}, {"expressCompany", "圆通"},
                                  {"expressNo", "12 3&x=1"}, {"expressCode", "yuan/tong"}}));
  open();
  f.harness().tap(orderRow(1));
  f.harness().advance(1);
  auto detail = std::dynamic_pointer_cast<ExRealGoodDetailController>(f.stack()->topViewController());
  auto web = detail->expressWebView.lock();
  // The space becomes %20, & becomes %26, = becomes %3D and / becomes %2F, so type and postid
  // remain the two parameters.
  EXPECT_EQ(web->loadingURL().empty() ? web->currentURL() : web->loadingURL(),
            platform::Config::current().expressTrackingBase + "/index_all.html?type=yuan%2Ftong&postid=12%203%26x%3D1");
}

TEST_F(ExchangeHistoryTest, RefusedDetailKeepsItsFirstTexts) {
  f.override(operation::exchangeOrderDetail, sim::Answer::refuse("订单不存在"));
  open();
  f.harness().tap(orderRow(1));
  EXPECT_TRUE(notices("订单不存在"));
  auto detail = std::dynamic_pointer_cast<ExRealGoodDetailController>(f.stack()->topViewController());
  ASSERT_TRUE(detail);
  // The first caption has a half-width colon and the filled one a full-width colon, so this text
  // proves that the label was not rewritten.
  EXPECT_EQ(detail->expressCompany.lock()->text(), "快递公司:");
  EXPECT_EQ(detail->statusDescLabel.lock()->text(), "");
}

TEST_F(ExchangeHistoryTest, VouchersByValidityAndTheirDetail) {
  f.useAssetImages();
  std::string longExplain;
  // Twelve repeats make the explanation wrap over several lines, in contrast to the one short
  // sentence.
  for (int i = 0; i < 12; ++i) longExplain += "凭券码到社区服务中心兑换，每人限用一次。";
  f.override(operation::exchangeVouchers,
             sim::Answer::ok(Json::array({cannedVoucher("1", "0", "0"), cannedVoucher("2", "1", "0")})));
  open(1);
  // The row height on the default 375-wide screen; the small-screen test expects 110.
  EXPECT_EQ(vouchers()->tableView()->rectForRowAtIndexPath({0, 0}).height(), 120);
  auto used = voucherRow(1);
  // A used voucher gets another background and grey texts, but keeps its evaluation button.
  EXPECT_EQ(backgroundOf(*used), "体验券失效");
  EXPECT_EQ(used->exSampleName.lock()->textColor(), ui::Color::rgb(153, 153, 153));
  EXPECT_EQ(used->exSampleExPrice.lock()->textColor(), ui::Color::rgb(153, 153, 153));
  EXPECT_FALSE(used->evaluateBtn.lock()->isHidden());
  auto valid = voucherRow(0);
  EXPECT_EQ(backgroundOf(*valid), "体验券");
  EXPECT_EQ(valid->exSampleName.lock()->textColor(), ui::Color::rgb(5, 5, 5));
  EXPECT_EQ(valid->exSampleExPrice.lock()->textColor(), ui::Color::white());
  EXPECT_EQ(valid->ticketExpiryTime.lock()->text(), "有效期至:2026-12-31");
  EXPECT_TRUE(f.shot("exchange-vouchers.png"));

  f.harness().tap(used);
  f.harness().advance(1);
  // Tapping a used voucher neither opens a page nor asks for its detail.
  EXPECT_EQ(f.stack()->topViewController(), history);
  EXPECT_TRUE(f.calls(operation::exchangeVoucherDetail).empty());

  // A valid one opens its detail; a long explanation grows the panel.
  double shortPanel = 0;
  // Runs the short explanation first, whose panel height is the measure for the long one.
  for (const std::string& explain : {std::string("凭券码兑换。"), longExplain}) {
    f.override(operation::exchangeVoucherDetail,
               sim::Answer::ok(Json{{"exSampleName", "电影兑换券"}, {"exSampleExPrice", "200"},
                                    {"createTime", "2026-11-18 09:00:00"}, {"ticketCode", "TK1"},
                                    {"ticketExpiryTime", "2026-12-31"}, {"exSampleExplain", explain}}));
    f.harness().tap(voucherRow(0));
    f.harness().advance(1);
    auto detail = std::dynamic_pointer_cast<ExperienceVoucherDetailController>(f.stack()->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(f.calls(operation::exchangeVoucherDetail).back().param("exOrderId"), "1");
    EXPECT_TRUE(f.shows("体验券码:TK1"));
    EXPECT_TRUE(f.shows("有限期至:2026-12-31"));
    EXPECT_TRUE(f.shows(ExperienceVoucherDetailController::kExplainTitle));
    // The shared header, this time with the receiver's address and the freight hidden.
    auto header = detail->experienceVoucherHeaderView.lock();
    EXPECT_TRUE(header->receiverAddress.lock()->isHidden());
    EXPECT_TRUE(header->exSampleFreight.lock()->isHidden());
    auto panel = detail->providerView.lock();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->frame().y(), 186);
    // The scroll height follows the panel's bottom edge, so a long explanation can be scrolled to
    // its end.
    EXPECT_EQ(detail->bgScrollView.lock()->contentSize().height, panel->frame().maxY());
    // Zero marks the first round, which stores the height. The second round must exceed it by more
    // than 40, well beyond a rounding difference.
    if (shortPanel == 0) {
      shortPanel = panel->frame().height();
      EXPECT_TRUE(f.shot("exchange-voucher-detail.png"));
    } else {
      EXPECT_GT(panel->frame().height(), shortPanel + 40);
    }
    f.stack()->popViewController(false);
    f.harness().advance(1);
  }

  // A used voucher still offers its evaluation.
  f.harness().tap(voucherRow(1)->evaluateBtn.lock());
  f.harness().advance(1);
  auto page = std::dynamic_pointer_cast<EvaluationSampleViewController>(f.stack()->topViewController());
  ASSERT_TRUE(page);
  EXPECT_EQ(page->exOrderId, "2");
}

class SmallScreenHistoryTest : public ExchangeHistoryTest {
 protected:
  // Same fixture and login on a 320-wide screen, as the row height depends on the device.
  SmallScreenHistoryTest() : ExchangeHistoryTest(platform::DeviceProfile::phone320x568()) {}
};

TEST_F(SmallScreenHistoryTest, VoucherRowsAreLower) {
  open(1);
  EXPECT_EQ(vouchers()->tableView()->rectForRowAtIndexPath({0, 0}).height(), 110);
}

// Checks the texts of the shipped demo order and takes the picture of the list, with the asset
// images switched on first so that they are part of it.
TEST_F(ExchangeHistoryTest, LooksRight) {
  f.useAssetImages();
  open();
  EXPECT_TRUE(f.shows("已发货"));
  EXPECT_TRUE(f.shows("确认收货"));
  EXPECT_TRUE(f.shot("exchange-history-real-goods.png"));
}

}  // namespace
}  // namespace nuvrel
