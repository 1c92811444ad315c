/*
 * Runs the score summary and the entry list against canned answers and a clock moved by hand, then
 * reads labels, frames, toasts and recorded calls. open() logs the demo member in and pushes the
 * screen, which sends its request while loading. So an answer has to be overridden before open(),
 * and its effect can be checked only after h().advance().
 */
#include "earning/score/my_score_info_view_controller.h"

#include "earning/coins/my_scroe_detail_cell.h"
#include "earning/score/my_score_detail_list_controller.h"

#include "core/ui/controllers/base_navigation_controller.h"
#include "core/ui/lists/no_data_cell.h"
#include "core/ui/feedback/nuvrel_indicator.h"
#include "platform/ui/views/touch_driver.h"
#include "platform/ui/controllers/window.h"
#include "testing/screen/screen_test.h"

#include <gtest/gtest.h>
#include <algorithm>

#include <string>
#include <vector>

namespace nuvrel {
namespace {

using platform::Json;

// Starts from an array, so a count of 0 would give an empty list and not the null data that the
// list test sends on purpose. The number in each remark keeps the rows apart: a count of 2 gives
// 活动0 and 活动1.
Json scoreEntries(int count) {
  Json data = Json::array();
  for (int i = 0; i < count; ++i)
    data.push_back({{"remark", "活动" + std::to_string(i)}, {"issuingTime", "2026-12-01"}, {"scoreValue", "3"}});
  return data;
}

class ScoreScreensTest : public sim::ScreenTest {
 protected:
  // Login comes first, as the member id is a parameter of the request sent on load. nav is filled
  // only here, so a test that uses it must have opened a screen.
  template <class Screen>
  std::shared_ptr<Screen> open() {
    f.loginDemoMember();
    auto screen = push(std::make_shared<Screen>(), kHeld);
    nav = f.stack();
    return screen;
  }
  std::shared_ptr<BaseNavigationController> nav;
};

TEST_F(ScoreScreensTest, TheSummaryLaysOutItsCardAndFillsTheThreeScores) {
  auto screen = open<MyScoreInfoViewController>();
  EXPECT_TRUE(NuvrelIndicator::getInstance()->isAnimating());
  EXPECT_EQ(screen->totalScoreLabel->text(), "0");
  h().advance(1);
  EXPECT_FALSE(NuvrelIndicator::getInstance()->isAnimating());
  auto calls = f.calls(operation::coinTotal);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].param("memberId"), "7");
  EXPECT_EQ(screen->title(), "积分");
  EXPECT_EQ(screen->totalScoreLabel->text(), "260");
  EXPECT_EQ(screen->activityScoreLabel->text(), "200");
  EXPECT_EQ(screen->questionnaireScoreLabel->text(), "60");
  // Frames are in the superview's points, on a screen 375 wide. The panel's halves meet at 187.5;
  // the right column starts 20 further on, at 207.5, and its 167.5 reach the edge at 375.
  EXPECT_EQ(screen->totalScoreLabel->frame(), (ui::Rect{20, 60, 355, 70}));
  EXPECT_EQ(screen->questionnaireScoreLabel->frame(), (ui::Rect{207.5, 60, 167.5, 35}));
  EXPECT_EQ(screen->detailButton->frame(), (ui::Rect{290, 10, 60, 40}));
  EXPECT_EQ(screen->detailImageView->frame(), (ui::Rect{275, 23, 15, 15}));
  struct Placed {
    const char* text;
    ui::Rect frame;
  };
  const Placed captions[] = {{"总积分（分）", {20, 10, 100, 40}},
                             {"活动积分（分）", {20, 10, 100, 40}},
                             {"调查表积分（分）", {207.5, 10, 120, 40}}};
  for (const auto& caption : captions) {
    auto label = h().findText(caption.text);
    ASSERT_TRUE(label) << caption.text;
    EXPECT_EQ(label->frame(), caption.frame) << caption.text;
  }
  // The two parts sit on the panel under the card, split by the divider.
  auto panel = screen->activityScoreLabel->superview();
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->frame(), (ui::Rect{0, 150, 375, 130}));
  EXPECT_EQ(screen->activityScoreLabel->frame(), (ui::Rect{20, 60, 167.5, 35}));
  auto divider = std::find_if(panel->subviews().begin(), panel->subviews().end(), [](const auto& view) {
    return view->frame() == ui::Rect{186.5, 20, 1, 90};
  });
  ASSERT_NE(divider, panel->subviews().end());
  EXPECT_EQ((*divider)->backgroundColor().value_or(ui::Color::clear()), ui::Color::rgb(226, 226, 226));
  ASSERT_TRUE(f.shot("score-summary.png"));
}

