/*
 * Checks the views around the draw panel: the winners' marquee, the two prize lists and the rules
 * box. A test puts a view on one shared screen, fills its public data, calls refreshView and then
 * reads frames, texts and the callbacks that taps have run. The lists report their height in
 * myHeight, and the test sets the frame from it before tapping. Marquee positions are read from
 * the running animation as the harness clock moves.
 */
#include "core/ui/helpers/ui_utils.h"
#include "lucky/draw/lucky_best_prize_list_view.h"
#include "lucky/draw/lucky_head_view.h"
#include "lucky/draw/lucky_other_prize_list_view.h"
#include "lucky/draw/lucky_own_info_view.h"
#include "lucky/draw/lucky_rule_view.h"
#include "platform/ui/controllers/application.h"
#include "platform/ui/views/screen.h"
#include "platform/ui/controllers/view_controller.h"
#include "testing/screen/screen_test.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace nuvrel {
namespace {

using platform::Json;

// One record per remark, in the given order, which is the order the marquee rows are checked in.
Json winners(std::initializer_list<const char*> remarks) {
  Json list = Json::array();
  for (const char* r : remarks) list.push_back({{"remark", r}});
  return list;
}

// The tests vary three fields: sampleId names the tile in the callbacks, buyUrl decides whether
// there is a buy button, and feachType picks the fetch text.
Json grandPrize(const char* sampleId, const char* buyUrl, const char* feachType = "2") {
  return {{"iconUrl", "/upload/lucky/best.png"}, {"name", "平衡车"}, {"price", "1999"},
          {"feachType", feachType}, {"sampleId", sampleId}, {"buyUrl", buyUrl}};
}

// isHaveBuyUrl and goodId choose the look of the buy area; buyUrl is the same for all of these
// prizes, so it cannot be what makes the tiles differ.
Json experiencePrize(const char* sampleId, const char* isHaveBuyUrl, const char* goodId) {
  return {{"iconUrl", "/upload/lucky/sample.png"}, {"name", "有机牛奶一箱"}, {"price", "59.9"},
          {"isHaveBuyUrl", isHaveBuyUrl}, {"goodId", goodId}, {"buyUrl", "/shop/1.html"},
          {"sampleId", sampleId}, {"feachType", "1"}};
}

class LuckySideViewsTest : public sim::ScreenTest {
 protected:
  explicit LuckySideViewsTest(platform::DeviceProfile profile = platform::DeviceProfile::phone375x667())
      : ScreenTest(profile) {}

  // An empty screen whose view holds `view`.
  template <class V>
  std::shared_ptr<V> show(std::shared_ptr<V> view) {
    screen->view()->setBackgroundColor(ui::Color::rgb(254, 237, 197));
    screen->view()->addSubview(view);
    f.harness().show(screen);
    return view;
  }
  // Texts come in subview order, so index i is the i-th row from the top.
  std::vector<std::string> rowTexts(const LuckyOwnInfoView& marquee) const {
    std::vector<std::string> texts;
    for (const auto& row : marquee.bgScrollView->subviews()) texts.push_back(ui::Harness::text(*row));
    return texts;
  }
  // Reads the offset as shown at this moment of the animation, not the scroll view's stored
  // contentOffset. For a scroll view the y of its bounds is the offset.
  double shownOffset(const LuckyOwnInfoView& marquee) const {
    return marquee.bgScrollView->presentedBounds(platform::MainLoop::main().now()).y();
  }

