/*
 * Follows carousel ads from display to report against a simulated server, with time moved by the
 * test harness. Showing ads in the carousel adds to view counts stored per member, AdManager sends
 * those counts and removes what was accepted, and a tap goes through openAdvertisement() to a
 * click report and a web page. The fixture logs in the demo member and puts a carousel screen on
 * the stack before each test. The server's answers can be refused or delayed, which lets a test
 * act while a report is still on its way. The last test draws the carousel and the page and takes
 * pictures of them.
 */
#include "core/net/ad_manager.h"
#include "core/session/global_utils.h"
#include "core/store/db_manage.h"
#include "core/model/weak_self.h"
#include "core/ui/widgets/ad_click.h"
#include "core/ui/widgets/adv_web_view_controller.h"
#include "core/ui/widgets/home_adv_scroll_view.h"
#include "platform/store/config.h"
#include "platform/ui/images/remote_image.h"
#include "sim/demo_picture.h"
#include "sim/handlers.h"
#include "testing/screen/screen_test.h"

#include <gtest/gtest.h>

namespace nuvrel {
namespace {

using platform::Json;
using Counts = std::vector<std::pair<std::string, std::string>>;

// The stored view counts of one member as pairs of ad id and count, both text. No result from the
// store reads as an empty list.
Counts countsOf(const std::string& memberId) {
  Counts out;
  auto rows = DBManage::selectAdBrowseCount(platform::Value(memberId), platform::Value());
  if (rows) {
    for (const auto& row : *rows) out.emplace_back(row->id, row->viewCount);
  }
  return out;
}

// Tells three cases apart: std::nullopt leaves "clickUrl" out of the record, Json(nullptr) stores
// a null, and Json("") an empty text.
std::shared_ptr<AdvertisementModel> ad(const std::string& id, std::optional<Json> clickUrl = Json("/h5/ads/x.html")) {
  Json record = {{"id", id}, {"url", "/upload/ads/" + id + ".png"}};
  if (clickUrl) record["clickUrl"] = *clickUrl;
  return modelFromData<AdvertisementModel>(record);
}

// A screen holding one carousel as the home page does, its taps going through
// the shared tap function.
struct CarouselScreen : BaseViewController {
  std::shared_ptr<HomeAdvScrollView> carousel;
  void viewDidLoad() override {
    BaseViewController::viewDidLoad();
    view()->setBackgroundColor(ui::Color::rgb(240, 240, 240));
    // The height follows from the width: 375 * 0.390625 is about 146.5 points.
    carousel = std::make_shared<HomeAdvScrollView>(ui::Rect{0, 0, 375, 375 * 0.390625});
    carousel->setCurrCtl(weakFrom(this));
    carousel->setOnClicktype(guarded(this, [](CarouselScreen& self, const std::shared_ptr<AdvertisementModel>& tapped) {
      if (tapped) openAdvertisement(self, *tapped);
    }));
    view()->addSubview(carousel);
  }
  // Also the step that counts views: each call adds one for each ad passed, so tests call it again
  // to raise the counts.
  void show(std::vector<std::shared_ptr<AdvertisementModel>> ads) {
    carousel->setAdvTypes(std::move(ads));
    carousel->refreshView();
  }
};

class AdsTest : public sim::ScreenTest {
 protected:
  AdsTest() {
    // The login comes first, since view counts and click reports belong to the current member.
    f.loginDemoMember();
    screen = std::make_shared<CarouselScreen>();
    f.showStack(screen);
    f.harness().advance(0.1);
  }
  // The carousel is made in viewDidLoad(), so this works only once the stack has loaded the
  // screen, as the constructor sees to.
  HomeAdvScrollView& carousel() { return *screen->carousel; }