TEST_F(ScoreScreensTest, EveryCaptionShowsWholeInItsWidth) {
  open<MyScoreInfoViewController>();
  h().advance(1);
  // Bold 14 needs about 104 points for the activity caption; it shrinks to
  // its 100 points instead of ending in "…".
  for (const char* caption : {"总积分（分）", "活动积分（分）", "调查表积分（分）"}) {
    auto label = std::dynamic_pointer_cast<ui::Label>(h().findText(caption));
    ASSERT_TRUE(label) << caption;
    auto shown = label->textLayout();
    EXPECT_FALSE(shown.truncated) << caption;
    EXPECT_EQ(shown.lines, std::vector<std::string>{caption});
  }
  auto activity = std::dynamic_pointer_cast<ui::Label>(h().findText("活动积分（分）"));
  // The loop above has asserted both labels, so they are used unchecked. The total caption is one
  // character shorter and keeps size 14 in the same 100 points: shrinking happens only where the
  // text needs it.
  EXPECT_LT(activity->effectiveFont().size, 14);
  EXPECT_EQ(std::dynamic_pointer_cast<ui::Label>(h().findText("总积分（分）"))->effectiveFont().size, 14);
}

TEST_F(ScoreScreensTest, ARefusedSummaryToastsAndKeepsTheZeros) {
  f.override(operation::coinTotal, sim::Answer::refuse("积分查询失败"));
  auto screen = open<MyScoreInfoViewController>();
  h().advance(1);
  EXPECT_EQ(lastToast(*screen), "积分查询失败");
  EXPECT_EQ(screen->totalScoreLabel->text(), "0");
  EXPECT_EQ(screen->activityScoreLabel->text(), "0");
}

TEST_F(ScoreScreensTest, ASummaryWithoutReplyShowsNothingAndKeepsTheZeros) {
  f.override(operation::coinTotal, sim::Answer::none());
  auto screen = open<MyScoreInfoViewController>();
  // Eleven seconds instead of one, so that the unanswered request has ended before the indicator
  // is expected to stand still. The empty toast tells this case from a refusal, which shows its
  // message.
  h().advance(11);
  EXPECT_FALSE(NuvrelIndicator::getInstance()->isAnimating());
  EXPECT_EQ(lastToast(*screen), "");
  for (const auto& label : {screen->totalScoreLabel, screen->activityScoreLabel, screen->questionnaireScoreLabel})
    EXPECT_EQ(label->text(), "0");
}

TEST_F(ScoreScreensTest, ThePictureAndTheButtonOpenTheScoreEntries) {
  auto screen = open<MyScoreInfoViewController>();
  h().advance(1);
  for (auto target : {std::static_pointer_cast<ui::View>(screen->detailButton),
                      std::static_pointer_cast<ui::View>(screen->detailImageView)}) {
    ASSERT_TRUE(h().tap(target));
    h().advance(1);
    auto list = std::dynamic_pointer_cast<MyScoreDetailListController>(nav->topViewController());
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->hidesBottomBarWhenPushed);
    nav->popViewController(false);
    h().advance(1);
  }
}

TEST_F(ScoreScreensTest, TheEntryListPagesAndANullRefreshEmptiesWithoutTheNoDataText) {
  bool failNext = false;
  bool nullData = false;
  // The flags are captured by reference, so changing them later changes the next answer; failNext
  // wins over nullData. Page 1 has 10 rows, any other page 2.
  f.override(operation::coinRecords, [&](const sim::Call& call, sim::State&) {
    if (failNext) return sim::Answer::none();
    if (nullData) return sim::Answer::ok(Json());
    return sim::Answer::ok(call.param("pageNumber") == "1" ? scoreEntries(10) : scoreEntries(2));
  });
  auto list = open<MyScoreDetailListController>();
  h().advance(1);
  auto& table = *list->curTableView->myTableView();
  EXPECT_EQ(list->title(), "积分明细");
  EXPECT_TRUE(f.shows("积分"));  // the back button
  EXPECT_EQ(table.numberOfRowsInSection(0), 10);

  // The layout has to run first, so that the bottom offset counts the rows loaded last; the pull
  // then starts from the end of the list.
  auto pullUp = [&] {
    h().window()->layoutIfNeeded();
    table.setContentOffset({0, table.maximumContentOffset().y});
    ui::testing::pull(table, -80);
    h().advance(11);
  };
  failNext = true;
  pullUp();
  failNext = false;
  pullUp();
  std::vector<std::string> pages;
  for (auto& call : f.calls(operation::coinRecords)) pages.push_back(call.param("pageNumber"));
  // The unanswered pull must not move the page on: the next pull asks for page 2 again, and 10 + 2
  // rows make 12. The calls are collected before the refresh below, which would add another.
  EXPECT_EQ(pages, (std::vector<std::string>{"1", "2", "2"}));
  EXPECT_EQ(table.numberOfRowsInSection(0), 12);
  ASSERT_TRUE(f.shot("score-detail-list.png"));

  // Success with null data clears the rows, yet the table still has a row 0, and it is a
  // NoDataCell.
  nullData = true;
  list->refreshData([&] { table.reloadData(); }, *list->curTableView);
  h().advance(1);
  EXPECT_TRUE(list->records.pages.rows().empty());
  h().window()->layoutIfNeeded();
  auto cell = std::dynamic_pointer_cast<NoDataCell>(table.cellForRowAtIndexPath({0, 0}));
  ASSERT_TRUE(cell);
  EXPECT_NE(cell->messageLabel.lock()->text(), "没有积分信息");
}

}  // namespace
}  // namespace nuvrel
