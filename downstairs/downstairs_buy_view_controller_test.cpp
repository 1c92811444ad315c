/*
 * Runs the screen against simulated server answers and a clock moved by hand, then checks the
 * requests sent, the goods held and what is shown. Each test starts with the demo member logged in
 * and puts the screen on a stack, which already causes the first load. Answers that should apply
 * to a load must therefore be overridden before the step that triggers it, and request counts
 * include the earlier loads unless a test takes a baseline.
 */
#include "downstairs/downstairs_buy_view_controller.h"

#include "core/net/operations.h"
#include "core/session/global_utils.h"
#include "downstairs/down_buy_confirm_pay_controller.h"
#include "testing/downstairs/downstairs_test_support.h"
#include "downstairs/list_rows.h"
#include "sim/demo_picture.h"
#include "testing/screen/screen_test.h"

#include <gtest/gtest.h>

namespace nuvrel {
namespace {

using platform::Json;

class DownstairsBuyTest : public sim::ScreenTest {
 protected:
  void SetUp() override { f.loginDemoMember(); }

  // The second that passes covers the header's settling and the reply, so an undelayed list is
  // already loaded on return.
  std::shared_ptr<DownstairsBuyViewController> show() {
    auto screen = std::make_shared<DownstairsBuyViewController>();
    f.showStack(screen);
    h().advance(1);
    return screen;
  }
  // Changes the member's community data alone; the screen notices at its next appearance or fetch.
  // It dereferences the current community, so the login in SetUp has to come first.
  void setCabinet(const std::string& cabinetId) {
    GlobalUtils::getInstance().getCurrAreaGroup()->cabinetId = platform::Value(cabinetId);
  }
  // Reappears, as after a visit to another tab.
  void reappear(DownstairsBuyViewController& screen) {
    // Leaves and comes back without touching the stack, so the same screen keeps its goods and its
    // currentCabinetId.
    screen.beginAppearanceTransition(false, false);
    screen.endAppearanceTransition();
    screen.beginAppearanceTransition(true, false);
    screen.endAppearanceTransition();
  }
  // The entries do not own the cells and rely on the table keeping them. A row that is not a goods
  // cell, such as the placeholder, gives a null entry.
  std::vector<DownstairsBuyCell*> rows(DownstairsBuyViewController& screen) {
    std::vector<DownstairsBuyCell*> cells;
    for (int row = 0; row < screen.tableView()->numberOfRowsInSection(0); ++row) {
      cells.push_back(dynamic_cast<DownstairsBuyCell*>(
          screen.tableView()->cellForRowAtIndexPath(ui::IndexPath::forRow(row, 0)).get()));
    }
    return cells;
  }
  void answerGoods(Json goods) { f.override(operation::saleCabinetGoods, sim::Answer::ok(std::move(goods))); }
};

TEST_F(DownstairsBuyTest, EachAppearanceAsksForTheCabinetsGoods) {
  auto screen = show();
  auto calls = f.calls(operation::saleCabinetGoods);
  // "C-0101" reads as the number 0, the cabinet the screen starts with.
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].params, (Json{{"cabinetId", "C-0101"}}));
  EXPECT_EQ(screen->goods.size(), 6u);
  EXPECT_TRUE(f.shows("维达抽纸 3包"));
  EXPECT_TRUE(f.shows(DownstairsBuyViewController::kTitle));
  // The cabinet still reads as 0, equal to the one remembered, so just the header asks and the
  // count goes from 1 to 2.
  reappear(*screen);
  h().advance(1);
  EXPECT_EQ(f.calls(operation::saleCabinetGoods).size(), 2u);
}

