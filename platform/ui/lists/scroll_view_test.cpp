/*
 * Checks dragging, flicking, bouncing, paging and programmatic scrolling by driving simulated
 * touches and comparing offsets and delegate events. A recorder set as the delegate keeps the
 * order of events and the offset at each scroll. The fixture resets the main loop to a manual
 * clock before it builds the views, so deceleration and animation timers run in controlled time.
 * Its scroll view shows 400 of 1000 points, which gives a vertical range of 0 to 600 unless a test
 * changes it.
 */
#include "platform/ui/lists/scroll_view.h"

#include "platform/base/main_loop.h"
#include "platform/ui/views/test_root.h"
#include "platform/ui/views/touch_driver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ui {
namespace {

struct ScrollRecorder : ScrollViewDelegate {
  std::vector<std::string> events;
  std::vector<double> offsets;
  void scrollViewDidScroll(ScrollView& s) override {
    events.push_back("scroll");
    offsets.push_back(s.contentOffset().y);
  }
  void scrollViewWillBeginDragging(ScrollView&) override { events.push_back("willBeginDragging"); }
  void scrollViewDidEndDragging(ScrollView&, bool decelerate) override {
    events.push_back(decelerate ? "didEndDragging+decelerate" : "didEndDragging");
  }
  void scrollViewWillBeginDecelerating(ScrollView&) override { events.push_back("willBeginDecelerating"); }
  void scrollViewDidEndDecelerating(ScrollView&) override { events.push_back("didEndDecelerating"); }
  void scrollViewDidEndScrollingAnimation(ScrollView&) override { events.push_back("didEndScrollingAnimation"); }
  // Events without the did-scroll noise.
  std::vector<std::string> milestones() const {
    // Scroll events are left out and equal neighbours merge, so "a, scroll, a, b" becomes "a, b".
    // Two identical events in a row therefore can not be told from one.
    std::vector<std::string> out;
    for (auto& e : events)
      if (e != "scroll" && (out.empty() || out.back() != e)) out.push_back(e);
    return out;
  }
};

class ScrollViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::MainLoop::main().reset(std::make_shared<platform::ManualClock>());
    root = std::make_shared<testing::TestRoot>(Rect{0, 0, 320, 480});
    scroll = std::make_shared<ScrollView>(Rect{0, 0, 320, 400});
    scroll->setContentSize({320, 1000});
    // The view holds its delegate weakly; the fixture's own pointer keeps the recorder alive.
    scroll->delegate = rec;
    root->addSubview(scroll);
  }
  std::shared_ptr<testing::TestRoot> root;
  std::shared_ptr<ScrollView> scroll;
  std::shared_ptr<ScrollRecorder> rec = std::make_shared<ScrollRecorder>();
};

TEST_F(ScrollViewTest, DragUpScrollsWithTheFingerAndReportsInOrder) {
  testing::drag(*scroll, 0, -100);
  EXPECT_EQ(scroll->contentOffset().y, 100);
  // The release leaves the target where the content already is, so no deceleration events follow.
  EXPECT_EQ(rec->milestones(), (std::vector<std::string>{"willBeginDragging", "didEndDragging"}));
  ASSERT_FALSE(rec->offsets.empty());
  // Offsets grow with the finger and end where it stopped.
  for (size_t i = 1; i < rec->offsets.size(); ++i) EXPECT_GT(rec->offsets[i], rec->offsets[i - 1]);
  EXPECT_EQ(rec->offsets.back(), 100);
  EXPECT_FALSE(scroll->isDragging());
}

TEST_F(ScrollViewTest, FlickDeceleratesThenStops) {
  // 100 points in 0.1 seconds average 1000 points per second, enough to carry the content well
  // past the finger. The checks only bound the result, between 100 and the end of the range.
  testing::drag(*scroll, 0, -100, {.seconds = 0.1, .steps = 5, .release = true, .decelerate = true});
  EXPECT_EQ(rec->milestones(), (std::vector<std::string>{"willBeginDragging", "didEndDragging+decelerate",
                                                         "willBeginDecelerating", "didEndDecelerating"}));
  EXPECT_GT(scroll->contentOffset().y, 100);
  EXPECT_LE(scroll->contentOffset().y, scroll->maximumContentOffset().y);
  EXPECT_FALSE(scroll->isDecelerating());
}

TEST_F(ScrollViewTest, OverscrollSpringsBackAndNoBounceClamps) {
  // At the top, a downward drag of 80 reaches -80. The clamped target is 0, so even a slow release
  // has to decelerate back.
  testing::drag(*scroll, 0, 80);
  EXPECT_EQ(rec->milestones(), (std::vector<std::string>{"willBeginDragging", "didEndDragging+decelerate",
                                                         "willBeginDecelerating", "didEndDecelerating"}));
  EXPECT_EQ(*std::min_element(rec->offsets.begin(), rec->offsets.end()), -80);
  EXPECT_EQ(scroll->contentOffset().y, 0);

  scroll->bounces = false;
  rec->offsets.clear();
  // With bounces off each step is clamped to 0, which is already the offset, so the setter returns
  // early and no scroll event is recorded.
  testing::drag(*scroll, 0, 80);
  EXPECT_EQ(scroll->contentOffset().y, 0);
  EXPECT_TRUE(rec->offsets.empty());
}

TEST_F(ScrollViewTest, ShortContentDoesNotScrollUnlessAlwaysBouncing) {
  scroll->setContentSize({320, 200});
  testing::drag(*scroll, 0, -50);
  EXPECT_EQ(scroll->contentOffset().y, 0);
  scroll->alwaysBounceVertical = true;
  // Settling is held back here so the overscrolled offset can be seen before the spring-back
  // removes it.
  testing::drag(*scroll, 0, 50, {.settle = false});
  EXPECT_LT(rec->offsets.back(), 0);  // went past the top
  testing::settle(*scroll);
  EXPECT_EQ(scroll->contentOffset().y, 0);
}

