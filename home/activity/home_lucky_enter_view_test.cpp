/*
 * Drives the entrance on simulated screens, with time moved by the harness instead of waiting. The
 * fixture's enter builds a view in the order an owner has to follow, and the tests then check
 * height, touch state, strip and clicks. They cover a block without a countdown, one that runs
 * out, the tag's place, the smaller picture on a small phone and one rendered shot.
 */
#include "home/activity/home_lucky_enter_view.h"

#include "platform/ui/controllers/view_controller.h"
#include "testing/screen/screen_test.h"

#include <gtest/gtest.h>

namespace nuvrel {
namespace {

using platform::Json;

class HomeLuckyEnterViewTest : public sim::ScreenTest {
 protected:
  HomeLuckyEnterViewTest() {
    f.useAssetImages();
    f.showStack(std::make_shared<ui::ViewController>());
  }
  // A fresh entrance for `draw`, placed as the home page places it.
  std::shared_ptr<HomeLuckyEnterView> enter(std::optional<Json> draw) {
    auto view = HomeLuckyEnterView::load();
    view->clickBlock = [this] { ++clicks; };
    f.stack()->topViewController()->view()->addSubview(view);
    if (draw) view->drawModel = modelFromData<LuckyDrawModel>(*draw);
    // refreshView comes before the frame, because the frame takes its height from myHeight.
    view->refreshView();
    view->setFrame({0, 10, 375, view->myHeight});
    view->setBackgroundColor(ui::Color::white());
    f.harness().advance(0.05);
    return view;
  }
  double pictureHeight(const HomeLuckyEnterView& view) const { return view.luckyImgHeight->constant(); }

  int clicks = 0;
};

TEST_F(HomeLuckyEnterViewTest, WithoutACountdownTheBlockIsOpenAndTenTaller) {
  // Four forms of "no countdown": the value "-1", an empty text, a missing key and no model at
  // all.
  for (const std::optional<Json>& draw :
       {std::optional<Json>(Json{{"leftTime", "-1"}}), std::optional<Json>(Json{{"leftTime", ""}}),
        std::optional<Json>(Json::object()), std::optional<Json>()}) {
    SCOPED_TRACE(draw ? draw->dump() : "no model");
    auto view = enter(draw);
    EXPECT_EQ(pictureHeight(*view), 100);  // the animated entrance picture
    EXPECT_TRUE(view->luckyimgView->isAnimating());
    EXPECT_EQ(view->luckyimgView->animationImages.size(), 8u);
    EXPECT_TRUE(view->timeSuperView->isHidden());
    EXPECT_TRUE(view->isUserInteractionEnabled());
    EXPECT_EQ(view->myHeight, 110);
    EXPECT_EQ(view->clickBtn->frame(), (ui::Rect{0, 0, 375, 110}));
    // Taken off again, so that each round has only its own entrance on the screen.
    view->removeFromSuperview();
  }
}

TEST_F(HomeLuckyEnterViewTest, ACountdownKeepsTouchesOffUntilItEndsAndThenFades) {
  auto view = enter(Json{{"leftTime", "90000"}});
  EXPECT_FALSE(view->timeSuperView->isHidden());
  EXPECT_TRUE(f.shows(HomeLuckyEnterView::kCaption));
  // enter has already advanced 0.05 seconds, so 90 seconds read as 01 : 29. The rest of the text
  // is left out of the comparison.
  EXPECT_EQ(view->digits->label()->text().substr(0, 7), "01 : 29");
  EXPECT_FALSE(view->isUserInteractionEnabled());
  EXPECT_EQ(view->myHeight, 140);
  // The button lies over the whole block, but the tap must not reach it while the view takes no
  // touches.
  f.harness().tap(view->clickBtn);
  EXPECT_EQ(clicks, 0);

  // With the 0.05 seconds from enter this passes the end of the countdown; touches must be on
  // before the fade is over.
  f.harness().advance(90);
  EXPECT_TRUE(view->isUserInteractionEnabled());
  // The extra 0.1 lets the fade's completion run, which is what hides the strip.
  f.harness().advance(HomeLuckyEnterView::kFadeSeconds + 0.1);
  EXPECT_TRUE(view->timeSuperView->isHidden());
  EXPECT_EQ(view->myHeight, 140);
  f.harness().tap(view->clickBtn);
  EXPECT_EQ(clicks, 1);
}

TEST_F(HomeLuckyEnterViewTest, NothingLeftOpensAtOnceAndThePlannedTagSitsOnThePicture) {
  // Unlike "-1", a "0" does start a countdown, which ends at once and goes through the same fade.
  auto view = enter(Json{{"leftTime", "0"}});
  f.harness().advance(HomeLuckyEnterView::kFadeSeconds + 0.1);
  EXPECT_TRUE(view->isUserInteractionEnabled());
  EXPECT_TRUE(view->timeSuperView->isHidden());
  view->setTagImg();
  ASSERT_EQ(view->luckyimgView->subviews().size(), 1u);
  EXPECT_EQ(view->luckyimgView->subviews()[0]->frame(), (ui::Rect{330 - 84 - 50, 0, 84, 22}));
}

TEST(HomeLuckyEnterViewScreenTest, SmallScreensShrinkTheAnimatedPicture) {
  // A plain TEST with its own fixture, as the device has to be the small phone. The view needs no
  // parent here, because refreshView alone sets the constraints and myHeight.
  sim::ScreenFixture small(platform::DeviceProfile::phone320x480());
  small.useAssetImages();
  auto view = HomeLuckyEnterView::load();
  view->refreshView();
  EXPECT_EQ(view->luckyImgWidth->constant(), 330 * 0.8);
  EXPECT_EQ(view->myHeight, 80 + 10);
}

TEST_F(HomeLuckyEnterViewTest, RendersCountingAndPlanned) {
  f.stack()->setNavigationBarHidden(true);
  f.stack()->topViewController()->view()->setBackgroundColor(ui::Color::rgb(238, 238, 238));
  auto counting = enter(Json{{"leftTime", "90000"}});
  auto planned = enter(Json{{"leftTime", "-1"}, {"status", "0"}});
  planned->setTagImg();
  // Placed below the first block: 10 + 140 + 10 puts its top at 160.
  planned->setFrame({0, 10 + counting->myHeight + 10, 375, planned->myHeight});
  f.harness().advance(0.05);
  EXPECT_TRUE(f.shows(HomeLuckyEnterView::kCaption));
  EXPECT_TRUE(f.shot("home-lucky-entrance.png"));
}

}  // namespace
}  // namespace nuvrel