TEST_F(DownstairsBuyTest, AnotherNumericCabinetIsAskedForAtOnceBesideTheHeader) {
  // Replies slower than the header's settling, as over a real network.
  f.override(operation::saleCabinetGoods, sim::Answer::ok(Json::array()).after(0.5));
  // Set before the screen is shown: 12 differs from the initial 0, so the first appearance sends
  // two requests, the direct one and the header's. A quick reply to the first could end the
  // refresh before the header had sent its own.
  setCabinet("12");
  auto screen = show();
  EXPECT_EQ(f.calls(operation::saleCabinetGoods).size(), 2u);
  EXPECT_EQ(screen->currentCabinetId, 12);
  reappear(*screen);
  h().advance(1);
  EXPECT_EQ(f.calls(operation::saleCabinetGoods).size(), 3u);  // the same cabinet: the header only

  // 13 differs from the remembered 12, so this appearance adds two requests to the three so far:
  // the direct one makes four, the header's five.
  setCabinet("13");
  reappear(*screen);
  // The second request leaves before the header has settled.
  h().runPending();
  EXPECT_EQ(f.calls(operation::saleCabinetGoods).size(), 4u);
  h().advance(1);
  EXPECT_EQ(f.calls(operation::saleCabinetGoods).size(), 5u);
  EXPECT_EQ(f.calls(operation::saleCabinetGoods).back().params, (Json{{"cabinetId", "13"}}));
  EXPECT_EQ(screen->currentCabinetId, 13);
}

TEST_F(DownstairsBuyTest, RefusalEmptiesTheListAndFailuresKeepIt) {
  auto screen = show();
  ASSERT_EQ(screen->goods.size(), 6u);

  f.reachability().setStatus(platform::NetworkStatus::NotReachable);
  // A baseline, because the load in show() is already counted. An unchanged count afterwards
  // proves that nothing was sent without a network.
  size_t sent = f.calls(operation::saleCabinetGoods).size();
  reappear(*screen);
  // Short enough that the notice is still up when it is looked for; the longer advance later lets
  // it go before the next stage.
  h().advance(0.3);
  EXPECT_TRUE(f.shows(DownstairsBuyViewController::kNoNetworkText));
  EXPECT_EQ(f.calls(operation::saleCabinetGoods).size(), sent);
  EXPECT_EQ(screen->goods.size(), 6u);
  EXPECT_FALSE(screen->refreshHeader()->isRefreshing());
  f.reachability().setStatus(platform::NetworkStatus::ReachableViaWiFi);
  h().advance(1);

  // A raw 500 counts as a failed exchange, so the handler returns before it touches the six goods.
  f.override(operation::saleCabinetGoods, sim::Answer::raw(500, "down"));
  reappear(*screen);
  h().advance(0.3);
  EXPECT_TRUE(f.shows(DownstairsBuyViewController::kNetworkErrorText));
  EXPECT_EQ(screen->goods.size(), 6u);
  EXPECT_FALSE(screen->refreshHeader()->isRefreshing());
  h().advance(1);

  // A refusal is an answered request: the message is shown and the list is replaced, here by an
  // empty one.
  f.override(operation::saleCabinetGoods, sim::Answer::refuse("售货柜维护中"));
  reappear(*screen);
  h().advance(0.3);
  EXPECT_TRUE(f.shows("售货柜维护中"));
  EXPECT_TRUE(screen->goods.empty());
  ASSERT_EQ(screen->tableView()->numberOfRowsInSection(0), 1);
  EXPECT_TRUE(f.shows(DownstairsBuyViewController::kEmptyTitle));
  ASSERT_TRUE(screen->noDataCell);
  EXPECT_FALSE(screen->noDataCell->isUserInteractionEnabled());
  EXPECT_EQ(screen->noDataCell->noDataIconImage(), kDownstairsEmptyIcon);
  // The placeholder row is as tall as the table itself, not one of the two goods row heights.
  EXPECT_EQ(screen->tableView()->rectForRowAtIndexPath(ui::IndexPath::forRow(0, 0)).height(),
            screen->tableView()->bounds().height());
}

