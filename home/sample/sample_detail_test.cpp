/*
 * Drives the trial sample screen against simulated answers and checks its request, layout, page
 * moves, sharing and notices. Each test goes through open, which pushes a new controller and lets
 * half a second of test time pass, so that a served reply is handled before the checks. Animations
 * and timeouts likewise pass only when the test advances the clock.
 */
#include "home/sample/sample_deatil_controller.h"

#include "core/ui/lists/load_good_web_food_view.h"
#include "platform/store/config.h"
#include "platform/ui/lists/refresh.h"
#include "sim/demo_picture.h"
#include "sim/handlers.h"
#include "testing/screen/screen_test.h"

#include <gtest/gtest.h>

namespace nuvrel {
namespace {

using platform::Json;

class SampleDetailTest : public sim::ScreenTest {
 protected:
  // The login comes before any screen opens, because the expected request carries the demo
  // member's id and area 101.
  SampleDetailTest() {
    f.useAssetImages();
    f.loginDemoMember();
    f.showStack(std::make_shared<BaseViewController>());
  }
  // The ids are set before the push, since loading the view sends the request. Each call replaces
  // `screen`, so later checks see the newest one.
  std::shared_ptr<SampleDeatilController> open(const std::string& sampleId, const std::string& activityId = "") {
    screen = std::make_shared<SampleDeatilController>();
    screen->setSampleId(sampleId);
    screen->setCalculateActivityId(activityId);
    f.stack()->pushViewController(screen, false);
    f.harness().advance(0.5);
    return screen;
  }

  std::shared_ptr<SampleDeatilController> screen;
};

TEST_F(SampleDetailTest, TheActivityIdGoesOnlyWhenGivenAndTheValueHasThreeSizes) {
  // The whole parameter object is compared, so an "activityId" sent by mistake, even an empty one,
  // would fail the test.
  open("7011");
  EXPECT_EQ(f.calls(operation::sampleDetail).back().params,
            (Json{{"memberId", sim::kDemoMemberId}, {"sampleId", "7011"}, {"areaId", "101"}}));
  open("7011", "520");
  EXPECT_EQ(f.calls(operation::sampleDetail).back().params["activityId"], "520");
  ASSERT_TRUE(screen->sampleView);
  std::vector<std::pair<std::string, double>> runs;
  for (const auto& run : screen->sampleView->valueLabel->attributedText().runs())
    runs.emplace_back(run.text, run.attributes.font->size);
  EXPECT_EQ(runs, (std::vector<std::pair<std::string, double>>{{"价值：￥", 18}, {"99", 22}, {".50", 18}}));
  // Three pictures, each one screen wide, make the pager 1125 points wide.
  EXPECT_EQ(screen->sampleView->picturePager->contentSize(), (ui::Size{3 * 375, 375}));
  EXPECT_TRUE(f.shows("已发放 120件"));
}

TEST_F(SampleDetailTest, AShortSampleGetsTheMinimumPageAndThePullUpLoadsThePageOnce) {
  open("7011");
  const double h = 667;
  // The sample's height depends on measured text, so the test picks its expectation by it. A short
  // one gets 667 - 108 = 559, and its inset is 559 - 559 + 60 = 60.
  if (screen->sampleView->viewHeight < h - 108) {
    EXPECT_EQ(screen->pageHeight, h - 108);
    EXPECT_EQ(screen->upperPage->contentInset().bottom, 60);
  } else {
    EXPECT_EQ(screen->pageHeight, screen->sampleView->viewHeight);
  }
  screen->showLowerPage();
  // The extra tenth of a second lets the block after the animation run, which is where the web
  // page is requested.
  f.harness().advance(SampleDeatilController::kPageMove + 0.1);
  EXPECT_EQ(screen->container->contentOffset().y, screen->pageHeight);
  EXPECT_EQ(screen->webView->loadingURL(), platform::Config::current().apiBase + "/web/goods/1.html?id=7011");
  // Ends the first load, so that isLoading could be true at the end only through a second request.
  screen->webView->finishLoad();
  screen->showUpperPage();
  f.harness().advance(SampleDeatilController::kPageMove + 0.1);
  EXPECT_EQ(screen->container->contentOffset().y, 0);
  screen->showLowerPage();
  f.harness().advance(SampleDeatilController::kPageMove + 0.1);
  EXPECT_FALSE(screen->webView->isLoading());  // loaded once
  EXPECT_EQ(screen->webView->history().size(), 1u);
}

// The sample itself loads, so the share bar is there to tap; only shareUrl is empty.
TEST_F(SampleDetailTest, SharingNeedsAShareAddress) {
  open("7012");  // the stand-in gives this one no share
  f.harness().tap(f.harness().findText(SampleDeatilController::kShareTitle));
  f.harness().advance(0.1);
  EXPECT_TRUE(f.shows(SampleDeatilController::kNoShare));
}

TEST_F(SampleDetailTest, NoReplyAndARefusalEachHaveTheirNotice) {
  f.override(operation::sampleDetail, sim::Answer::none());
  open("1");
  // With no answer coming, the clock runs 10 more seconds for the request to give up; the refusal
  // below arrives within open's half second.
  f.harness().advance(10);
  EXPECT_TRUE(f.shows(SampleDeatilController::kNoNetwork));
  f.override(operation::sampleDetail, sim::Answer::refuse("样品已下架"));
  open("2");
  EXPECT_TRUE(f.shows("样品已下架"));
  EXPECT_FALSE(screen->sampleView);
}

TEST_F(SampleDetailTest, RendersTheUpperPage) {
  f.stack()->setNavigationBarHidden(false);
  open("7011");
  // Pictures arrive only when the test delivers them, so this has to follow open, which makes the
  // screen request them.
  for (const auto& url : f.harness().imageFetcher().requested()) f.harness().imageFetcher().deliver(url, sim::demoPicturePng(url));
  f.harness().advance(0.2);
  EXPECT_TRUE(f.shows(SampleDeatilController::kShareTitle));
  EXPECT_TRUE(f.shot("sample-detail.png"));
}

}  // namespace
}  // namespace nuvrel

namespace nuvrel {
namespace {

TEST_F(SampleDetailTest, PullingUpPastTheEndMovesToTheWebPage) {
  open("7011");
  // 64 points above the page, 375 of picture and 40 into the block give 479; the drag ends at 279.
  f.harness().advance(0.5);
  // A drag on the goods block, under the pictures (which page sideways).
  const double blockY = 64 + 375 + 40;
  f.harness().drag({187, blockY}, {187, blockY - 200}, 0.3, 10);
  // Leaves time for the pull to settle, the half-second move and the block after it, which sets
  // webLoaded.
  f.harness().advance(2);
  EXPECT_EQ(screen->container->contentOffset().y, screen->pageHeight);
  EXPECT_TRUE(screen->webLoaded);
}

}  // namespace
}  // namespace nuvrel
