/*
 * Drives the shopping area and a good's page through a simulated app, with faked replies and a
 * clock the tests move by hand. Each test sets its overrides, opens the screen through the
 * fixture, pulls, taps or calls a loader, and lets time pass before it reads the rows, frames,
 * notices and recorded calls. An override stays in force until the next one for the same
 * operation, so its order against a pull decides which reply that pull gets. Replies arrive only
 * as the clock advances, which lets a test look at the state between a request and its answer.
 */
#include "shopping/area/more_shop_area_view_controller.h"

#include "core/session/global_utils.h"
#include "core/ui/controllers/base_view_controller.h"
#include "core/ui/feedback/nuvrel_indicator.h"
#include "core/ui/helpers/view_helpers.h"
#include "core/ui/widgets/adv_web_view_controller.h"
#include "platform/store/config.h"
#include "platform/ui/lists/refresh.h"
#include "shopping/area/shopping_good_detail_view_controller.h"
#include "sim/handlers.h"
#include "testing/screen/screen_test.h"

#include <gtest/gtest.h>

#include <cmath>

namespace nuvrel {
namespace {

using platform::Json;

// Builds a goods reply with ids counted from 901, so goodsList(2) holds 901 and 902. Each call
// starts at 901 again, so two pages made here carry the same ids. A count of 0 gives an empty
// array, which stands for a successful page without goods.
Json goodsList(int count) {
  Json list = Json::array();
  for (int i = 1; i <= count; ++i) {
    const std::string id = std::to_string(900 + i);
    list.push_back({{"sampleId", id},
                    {"sampleName", "好物" + id},
                    {"price", "9.90"},
                    {"plat", "天猫"},
                    {"url", "/h5/goods/" + id + ".html"},
                    {"order", std::to_string(i)},
                    {"pic", "/upload/goods/" + id + ".png"}});
  }
  return list;
}

class MoreShopAreaTest : public sim::ScreenTest {
 protected:
  // The plain controller becomes the root of the stack, so a test can pop the screen and open
  // another one. The login supplies the member id that the ad and visit reports are checked for.
  MoreShopAreaTest() {
    f.useAssetImages();
    f.loginDemoMember();
    f.showStack(std::make_shared<BaseViewController>());
  }

  // Pushes a new screen and lets one second pass, enough for replies delayed by up to half a
  // second. Overrides meant for the first load must be set before this call, because the screen
  // starts refreshing as its view loads.
  std::shared_ptr<MoreShopAreaViewController> open() {
    screen = std::make_shared<MoreShopAreaViewController>();
    f.stack()->pushViewController(screen, false);
    f.harness().advance(1);
    return screen;
  }
  // The screen holds its scroll view and grid weakly, so these two helpers work only after open(),
  // while the view is alive.
  ui::ScrollView& scroll() { return *screen->bgScrollView.lock(); }
  ui::CollectionView& grid() { return *screen->collectionView.lock(); }
  void pullUp() {
    ui::refreshFooterOf(scroll())->beginRefreshing();
    f.harness().advance(0.5);
  }
  // The cell's frame is relative to the grid, so the grid's place in the window is added to get
  // the point to tap.
  void tapFirstGood() {
    const ui::Rect item = grid().frameForItemAtIndexPath({0, 0});
    const ui::Rect at = ui::Harness::frameInWindow(grid());
    f.harness().tapAt({at.minX() + item.midX(), at.minY() + item.midY()});
  }
  // Lists the page numbers in the order they were requested, over the whole test and not just
  // since the last pull.
  std::vector<std::string> pagesAsked() const {
    std::vector<std::string> pages;
    for (const auto& call : f.calls(operation::shoppingGoods)) pages.push_back(call.param("pageNumber"));
    return pages;
  }