  std::shared_ptr<CarouselScreen> screen;
};

TEST_F(AdsTest, CarouselStepsEveryThreeSecondsAndWrapsAround) {
  screen->show({ad("1"), ad("2"), ad("3")});
  const double w = carousel().bounds().width();
  // The strip is three pages wide, while its content height is a fixed 100, less than the pages'
  // own height.
  EXPECT_EQ(carousel().strip()->contentSize(), (ui::Size{w * 3, 100}));
  EXPECT_EQ(carousel().strip()->tag(), HomeAdvScrollView::kStripTag);
  ASSERT_EQ(carousel().strip()->subviews().size(), 3u);
  EXPECT_EQ(carousel().strip()->subviews()[2]->frame(), (ui::Rect{2 * 375, 0, w, carousel().bounds().height()}));
  EXPECT_EQ(carousel().strip()->subviews()[2]->tag(), 2);

  std::vector<int> pages;
  for (int step = 0; step < 4; ++step) {
    f.harness().advance(HomeAdvScrollView::kStepSeconds);
    pages.push_back(carousel().pageControl()->currentPage());
  }
  // Starting from page 0, the third step leaves the last page and wraps to 0, and the fourth
  // reaches 1.
  EXPECT_EQ(pages, (std::vector<int>{1, 2, 0, 1}));
  // Less than a step, so the page stays at 1 while the strip comes to rest at one page width.
  f.harness().advance(1);
  EXPECT_EQ(carousel().strip()->contentOffset().x, w);
}

TEST_F(AdsTest, CarouselWithoutAdsKeepsPageZeroAndCountsNothing) {
  screen->show({});
  EXPECT_FALSE(carousel().pageControl()->showsDots());
  // Time for two steps, which would move the page if an empty carousel stepped at all.
  f.harness().advance(HomeAdvScrollView::kStepSeconds * 2);
  EXPECT_EQ(carousel().pageControl()->currentPage(), 0);
  EXPECT_EQ(carousel().strip()->contentOffset().x, 0);
  EXPECT_TRUE(countsOf(sim::kDemoMemberId).empty());
}

TEST_F(AdsTest, EveryRefreshCountsOneViewOfEachAd) {
  std::vector<std::shared_ptr<AdvertisementModel>> ads = {ad("1"), ad("2"), ad("3"), ad("4")};
  screen->show(ads);
  screen->show(ads);
  EXPECT_EQ(countsOf(sim::kDemoMemberId), (Counts{{"1", "2"}, {"2", "2"}, {"3", "2"}, {"4", "2"}}));
}

TEST_F(AdsTest, ASwipeByHandMovesTheDotsToThePageInSight) {
  screen->show({ad("1"), ad("2"), ad("3")});
  auto strip = carousel().strip();
  for (int i = 0; i < 2; ++i) {
    // Each swipe of 200 points, over half of the 375 point page, moves on by one page.
    f.harness().swipe(strip, ui::kSwipeDirectionLeft, 200);
    f.harness().advance(1);
  }
  EXPECT_EQ(strip->contentOffset().x, 2 * carousel().bounds().width());
  EXPECT_EQ(carousel().pageControl()->currentPage(), 2);
  // The next step goes on from the page in sight.
  f.harness().advance(HomeAdvScrollView::kStepSeconds);
  // From page 2 the step wraps to 0; a step that ignored the swipes would have gone on from page 0
  // or 1 instead.
  EXPECT_EQ(carousel().pageControl()->currentPage(), 0);
}

TEST_F(AdsTest, TapWithATargetReportsTheClickAndOpensThePageAtOnce) {
  // The reply takes 5 s and the stack is checked 1 s after the tap, so a push that waited for the
  // reply would fail here.
  f.override(operation::adClick, sim::Answer::ok().after(5));
  screen->show({ad("21", Json("/h5/ads/21.html"))});
  f.harness().advance(0.1);
  ASSERT_TRUE(f.harness().tap(carousel().strip()->subviews()[0]));
  f.harness().advance(1);  // the push, long before the reply
  ASSERT_EQ(f.stackNames(), (std::vector<std::string>{"CarouselScreen", "AdvWebViewController"}));
  auto page = std::dynamic_pointer_cast<AdvWebViewController>(f.stack()->topViewController());
  EXPECT_EQ(page->searchUrl, "/h5/ads/21.html");
  EXPECT_TRUE(page->hidesBottomBarWhenPushed);
  ASSERT_EQ(f.calls(operation::adClick).size(), 1u);
  // The member id comes from the default parameters; openAdvertisement() adds only the ad's id.
  EXPECT_EQ(f.calls(operation::adClick)[0].params, (Json{{"memberId", sim::kDemoMemberId}, {"id", "21"}}));
}

TEST_F(AdsTest, TapWithoutATargetDoesNothing) {
  // Empty, missing and null all count as no target in the default mode, which the screen's tap
  // handler uses.
  for (const std::optional<Json>& clickUrl : {std::optional<Json>(""), std::optional<Json>(), std::optional<Json>(nullptr)}) {
    screen->show({ad("31", clickUrl)});
    f.harness().advance(0.1);
    f.harness().tap(carousel().strip()->subviews()[0]);
    f.harness().advance(1);
    EXPECT_EQ(f.stackNames(), (std::vector<std::string>{"CarouselScreen"}));
    EXPECT_TRUE(f.calls(operation::adClick).empty());
  }
}

// Where only the empty text means no target, a missing or null "clickUrl"
// reports the click and opens the page without an address.
TEST_F(AdsTest, WhereOnlyTheEmptyTextHasNoTargetAMissingOneOpensAnEmptyPage) {
  struct Case {
    std::optional<Json> clickUrl;
    bool opens;
  };
  const Case cases[] = {{Json(""), false}, {std::nullopt, true}, {Json(nullptr), true}};
  // The recorded calls add up over the cases, so they are compared with a running total: 0, 1, 2.
  size_t clicks = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clickUrl ? c.clickUrl->dump() : "missing");
    // Called directly, because a tap on this screen would use the default mode, where all three
    // cases do nothing.
    openAdvertisement(*screen, *ad("32", c.clickUrl), AdWithoutTarget::EmptyText);
    f.harness().advance(1);
    clicks += c.opens ? 1 : 0;
    EXPECT_EQ(f.calls(operation::adClick).size(), clicks);
    if (!c.opens) {
      EXPECT_EQ(f.stackNames(), (std::vector<std::string>{"CarouselScreen"}));
      continue;
    }
    auto page = std::dynamic_pointer_cast<AdvWebViewController>(f.stack()->topViewController());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->searchUrl, "");
    EXPECT_EQ(page->webView()->loadingURL(), "");
    // Takes the page off again, so that the next case starts with the carousel screen alone on the
    // stack.
    f.stack()->popViewController(false);
    f.harness().advance(0.5);
  }
}

