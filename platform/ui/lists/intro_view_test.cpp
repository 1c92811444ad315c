/*
 * Checks both ways an intro can end, by scrolling and by the skip button, counting delegate calls
 * to prove it ends once. The fixture shows a two-page intro without a fade, on a main loop driven
 * by a manual clock, so a test moves time itself.
 */
#include "platform/ui/lists/intro_view.h"

#include "platform/base/main_loop.h"
#include "platform/ui/views/test_root.h"

#include <gtest/gtest.h>

namespace ui {
namespace {

struct FinishCounter : IntroDelegate {
  int finished = 0;
  void introDidFinish(IntroView&) override { ++finished; }
};

class IntroViewTest : public ::testing::Test {
 protected:
  IntroViewTest() {
    platform::MainLoop::main().reset(clock);
    intro = std::make_shared<IntroView>(root->bounds(), std::vector<IntroPage>{IntroPage::page(), IntroPage::page()});
    intro->delegate = counter;
    intro->showInView(*root, 0);
  }
  // These members are initialized in this order before the constructor body runs, which is why the
  // body can already use the clock, root and counter.
  std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>();
  std::shared_ptr<testing::TestRoot> root = std::make_shared<testing::TestRoot>();
  std::shared_ptr<FinishCounter> counter = std::make_shared<FinishCounter>();
  std::shared_ptr<IntroView> intro;
};

TEST_F(IntroViewTest, ScrollingOntoTheBlankPageFadesAndEndsOnce) {
  EXPECT_EQ(intro->scrollView().contentSize(), (Size{960, 480}));  // two pages and the blank one
  intro->scrollView().setContentOffset({320, 0});
  EXPECT_EQ(intro->currentPageIndex(), 1);
  EXPECT_EQ(intro->alpha(), 1);
  intro->scrollView().setContentOffset({480, 0});  // half-way to the blank page
  EXPECT_DOUBLE_EQ(intro->alpha(), 0.5);
  EXPECT_EQ(counter->finished, 0);
  intro->scrollView().setContentOffset({640, 0});
  EXPECT_EQ(counter->finished, 1);
  EXPECT_FALSE(intro->superview());
  // Goes back and onto the blank page again; the count must stay at one.
  intro->scrollView().setContentOffset({600, 0});
  intro->scrollView().setContentOffset({640, 0});
  EXPECT_EQ(counter->finished, 1);
}

TEST_F(IntroViewTest, SkipFadesOutThenEndsAndNoSkipButtonLeavesNone) {
  ASSERT_TRUE(intro->skipButton());
  intro->skipButton()->sendActionsForControlEvents(kControlEventTouchUpInside);
  EXPECT_EQ(counter->finished, 0);  // still fading
  // Just past the 0.3 second fade, whose completion ends the intro.
  platform::MainLoop::main().advance(0.31);
  EXPECT_EQ(counter->finished, 1);
  EXPECT_FALSE(intro->superview());

  // With the button set to nullptr, no Button may remain among the direct subviews.
  auto bare = std::make_shared<IntroView>(root->bounds(), std::vector<IntroPage>{IntroPage::page()});
  bare->setSkipButton(nullptr);
  EXPECT_FALSE(bare->skipButton());
  for (auto& sub : bare->subviews()) EXPECT_FALSE(dynamic_cast<Button*>(sub.get()));
}

}  // namespace
}  // namespace ui