  std::shared_ptr<ui::ViewController> screen = std::make_shared<ui::ViewController>();
};

TEST_F(LuckySideViewsTest, MarqueeRepeatsTheWinnersTwentyTimesAndScrollsThemThroughInOnePass) {
  auto marquee = show(LuckyOwnInfoView::create({10, 0, 355, 180}));
  marquee->listInfo = winners({"A", "B", "C"});
  marquee->refreshView();
  const auto rows = rowTexts(*marquee);
  // 3 winners times 20 rounds give 60 rows.
  ASSERT_EQ(rows.size(), 60u);
  for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i], std::string(1, char('A' + i % 3))) << i;
  const auto& first = marquee->bgScrollView->subviews().front();
  // The row starts at a sixth of the width and takes two thirds of it: 59.17 and 236.67 of 355, so
  // it is centred.
  EXPECT_NEAR(first->frame().x(), 355.0 / 6, 1e-9);
  EXPECT_NEAR(first->frame().width(), 355 - 355.0 / 3, 1e-9);
  EXPECT_EQ(first->frame().y(), 145);
  // Rows are 30 apart, so the last one starts at 1915 and ends at 1945, which is also the offset
  // where a pass ends.
  EXPECT_EQ(marquee->bgScrollView->subviews().back()->frame().y(), 145 + 30 * 59);
  EXPECT_EQ(marquee->bgScrollView->contentSize().height, 1800);
  // The durations checked in these tests fit 8 seconds a winner plus half a second: 24.5 for
  // three, 8.5 for one and 0.5 for none.
  EXPECT_DOUBLE_EQ(LuckyOwnInfoView::passDuration(3), 24.5);

  // Linear from the top to 1800 + 145 in 24.5 s, then again from the top.
  EXPECT_FALSE(marquee->isRefresh);
  f.harness().advance(24.5 / 2);
  EXPECT_NEAR(shownOffset(*marquee), (1800 + 145) / 2.0, 0.01);
  // One whole pass later the offset is the same 972.5, which shows that the scroll repeats from
  // the top at an even speed.
  f.harness().advance(24.5);
  EXPECT_NEAR(shownOffset(*marquee), (1800 + 145) / 2.0, 0.01);

  // Leaving the window stops it: back at the top, and the next build starts
  // again from the first row without stacking more rows.
  marquee->removeFromSuperview();
  f.harness().advance(0.1);
  EXPECT_TRUE(marquee->isRefresh);
  EXPECT_EQ(marquee->bgScrollView->contentOffset().y, 0);
  // The same marquee goes back on the screen with its rows still in place, so a count of 60 below
  // means the rebuild replaced them.
  screen->view()->addSubview(marquee);
  marquee->refreshView();
  EXPECT_FALSE(marquee->isRefresh);
  EXPECT_EQ(rowTexts(*marquee).size(), 60u);
  EXPECT_NEAR(shownOffset(*marquee), 0, 0.01);
  f.harness().advance(1);
  // One second into the new pass the offset is 1945 / 24.5, about 79.4 points.
  EXPECT_NEAR(shownOffset(*marquee), 1945 / 24.5, 0.01);
}

TEST_F(LuckySideViewsTest, AnEmptyMarqueeRunsHalfSecondPassesAndBecomingActiveRestartsTheScroll) {
  auto marquee = show(LuckyOwnInfoView::create({10, 0, 355, 180}));
  marquee->refreshView();
  EXPECT_TRUE(rowTexts(*marquee).empty());
  f.harness().advance(0.25);
  // Without rows the pass still covers the 145 points above the first row, so half of its 0.5
  // seconds gives 72.5.
  EXPECT_NEAR(shownOffset(*marquee), 145 / 2.0, 0.01);

  marquee->listInfo = winners({"A"});
  marquee->refreshView();
  // Cancelling the animations ends the scroll without removing the marquee from its window;
  // isRefresh then tells that it has stopped.
  ui::AnimationSupport::cancelAll();  // the application resigned active
  f.harness().advance(0.1);
  EXPECT_TRUE(marquee->isRefresh);
  // The marquee listens for this notification itself: the test does not call refreshView again,
  // yet the scroll runs from the top.
  platform::NotificationCenter::defaultCenter().post(ui::kApplicationDidBecomeActiveNotification);
  EXPECT_EQ(rowTexts(*marquee).size(), 20u);  // not rebuilt
  f.harness().advance(8.5 / 2);
  // One winner gives 20 rows, 600 points high, so half of the 8.5 second pass reaches 372.5.
  EXPECT_NEAR(shownOffset(*marquee), (600 + 145) / 2.0, 0.01);
}

TEST_F(LuckySideViewsTest, GrandPrizeTilesStackAndOpenTheSampleOrTheBuyPage) {
  auto list = show(LuckyBestPrizeListView::create({10, 0, 355, 0}));
  std::vector<std::string> opened;
  list->clickSampleView = [&](const std::string& id) { opened.push_back("sample " + id); };
  list->buyBlock = [&](const std::shared_ptr<BestLuckyModel>& m) { opened.push_back("buy " + m->sampleId.text()); };
  // A first refresh without data hides the heading picture and leaves the height at 0.
  list->refreshView();
  EXPECT_TRUE(list->topImgView->isHidden());
  EXPECT_EQ(list->myHeight, 0);

  // The first prize has a buy page and a known fetch type; the second has neither, and its type
  // "4" must show an empty text.
  list->luckyPrizeList = Json::array({grandPrize("1", "/shop/1.html", "3"), grandPrize("2", "", "4")});
  list->refreshView();
  list->setFrame({10, 0, 355, list->myHeight});
  ASSERT_EQ(list->tiles().size(), 2u);
  EXPECT_EQ(list->tiles()[0]->frame().y(), 50);
  EXPECT_EQ(list->tiles()[1]->frame().y(), 190);
  // Tiles start at 50 and follow 140 apart; the list ends 120 below the top of its last tile, 190
  // + 120.
  EXPECT_EQ(list->myHeight, 310);
  EXPECT_FALSE(list->topImgView->isHidden());
  EXPECT_EQ(ui::Harness::text(*list->tiles()[0]->feachLabel), "指定领取");
  EXPECT_EQ(ui::Harness::text(*list->tiles()[1]->feachLabel), "");
  EXPECT_EQ(ui::Harness::text(*list->tiles()[0]->priceLabel), "￥1999");
  EXPECT_EQ(f.harness().findAllText("前往购买").size(), 1u);

  f.harness().tap(list->tiles()[0]->goShopBtn);
  f.harness().tap(list->tiles()[0]->titleLabel);
  // Without a buy page the whole tile opens the sample, the go-buy corner too.
  auto second = list->tiles()[1];
  // The point lies 60 from the right edge and 30 above the bottom of a tile 355 wide and 120 high.
  f.harness().tapAt(ui::Harness::frameInWindow(*second).origin + ui::Point{355 - 60, 120 - 30});
  EXPECT_EQ(opened, (std::vector<std::string>{"buy 1", "sample 1", "sample 2"}));

  // A rebuild replaces the tiles; an empty list keeps its height.
  list->luckyPrizeList = Json::array();
  list->refreshView();
  EXPECT_TRUE(list->tiles().empty());
  EXPECT_EQ(list->myHeight, 310);
}