TEST_F(AdsTest, ReportSendsEveryCountAndTakesOutOnlyWhatWasSent) {
  AdManager::reportAdBrowseStat();  // nothing stored: nothing sent
  f.harness().advance(1);
  EXPECT_TRUE(f.calls(operation::adViewReport).empty());

  // The two calls leave ad 1 with two views and ad 2 with one.
  screen->show({ad("1"), ad("2")});
  screen->show({ad("1")});
  // A refused report must lose nothing: the same counts are still stored afterwards and go out
  // again with the next report.
  f.override(operation::adViewReport, sim::Answer::refuse("稍后"));
  AdManager::reportAdBrowseStat();
  f.harness().advance(1);
  ASSERT_EQ(f.calls(operation::adViewReport).size(), 1u);
  EXPECT_EQ(f.calls(operation::adViewReport)[0].params["contentList"],
            (Json::array({{{"id", "1"}, {"viewCount", "2"}}, {{"id", "2"}, {"viewCount", "1"}}})));
  EXPECT_EQ(countsOf(sim::kDemoMemberId), (Counts{{"1", "2"}, {"2", "1"}}));  // a "0" keeps them

  // A view counted while the report is on its way stays for the next one.
  f.override(operation::adViewReport, sim::Answer::ok().after(2));
  AdManager::reportAdBrowseStat();
  // The reply comes after 2 s, so at 0.5 s the report is out but not yet answered.
  f.harness().advance(0.5);
  AdManager::increaseAdBrowseCount("2");
  f.harness().advance(3);
  // The report carried 2 views of ad 1 and 1 of ad 2. Ad 1 drops to nothing and its row goes; ad 2
  // had risen to 2 meanwhile and keeps 2 - 1 = 1. Clearing the whole store on success would lose
  // that view.
  EXPECT_EQ(countsOf(sim::kDemoMemberId), (Counts{{"2", "1"}}));
}

TEST_F(AdsTest, AReportCleansTheStoreOfTheMemberWhoseCountsItSent) {
  // One view for the demo member; the report below carries this count.
  AdManager::increaseAdBrowseCount("1");
  f.override(operation::adViewReport, sim::Answer::ok().after(2));
  AdManager::reportAdBrowseStat();
  f.harness().advance(0.5);
  // Another member logs in before the reply and sees ad 1 too.
  auto other = std::make_shared<Member>();
  other->memberId = platform::Value("8");
  // From here on the current member is "8", so the next view is stored under that id.
  GlobalUtils::getInstance().saveMember(other);
  AdManager::increaseAdBrowseCount("1");
  f.harness().advance(3);
  // The reply must be applied to the member the report was sent for. Using the member logged in at
  // that moment would remove the view of member "8" and leave the demo member's count to be sent
  // twice.
  EXPECT_TRUE(countsOf(sim::kDemoMemberId).empty());
  EXPECT_EQ(countsOf("8"), (Counts{{"1", "1"}}));
}

