/*
 * Runs the coin zone screen against simulated server replies and checks its layout, paging, ads
 * and navigation. The fixture logs a demo member in, puts the screen on a navigation stack and
 * offers shortcuts that pull to refresh or load more. A reply has to be set before the step that
 * triggers its request, so tests call serve() or override() ahead of open() or a pull. Each step
 * then advances the harness, so that the reply is handled before anything is checked.
 */
#include "coinmall/zone/yun_exchange_shop_collection_view_controller.h"

#include "coinmall/detail/cloud_coin_good_detail_controller.h"
#include "core/store/db_manage.h"
#include "core/ui/widgets/adv_web_view_controller.h"
#include "platform/ui/controllers/navigation_item.h"
#include "sim/handlers.h"
#include "testing/screen/screen_test.h"

#include <gtest/gtest.h>

namespace nuvrel {
namespace {

using platform::Json;

// Ids run from 701 and prices go up by 100. The tag cycles through 1, 2, 3 and 0, so good 4 has
// tag "0". All values are text, and a count of 0 gives an empty array.
Json goods(int count) {
  Json list = Json::array();
  for (int i = 1; i <= count; ++i) {
    const std::string id = std::to_string(700 + i);
    list.push_back({{"exSampleId", id},
                    {"exSamplePicUrl", "/upload/exchange/" + id + ".png"},
                    {"exSampleName", "商品" + std::to_string(i)},
                    {"exSampleTag", std::to_string(i % 4)},
                    {"exSampleExPrice", std::to_string(100 * i)}});
  }
  return list;
}

class CoinZoneTest : public sim::ScreenTest {
 protected:
  // The login comes first because the goods and click requests carry the member's id.
  CoinZoneTest() { f.loginDemoMember(); }

  void open() {
    zone = std::make_shared<YunExchangeShopCollectionViewController>();
    f.showStack(zone);
    f.harness().advance(1);
  }
  // The list the stand-in pages through, ten to a page.
  void serve(Json list) {
    // The handler keeps its own copy of the list and cuts a page from it by each call's
    // parameters: with 25 goods, page 3 holds the last five.
    f.override(operation::exchangeGoods,
               [list](const sim::Call& call, sim::State&) { return sim::Answer::ok(sim::pageOf(list, call)); });
  }
  void loadMore() {
    ui::refreshFooterOf(*scroll())->beginRefreshing();
    f.harness().advance(0.3);
  }
  void refresh() {
    ui::refreshHeaderOf(*scroll())->beginRefreshing();
    f.harness().advance(0.3);
  }
  bool notices(const std::string& text) {
    // Polls instead of checking once, giving the message up to 12 seconds to appear.
    return f.harness().waitUntil([&] { return f.shows(text); }, 12);
  }
  std::shared_ptr<ui::ScrollView> scroll() { return zone->bgScrollView.lock(); }
  std::shared_ptr<ui::CollectionView> grid() { return zone->collectionView.lock(); }
  // Two columns share 375 less 30, so each is 172.5 wide; 45 more makes an item 217.5 high.
  double itemHeight() const { return (375.0 - 30) / 2 + 45; }
  // Reads the latest request, so at least one must have been sent.
  std::string askedPage() { return f.calls(operation::exchangeGoods).back().param("pageNumber"); }
  // The grid's row lines: its thin subviews.
  int lineCount() {
    int n = 0;
    for (const auto& sub : grid()->subviews()) n += sub->frame().height() < 1 ? 1 : 0;
    return n;
  }