TEST_F(LuckySideViewsTest, ExperienceTilesShowTheirBuyAreaByStockAndGoods) {
  auto list = show(LuckyOtherPrizeListView::create({10, 0, 355, 0}));
  std::vector<std::string> opened;
  list->buyBlock = [&](const std::shared_ptr<ActSampleModel>& m) { opened.push_back("buy " + m->sampleId.text()); };
  // The three prizes cover the three looks: no buy page, a page with a goodId, and a page without
  // one.
  list->sampleList = Json::array({experiencePrize("1", "0", ""), experiencePrize("2", "1", "G-9"),
                                  experiencePrize("3", "1", "")});
  list->refreshView();
  list->setFrame({10, 0, 355, list->myHeight});
  ASSERT_EQ(list->tiles().size(), 3u);
  std::vector<double> ys;
  for (auto& tile : list->tiles()) ys.push_back(tile->frame().y());
  EXPECT_EQ(ys, (std::vector<double>{50, 170, 290}));
  // The tiles are 120 apart and the list ends 100 below the top of the last, 290 + 100.
  EXPECT_EQ(list->myHeight, 390);
  EXPECT_FALSE(list->headView->isHidden());

  const auto& soldOut = *list->tiles()[0];
  const auto& goods = *list->tiles()[1];
  const auto& outside = *list->tiles()[2];
  // With isHaveBuyUrl "0" the button is hidden. With a goodId it shows no text and has no shade;
  // without one it carries the text over a shade 3 points higher than itself.
  EXPECT_TRUE(soldOut.goShopBtn->isHidden());
  EXPECT_EQ(ui::Harness::text(*goods.goShopBtn), "");
  EXPECT_FALSE(goods.goShopShade);
  EXPECT_EQ(ui::Harness::text(*outside.goShopBtn), "前往购买");
  ASSERT_TRUE(outside.goShopShade);
  EXPECT_EQ(outside.goShopShade->frame().height(), outside.goShopBtn->frame().height() + 3);
  // No sample callback was set: a tap on a tile body does nothing.
  f.harness().tap(goods.titleLabel);
  f.harness().tap(goods.goShopBtn);
  f.harness().tap(outside.goShopBtn);
  EXPECT_EQ(opened, (std::vector<std::string>{"buy 2", "buy 3"}));

  auto empty = show(LuckyOtherPrizeListView::create({10, 0, 355, 0}));
  empty->refreshView();
  EXPECT_TRUE(empty->headView->isHidden());
  EXPECT_EQ(empty->myHeight, 0);
}

TEST_F(LuckySideViewsTest, TheRulesBoxIsItsTextWithTheDisclaimerAndSixtyFivePoints) {
  const std::string disclaimer = "\n据苹果公司免责条款特此声明：该抽奖与苹果公司无关；";
  auto rules = show(LuckyRuleView::create({0, 500, 375, 100}));
  rules->ruleText = "每天5次";
  rules->refreshView();
  EXPECT_EQ(rules->ruleText, "每天5次" + disclaimer);
  EXPECT_EQ(ui::Harness::text(*rules->ruleTextView), rules->ruleText);
  // Measures as the view does: 375 less 20 on both sides leaves 335, and 16 more go off for the
  // text.
  const double t = UIUtils::getTextViewHeigth(rules->ruleText, {335 - 16, 1e7}, ui::Font::system(14));
  EXPECT_EQ(rules->myHeight, t + 65);
  EXPECT_EQ(rules->frame(), (ui::Rect{0, 500, 375, t + 65}));
  EXPECT_EQ(rules->bgBorderView->frame(), (ui::Rect{20, 0, 335, t + 55}));

  // The text is set anew before the second refresh because refreshView appends to what ruleText
  // holds; otherwise the disclaimer would stand there twice.
  rules->ruleText = "";
  rules->refreshView();
  EXPECT_EQ(rules->ruleText, disclaimer);
}

