/*
 * Checks that the indicator is one shared object, that it moves between views, and that its box
 * and frames have the expected geometry and order. The instance is static and outlives each test,
 * so the tests that start it also stop it and leave it without a superview for the next one.
 */
#include "core/ui/feedback/nuvrel_indicator.h"

#include "testing/screen/screen_fixture.h"
#include "platform/ui/controllers/view_controller.h"
#include "platform/ui/controllers/window.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace nuvrel {
namespace {

// Stands first so that, in file order, neither thread finds the instance already made.
TEST(NuvrelIndicatorTest, OneInstanceEvenWhenFirstAskedFromTwoThreads) {
  std::shared_ptr<NuvrelIndicator> a, b;
  std::thread t1([&] { a = NuvrelIndicator::getInstance(); });
  std::thread t2([&] { b = NuvrelIndicator::getInstance(); });
  // Both joins must come before the comparison: they make the threads' writes to a and b visible
  // here.
  t1.join();
  t2.join();
  EXPECT_EQ(a, b);
  EXPECT_EQ(a, NuvrelIndicator::getInstance());
}

TEST(NuvrelIndicatorTest, MovesBetweenViewsAndOneStopRemovesIt) {
  sim::ScreenFixture fixture{sim::ScreenBackend::FakeTransport};
  ui::Harness& h = fixture.harness();
  auto screen = std::make_shared<ui::ViewController>();
  h.show(screen);
  auto a = std::make_shared<ui::View>(ui::Rect{0, 0, 375, 667});
  auto b = std::make_shared<ui::View>(ui::Rect{0, 0, 375, 667});
  screen->view()->addSubview(a);
  screen->view()->addSubview(b);

  auto indicator = NuvrelIndicator::getInstance();
  indicator->startAnimation(*a);
  EXPECT_TRUE(indicator->isAnimating());
  EXPECT_EQ(indicator->superview(), a.get());
  EXPECT_TRUE(indicator->frameView()->isAnimating());

  // There is no stop in between: the second start alone has to take the indicator out of the first
  // view.
  indicator->startAnimation(*b);
  EXPECT_EQ(indicator->superview(), b.get());
  EXPECT_TRUE(a->subviews().empty());

  indicator->stopAnimation();
  EXPECT_FALSE(indicator->isAnimating());
  EXPECT_EQ(indicator->superview(), nullptr);
  EXPECT_FALSE(indicator->frameView()->isAnimating());
  EXPECT_TRUE(b->subviews().empty());

  // Stopping again leaves it stopped and nowhere.
  indicator->stopAnimation();
  EXPECT_FALSE(indicator->isAnimating());
  EXPECT_EQ(indicator->superview(), nullptr);
}

TEST(NuvrelIndicatorTest, BoxCentredOnTheScreenWithThreeFramesInHalfASecond) {
  sim::ScreenFixture fixture{platform::DeviceProfile::phone320x568(), sim::ScreenBackend::FakeTransport};
  auto holder = std::make_shared<ui::View>(ui::Rect{0, 0, 320, 568});
  auto indicator = NuvrelIndicator::getInstance();
  // The instance may date from a test with another screen size; starting it places the box again
  // for this one.
  indicator->startAnimation(*holder);
  // Half of 320 x 568 is 160 and 284; taking off half the box side, 38, gives the origin.
  EXPECT_EQ(indicator->box()->frame(), (ui::Rect{160 - 38, 284 - 38, 76, 76}));
  // An inset of 5 on each side leaves 76 - 10 = 66.
  EXPECT_EQ(indicator->frameView()->frame(), (ui::Rect{5, 5, 66, 66}));
  EXPECT_EQ(indicator->box()->layer().cornerRadius, 10);
  EXPECT_TRUE(indicator->box()->clipsToBounds());
  ASSERT_EQ(indicator->frameView()->animationImages.size(), 3u);
  std::vector<std::string> names;
  for (auto& image : indicator->frameView()->animationImages) names.push_back(image->name());
  EXPECT_EQ(names, (std::vector<std::string>{"loading1", "loading3", "loading2"}));
  EXPECT_DOUBLE_EQ(indicator->frameView()->animationDuration, 0.5);
  EXPECT_EQ(indicator->frameView()->animationRepeatCount, 0);
  // The indicator itself has no size, so the box never takes a touch.
  EXPECT_EQ(holder->hitTest({160, 284}, nullptr), holder);
  // Takes the static indicator out of the local holder before the holder is destroyed.
  indicator->stopAnimation();
}

}  // namespace
}  // namespace nuvrel
