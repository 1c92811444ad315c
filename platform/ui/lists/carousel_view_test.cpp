/*
 * Runs carousels on a manual clock, so timer steps and scroll animations move only as far as a
 * test advances them. The tests read the index, offset and dots during and after a step to follow
 * a round in both looping modes. Others drag the strip, fire page actions directly, and check that
 * a destroyed carousel leaves no timer behind.
 */
#include "platform/ui/lists/carousel_view.h"

#include "platform/base/main_loop.h"
#include "platform/ui/text/label.h"
#include "platform/ui/views/test_root.h"
#include "platform/ui/views/touch_driver.h"

#include <gtest/gtest.h>

namespace ui {
namespace {

// Keeps the tags in the order the taps were reported.
struct SelectionRecorder : CarouselViewDelegate {
  std::vector<int> tags;
  void carouselViewDidSelectItem(CarouselView&, const CarouselItem& item) override { tags.push_back(item.tag); }
};

// Four pictures with a copy of the last before them and of the first after them.
std::vector<CarouselItem> seamItems() {
  // The tags differ between a copy and its original (-1 and 3 for p4, 4 and 0 for p1), so a test
  // can tell which of the two was picked.
  return {{"p4", "four", -1}, {"p1", "one", 0}, {"p2", "two", 1}, {"p3", "three", 2}, {"p4", "four", 3},
          {"p1", "one", 4}};
}

class CarouselViewTest : public ::testing::Test {
 protected:
  // Members are initialised before this body runs, so the clock exists. The loop must be reset
  // before a carousel is made, because its constructor registers the timer there.
  CarouselViewTest() { platform::MainLoop::main().reset(clock); }
  std::shared_ptr<CarouselView> make(double w = 320) {
    auto carousel = std::make_shared<CarouselView>(Rect{0, 0, w, 100});
    root->addSubview(carousel);
    return carousel;
  }
  void advance(double seconds) { platform::MainLoop::main().advance(seconds); }

