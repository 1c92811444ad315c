/*
 * Checks the grid on a simulated screen whose main-loop clock moves only by advance, so each step
 * of the light can be tested to the millisecond. The fixture's show builds a page and a grid on
 * screen, run notes the start time and begins a run, and the tests then compare the lit cells, the
 * finish time and the button. The page lives in the fixture because the grid refers to it weakly.
 */
#include "lucky/draw/lucky_collection_view.h"

#include "platform/ui/controllers/view_controller.h"
#include "testing/screen/screen_test.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace nuvrel {
namespace {

using platform::Json;

Json gridSlots(int count) {
  // Each place has a role the tests rely on: slot 1 is the coin prize, slot 3 is empty, and slot 4
  // is the one without existPrize "1". count may be at most 8, the length of this table.
  const char* ids[] = {"11", "-1", "12", "0", "13", "14", "15", "16"};
  Json list = Json::array();
  for (int i = 0; i < count; ++i)
    list.push_back({{"sampleId", ids[i]}, {"name", "奖品" + std::to_string(i)},
                    {"iconUrl", "/upload/lucky/slot.png"}, {"existPrize", i == 4 ? "0" : "1"}});
  return list;
}

class LuckyGridTest : public sim::ScreenTest {
 protected:
  std::shared_ptr<LuckyCollectionView> show(int slots = 8, const char* leftDrawTime = "3") {
    f.useAssetImages();
    page = BaseModel::initWithDataDic<LuckyPanModel>(
        {{"consumeNum", "10"}, {"leftDrawTime", leftDrawTime}, {"luckyTurntableList", gridSlots(slots)}});
    auto grid = LuckyCollectionView::create({0, 60, 375, 375});
    grid->panModel = page;
    grid->getluckyResultBlock = [this] { ++drawTaps; };
    // Finish times are kept relative to startedAt, and as a list, so a second report would be
    // noticed.
    grid->finishBlock = [this] { finishedAt.push_back(platform::MainLoop::main().now() - startedAt); };
    auto screen = std::make_shared<ui::ViewController>();
    screen->view()->setBackgroundColor(ui::Color::rgb(254, 237, 197));
    screen->view()->addSubview(grid);
    f.harness().show(screen);
    f.harness().advance(0.01);
    return grid;
  }
  void run(LuckyCollectionView& grid, int target) {
    // Taken before the call, because the first place is lit inside it.
    startedAt = platform::MainLoop::main().now();
    grid.startLuckyAnimation(target);
  }
  static bool lit(const std::shared_ptr<ui::CollectionViewCell>& cell) {
    return cell && cell->backgroundColor() == LuckyCollectionView::kLightColor;
  }
  // Gives grid items, not ring places: a light on ring place 3 is reported as item 5. The middle
  // item is included, so a lit button would fail a comparison.
  static std::vector<int> litItems(const LuckyCollectionView& grid) {
    std::vector<int> items;
    for (int item = 0; item < 9; ++item)
      if (lit(grid.luckyCollectionView->cellForItemAtIndexPath({0, item}))) items.push_back(item);
    return items;
  }