  std::shared_ptr<MoreShopAreaViewController> screen;
};

TEST_F(MoreShopAreaTest, OpeningLoadsBannerAndFirstPageInEitherReplyOrder) {
  // The first round lets the goods answer before the ads, the second the ads before the goods. The
  // end state has to be the same both ways.
  for (const auto& [adsLater, goodsLater] : {std::pair{0.5, 0.0}, std::pair{0.0, 0.5}}) {
    SCOPED_TRACE(adsLater);
    // The init-capture gives the handler its own copy of the delay.
    f.override(operation::shoppingAdverts, [adsLater = adsLater](const sim::Call&, sim::State& state) {
      return sim::Answer::ok(state.data["shoppingAds"]).after(adsLater);
    });
    f.override(operation::shoppingGoods, sim::Answer::ok(goodsList(10)).after(goodsLater));
    // Calls pile up over both rounds, so the test counts from here to prove that opening asks for
    // the goods exactly once.
    const size_t goodsCalls = f.calls(operation::shoppingGoods).size();
    open();
    ASSERT_EQ(f.calls(operation::shoppingGoods).size(), goodsCalls + 1);
    const auto call = f.calls(operation::shoppingGoods).back();
    EXPECT_EQ(call.param("pageSize"), "10");
    EXPECT_EQ(call.param("pageNumber"), "1");
    EXPECT_EQ(screen->pages.rows().size(), 10u);
    EXPECT_EQ(screen->advGoodView->advTypes.size(), 3u);
    EXPECT_EQ(screen->advGoodView->strip()->subviews().size(), 3u);
    // Ten goods make 5 rows, with 6 gaps of 10 above, between and below them, hence the 60.
    EXPECT_EQ(grid().frame().height(), 5 * screen->itemH + 60);
    EXPECT_EQ(scroll().contentSize().height, grid().frame().maxY());
    EXPECT_FALSE(ui::refreshHeaderOf(scroll())->isRefreshing());
    EXPECT_FALSE(NuvrelIndicator::getInstance()->isAnimating());
    EXPECT_TRUE(f.shows("购物专区"));
    f.stack()->popViewController(false);
    f.harness().advance(1);
  }
}

TEST_F(MoreShopAreaTest, ARefusedOrLostFirstPageShowsWhyAndKeepsTheList) {
  open();
  ASSERT_EQ(screen->pages.rows().size(), 10u);
  // Rows are shared pointers, so comparing with this one later proves that the same object was
  // kept, not an equal one loaded again.
  const auto first = screen->pages.rows().front();
  struct Case {
    sim::Answer answer;
    double wait;
    std::string shown;
  };
  // The refusal is answered at once, so half a second is enough. The unanswered request gets 10.5
  // seconds so that it has given up by the time the notice is checked.
  for (const Case& c : {Case{sim::Answer::refuse("专区维护中"), 0.5, "专区维护中"},
                        Case{sim::Answer::none(), 10.5, "网络异常，请稍后再试"}}) {
    SCOPED_TRACE(c.shown);
    f.override(operation::shoppingGoods, c.answer);
    ui::refreshHeaderOf(scroll())->beginRefreshing();
    f.harness().advance(c.wait);
    EXPECT_TRUE(f.shows(c.shown));
    EXPECT_EQ(screen->pages.rows().size(), 10u);
    EXPECT_EQ(screen->pages.rows().front(), first);
    EXPECT_FALSE(ui::refreshHeaderOf(scroll())->isRefreshing());
    f.harness().advance(1);
  }
}

TEST_F(MoreShopAreaTest, AFailedPullDownKeepsThePagesShownAndPullUpGoesOnAfterThem) {
  open();
  pullUp();
  // Ten goods from page 1 and four from page 2.
  ASSERT_EQ(screen->pages.rows().size(), 14u);
  // Neither failure may cut the list back to page 1 or reset the page count, which the pull-up
  // below relies on.
  for (const sim::Answer& failure : {sim::Answer::refuse("专区维护中"), sim::Answer::none()}) {
    f.override(operation::shoppingGoods, failure);
    ui::refreshHeaderOf(scroll())->beginRefreshing();
    f.harness().advance(10.5);
    EXPECT_EQ(screen->pages.rows().size(), 14u);
  }
  f.override(operation::shoppingGoods, sim::Answer::ok(goodsList(2)));
  pullUp();
  // Page 2 is shown already: asking it again would show its goods twice.
  EXPECT_EQ(pagesAsked().back(), "3");
  EXPECT_EQ(screen->pages.rows().size(), 16u);
}

TEST_F(MoreShopAreaTest, ARefusedBannerShowsWhyAndKeepsItsAdsWhileTheGoodsStillCome) {
  open();
  ASSERT_EQ(screen->advGoodView->advTypes.size(), 3u);
  const auto firstAd = screen->advGoodView->advTypes.front();
  // The reply is written out in full so that it carries both a refusing status and an empty data
  // list. A screen that read the data without checking the status would clear its banner.
  f.override(operation::shoppingAdverts, sim::Answer::json(Json{{"status", "0"}, {"errorMsg", "广告位维护中"},
                                                                {"data", Json::array()}}));
  f.override(operation::shoppingGoods, sim::Answer::ok(goodsList(4)));
  ui::refreshHeaderOf(scroll())->beginRefreshing();
  f.harness().advance(0.5);
  EXPECT_TRUE(f.shows("广告位维护中"));
  // The refusal's empty list replaces nothing.
  ASSERT_EQ(screen->advGoodView->advTypes.size(), 3u);
  EXPECT_EQ(screen->advGoodView->advTypes.front(), firstAd);
  EXPECT_EQ(screen->advGoodView->strip()->subviews().size(), 3u);
  // The four goods replace the first ten, so the goods' half of the same pull-down went through.
  EXPECT_EQ(screen->pages.rows().size(), 4u);
  EXPECT_FALSE(ui::refreshHeaderOf(scroll())->isRefreshing());
}

TEST_F(MoreShopAreaTest, TheBannerRequestRunsTheIndicatorOverTheView) {
  open();
  auto indicator = NuvrelIndicator::getInstance();
  ASSERT_FALSE(indicator->isAnimating());
  f.override(operation::shoppingAdverts, [](const sim::Call&, sim::State& state) {
    return sim::Answer::ok(state.data["shoppingAds"]).after(1);
  });
  // Called directly, without a goods request, so the indicator seen next can only come from the
  // banner.
  screen->loadBanner();
  EXPECT_TRUE(indicator->isAnimating());
  EXPECT_EQ(indicator->superview(), screen->view().get());
  // The goods' reply stops it, whichever request started it.
  f.override(operation::shoppingGoods, sim::Answer::ok(goodsList(4)).after(0.5));
  ui::refreshHeaderOf(scroll())->beginRefreshing();
  // At 0.2 seconds the goods' reply, due after 0.5, is still out. The further second takes the
  // clock past it.
  f.harness().advance(0.2);
  EXPECT_TRUE(indicator->isAnimating());
  f.harness().advance(1);
  EXPECT_FALSE(indicator->isAnimating());
}

TEST_F(MoreShopAreaTest, GridGeometryFollowsTheRowsAndRulesTheRightColumn) {
  struct Case {
    int goods;
    int rows;
    size_t rules;
  };
  // No goods leave 0 rows and a height of one gap, 10. Three goods fill 2 rows but put only one
  // cell in the right column, so there is one rule; a fourth good adds the second.
  for (const Case& c : {Case{0, 0, 0}, Case{3, 2, 1}, Case{4, 2, 2}}) {
    SCOPED_TRACE(c.goods);
    f.override(operation::shoppingGoods, sim::Answer::ok(goodsList(c.goods)));
    open();
    // The 30 is three gaps of 10: left, middle and right. On a 320-point screen w is 145, an item
    // is 190 high and the banner 100, so three goods give a grid at y 110 with a height of 2 * 190
    // + 30 = 410.
    const double w = (screenWidth() - 30) / 2;
    const double banner = screenWidth() * 0.3125;
    EXPECT_EQ(screen->advGoodView->frame(), (ui::Rect{0, 0, screenWidth(), banner}));
    EXPECT_EQ(grid().frame(), (ui::Rect{0, banner + 10, screenWidth(), c.rows * (w + 45) + 10.0 * (c.rows + 1)}));
    EXPECT_EQ(scroll().contentSize().height, grid().frame().maxY());
    size_t rules = 0;
    for (const auto& sub : grid().subviews()) {
      // Rules are plain subviews of the grid, told from the cells by their height and grey. The
      // height is compared with a tolerance because 0.8 has no exact binary form.
      if (std::abs(sub->frame().height() - 0.8) < 1e-3 && sub->backgroundColor() == ui::Color::rgb(240, 240, 240)) {
        ++rules;
        if (rules == 1) {
          // The first rule lies one point below the first row: the top gap of 10, the item height
          // w + 45, then 1.
          EXPECT_DOUBLE_EQ(sub->frame().minY(), 10 + w + 45 + 1);
        }
        EXPECT_EQ(sub->frame().minX(), 3);
        EXPECT_EQ(sub->frame().width(), screenWidth() - 3);
      }
    }
    EXPECT_EQ(rules, c.rules);
    // A second pull-down adds no rule of its own.
    ui::refreshHeaderOf(scroll())->beginRefreshing();
    f.harness().advance(1);
    size_t again = 0;
    // Each comparison adds 1 when true, so this counts the rules again after the reload.
    for (const auto& sub : grid().subviews()) again += std::abs(sub->frame().height() - 0.8) < 1e-3;
    EXPECT_EQ(again, c.rules);
    f.stack()->popViewController(false);
    f.harness().advance(1);
  }
}

TEST_F(MoreShopAreaTest, PullUpPagesOnAndAsksAFailedPageAgain) {
  open();
  pullUp();
  EXPECT_EQ(pagesAsked(), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(screen->pages.rows().size(), 14u);
  // Fourteen goods make 7 rows with 8 gaps of 10.
  EXPECT_EQ(grid().frame().height(), 7 * screen->itemH + 80);
  EXPECT_EQ(scroll().contentSize().height, grid().frame().maxY());

  pullUp();  // page 3 is empty
  EXPECT_TRUE(f.shows("没有更多数据了."));
  EXPECT_EQ(screen->pages.rows().size(), 14u);
  f.harness().advance(1);
  pullUp();
  // An empty page counts as taken, so the next pull moves on to 4. Only a failed page is asked for
  // again.
  EXPECT_EQ(pagesAsked().back(), "4");

  for (const sim::Answer& failure : {sim::Answer::refuse("稍后再试"), sim::Answer::none()}) {
    f.override(operation::shoppingGoods, failure);
    pullUp();
    f.harness().advance(10.1);
    const std::string failed = pagesAsked().back();
    // The retry must name the same page as the failure did. Each round then appends two goods, 14
    // to 16 to 18, although both rounds bring ids 901 and 902: rows are not matched by id.
    f.override(operation::shoppingGoods, sim::Answer::ok(goodsList(2)));
    pullUp();
    EXPECT_EQ(pagesAsked().back(), failed);
    EXPECT_FALSE(ui::refreshFooterOf(scroll())->isRefreshing());
    f.harness().advance(1);
  }
  EXPECT_EQ(screen->pages.rows().size(), 18u);
}

TEST_F(MoreShopAreaTest, AnAdWithATargetReportsAndOpensOneWithoutDoesNothing) {
  // Two ads that differ in what counts here: the first has a target address, the second an empty
  // one.
  f.override(operation::shoppingAdverts,
             sim::Answer::ok(Json::array({{{"id", "21"}, {"url", "/upload/ads/shop-21.png"}, {"clickUrl", "https://shop.example.com/a.html"}},
                                          {{"id", "22"}, {"url", "/upload/ads/shop-22.png"}, {"clickUrl", ""}}})));
  open();
  auto strip = screen->advGoodView->strip();
  ASSERT_EQ(strip->subviews().size(), 2u);
  // The second ad lies one screen width along the strip, so it is scrolled into view before the
  // tap.
  strip->setContentOffset({screenWidth(), 0});
  f.harness().tap(strip->subviews()[1]);
  f.harness().advance(1);
  EXPECT_EQ(f.stackNames(), (std::vector<std::string>{"BaseViewController", "MoreShopAreaViewController"}));
  EXPECT_TRUE(f.calls(operation::adClick).empty());

  strip->setContentOffset({0, 0});
  ASSERT_TRUE(f.harness().tap(strip->subviews()[0]));
  f.harness().advance(1);
  ASSERT_EQ(f.stackNames().back(), "AdvWebViewController");
  EXPECT_EQ(std::dynamic_pointer_cast<AdvWebViewController>(f.stack()->topViewController())->searchUrl,
            "https://shop.example.com/a.html");
  ASSERT_EQ(f.calls(operation::adClick).size(), 1u);
  // The report names the member and the ad's id, not its address.
  EXPECT_EQ(f.calls(operation::adClick)[0].params, (Json{{"memberId", sim::kDemoMemberId}, {"id", "21"}}));

  // Logged out: the page opens, no report goes out.
  f.stack()->popViewController(false);
  f.harness().advance(1);
  // Clearing the member is the logout. The call count below must then stay at the 1 left by the
  // first tap.
  GlobalUtils::getInstance().saveMember(nullptr);
  strip->setContentOffset({0, 0});
  ASSERT_TRUE(f.harness().tap(strip->subviews()[0]));
  f.harness().advance(1);
  EXPECT_EQ(f.stackNames().back(), "AdvWebViewController");
  EXPECT_EQ(f.calls(operation::adClick).size(), 1u);
}

TEST_F(MoreShopAreaTest, AGoodOpensItsPageAndReportsTheVisitOnceBeforeItLoads) {
  struct Case {
    std::string url;
    std::string loaded;
  };
  // A path from the server gets the API base put in front; a full address is loaded as it stands.
  for (const Case& c : {Case{"/h5/goods/901.html", platform::Config::current().apiBase + "/h5/goods/901.html"},
                        Case{"https://shop.example.com/g/901", "https://shop.example.com/g/901"}}) {
    SCOPED_TRACE(c.url);
    Json goods = goodsList(1);
    goods[0]["url"] = c.url;
    f.override(operation::shoppingGoods, sim::Answer::ok(goods));
    open();
    const size_t visits = f.calls(operation::userAction).size();
    // Pages load by hand here: the report must not wait for the load.
    tapFirstGood();
    f.harness().advance(1);
    auto page = std::dynamic_pointer_cast<ShoppingGoodDetailViewController>(f.stack()->topViewController());
    ASSERT_TRUE(page);
    EXPECT_TRUE(f.shows("商品介绍"));
    EXPECT_EQ(page->request.url, c.loaded);
    EXPECT_EQ(page->shopGood, screen->pages.rows()[0]);
    // The page is still loading while the visit is already among the calls below, which proves
    // that the report does not wait for the page.
    EXPECT_TRUE(page->webView()->isLoading());
    EXPECT_TRUE(NuvrelIndicator::getInstance()->isAnimating());
    const auto calls = f.calls(operation::userAction);
    ASSERT_EQ(calls.size(), visits + 1);
    EXPECT_EQ(calls.back().params, (Json{{"memberId", sim::kDemoMemberId}, {"code", "520"}, {"sampleId", "901"}}));
    // Ending the load by hand calls the page's delegate method, which stops the indicator.
    page->webView()->finishLoad();
    EXPECT_FALSE(NuvrelIndicator::getInstance()->isAnimating());
    // Back to the root, so the next case opens a new area with its own goods reply.
    f.stack()->popToRootViewController(false);
    f.harness().advance(1);
  }
}

TEST_F(MoreShopAreaTest, AFailedGoodsPageStopsTheIndicator) {
  open();
  tapFirstGood();
  f.harness().advance(1);
  auto page = std::dynamic_pointer_cast<ShoppingGoodDetailViewController>(f.stack()->topViewController());
  ASSERT_TRUE(page);
  EXPECT_TRUE(NuvrelIndicator::getInstance()->isAnimating());
  // A failed load ends the indicator but does not close the page, which stays on top of the stack.
  page->webView()->failLoad(-1009);
  EXPECT_FALSE(NuvrelIndicator::getInstance()->isAnimating());
  EXPECT_EQ(f.stackNames().back(), "ShoppingGoodDetailViewController");
}

// Takes one picture of the area after its first load and one of a good's page, with two seconds in
// between for the push and the page.
TEST_F(MoreShopAreaTest, Shots) {
  f.useWebPages();
  open();
  EXPECT_TRUE(f.shot("shopping-area.png"));
  tapFirstGood();
  f.harness().advance(2);
  EXPECT_TRUE(f.shot("shopping-good.png"));
}

}  // namespace
}  // namespace nuvrel