  std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>();
  std::shared_ptr<testing::TestRoot> root = std::make_shared<testing::TestRoot>();
};

TEST_F(CarouselViewTest, SeamCopiesGoRoundForwardAndJumpBackFromTheCopy) {
  auto carousel = make();
  carousel->setItems(seamItems(), CarouselLooping::SeamCopies);
  // Six pages of 320 points, copies included.
  EXPECT_EQ(carousel->strip().contentSize(), (Size{1920, 100}));
  EXPECT_EQ(carousel->currentIndex(), 1);  // the first real item, not its copy
  EXPECT_EQ(carousel->pageControl().numberOfPages(), 4);
  EXPECT_EQ(carousel->pageControl().currentPage(), 0);

  // Each step: (index in sight right after the step, index after it came to rest, dot).
  struct Step {
    // The two indexes differ where the step lands on a copy: {5, 1, 0} moves to the trailing copy
    // and comes to rest on item 1 with the first dot.
    int moved, rested, dot;
  };
  double sinceStep = 0;
  for (const Step& s : {Step{2, 2, 1}, Step{3, 3, 2}, Step{4, 4, 3}, Step{5, 1, 0}, Step{2, 2, 1}}) {
    // The first round advances 3.1 seconds, 0.1 past the timer. With the 0.4 below, 0.5 seconds
    // have gone since the step, so later rounds advance 3 - 0.5 + 0.1 = 2.6 to reach the same
    // point.
    advance(CarouselView::kDefaultStepSeconds - sinceStep + 0.1);  // the step's animation is running
    EXPECT_EQ(carousel->currentIndex(), s.moved);
    advance(0.4);  // it has ended
    sinceStep = 0.5;
    EXPECT_EQ(carousel->currentIndex(), s.rested);
    EXPECT_DOUBLE_EQ(carousel->strip().contentOffset().x, 320.0 * s.rested);
    EXPECT_EQ(carousel->pageControl().currentPage(), s.dot);
  }
}

TEST_F(CarouselViewTest, DraggingOntoTheLeadingCopyLandsOnTheLastRealItem) {
  auto carousel = make();
  carousel->setItems(seamItems(), CarouselLooping::SeamCopies);
  // Index 0 is the copy of item 4, so settling there gives index 4 and dot 3.
  testing::drag(carousel->strip(), 200, 0);  // back from item 1 onto the copy of the last
  EXPECT_EQ(carousel->currentIndex(), 4);
  EXPECT_EQ(carousel->pageControl().currentPage(), 3);
}

TEST_F(CarouselViewTest, RewindGoesBackToTheFirstAndFewerThanThreeSeamItemsRewind) {
  struct Case {
    std::vector<CarouselItem> items;
    CarouselLooping looping;
    // Two items given as SeamCopies start on index 0 and alternate, since they are too few for
    // seams; one item or none stays at 0.
    std::vector<int> shown;  // the index in sight after each of four steps
  };
  const Case cases[] = {
      {{{"a", "", 0}, {"b", "", 1}, {"c", "", 2}}, CarouselLooping::Rewind, {1, 2, 0, 1}},
      {{{"a", "", 0}, {"b", "", 1}}, CarouselLooping::SeamCopies, {1, 0, 1, 0}},
      {{{"a", "", -1}}, CarouselLooping::SeamCopies, {0, 0, 0, 0}},
      {{}, CarouselLooping::Rewind, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    auto carousel = make();
    carousel->setItems(c.items, c.looping);
    EXPECT_EQ(carousel->currentIndex(), 0);
    std::vector<int> shown;
    for (int i = 0; i < 4; ++i) {
      advance(CarouselView::kDefaultStepSeconds);
      shown.push_back(carousel->currentIndex());
    }
    EXPECT_EQ(shown, c.shown) << c.items.size() << " items";
    if (c.looping == CarouselLooping::Rewind) {
      EXPECT_EQ(carousel->pageControl().currentPage(), c.shown.back());
    }
    // The root lets go here and the local pointer at the end of the round, so this carousel's
    // timer does not run on into the next case.
    carousel->removeFromSuperview();
  }
}

TEST_F(CarouselViewTest, ATapTellsTheDelegateTheItemAndTitlesShowOnTheirPage) {
  auto carousel = make();
  auto recorder = std::make_shared<SelectionRecorder>();
  carousel->delegate = recorder;
  carousel->setItems(seamItems(), CarouselLooping::SeamCopies);
  carousel->pageAt(2)->sendActionsForControlEvents(kControlEventTouchUpInside);
  // Page 0 is the leading copy. The delegate gets the item exactly as it was supplied, hence tag
  // -1 and not the 3 of the original.
  carousel->pageAt(0)->sendActionsForControlEvents(kControlEventTouchUpInside);
  EXPECT_EQ(recorder->tags, (std::vector<int>{1, -1}));
  // Six items fill indexes 0 to 5, so 6 is the first one outside.
  EXPECT_FALSE(carousel->pageAt(6));

  // The 1 must match the title tag in the carousel's source, which is not visible from here.
  auto title = std::dynamic_pointer_cast<Label>(carousel->pageAt(2)->viewWithTag(1));
  ASSERT_TRUE(title);
  EXPECT_EQ(title->text(), "two");
  EXPECT_EQ(title->superview()->frame(), (Rect{0, 100 - CarouselView::kTitleBarHeight, 320, CarouselView::kTitleBarHeight}));

  // Looping falls back to its default, Rewind, and the six earlier pages are replaced by a single
  // one.
  carousel->setItems({{"plain", "", 7}});
  EXPECT_FALSE(carousel->pageAt(0)->viewWithTag(1));  // no title, no bar
  EXPECT_FALSE(carousel->pageAt(1));
}

TEST_F(CarouselViewTest, AGoneCarouselStopsStepping) {
  auto carousel = make();
  carousel->setItems(seamItems(), CarouselLooping::SeamCopies);
  std::weak_ptr<CarouselView> gone = carousel;
  // The root and the local pointer are the two owners; both must let go before the weak pointer
  // can expire.
  carousel->removeFromSuperview();
  carousel.reset();
  EXPECT_TRUE(gone.expired());
  advance(CarouselView::kDefaultStepSeconds * 3);  // its timer died with it
}

}  // namespace
}  // namespace ui
