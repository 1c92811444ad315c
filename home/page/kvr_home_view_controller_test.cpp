#include "home/page/kvr_home_view_controller.h"

#include "core/store/db_manage.h"
#include "core/store/settings_keys.h"
#include "core/ui/feedback/nuvrel_indicator.h"
#include "core/ui/helpers/view_helpers.h"
#include "core/ui/widgets/adv_web_view_controller.h"
#include "home/activity/activity_detail_view_controller.h"
#include "home/activity/group_rob_view_controller.h"
#include "home/routes.h"
#include "testing/home/routes_test_support.h"
#include "platform/store/config.h"
#include "platform/store/settings_store.h"
#include "platform/ui/lists/refresh.h"
#include "services/member/community_notifications.h"
#include "sim/demo_picture.h"
#include "sim/handlers.h"
#include "testing/screen/screen_test.h"

#include "testing/home/routes_test_support.h"
#include <gtest/gtest.h>

namespace nuvrel {
namespace {

using platform::Json;

// Stand-ins for the screens of later folders, keeping what the page set.
using LuckyPan = RecordingLuckyDrawScreen;
struct CoinGood : BaseViewController, CoinGoodDetailScreen {
  std::shared_ptr<ExSample> sample;
  void setSample(std::shared_ptr<ExSample> s) override { sample = std::move(s); }
};
// Keeps the good and the web request apart, so a test can check that the page passed the very
// object from its list and also built the right address for it.
struct ShopGood : BaseViewController, ShoppingGoodScreen {
  std::shared_ptr<ShoppingGoods> good;
  ui::URLRequest request;
  void setShopGood(std::shared_ptr<ShoppingGoods> g) override { good = std::move(g); }
  void setRequest(ui::URLRequest r) override { request = std::move(r); }
};
// These four carry no data. They are separate types so that the cast in `opened` can tell which
// route was taken.
struct SignIn : BaseViewController {};
struct Coins : BaseViewController {};
struct CoinZone : BaseViewController {};
struct ShopArea : BaseViewController {};

// Makes a factory for a screen that needs nothing from the page; each call of it builds a new `T`,
// which must be default constructible. Screens that are handed data go through `typedRoute`
// instead.
template <class T>
ScreenMaker plain() {
  return [] { return std::make_shared<T>(); };
}

class HomePageTest : public sim::ScreenTest {
 protected:
  // Logs in the demo member before any page exists, since the requests sent on creation already
  // carry the member id. The routes are written into the shared table by reference, so they stay
  // in force until the destructor runs.
  HomePageTest() {
    f.useAssetImages();
    f.loginDemoMember();
    HomeRoutes& routes = homeRoutes();
    routes.makeLuckyPan = typedRoute<LuckyPan, LuckyDrawScreen>();
    routes.makeSignIn = plain<SignIn>();
    routes.makeYunCoin = plain<Coins>();
    routes.makeCoinZone = plain<CoinZone>();
    routes.makeCoinGoodDetail = typedRoute<CoinGood, CoinGoodDetailScreen>();
    routes.makeMoreShopArea = plain<ShopArea>();
    routes.makeShoppingGoodDetail = typedRoute<ShopGood, ShoppingGoodScreen>();
  }
  ~HomePageTest() override { homeRoutes() = HomeRoutes{}; }

  // Shows a new page and lets `settle` simulated seconds pass. A value below an answer's delay
  // stops while that reply is still on its way: 0.5 with answers after 3 seconds leaves the page
  // refreshing.
  std::shared_ptr<KVRHomeViewController> open(double settle = 1) {
    page = std::make_shared<KVRHomeViewController>();
    f.showStack(page);
    f.harness().advance(settle);
    return page;
  }
  // The page holds its scroll view weakly and the result is dereferenced unchecked, so this and
  // `refreshing` may be called only after `open`.
  ui::ScrollView& scroll() { return *page->bgScrollView.lock(); }
  bool refreshing() { return ui::refreshHeaderOf(scroll())->isRefreshing(); }
  // Pushes through `tap` and gives the screen on top, then goes back.
  template <class T>
  std::shared_ptr<T> opened(const std::function<void()>& tap) {
    // The second after the tap lets the push finish before the top screen is read. If the top is
    // not a `T`, nothing is popped and null is returned, so callers that go on to read the screen
    // assert the result first.
    tap();
    f.harness().advance(1);
    auto top = std::dynamic_pointer_cast<T>(f.stack()->topViewController());
    if (top) {
      EXPECT_TRUE(top->hidesBottomBarWhenPushed);
      f.stack()->popViewController(false);
      f.harness().advance(0.5);
    }
    return top;
  }