TEST_F(ScrollViewTest, ScrollDisabledIgnoresDrags) {
  scroll->setScrollEnabled(false);
  testing::drag(*scroll, 0, -100);
  // Disabling turns the recognizer itself off, so not even a begin event arrives.
  EXPECT_TRUE(rec->events.empty());
}

TEST_F(ScrollViewTest, InsetWidensTheRangeAndPagingSnaps) {
  scroll->setContentInset({50, 0, 30, 0});
  EXPECT_EQ(scroll->minimumContentOffset().y, -50);
  // The bottom inset of 30 extends the end from 600 to 630.
  EXPECT_EQ(scroll->maximumContentOffset().y, 1000 + 30 - 400);

  auto pager = std::make_shared<ScrollView>(Rect{0, 0, 320, 100});
  pager->setContentSize({960, 100});
  pager->setPagingEnabled(true);
  root->addSubview(pager);
  // The pager has three pages of 320. Stopping at 200 is past the halfway mark of 160, so it goes
  // on to the second page.
  testing::drag(*pager, -200, 0);  // more than half a page
  EXPECT_EQ(pager->contentOffset().x, 320);
  // From 320 this drag reaches 420, short of the 480 needed to turn the page.
  testing::drag(*pager, -100, 0);  // less than half: back
  EXPECT_EQ(pager->contentOffset().x, 320);
  // 60 points is too short a distance, but the speed is far above the limit of 50.
  testing::drag(*pager, -60, 0, {.seconds = 0.05, .steps = 3, .decelerate = true});  // a flick turns the page
  EXPECT_EQ(pager->contentOffset().x, 640);
  // The snap asks for 960, and clamping brings it back to the last page's offset, 960 - 320 = 640.
  testing::drag(*pager, -200, 0);  // no page after the last
  EXPECT_EQ(pager->contentOffset().x, 640);
}

TEST_F(ScrollViewTest, AnimatedOffsetEndsAfterItsDurationAndScrollToTopAsksTheDelegate) {
  bool done = false;
  scroll->setContentOffset({0, 300}, true, [&](bool finished) { done = finished; });
  // The offset is final at once; only the completion and the end event wait for the clock.
  EXPECT_EQ(scroll->contentOffset().y, 300);
  EXPECT_FALSE(done);
  platform::MainLoop::main().advance(kScrollAnimationDuration);
  EXPECT_TRUE(done);
  EXPECT_EQ(rec->milestones(), (std::vector<std::string>{"didEndScrollingAnimation"}));

  scroll->setContentInset({64, 0, 0, 0});
  EXPECT_TRUE(scroll->scrollToTop());
  EXPECT_EQ(scroll->contentOffset().y, -64);
  scroll->scrollsToTop = false;
  EXPECT_FALSE(scroll->scrollToTop());
}

TEST_F(ScrollViewTest, ScrollRectToVisibleMovesTheLeast) {
  // The rectangle ends at 544, so the least move that shows it is 544 - 400 = 144.
  scroll->scrollRectToVisible({0, 500, 320, 44}, false);
  EXPECT_EQ(scroll->contentOffset().y, 144);
  scroll->scrollRectToVisible({0, 100, 320, 44}, false);
  EXPECT_EQ(scroll->contentOffset().y, 100);
  // The bottom edge at 1034 asks for 634, beyond the maximum of 600.
  scroll->scrollRectToVisible({0, 990, 320, 44}, false);  // clamped to the end
  EXPECT_EQ(scroll->contentOffset().y, 600);
}

TEST_F(ScrollViewTest, SubviewsMoveWithTheOffsetForHitTesting) {
  auto child = std::make_shared<View>(Rect{0, 500, 320, 50});
  scroll->addSubview(child);
  scroll->setContentOffset({0, 480});
  // At offset 480 the point 30 in the root falls on content position 510, inside the child's 500
  // to 550.
  EXPECT_EQ(root->hitTest({10, 30}, nullptr), child);
}

TEST_F(ScrollViewTest, ASidewaysMoveOnAnInnerListGoesToTheOuterPagesAndAnUpwardOneStaysInside) {
  // `scroll` becomes one of two pages side by side; it scrolls up and down only.
  auto pages = std::make_shared<ScrollView>(Rect{0, 0, 320, 400});
  pages->setPagingEnabled(true);
  pages->setContentSize({640, 400});
  root->addSubview(pages);
  pages->addSubview(scroll);
  // The list is as wide as its content and can not move sideways, so its pan gives way to the
  // pages. 200 points pass half of the 320 point page.
  testing::drag(*scroll, -200, 0);
  testing::settle(*pages);
  EXPECT_EQ(pages->contentOffset().x, 320);
  EXPECT_EQ(scroll->contentOffset(), (Point{0, 0}));
  EXPECT_TRUE(rec->milestones().empty());  // the list never began dragging

  pages->setContentOffset({0, 0});
  testing::drag(*scroll, 0, -100);
  EXPECT_EQ(scroll->contentOffset().y, 100);
  EXPECT_EQ(pages->contentOffset().x, 0);

  // Without pages around it, the list still takes a sideways move.
  root->addSubview(scroll);
  pages->removeFromSuperview();
  rec->events.clear();
  // No outer scroll view can take the move now, so the pan begins and the drag is reported, though
  // the list can not shift sideways.
  testing::drag(*scroll, -200, 0);
  EXPECT_EQ(rec->milestones(), (std::vector<std::string>{"willBeginDragging", "didEndDragging"}));
}

}  // namespace
}  // namespace ui
