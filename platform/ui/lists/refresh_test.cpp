/*
 * Drives a refresh header and footers with simulated finger pulls on a 320 by 400 scroll view, and
 * checks state, inset, offset and how often the action ran. The fixture puts a manual clock into
 * the main loop, so the tests decide how far time moves. Each test attaches its control first,
 * then pulls it or calls it, and settles before it reads the action count.
 */
#include "platform/ui/lists/refresh.h"

#include "platform/base/main_loop.h"
#include "platform/ui/views/test_root.h"
#include "platform/ui/views/touch_driver.h"

#include <gtest/gtest.h>

namespace ui {
namespace {

class RefreshTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::MainLoop::main().reset(std::make_shared<platform::ManualClock>());
    scroll = std::make_shared<ScrollView>(Rect{0, 0, 320, 400});
    scroll->setContentSize({320, 1000});
    root->addSubview(scroll);
  }
  // One second outlasts the 0.3 seconds of an animated inset or offset change, so callbacks
  // waiting on those timers have run when this returns.
  void settle() { platform::MainLoop::main().advance(1); }
  std::shared_ptr<testing::TestRoot> root = std::make_shared<testing::TestRoot>(Rect{0, 0, 320, 480});
  std::shared_ptr<ScrollView> scroll;
};

TEST_F(RefreshTest, PullPastTheHeaderRefreshesOnceAndEndRefreshingGoesIdle) {
  int fired = 0;
  auto header = RefreshHeader::headerWithRefreshingBlock([&] { ++fired; });
  header->setAutomaticallyChangeAlpha(true);
  setRefreshHeader(*scroll, header);
  root->layoutIfNeeded();
  EXPECT_EQ(header->frame(), (Rect{0, -RefreshHeader::kHeight, 320, RefreshHeader::kHeight}));
  EXPECT_EQ(header->alpha(), 0);

  // Short of the threshold: back to idle, nothing fires.
  testing::pull(*scroll, 40);
  settle();
  EXPECT_EQ(header->state(), RefreshState::Idle);
  EXPECT_EQ(fired, 0);

  testing::pull(*scroll, 90);
  EXPECT_EQ(header->state(), RefreshState::Refreshing);
  settle();
  EXPECT_EQ(fired, 1);
  // The larger top inset makes minus the header's height the lowest resting offset. Without it the
  // content would spring back to 0 and hide the header.
  EXPECT_EQ(scroll->contentInset().top, RefreshHeader::kHeight);
  EXPECT_EQ(scroll->contentOffset().y, -RefreshHeader::kHeight);  // rests showing the header
  EXPECT_EQ(header->alpha(), 1);

  // Pulling again while refreshing does not fire again.
  testing::pull(*scroll, 90);
  settle();
  EXPECT_EQ(fired, 1);

  header->endRefreshing();
  settle();
  EXPECT_EQ(header->state(), RefreshState::Idle);
  EXPECT_EQ(scroll->contentInset().top, 0);
  EXPECT_EQ(scroll->contentOffset().y, 0);
}

TEST_F(RefreshTest, BeginRefreshingFromCodeRunsTheAction) {
  int fired = 0;
  auto header = RefreshHeader::headerWithRefreshingBlock([&] { ++fired; });
  setRefreshHeader(*scroll, header);
  header->beginRefreshing();
  // A second start before the first has settled must not run the action twice.
  header->beginRefreshing();
  settle();
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(scroll->contentOffset().y, -RefreshHeader::kHeight);
  // Ended before the inset settled: the action does not run late.
  header->endRefreshing();
  header->beginRefreshing();
  header->endRefreshing();
  settle();
  EXPECT_EQ(fired, 1);
}

TEST_F(RefreshTest, FooterLoadsMoreWhenPulledUpAndStopsAtNoMoreData) {
  int fired = 0;
  auto footer = RefreshBackStateFooter::footerWithRefreshingBlock([&] { ++fired; });
  setRefreshFooter(*scroll, footer);
  // 1000 points of content in a 400 point view end at offset 600, so a further upward pull reveals
  // what lies below the content.
  scroll->setContentOffset({0, 600});  // at the end
  root->layoutIfNeeded();
  EXPECT_EQ(footer->frame().y(), 1000);
  EXPECT_EQ(footer->stateLabel()->text(), "上拉加载更多");
  testing::pull(*scroll, -80);
  EXPECT_EQ(footer->state(), RefreshState::Refreshing);
  EXPECT_EQ(footer->stateLabel()->text(), "正在加载...");
  settle();
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(scroll->contentInset().bottom, RefreshFooter::kHeight);

  footer->endRefreshingWithNoMoreData();
  settle();
  EXPECT_EQ(scroll->contentInset().bottom, 0);
  // The same 80 point pull that loaded before must now leave the count at 1.
  testing::pull(*scroll, -80);
  settle();
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(footer->stateLabel()->text(), "没有更多了");
  footer->resetNoMoreData();
  EXPECT_EQ(footer->state(), RefreshState::Idle);
}

TEST_F(RefreshTest, FooterUnderShortContentNeedsOnlyItsOwnHeight) {
  int fired = 0;
  scroll->setContentSize({320, 100});
  auto footer = RefreshFooter::footerWithRefreshingBlock([&] { ++fired; });
  setRefreshFooter(*scroll, footer);
  root->layoutIfNeeded();
  // Content of 100 points does not fill the 400 point view, so the pull counts from offset 0: 30
  // points are too few, 60 are enough.
  testing::pull(*scroll, -30);
  settle();
  EXPECT_EQ(fired, 0);
  testing::pull(*scroll, -60);
  settle();
  EXPECT_EQ(fired, 1);
}

}  // namespace
}  // namespace ui