  std::shared_ptr<KVRHomeViewController> page;
};

TEST_F(HomePageTest, CreationAndEachPullFireTheSixRequestsAndTheReportOnlyOnce) {
  // Stored before the page is created, so that there is a browse count to report. The report is
  // then expected once after creation and still once after the pull, while the other requests go
  // from 1 to 2.
  DBManage::insertAdBrowseCount("11", platform::Value(sim::kDemoMemberId));
  open();
  const Json withArea = {{"memberId", sim::kDemoMemberId}, {"areaId", "101"}};
  // Each size is asserted before `back()` is read, as `back()` on an empty list is undefined. A
  // failed ASSERT leaves only this lambda, and the test itself runs on.
  auto checkCalls = [&](size_t times) {
    ASSERT_EQ(f.calls(operation::luckyDrawEntrance).size(), times);
    EXPECT_EQ(f.calls(operation::luckyDrawEntrance).back().params, withArea);
    ASSERT_EQ(f.calls(operation::homeAdverts).size(), times);
    EXPECT_EQ(f.calls(operation::homeAdverts).back().params, (Json{{"memberId", sim::kDemoMemberId}}));
    ASSERT_EQ(f.calls(operation::willRobList).size(), times);
    EXPECT_EQ(f.calls(operation::willRobList).back().params, withArea);
    ASSERT_EQ(f.calls(operation::exchangeGoods).size(), times);
    EXPECT_EQ(f.calls(operation::exchangeGoods).back().params,
              (Json{{"memberId", sim::kDemoMemberId}, {"pageSize", "6"}, {"pageNumber", "1"}}));
    ASSERT_EQ(f.calls(operation::shoppingGoods).size(), times);
    EXPECT_EQ(f.calls(operation::shoppingGoods).back().params,
              (Json{{"memberId", sim::kDemoMemberId}, {"pageSize", "6"}, {"pageNumber", "1"}}));
    EXPECT_EQ(f.calls(operation::coinTotal).size(), times);
  };
  checkCalls(1);
  EXPECT_EQ(f.calls(operation::adViewReport).size(), 1u);
  EXPECT_FALSE(refreshing());
  ui::refreshHeaderOf(scroll())->beginRefreshing();
  f.harness().advance(1);
  checkCalls(2);
  EXPECT_EQ(f.calls(operation::adViewReport).size(), 1u);

  // What the replies put on the page.
  EXPECT_EQ(page->AdArrayM.size(), 3u);
  EXPECT_EQ(page->nextReleaseSamples.size(), 2u);
  EXPECT_EQ(page->yunCardData.size(), 6u);
  EXPECT_EQ(page->shoppingGoods.size(), 6u);
  EXPECT_EQ(page->yunCountBtn->titleForState(ui::kControlStateNormal).value_or(""), "260");
  for (const char* text : {"下期发放", "云币专区", "购物专区", "进口零食大礼包"}) EXPECT_TRUE(f.harness().findText(text, true)) << text;
  // Two, because the coin strip and the shopping strip each have their own button with this title.
  EXPECT_EQ(f.harness().findAllText(KVRHomeViewController::kMoreTitle).size(), 2u);
}

TEST_F(HomePageTest, GridsAndSectionsFollowTheRepliesInAnyOrder) {
  // Five coin goods, the upcoming grabs last.
  Json five = Json::array();
  for (int i = 0; i < 5; ++i) five.push_back({{"exSampleId", std::to_string(i)}, {"exSampleExPrice", "100"}});
  f.override(operation::exchangeGoods, sim::Answer::ok(five));
  // With the clock at 1 second the coin goods are in and the grabs are not; the advance by 2 below
  // takes it to 3, past this delay. The first half thus covers goods first, grabs last.
  f.override(operation::willRobList, sim::Answer::ok(Json::array()).after(2));
  open(1);
  // Two columns with three gaps of 10 fill a 375 point screen: 2 * 172.5 + 30 = 375.
  EXPECT_DOUBLE_EQ(page->itemW, 172.5);
  EXPECT_DOUBLE_EQ(page->itemH, 217.5);
  // Five goods in two columns need three rows, the last one half full: 652.5 + 30 + 2 = 684.5.
  EXPECT_DOUBLE_EQ(page->cloudCoinMallCollectionView->frame().height(), 3 * 217.5 + 3 * 10 + 2);
  f.harness().advance(2);
  // No upcoming grabs: a 0-high table, the coin bar right under the entrance.
  EXPECT_EQ(page->nextReleaseSampleTableView->frame().height(), 0);
  EXPECT_DOUBLE_EQ(page->yunCardTitleView->frame().minY(), page->luckyView->frame().maxY());
  // Checked after the late reply, since everything below the table has to move when its height
  // changes. The content height must follow as well, or the end of the shopping grid could not be
  // scrolled into view.
  EXPECT_DOUBLE_EQ(page->shopAreaHeaderView->frame().minY(), page->cloudCoinMallCollectionView->frame().maxY() + 10);
  EXPECT_DOUBLE_EQ(scroll().contentSize().height, page->shopAreaCollectionView->frame().maxY());

  // The other order: the upcoming grabs first, the coin goods last.
  f.override(operation::willRobList, sim::Answer::ok(Json::array({{{"activityId", "1"}}})));
  f.override(operation::exchangeGoods, sim::Answer::ok(five).after(2));
  ui::refreshHeaderOf(scroll())->beginRefreshing();
  f.harness().advance(1);
  // One row of 215 and 44 points more make 259. The coin goods are still 2 seconds from their
  // reply here, so the table takes its height without waiting for them.
  EXPECT_DOUBLE_EQ(page->nextReleaseSampleTableView->frame().height(), 215 + 44);
  f.harness().advance(2);
  EXPECT_DOUBLE_EQ(page->shopAreaHeaderView->frame().minY(), page->cloudCoinMallCollectionView->frame().maxY() + 10);
  // One separator per right-hand cell, however often the grid reloads.
  auto lines = [&] {
    size_t n = 0;
    // Looks for subviews that are not cells and are 0.8 high; the tolerance absorbs rounding in
    // the frame arithmetic.
    for (const auto& v : page->cloudCoinMallCollectionView->subviews())
      if (!std::dynamic_pointer_cast<ui::CollectionViewCell>(v) && std::abs(v->frame().height() - 0.8) < 1e-6) ++n;
    return n;
  };
  EXPECT_EQ(page->cloudCoinMallCollectionView->visibleCells().size(), 5u);
  // With five goods the right-hand cells are items 1 and 3, hence two lines. The grid has been
  // filled twice by now, so lines added again on each reload would give more.
  EXPECT_EQ(lines(), 2u);
}

TEST_F(HomePageTest, ARefusedCoinReplyKeepsTheGoodsAndDoesNotEndTheRefresh) {
  open();
  // The first load has put six goods on the page. The four silenced requests cannot end the
  // refresh within the first second, so a header still running then shows that the refusal did not
  // end it either.
  f.override(operation::exchangeGoods, sim::Answer::refuse("忙"));
  for (const auto& op : {operation::luckyDrawEntrance, operation::homeAdverts, operation::willRobList,
                         operation::shoppingGoods}) {
    f.override(op, sim::Answer::none());  // no reply within the test's time
  }
  ui::refreshHeaderOf(scroll())->beginRefreshing();
  f.harness().advance(1);
  EXPECT_EQ(page->yunCardData.size(), 6u);
  EXPECT_TRUE(refreshing());
  f.harness().advance(10);  // the others fail: the refresh ends
  EXPECT_FALSE(refreshing());
}

TEST_F(HomePageTest, OnlyTheStatusZeroRefusesTheGoodsStrips) {
  open();
  // Two and three entries differ from the six of the first load, so the sizes below prove that
  // these replies were taken over and not just that the old goods stayed.
  const Json two = Json::array({{{"exSampleId", "a"}}, {{"exSampleId", "b"}}});
  const Json three = Json::array({{{"goodsId", "x"}}, {{"goodsId", "y"}}, {{"goodsId", "z"}}});
  // Neither "2" nor "ok" is the refusing status "0", so both replies count as good even though
  // they are unusual.
  f.override(operation::exchangeGoods, sim::Answer::json({{"status", "2"}, {"errorMsg", ""}, {"data", two}}));
  f.override(operation::shoppingGoods, sim::Answer::json({{"status", "ok"}, {"errorMsg", ""}, {"data", three}}));
  ui::refreshHeaderOf(scroll())->beginRefreshing();
  f.harness().advance(1);
  EXPECT_EQ(page->yunCardData.size(), 2u);
  EXPECT_EQ(page->shoppingGoods.size(), 3u);
  EXPECT_DOUBLE_EQ(page->shopAreaCollectionView->frame().height(), page->gridHeight(3));
}

TEST_F(HomePageTest, DropDownHandsTheCommunitiesToTheListAndSizesItByItsRows) {
  // The member's list stands in: it keeps what the page handed over and
  // shows every community but the current one.
  std::string current;
  std::vector<std::string> handed;
  std::shared_ptr<ui::ViewController> shown;
  // The factory writes to this test's locals by reference, so it may be called only while the test
  // body is running.
  homeRoutes().makeAreaList = [&](const std::string& name, GlobalUtils::AreaGroupList areas) {
    current = name;
    handed.clear();
    size_t rows = 0;
    for (const auto& area : areas) {
      handed.push_back(area ? area->areaName.text() : "");
      if (area && area->areaName.text() != name) ++rows;
    }
    shown = std::make_shared<BaseViewController>();
    return HomeRoutes::AreaList{shown, rows};
  };
  open();
  page->dropdownMenuDidClick();
  f.harness().advance(0.5);
  EXPECT_EQ(current, "锦绣花园");
  // The page hands over the whole list, the current community included. Leaving that one out is
  // the list's work, which is why it returns its own row count.
  EXPECT_EQ(handed, (std::vector<std::string>{"锦绣花园", "翠湖苑"}));
  ASSERT_TRUE(shown);
  // Two communities less the current one give one row, 44 high.
  EXPECT_EQ(shown->view()->frame().size, (ui::Size{280, 44}));

  // One community, or none: the list is 0 high and nothing breaks.
  for (size_t keep : {1u, 0u}) {
    auto areas = GlobalUtils::getInstance().getAreaGroupArray();
    areas.resize(keep);
    GlobalUtils::getInstance().saveAreaGroupArray(areas);
    // The page already holds the longer list, so saving the shorter one is followed by a reset and
    // another appearance before the title is tapped.
    page->areaShouldReset();
    f.harness().advance(1);
    page->viewWillAppear(false);
    // Dropped so that the assertion after the tap can only be met by a list made in this round.
    shown.reset();
    page->dropdownMenuDidClick();
    f.harness().advance(0.5);
    EXPECT_EQ(handed.size(), keep);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->view()->frame().height(), 0);
  }
  // Without a list to show the title opens nothing.
  homeRoutes().makeAreaList = nullptr;
  page->dropdownMenuDidClick();
  f.harness().advance(0.5);
  // The last round left no community, so the title is empty and the tab bar notification carries
  // "0"; with a community it carries "1", as the appearance test checks.
  EXPECT_EQ(page->titleViewBtn->titleForState(ui::kControlStateNormal).value_or(""), "");
  EXPECT_EQ(f.harness().posted("updateTabBarView").back().objectText(), "0");
}

TEST_F(HomePageTest, AReplyForTheFormerCommunityIsDroppedAndAChangeWhileRefreshingStillLoads) {
  // The reply names the community it was asked for, so the page's data shows whose answer won. The
  // one for 101 takes 3 seconds and the one for any other community comes without that delay,
  // which makes the older reply arrive last.
  f.override(operation::willRobList, [](const sim::Call& call, sim::State&) {
    sim::Answer answer = sim::Answer::ok(Json::array({{{"activityId", call.param("areaId")}}}));
    return call.param("areaId") == "101" ? std::move(answer).after(3) : answer;
  });
  // Slow answers for the rest keep the header running, so the change of community below falls into
  // the middle of a refresh.
  for (const auto& op : {operation::homeAdverts, operation::exchangeGoods, operation::shoppingGoods,
                         operation::luckyDrawEntrance}) {
    f.override(op, sim::Answer::ok(Json::array()).after(3));
  }
  open(0.5);
  EXPECT_TRUE(refreshing());
  auto areas = page->areaArrayModel;
  platform::NotificationCenter::defaultCenter().post(KVRAreaDidChangeNotification, {}, {{KVRAreaKey, areas.at(1)}});
  f.harness().advance(0.5);
  // One call for each community: a refresh in progress must not swallow the load for the new one.
  EXPECT_EQ(f.calls(operation::willRobList).size(), 2u);
  // Takes the clock to 5 seconds, past the late reply for 101. Had it been accepted, the id below
  // would be "101".
  f.harness().advance(4);
  ASSERT_EQ(page->nextReleaseSamples.size(), 1u);
  EXPECT_EQ(page->nextReleaseSamples[0]->activityId.text(), "102");
}

TEST_F(HomePageTest, TheCoinTipShowsOnceForAGain) {
  auto& settings = platform::SettingsStore::standard();
  settings.setText(settings_keys::kChangeScore, "0");
  open();
  // A stored "0" is no gain: no tip appears and the value stays in the settings.
  EXPECT_FALSE(f.shows("+0云币"));
  EXPECT_EQ(settings.text(settings_keys::kChangeScore), std::optional<std::string>("0"));
  settings.setText(settings_keys::kChangeScore, "12");
  page->viewWillAppear(false);
  EXPECT_TRUE(f.shows("+12云币"));
  // Removing the value once the tip has been shown is what keeps the next appearance from showing
  // it again.
  EXPECT_FALSE(settings.contains(settings_keys::kChangeScore));
}

TEST_F(HomePageTest, RoutesPushTheirScreensWithWhatTheyNeed) {
  open(9);  // the demo draw of 101 opens after 8 seconds
  auto lucky = opened<LuckyPan>([&] { f.harness().tap(page->luckyView->clickBtn); });
  ASSERT_TRUE(lucky);
  // These three values come from the entrance reply, so they show that the page passes on what the
  // server sent for this community.
  EXPECT_EQ(lucky->activityId, "520");
  EXPECT_EQ(lucky->luckyDrawId, "31");
  EXPECT_EQ(lucky->cabinetId, "C-0101");
  auto group = opened<GroupRobViewController>([&] { page->homeHeaderViewGroupRobDidClick(*page->headerView); });
  ASSERT_TRUE(group);
  EXPECT_EQ(group->areaId, "101");
  EXPECT_TRUE(opened<SignIn>([&] { f.harness().tap(page->headerView->lotteryButton); }));
  auto detail = opened<ActivityDetailViewController>(
      [&] { page->didSelectRowAtIndexPath(*page->nextReleaseSampleTableView, {0, 1}); });
  ASSERT_TRUE(detail);
  // The detail screen gets the same model object as the row, not a copy. A reminder changed there
  // is therefore seen by the page on return.
  EXPECT_EQ(detail->robType, 2);
  EXPECT_EQ(detail->model, page->nextReleaseSamples[1]);
  EXPECT_TRUE(opened<Coins>([&] { page->yunCountBtn->sendActionsForControlEvents(ui::kControlEventTouchUpInside); }));
  EXPECT_TRUE(opened<CoinZone>([&] { page->moreBtn->sendActionsForControlEvents(ui::kControlEventTouchUpInside); }));
  EXPECT_TRUE(opened<ShopArea>([&] { page->shopMoreBtn->sendActionsForControlEvents(ui::kControlEventTouchUpInside); }));
  auto coin = opened<CoinGood>([&] { page->didSelectItemAtIndexPath(*page->cloudCoinMallCollectionView, {0, 2}); });
  ASSERT_TRUE(coin);
  // Compares pointers: item 2 of the grid must lead to entry 2 of the data, so an index that is
  // off by one fails here.
  EXPECT_EQ(coin->sample, page->yunCardData[2]);
  auto shop = opened<ShopGood>([&] { page->didSelectItemAtIndexPath(*page->shopAreaCollectionView, {0, 0}); });
  ASSERT_TRUE(shop);
  EXPECT_EQ(shop->good, page->shoppingGoods[0]);
  // The expected address starts from the current configuration, so the check holds for whichever
  // base is set.
  EXPECT_EQ(shop->request.url, platform::Config::current().apiBase + "/h5/goods/8001.html");
  // Puts the strip on its first page, so that the tap meets the first ad wherever the carousel
  // stood.
  page->carousel->strip()->setContentOffset({0, 0});
  auto ad = opened<AdvWebViewController>([&] { f.harness().tap(page->carousel->strip()->subviews()[0]); });
  ASSERT_TRUE(ad);
  EXPECT_EQ(ad->searchUrl, "/web/adv/1.html?id=11");
}

// Only the empty text "" leaves an ad without a page; one whose "clickUrl"
// is missing is clicked and opens the page without an address.
TEST_F(HomePageTest, AnAdWithoutClickUrlOpensAnEmptyPageAndOneWithTheEmptyTextNothing) {
  f.override(operation::homeAdverts, sim::Answer::ok(Json::array({{{"id", "51"}, {"url", "/upload/ads/1.png"}},
                                                                   {{"id", "52"}, {"url", "/upload/ads/2.png"}, {"clickUrl", ""}}})));
  open();
  ASSERT_EQ(page->carousel->strip()->subviews().size(), 2u);
  // One screen width to the right is the second page, the ad with the empty text. Its tap must
  // neither push a screen nor report a click.
  page->carousel->strip()->setContentOffset({screenWidth(), 0});
  f.harness().tap(page->carousel->strip()->subviews()[1]);
  f.harness().advance(1);
  EXPECT_EQ(f.stackNames().size(), 1u);
  EXPECT_TRUE(f.calls(operation::adClick).empty());

  page->carousel->strip()->setContentOffset({0, 0});
  auto ad = opened<AdvWebViewController>([&] { f.harness().tap(page->carousel->strip()->subviews()[0]); });
  ASSERT_TRUE(ad);
  EXPECT_EQ(ad->searchUrl, "");
  ASSERT_EQ(f.calls(operation::adClick).size(), 1u);
  // Only the ad that opened a page is reported, with its own id and the member's.
  EXPECT_EQ(f.calls(operation::adClick)[0].params, (Json{{"memberId", sim::kDemoMemberId}, {"id", "51"}}));
}

TEST_F(HomePageTest, TheEntranceOpensNothingBeforeItsReplyOrForACommunityWithoutADraw) {
  f.override(operation::luckyDrawEntrance, sim::Answer::ok(Json{{"luckyDraw", {{"status", "1"}, {"leftTime", "-1"}}}}).after(3));
  open(1);
  // The clock is at 1 second and the reply comes after 3. The advance that follows brings it in,
  // and the stack of one shows that the early tap is not made good later.
  f.harness().tap(page->luckyView->clickBtn);
  f.harness().advance(3);
  EXPECT_EQ(f.stackNames().size(), 1u);
  EXPECT_TRUE(page->luckyView->enabled);
  // Status "0" turns the entrance off where "1" had turned it on, so the refresh has to update a
  // page that is already showing.
  f.override(operation::luckyDrawEntrance, sim::Answer::ok(Json{{"luckyDraw", {{"status", "0"}, {"leftTime", "-1"}}}}));
  ui::refreshHeaderOf(scroll())->beginRefreshing();
  f.harness().advance(1);
  EXPECT_FALSE(page->luckyView->enabled);
  f.harness().tap(page->luckyView->clickBtn);
  f.harness().advance(1);
  EXPECT_EQ(f.stackNames().size(), 1u);
  // The carousel's second ad has no target either.
  page->carousel->strip()->setContentOffset({375, 0});
  f.harness().advance(0.1);
  f.harness().tap(page->carousel->strip()->subviews()[1]);
  f.harness().advance(1);
  EXPECT_EQ(f.stackNames().size(), 1u);
}

TEST_F(HomePageTest, ARowsReminderRunsTheIndicatorOnThePageAndRedrawsTheRow) {
  open();
  // The delay of one second leaves room to tap twice and to see the indicator before the reply
  // arrives.
  f.override(operation::activityRemind, sim::Answer::ok(Json{{"leftTime", "60000"}, {"totalRemind", "37"}}).after(1));
  auto cell = std::dynamic_pointer_cast<NextReleaseSampleCell>(
      page->nextReleaseSampleTableView->cellForRowAtIndexPath({0, 0}));
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->remindRodBtn.lock()->titleForState(ui::kControlStateNormal).value_or(""), "提醒我抢");
  f.harness().tap(cell->remindRodBtn.lock());
  f.harness().tap(cell->remindRodBtn.lock());  // on its way: nothing more
  auto indicator = NuvrelIndicator::getInstance();
  EXPECT_TRUE(indicator->isAnimating());
  EXPECT_EQ(indicator->superview(), &scroll());
  f.harness().advance(1.5);
  EXPECT_FALSE(indicator->isAnimating());
  EXPECT_EQ(f.calls(operation::activityRemind).size(), 1u);
  // Lets the table redraw. The row is then fetched again, as a reload may show another cell object
  // at the same index path.
  f.harness().advance(0.1);
  cell = std::dynamic_pointer_cast<NextReleaseSampleCell>(page->nextReleaseSampleTableView->cellForRowAtIndexPath({0, 0}));
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->remindRodBtn.lock()->titleForState(ui::kControlStateNormal).value_or(""), "取消提醒");

  // Changed elsewhere (the detail screen shares the object): shown on return.
  page->nextReleaseSamples[0]->isRemind = platform::Value("0");
  page->viewWillAppear(false);
  f.harness().advance(0.1);
  cell = std::dynamic_pointer_cast<NextReleaseSampleCell>(page->nextReleaseSampleTableView->cellForRowAtIndexPath({0, 0}));
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->remindRodBtn.lock()->titleForState(ui::kControlStateNormal).value_or(""), "提醒我抢");
}