  std::shared_ptr<YunExchangeShopCollectionViewController> zone;
};

TEST_F(CoinZoneTest, GridHeightFollowsTheGoodsAndTheBarIsItsOwn) {
  serve(Json::array());
  open();
  const double bannerBottom = 375 * 0.3125;
  // The banner ends at 117.1875, a value binary floating point holds exactly, so plain equality
  // works here.
  EXPECT_EQ(grid()->frame().minY(), bannerBottom + 10);
  // No goods means no rows, which leaves the single gap of 10 x (0 + 1).
  EXPECT_EQ(grid()->frame().height(), 10);
  EXPECT_EQ(scroll()->contentSize().height, bannerBottom + 20);
  EXPECT_FALSE(grid()->isScrollEnabled());
  // Compares the whole parameter map, so an extra parameter fails as well as a wrong one.
  EXPECT_EQ(f.calls(operation::exchangeGoods).back().params,
            (Json{{"memberId", sim::kDemoMemberId}, {"pageSize", "10"}, {"pageNumber", "1"}}));

  // Eleven goods over two pages: six rows, the last one without its line.
  serve(goods(11));
  // The refresh brings goods 1 to 10 and the following pull brings the eleventh.
  refresh();
  loadMore();
  EXPECT_EQ(askedPage(), "2");
  EXPECT_EQ(zone->pages.rows().size(), 11u);
  // Six rows of 217.5 and seven gaps of 10: 1305 + 70 = 1375.
  EXPECT_DOUBLE_EQ(grid()->frame().height(), 6 * itemHeight() + 70);
  EXPECT_DOUBLE_EQ(scroll()->contentSize().height, grid()->frame().maxY());
  f.harness().advance(0.5);
  EXPECT_EQ(lineCount(), 5);

  EXPECT_TRUE(f.shows("云币专区"));
  auto right = zone->navigationItem().rightBarButtonItem();
  ASSERT_TRUE(right);
  EXPECT_EQ(right->title(), "兑换记录");
  right->action();
  f.harness().advance(1);
  EXPECT_EQ(f.stackNames().back(), "ExchangeHistoryController");
  EXPECT_TRUE(f.stack()->topViewController()->hidesBottomBarWhenPushed);
}

TEST_F(CoinZoneTest, FailedPagesKeepTheGoodsAndArePagedAgain) {
  serve(goods(25));
  open();
  loadMore();
  ASSERT_EQ(zone->pages.rows().size(), 20u);

  // A refused refresh: its message, the goods and their page number stay.
  f.override(operation::exchangeGoods, sim::Answer::refuse("系统繁忙"));
  refresh();
  EXPECT_TRUE(notices("系统繁忙"));
  // Both loaded pages survive, not just the first one that the refresh asked for.
  EXPECT_EQ(zone->pages.rows().size(), 20u);
  // A lost load-more page is asked for again by the next pull.
  f.override(operation::exchangeGoods, sim::Answer::none());
  loadMore();
  EXPECT_TRUE(notices("网络异常，请稍后再试"));
  // Twenty goods are two full pages, so the next is 3. The lost reply must not move the number on,
  // or goods 21 to 25 would be skipped.
  EXPECT_EQ(askedPage(), "3");
  f.harness().advance(1);
  serve(goods(25));
  loadMore();
  EXPECT_EQ(askedPage(), "3");
  EXPECT_EQ(zone->pages.rows().size(), 25u);

  // Status "1" without a list: nothing more.
  f.override(operation::exchangeGoods, sim::Answer::ok());
  loadMore();
  EXPECT_TRUE(notices("没有更多数据了."));
  EXPECT_EQ(zone->pages.rows().size(), 25u);
}

TEST_F(CoinZoneTest, AdsAreCountedAndOnlyThoseWithATargetOpenAPage) {
  f.override(operation::exchangeAds,
             sim::Answer::ok(Json::array({{{"id", "51"}, {"url", "/upload/exchange/a1.png"}, {"clickUrl", ""}},
                                          {{"id", "52"}, {"url", "/upload/exchange/a2.png"}, {"clickUrl", "/h5/c.html"}}})));
  open();
  auto counts = DBManage::selectAdBrowseCount(platform::Value(sim::kDemoMemberId), platform::Value());
  // Both ads are counted as viewed, including the one without a target.
  ASSERT_TRUE(counts);
  EXPECT_EQ(counts->size(), 2u);
  ASSERT_EQ(zone->advGoodView->advTypes.size(), 2u);

  auto strip = zone->advGoodView->strip();
  // The first ad has an empty clickUrl: the stack keeps its one screen and no click is reported.
  f.harness().tap(strip->subviews()[0]);
  f.harness().advance(1);
  EXPECT_EQ(f.stackNames().size(), 1u);
  EXPECT_TRUE(f.calls(operation::adClick).empty());

  // Calls the carousel's callback directly with the second ad.
  zone->advGoodView->onClicktype(zone->advGoodView->advTypes[1]);
  f.harness().advance(1);
  ASSERT_EQ(f.calls(operation::adClick).size(), 1u);
  EXPECT_EQ(f.calls(operation::adClick)[0].params, (Json{{"memberId", sim::kDemoMemberId}, {"id", "52"}}));
  auto page = std::dynamic_pointer_cast<AdvWebViewController>(f.stack()->topViewController());
  ASSERT_TRUE(page);
  // The page receives the path as the ad gave it, with no host put in front.
  EXPECT_EQ(page->searchUrl, "/h5/c.html");
}

TEST_F(CoinZoneTest, ACellOpensItsGood) {
  open();
  // No list is served here, so the goods come from the simulation's defaults; index 1 needs at
  // least two.
  ASSERT_GE(zone->pages.rows().size(), 2u);
  f.harness().tap(zone->pages.rows()[1]->exSampleName.text());
  f.harness().advance(1);
  auto detail = std::dynamic_pointer_cast<CloudCoinGoodDetailController>(f.stack()->topViewController());
  ASSERT_TRUE(detail);
  // Compares pointers: the detail screen must hold the same good object, not an equal copy.
  EXPECT_EQ(detail->sample, zone->pages.rows()[1]);
}

TEST_F(CoinZoneTest, Picture) {
  // Has to precede open(), which starts loading the pictures.
  f.useAssetImages();
  open();
  f.harness().advance(2);  // the pictures
  EXPECT_TRUE(f.shows("不锈钢保温杯"));
  EXPECT_TRUE(f.shot("coin-zone.png"));
}

}  // namespace
}  // namespace nuvrel