TEST_F(AdsTest, WebPageLoadsBehindTheBaseAndAlertsOnFailuresButCancels) {
  const std::string base = platform::Config::current().apiBase;
  struct Case {
    // What the page is given, and below it the address the web view is then expected to load.
    std::string searchUrl;
    // A path gets the configured base put in front, a full address stays as it is, and an empty
    // one loads nothing.
    std::string loads;
  } cases[] = {{"/h5/ads/1.html", base + "/h5/ads/1.html"}, {"http://shop.example/p", "http://shop.example/p"}, {"", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.searchUrl);
    auto page = std::make_shared<AdvWebViewController>();
    page->setSearchUrl(c.searchUrl);
    f.stack()->pushViewController(page, false);
    f.harness().advance(0.1);
    EXPECT_EQ(page->webView()->loadingURL(), c.loads);
    EXPECT_EQ(page->navigationItem().title(), "");
    EXPECT_FALSE(page->webView()->scrollView()->bounces);
    // The window is 667 points high; the page starts below the top 64 and gets the remaining 603.
    EXPECT_EQ(page->webView()->frame(), (ui::Rect{0, 0, 375, 667 - 64}));
    f.stack()->popViewController(false);
    f.harness().advance(0.5);
  }

  auto page = std::make_shared<AdvWebViewController>();
  page->setSearchUrl("/h5/ads/1.html");
  f.stack()->pushViewController(page, false);
  f.harness().advance(0.1);
  // A cancelled load is no error for the user, so it must raise no alert.
  page->webView()->failLoad(ui::kURLErrorCancelled);
  f.harness().advance(0.1);
  EXPECT_FALSE(f.harness().alertText());
  // A new load is started so that there is one to fail, this time with an error that is shown.
  page->webView()->loadRequest(ui::URLRequest::requestWithURL(base + "/h5/ads/2.html"));
  f.harness().advance(0.1);
  page->webView()->failLoad(ui::kURLErrorTimedOut);
  f.harness().advance(0.1);
  auto alert = f.harness().alertText();
  ASSERT_TRUE(alert);
  // The alert has no title; the error's own description is its message.
  EXPECT_EQ(alert->first, "");
  EXPECT_EQ(alert->second, "The request timed out.");
  EXPECT_TRUE(f.harness().pickAlertAction(AdvWebViewController::kAlertButton));

  // Leaving stops a running load, which raises no alert.
  page->webView()->loadRequest(ui::URLRequest::requestWithURL(base + "/h5/ads/3.html"));
  f.harness().advance(0.1);
  // Makes sure the load is really running before the page is left; otherwise the check after the
  // pop would prove nothing.
  ASSERT_TRUE(page->webView()->isLoading());
  f.stack()->popViewController(false);
  f.harness().advance(0.5);
  EXPECT_FALSE(page->webView()->isLoading());
  EXPECT_FALSE(f.harness().alertText());
}

TEST(AdsRenderTest, CarouselAndWebPage) {
  sim::ScreenFixture f;
  f.useAssetImages();
  f.loginDemoMember();
  auto screen = std::make_shared<CarouselScreen>();
  f.showStack(screen);
  f.harness().advance(0.1);
  std::vector<std::shared_ptr<AdvertisementModel>> ads;
  for (const char* id : {"1", "2", "3"}) ads.push_back(ad(id));
  screen->show(ads);
  // Image requests are answered by hand: each requested address gets a demo picture, and the short
  // advance lets the carousel take them up before the shot.
  for (const auto& url : f.harness().imageFetcher().requested()) f.harness().imageFetcher().deliver(url, sim::demoPicturePng(url));
  f.harness().advance(0.1);
  EXPECT_EQ(screen->carousel->pageControl()->numberOfPages(), 3);
  // The first of three dots, white, under the carousel's middle (64 below the window's top).
  const double dotsY = 64 + screen->carousel->pageControl()->frame().midY();
  // The sampled point is 187.5 - 19.5 + 3.5 = 171.5 across, to the left of the middle where the
  // first dot stands.
  EXPECT_EQ(f.colourAt({375 / 2.0 - 19.5 + 3.5, dotsY}), ui::Color::white(1, 1));
  EXPECT_TRUE(f.shot("home-carousel.png"));

  auto page = std::make_shared<AdvWebViewController>();
  page->setSearchUrl("/h5/ads/11.html");
  f.stack()->pushViewController(page, false);
  f.harness().advance(0.1);
  EXPECT_TRUE(f.shows("返回"));
  EXPECT_TRUE(f.shot("ad-web-page.png"));
}

}  // namespace
}  // namespace nuvrel