TEST_F(DownstairsBuyTest, AListReplyForALeftCommunityChangesNothing) {
  setCabinet("12");
  auto screen = show();
  ASSERT_EQ(screen->goods.size(), 0u);  // the stand-in knows no cabinet 12
  // The answer carries one good on purpose: were the late reply accepted, the list would no longer
  // be empty. The delay of 2 leaves time to switch community while the request is under way.
  f.override(operation::saleCabinetGoods, sim::Answer::ok(Json::array({{{"goodsId", "1"}}})).after(2));
  reappear(*screen);
  h().advance(0.5);
  // The request left with "12"; when its reply arrives the current cabinet is "C-0101", so the
  // handler ends the refresh and drops the goods.
  setCabinet("C-0101");
  h().advance(3);
  EXPECT_TRUE(screen->goods.empty());
  // Recording the new cabinet would have made this 0, since "C-0101" does not read as a number.
  EXPECT_EQ(screen->currentCabinetId, 12);
  EXPECT_FALSE(screen->refreshHeader()->isRefreshing());
}

TEST_F(DownstairsBuyTest, RowHeightsAndTheSoldOutStamp) {
  struct Case {
    Json goods;
    std::vector<double> heights;
  };
  const Json good = {{"goodsId", "1"}, {"name", "水"}, {"stock", "5"}, {"memberPrice", "1.00"}, {"marketPrice", "2"}};
  // The last row has no gap below it, so a single good gets 120, and of three goods the first two
  // get 130 and the third 120.
  const Case cases[] = {
      {Json::array({good}), {120}},
      {Json::array({good, good, good}), {130, 130, 120}},
  };
  auto screen = show();
  for (const Case& c : cases) {
    answerGoods(c.goods);
    screen->fetchDataIsNeedNewData(true);
    h().advance(1);
    std::vector<double> heights;
    for (int row = 0; row < screen->tableView()->numberOfRowsInSection(0); ++row) {
      heights.push_back(screen->tableView()->rectForRowAtIndexPath(ui::IndexPath::forRow(row, 0)).height());
    }
    // Comparing whole vectors checks the number of rows along with their heights.
    EXPECT_EQ(heights, c.heights);
  }

  // A stock of "0" is sold out while "00" is not, which shows that the text counts and not its
  // number. The prices come once as strings and once as numbers, and both forms have to be
  // displayed.
  answerGoods(Json::array({
      {{"goodsId", "1"}, {"name", "售完"}, {"stock", "0"}, {"memberPrice", "12.50"}, {"marketPrice", "15.00"}},
      {{"goodsId", "2"}, {"name", "还有"}, {"stock", "00"}, {"memberPrice", 8}, {"marketPrice", 10}},
  }));
  screen->fetchDataIsNeedNewData(true);
  h().advance(1);
  auto cells = rows(*screen);
  ASSERT_EQ(cells.size(), 2u);
  const DownstairsBuyCell& soldOut = *cells[0];
  EXPECT_FALSE(soldOut.soldOutImageView->isHidden());
  EXPECT_TRUE(soldOut.buyButton->isHidden());
  EXPECT_TRUE(soldOut.stockLabel->isHidden());
  EXPECT_EQ(soldOut.nameLabel->textColor(), ui::Color::rgb(153, 153, 153));
  EXPECT_EQ(soldOut.memberPriceLabel->attributedText().string(), "¥12.50");
  // Three runs for "¥12.50": the sign at 14, the whole yuan at 20, the fraction at 14. The "¥8"
  // further down has no fraction and so has two.
  EXPECT_EQ(testing::runSizes(*soldOut.memberPriceLabel), (std::vector<double>{14, 20, 14}));
  EXPECT_EQ(soldOut.memberPriceLabel->attributedText().attributesAt(0).foregroundColor, ui::Color::gray());
  auto market = soldOut.marketPriceLabel->attributedText();
  EXPECT_EQ(market.string(), "¥15.00");
  // A single run means the strike-through covers the sign and the digits alike.
  EXPECT_EQ(market.runs().size(), 1u);
  EXPECT_EQ(market.attributesAt(0).strikethroughStyle, ui::kLineStyleSingle);

  const DownstairsBuyCell& inStock = *cells[1];
  EXPECT_TRUE(inStock.soldOutImageView->isHidden());
  EXPECT_FALSE(inStock.buyButton->isHidden());
  EXPECT_EQ(inStock.stockLabel->text(), "库存:00");
  EXPECT_EQ(inStock.nameLabel->textColor(), ui::Color::black());
  EXPECT_EQ(inStock.memberPriceLabel->attributedText().string(), "¥8");
  EXPECT_EQ(testing::runSizes(*inStock.memberPriceLabel), (std::vector<double>{14, 20}));
  EXPECT_EQ(inStock.memberPriceLabel->attributedText().attributesAt(1).foregroundColor, ui::Color::rgb(255, 146, 43));
  EXPECT_EQ(inStock.marketPriceLabel->attributedText().string(), "¥10");
}