// Marquee font and grand-prize picture by the phone's height.
TEST(LuckySideViewsDeviceTest, SizesFollowThePhoneHeight) {
  struct Case {
    platform::DeviceProfile profile;
    double font, picture;
  };
  // The tablet expects the same sizes as the smallest phone, so a height that matches no larger
  // phone falls back to 14 and 60.
  const Case cases[] = {
      {platform::DeviceProfile::phone320x568(), 14, 60},
      {platform::DeviceProfile::phone375x667(), 15, 70},
      {platform::DeviceProfile::phone414x736(), 16, 80},
      {platform::DeviceProfile::tablet768x1024(), 14, 60},
  };
  for (const Case& c : cases) {
    // The sizes depend on the device profile, so each case sets up its own fixture before it
    // creates the views.
    sim::ScreenFixture f(c.profile);
    auto marquee = LuckyOwnInfoView::create({10, 0, 300, 180});
    marquee->listInfo = winners({"A"});
    marquee->refreshView();
    auto row = std::dynamic_pointer_cast<ui::Label>(marquee->bgScrollView->subviews().front());
    ASSERT_TRUE(row);
    EXPECT_EQ(row->font().size, c.font) << c.profile.height;
    auto list = LuckyBestPrizeListView::create({10, 0, 300, 0});
    list->luckyPrizeList = Json::array({grandPrize("1", "")});
    list->refreshView();
    EXPECT_EQ(list->tiles()[0]->prizeImg->frame().width(), c.picture) << c.profile.height;
  }
}

// The side views stacked as the draw screen stacks them, in mid-scroll.
TEST_F(LuckySideViewsTest, TheStackedSideViewsLookRight) {
  f.useAssetImages();
  const double W = 375;
  auto page = show(std::make_shared<ui::ScrollView>(ui::Rect{0, 0, W, 667}));
  auto head = LuckyHeadView::load();
  head->setFrame({0, 0, W, W * 512 / 621});
  page->addSubview(head);
  // The foot overlaps the lowest 15 points of the head picture, so both end at the same y.
  auto foot = LuckyPanBottomView::create({5, head->frame().maxY() - 15, W - 10, 15});
  page->addSubview(foot);
  double y = head->frame().maxY();
  auto marquee = LuckyOwnInfoView::create({10, y, W - 20, 180});
  auto best = LuckyBestPrizeListView::create({10, y, W - 20, 0});
  auto other = LuckyOtherPrizeListView::create({10, y, W - 20, 0});
  auto rules = LuckyRuleView::create({0, y, W, 100});
  // The four pointers have different types; the spelled-out list type turns them into pointers to
  // the common base.
  for (const std::shared_ptr<ui::View>& v : std::initializer_list<std::shared_ptr<ui::View>>{marquee, best, other, rules})
    page->addSubview(v);
  // Three winners make a pass of 24.5 seconds, so the 6 seconds below bring the rows to about 476
  // of 1945 points.
  marquee->listInfo = winners({"恭喜 138****0001 抽中 平衡车", "恭喜 139****2288 抽中 有机牛奶一箱", "恭喜 137****5566 抽中 20云币"});
  marquee->refreshView();
  best->luckyPrizeList = Json::array({grandPrize("1", "/shop/1.html", "3"), grandPrize("2", "")});
  best->refreshView();
  // The lists start at the same y with no height. Their place is known only after refreshView, so
  // each is set below the one before it, from top to bottom.
  best->setFrame({10, marquee->frame().maxY(), W - 20, best->myHeight});
  other->sampleList = Json::array({experiencePrize("3", "1", ""), experiencePrize("4", "0", "")});
  other->refreshView();
  other->setFrame({10, best->frame().maxY(), W - 20, other->myHeight});
  rules->ruleText = "1. 每次抽奖消耗10云币；\n2. 每人每天最多抽奖5次。";
  rules->refreshView();
  rules->setFrame({0, other->frame().maxY(), W, rules->myHeight});
  page->setContentSize({W, rules->frame().maxY()});
  // Leaves the lowest 40 points of the head in sight above the marquee.
  page->setContentOffset({0, head->frame().maxY() - 40});
  f.harness().advance(6);  // rows mid-way up the marquee
  EXPECT_TRUE(f.shows("体验品奖项"));
  EXPECT_TRUE(f.shot("lucky-side-views.png"));
}

}  // namespace
}  // namespace nuvrel