  std::shared_ptr<LuckyPanModel> page;
  int drawTaps = 0;
  double startedAt = 0;
  std::vector<double> finishedAt;
};

TEST_F(LuckyGridTest, AFirstRunStopsOnItsTargetAtStepFortyPlusTheTarget) {
  struct Case {
    int target, item;
    double stopsAt;  // seconds
  };
  // 24 steps of 80 ms, 16 from 100 to 400 ms, then 420 ms and more.
  const Case cases[] = {{0, 0, 5.92}, {3, 5, 5.92 + 0.42 + 0.44 + 0.46}, {4, 8, 5.92 + 0.42 + 0.44 + 0.46 + 0.48},
                        {7, 3, 5.92 + 0.42 + 0.44 + 0.46 + 0.48 + 0.50 + 0.52 + 0.54}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    finishedAt.clear();
    auto grid = show();
    run(*grid, c.target);
    EXPECT_EQ(grid->commitCell()->luckyModel, 1);
    // The light is checked 1 ms before and 1 ms after the expected stop, which pins the step time
    // from both sides.
    f.harness().advance(c.stopsAt - 0.001);
    EXPECT_NE(litItems(*grid), std::vector<int>{c.item});
    f.harness().advance(0.002);
    EXPECT_EQ(litItems(*grid), std::vector<int>{c.item});
    // Now 0.341 s past the stop, still inside the 0.35 s pause; the next advance goes beyond it.
    f.harness().advance(0.34);
    EXPECT_TRUE(finishedAt.empty());
    f.harness().advance(0.02);
    ASSERT_EQ(finishedAt.size(), 1u);
    EXPECT_NEAR(finishedAt[0], c.stopsAt + 0.35, 1e-6);
    EXPECT_EQ(litItems(*grid), std::vector<int>{c.item});  // the won cell stays lit
    EXPECT_EQ(grid->commitCell()->luckyModel, 0);
    // The values a second run on this grid starts from.
    EXPECT_EQ(grid->curIndex, 1);
    EXPECT_EQ(grid->startSpeed, 80);
  }
}

TEST_F(LuckyGridTest, ASecondRunStartsAtPlaceOneAndLeavesTheLastWinnerLitUntilItPasses) {
  auto grid = show();
  run(*grid, 3);
  // Target 3 stops at 7.24 s and reports at 7.59 s, so the first run is over.
  f.harness().advance(10);
  ASSERT_EQ(litItems(*grid), std::vector<int>{5});
  finishedAt.clear();
  run(*grid, 0);
  // curIndex is 1, so the new run puts out place 0, which is dark already, and item 5 keeps its
  // light.
  EXPECT_EQ(litItems(*grid), (std::vector<int>{1, 5}));  // place 1 and the last winner
  f.harness().advance(0.08);
  EXPECT_EQ(litItems(*grid), (std::vector<int>{2, 5}));
  f.harness().advance(0.08);
  EXPECT_EQ(litItems(*grid), std::vector<int>{5});  // the light is on it
  f.harness().advance(0.08);
  // Leaving place 3 puts out item 5, and with it the old winner's light.
  EXPECT_EQ(litItems(*grid), std::vector<int>{8});
  // 23 steps of 80 ms (counters 1 to 23), then 100, 120, ... 400 ms.
  f.harness().advance(23 * 0.08 - 0.24 + 4.0 - 0.001);
  // Starting at place 1 saves one 80 ms step, so step 40 falls at 5.84 s rather than 5.92 s. The
  // 0.24 s already spent is taken off the advance.
  EXPECT_NE(litItems(*grid), std::vector<int>{0});
  f.harness().advance(0.002);
  EXPECT_EQ(litItems(*grid), std::vector<int>{0});
  f.harness().advance(1);
  EXPECT_EQ(finishedAt.size(), 1u);
}

TEST_F(LuckyGridTest, ShortPagesAndTargetsOffTheRingStillEndOnPlaceZero) {
  struct Case {
    int slots, target;
  };
  // In turn: a target off the ring, a target on the ring without a slot, a negative target, and a
  // page with no slots at all.
  for (const Case& c : {Case{7, 9}, Case{7, 7}, Case{8, -2}, Case{0, 3}}) {
    SCOPED_TRACE(std::to_string(c.slots) + " slots, target " + std::to_string(c.target));
    finishedAt.clear();
    auto grid = show(c.slots);
    // The missing place (slot 7 is grid cell 3) shows as an empty slot.
    if (c.slots == 7) {
      EXPECT_TRUE(std::dynamic_pointer_cast<LuckyNoSampleCollectionCell>(grid->cellAtRingPlace(7)));
    }
    run(*grid, c.target);
    // A run to place 0 finishes at 5.92 + 0.35 = 6.27 s, so 12 s leaves room to catch a run that
    // reports twice.
    f.harness().advance(12);
    EXPECT_EQ(finishedAt.size(), 1u);
    EXPECT_EQ(litItems(*grid), std::vector<int>{0});
  }
}

TEST_F(LuckyGridTest, SlotsAndTheDrawButtonShowThePage) {
  auto grid = show();
  // Ring place p shows slot p.
  for (int place : {0, 2, 4, 6, 7}) {
    auto cell = std::dynamic_pointer_cast<LuckyCollectCellCollectionViewCell>(grid->cellAtRingPlace(place));
    ASSERT_TRUE(cell) << place;
    EXPECT_EQ(cell->sampleDic["name"], "奖品" + std::to_string(place));
  }
  // An empty slot shows its picture and no words the page did not give.
  auto empty = std::dynamic_pointer_cast<LuckyNoSampleCollectionCell>(grid->cellAtRingPlace(3));
  ASSERT_TRUE(empty);
  auto words = f.harness().findAll(
      [&](const ui::View& v) { return v.isDescendantOf(empty.get()) && !v.textContent().empty(); });
  EXPECT_TRUE(words.empty()) << ui::Harness::text(*words.front());
  auto pictures = f.harness().findAll(
      [&](const ui::View& v) { return v.isDescendantOf(empty.get()) && dynamic_cast<const ui::ImageView*>(&v); });
  ASSERT_EQ(pictures.size(), 1u);
  EXPECT_TRUE(std::static_pointer_cast<ui::ImageView>(pictures[0])->image());
  auto coins = std::dynamic_pointer_cast<LuckyCollectCellCollectionViewCell>(grid->cellAtRingPlace(1));
  EXPECT_EQ(ui::Harness::text(*coins->tagLable.lock()), "云币");
  EXPECT_EQ(coins->blackView->alpha(), 0);
  EXPECT_EQ(coins->tagLable.lock()->textColor(), ui::Color::rgb(250, 255, 235));
  // Slot 4 has existPrize "0", so it must be half covered and have the dark name.
  auto dim = std::dynamic_pointer_cast<LuckyCollectCellCollectionViewCell>(grid->cellAtRingPlace(4));
  EXPECT_EQ(dim->blackView->alpha(), 0.5);
  EXPECT_EQ(dim->tagLable.lock()->textColor(), ui::Color::rgb(175, 36, 57));

  auto button = grid->commitCell();
  EXPECT_EQ(ui::Harness::text(*button->spendLabel.lock()), "云币 -10");
  EXPECT_EQ(button->luckyCommitImg->image()->name(), "LuckyStartBtnbg");
  EXPECT_EQ(button->constraint("titleCenterYConstraint")->constant(), -15);
  f.harness().tap(button);
  EXPECT_EQ(drawTaps, 1);
  // A tap on a prize cell must not count as a draw, so the counter stays at 1.
  f.harness().tap(grid->cellAtRingPlace(0));
  EXPECT_EQ(drawTaps, 1);
  EXPECT_TRUE(f.shot("lucky-grid.png"));

  run(*grid, 2);
  // One second is well within the run, at the thirteenth of the 80 ms steps, so the button still
  // shows the running state.
  f.harness().advance(1);
  EXPECT_EQ(button->luckyModel, 1);
  EXPECT_EQ(button->luckyCommitImg->image()->name(), "LuckyIngBtnBg");
  EXPECT_TRUE(f.shot("lucky-grid-lit.png"));
}

TEST_F(LuckyGridTest, NoDrawsLeftShowsTheNoChanceButtonThatIgnoresTaps) {
  auto grid = show(8, "0");
  auto button = grid->commitCell();
  EXPECT_EQ(button->luckyModel, 2);
  EXPECT_EQ(button->luckyCommitImg->image()->name(), "LuckyNoChancebtnBg");
  EXPECT_TRUE(button->spendBgView->isHidden());
  EXPECT_EQ(button->constraint("titleCenterYConstraint")->constant(), 0);
  f.harness().tap(button);
  EXPECT_EQ(drawTaps, 0);
  EXPECT_TRUE(f.shot("lucky-grid-no-chance.png"));

  // A draw that used the last chance puts the button there when it ends.
  page->leftDrawTime = "1";
  // The page isn't watched for changes: the button picks up the new count only when its cell is
  // built again.
  grid->reloadCollection();
  f.harness().advance(0.01);
  run(*grid, 1);
  // Set while the light is running, so the button can learn of it only when the run ends and reads
  // the page again.
  page->leftDrawTime = "0";
  f.harness().advance(12);
  EXPECT_EQ(grid->commitCell()->luckyModel, 2);
}

TEST(LuckyGridSmallPhoneTest, TheButtonTitleRisesTenPointsOnSmallPhones) {
  // The device has to be set up before the grid is created, because the grid measures the screen
  // while loading.
  sim::ScreenFixture f(platform::DeviceProfile::phone320x568());
  // This page gives no leftDrawTime, which counts as draws left, so the button is in state 0 and
  // takes the small-screen lift.
  auto page = BaseModel::initWithDataDic<LuckyPanModel>({{"consumeNum", "5"}, {"luckyTurntableList", gridSlots(8)}});
  auto grid = LuckyCollectionView::create({0, 0, 320, 320});
  grid->panModel = page;
  auto screen = std::make_shared<ui::ViewController>();
  screen->view()->addSubview(grid);
  f.harness().show(screen);
  f.harness().advance(0.01);
  EXPECT_EQ(grid->commitCell()->constraint("titleCenterYConstraint")->constant(), -10);
}

}  // namespace
}  // namespace nuvrel