TEST_F(DownstairsBuyTest, BackFromASoldOutBoxTheListIsReadAgain) {
  // The same good with a chosen stock, so the two readings differ in nothing else.
  auto goods = [](const char* stock) {
    return Json::array({{{"goodsId", "2003"}, {"name", "维达抽纸 3包"}, {"stock", stock}, {"marketPrice", "15.00"},
                         {"memberPrice", "9.90"}, {"iconUrl", "/upload/downstairs/2003.png"}}});
  };
  answerGoods(goods("2"));
  auto screen = show();
  EXPECT_FALSE(screen->isStoreEmpty());
  // Goes the whole way from the button through the cell's delegate to the pushed checkout.
  ASSERT_TRUE(h().tap(rows(*screen).at(0)->buyButton));
  h().advance(1);
  auto checkout = std::dynamic_pointer_cast<DownBuyConfirmPayController>(f.stack()->topViewController());
  ASSERT_TRUE(checkout);
  ASSERT_TRUE(checkout->storeEmptyBlock);

  // The unit went meanwhile: the lock is refused, the box sends the member back.
  f.override(operation::lockGood, sim::Answer::ok(Json{{"status", "0"}, {"errorMsg", "已售完"}}));
  // In place before the pay tap, because the way back reads the list without a further step from
  // the test.
  answerGoods(goods("0"));
  // Taken after the first load and before the pay tap, so the difference counts just the reads
  // caused by the return.
  size_t reads = f.calls(operation::saleCabinetGoods).size();
  ASSERT_TRUE(h().tap(checkout->contentView->payButton.lock()));
  h().advance(0.5);
  ASSERT_TRUE(h().tap(DownBuyConfirmPayController::kSoldOutButton));
  h().advance(1);
  EXPECT_EQ(f.stackNames(), std::vector<std::string>{"DownstairsBuyViewController"});
  // Set through the storeEmptyBlock that the list handed to the checkout.
  EXPECT_TRUE(screen->isStoreEmpty());
  // Read once more, not twice, and now shown sold out.
  EXPECT_EQ(f.calls(operation::saleCabinetGoods).size(), reads + 1);
  auto row = rows(*screen).at(0);
  EXPECT_TRUE(row->buyButton->isHidden());
  EXPECT_FALSE(row->soldOutImageView->isHidden());
}

TEST_F(DownstairsBuyTest, FetchDataAnswersFromTheStoredListFirst) {
  // This first load is what puts the list into the store that fetchData reads.
  auto screen = show();
  size_t sent = f.calls(operation::saleCabinetGoods).size();
  // Cleared so that six goods afterwards can only have come from fetchData. The clock is not
  // advanced in between, so a reply that needed time would not have arrived.
  screen->goods.clear();
  screen->fetchData();
  // Answered from the store before the call returned.
  EXPECT_EQ(screen->goods.size(), 6u);
  EXPECT_EQ(f.calls(operation::saleCabinetGoods).size(), sent);
}

TEST_F(DownstairsBuyTest, ShowsTheDemoGoodsWithTheirPictures) {
  // Comes before the screen is shown, because filling the rows is what starts the picture loads.
  f.useAssetImages();
  auto screen = show();
  testing::deliverDemoPictures(h());
  auto cells = rows(*screen);
  ASSERT_FALSE(cells.empty());
  EXPECT_TRUE(cells[0]->iconView->image());
  EXPECT_TRUE(f.shows(DownstairsBuyViewController::kHistoryTitle));
  EXPECT_TRUE(f.shows("¥2.50"));
  EXPECT_TRUE(f.shot("downstairs-buy.png"));
}

}  // namespace
}  // namespace nuvrel