TEST_F(HomePageTest, AppearingRunsTheGenderCheckAndTakesTheFirstCommunity) {
  std::vector<ui::ViewController*> presenters;
  // Records the screen each check is started for, by plain pointer, which is enough for comparing
  // identity.
  homeRoutes().checkPersonalInfo = [&](const std::shared_ptr<ui::ViewController>& presenter) {
    presenters.push_back(presenter.get());
  };
  open();
  // The check runs over this screen each time it appears.
  ASSERT_EQ(presenters.size(), 1u);
  EXPECT_EQ(presenters[0], page.get());
  page->viewDidAppear(false);
  EXPECT_EQ(presenters.size(), 2u);
  EXPECT_EQ(f.harness().posted("updateTabBarView").back().objectText(), "1");
  EXPECT_EQ(page->currentAreaID, "101");
  EXPECT_EQ(page->titleViewBtn->titleForState(ui::kControlStateNormal).value_or(""), "锦绣花园");
}

TEST(HomePageRenderTest, TheHomePage) {
  sim::ScreenFixture f;
  f.useAssetImages();
  f.loginDemoMember();
  auto page = std::make_shared<KVRHomeViewController>();
  f.showStack(page);
  f.harness().advance(1);
  // The list of requested pictures is read anew in each round, so pictures first asked for after
  // an earlier delivery are served too.
  for (int round = 0; round < 3; ++round) {
    for (const auto& url : f.harness().imageFetcher().requested()) f.harness().imageFetcher().deliver(url, sim::demoPicturePng(url));
    f.harness().advance(0.2);
  }
  EXPECT_TRUE(f.shows("锦绣花园"));
  EXPECT_TRUE(f.shot("home-page.png"));
  // Brings the two goods strips into view. Pictures asked for by the scroll are delivered before
  // the second shot.
  page->bgScrollView.lock()->setContentOffset({0, 700});
  f.harness().advance(0.2);
  for (const auto& url : f.harness().imageFetcher().requested()) f.harness().imageFetcher().deliver(url, sim::demoPicturePng(url));
  f.harness().advance(0.2);
  EXPECT_TRUE(f.shows("云币专区"));
  EXPECT_TRUE(f.shot("home-page-strips.png"));
}

}  // namespace
}  // namespace nuvrel
