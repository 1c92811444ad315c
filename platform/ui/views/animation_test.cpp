/*
 * Drives block, old-style and keyed animations on a hand-moved clock and checks what they report
 * and what shows at each moment. Each test puts views under a TestRoot, or leaves them out of any
 * window on purpose, starts an animation, then moves time with advance() or runs due work with
 * runPending(). Model values are read straight after the change, while completions and delegates
 * are looked at only after the loop has turned. The main loop is shared by the whole process, so
 * the fixture replaces its clock around each test. Callbacks write into locals captured by
 * reference, so the loop must not run them after the test body has returned.
 */
#include "platform/ui/views/animation.h"

#include "platform/base/main_loop.h"
#include "platform/ui/lists/scroll_view.h"
#include "platform/ui/views/test_root.h"
#include "platform/ui/views/view.h"

#include <gtest/gtest.h>

namespace ui {
namespace {

using testing::TestRoot;

class AnimationTest : public ::testing::Test {
 protected:
  // A fresh manual clock makes time stand still until a test advances it, so boundaries such as
  // 0.299 s against 0.3 s can be checked without waiting.
  void SetUp() override { platform::MainLoop::main().reset(std::make_shared<platform::ManualClock>()); }
  // Resetting again afterwards keeps this test's clock and loop state from reaching whatever uses
  // the process-wide loop next.
  void TearDown() override { platform::MainLoop::main().reset(std::make_shared<platform::ManualClock>()); }
  platform::MainLoop& loop() { return platform::MainLoop::main(); }
};

TEST_F(AnimationTest, FadeSetsAlphaAtOnceAndRemovesInCompletionAfterTheDuration) {
  auto root = std::make_shared<TestRoot>();
  auto toast = std::make_shared<View>(Rect{0, 0, 100, 40});
  root->addSubview(toast);
  std::vector<bool> results;
  View::animateWithDuration(0.3, [&] { toast->setAlpha(0); },
                            [&](bool finished) {
                              results.push_back(finished);
                              toast->removeFromSuperview();
                            });
  EXPECT_EQ(toast->alpha(), 0);
  // One millisecond short of the 0.3 s duration: the view must still be in the tree and the
  // completion not yet run. The next step of 0.001 s reaches the end.
  loop().advance(0.299);
  EXPECT_EQ(toast->superview(), root.get());
  EXPECT_TRUE(results.empty());
  loop().advance(0.001);
  EXPECT_EQ(toast->superview(), nullptr);
  EXPECT_EQ(results, std::vector<bool>{true});
  // Going well past the end shows that the completion ran once and is not repeated by a later
  // turn.
  loop().advance(1);
  EXPECT_EQ(results.size(), 1u);
}

TEST_F(AnimationTest, LeavingTheWindowCutsTheAnimationShortOnce) {
  auto root = std::make_shared<TestRoot>();
  auto parent = std::make_shared<View>();
  auto v = std::make_shared<View>();
  parent->addSubview(v);
  root->addSubview(parent);
  std::vector<bool> results;
  // Only the child is changed inside the block, so the run holds the child and not the parent.
  // That makes the removal below a test of the window change reaching descendants.
  View::animateWithDuration(0.3, [&] { v->setAlpha(0); }, [&](bool f) { results.push_back(f); });
  EXPECT_EQ(AnimationSupport::runningCount(), 1u);
  parent->removeFromSuperview();  // the animated view leaves with its parent
  loop().runPending();
  EXPECT_EQ(results, std::vector<bool>{false});
  // 0.5 s passes the original end at 0.3 s. An end timer left alive by the cut would add a second
  // result here.
  loop().advance(0.5);
  EXPECT_EQ(results.size(), 1u);
  EXPECT_EQ(AnimationSupport::runningCount(), 0u);
}

// With no window to leave or no changed view there is nothing to wait for, so the 0.3 s is
// skipped. The result is still true, unlike a cut, and it arrives without the clock moving.
TEST_F(AnimationTest, OffscreenOrEmptyAnimationsCompleteOnTheNextTurn) {
  auto v = std::make_shared<View>();  // in no window
  std::vector<bool> results;
  View::animateWithDuration(0.3, [&] { v->setAlpha(0); }, [&](bool f) { results.push_back(f); });
  View::animateWithDuration(0.3, [] {}, [&](bool f) { results.push_back(f); });
  EXPECT_TRUE(results.empty());  // never inside the call
  loop().runPending();
  EXPECT_EQ(results, (std::vector<bool>{true, true}));
}

TEST_F(AnimationTest, ChainedAnimationsRunBackToBackWithDelay) {
  auto root = std::make_shared<TestRoot>();
  auto v = std::make_shared<View>(Rect{0, 0, 10, 10});
  root->addSubview(v);
  std::vector<std::string> log;
  // The delay comes after the duration in the arguments: 0.2 s of animation after a 0.1 s wait, so
  // the completion is due at 0.3 s.
  View::animateWithDuration(0.2, 0.1, kAnimationOptionCurveEaseOut, [&] { v->setCenter({100, 100}); },
                            [&](bool) {
                              log.push_back("first");
                              View::animateWithDuration(0.5, [&] { v->setAlpha(0.5); },
                                                        [&](bool) { log.push_back("second"); });
                            });
  EXPECT_EQ(v->center(), (Point{100, 100}));
  // Reaching 0.3 s runs the first completion, which starts the second block. Its alpha is
  // therefore already 0.5 here, while its own completion is due 0.5 s later, at 0.8 s.
  loop().advance(0.3);
  EXPECT_EQ(log, std::vector<std::string>{"first"});
  EXPECT_EQ(v->alpha(), 0.5);
  loop().advance(0.5);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
}

TEST_F(AnimationTest, ResigningActiveCutsEverythingShort) {
  auto root = std::make_shared<TestRoot>();
  auto v = std::make_shared<View>();
  root->addSubview(v);
  std::vector<bool> results;
  // The repeat option keeps this run going past its 1 s duration, which is why there is still no
  // result after 10 s.
  View::animateWithDuration(1, 0, kAnimationOptionRepeat, [&] { v->setAlpha(0.2); },
                            [&](bool f) { results.push_back(f); });
  auto spin = std::make_shared<BasicAnimation>("transform.rotation.z");
  spin->toValue = 2 * kPi;
  spin->repeatCount = kRepeatForever;
  // Starts as true so that only a call to onStop with false can satisfy the check at the end.
  bool spinFinished = true;
  spin->onStop = [&](bool f) { spinFinished = f; };
  v->layer().addAnimation(spin, "spin");
  loop().advance(10);
  EXPECT_TRUE(results.empty());
  AnimationSupport::cancelAll();
  loop().runPending();
  EXPECT_EQ(results, std::vector<bool>{false});
  EXPECT_FALSE(spinFinished);
  EXPECT_EQ(v->layer().animationForKey("spin"), nullptr);
}

// Keeps each stop with its id in order of arrival. Animations hold their delegate through a
// weak_ptr, so a test must keep its own shared_ptr to the recorder until the stop has come.
struct StopRecorder : AnimationDelegate {
  std::vector<std::pair<std::string, bool>> stops;
  void animationDidStop(const std::string& id, bool finished) override { stops.emplace_back(id, finished); }
};

TEST_F(AnimationTest, OldStyleAnimationsTellTheirStopDelegate) {
  auto root = std::make_shared<TestRoot>();
  auto v = std::make_shared<View>();
  root->addSubview(v);
  auto delegate = std::make_shared<StopRecorder>();
  // Changes made between begin and commit belong to the animation, so the duration and delegate
  // are set first and the frame moves inside the pair. The name given here comes back as the id in
  // the stop call.
  View::beginAnimations("slide");
  View::setAnimationDuration(0.4);
  View::setAnimationDelegate(delegate);
  v->setFrame({0, 100, 10, 10});
  View::commitAnimations();
  EXPECT_EQ(v->frame().y(), 100);
  loop().advance(0.39);
  EXPECT_TRUE(delegate->stops.empty());
  loop().advance(0.01);
  EXPECT_EQ(delegate->stops, (std::vector<std::pair<std::string, bool>>{{"slide", true}}));
}

// The model offset is the end at once; what shows follows the block's curve
// from where it started, each repetition from the start again, and the model
// once the block is over.
TEST_F(AnimationTest, AnimatedScrollOffsetsShowTheirValueOnTheClock) {
  auto root = std::make_shared<TestRoot>();
  auto scroll = std::make_shared<ScrollView>(Rect{0, 0, 100, 100});
  root->addSubview(scroll);
  scroll->setContentSize({100, 1000});
  // Reads the offset as shown at the clock's present time, apart from contentOffset(), which gives
  // the model value.
  auto shownY = [&] { return scroll->presentedBounds(loop().now()).y(); };

  View::beginAnimations("ScrollTop");
  View::setAnimationDuration(2);
  View::setAnimationCurve(AnimationCurve::Linear);
  // Three passes of 2 s make 6 s in all. The linear curve keeps the expected values exact: 0.5 s
  // into a pass is a quarter of the way, 400 x 0.25 = 100.
  View::setAnimationRepeatCount(3);
  scroll->setContentOffset({0, 400});
  View::commitAnimations();
  EXPECT_EQ(scroll->contentOffset().y, 400);
  EXPECT_DOUBLE_EQ(shownY(), 0);
  loop().advance(0.5);
  EXPECT_DOUBLE_EQ(shownY(), 100);
  loop().advance(2);  // 2.5 s: a quarter into the second pass
  EXPECT_DOUBLE_EQ(shownY(), 100);
  loop().advance(3.5);  // 6 s: all three passes done
  EXPECT_DOUBLE_EQ(shownY(), 400);

  // Eased by default; a plain set shows at once.
  View::beginAnimations("ease");
  View::setAnimationDuration(1);
  scroll->setContentOffset({0, 0});
  View::commitAnimations();
  // A quarter of the way from 400 to 0 would show 300 on a straight line. The eased start is
  // slower, so the value is still between 300 and 400.
  loop().advance(0.25);
  EXPECT_GT(shownY(), 300);
  EXPECT_LT(shownY(), 400);
  // Set outside a block while the ease still has 0.75 s to run: the shown value must jump to 50
  // and not go on along the old curve.
  scroll->setContentOffset({0, 50});
  EXPECT_DOUBLE_EQ(shownY(), 50);
}

TEST_F(AnimationTest, KeyedRotationRepeatsThenIsRemovedOrKept) {
  auto root = std::make_shared<TestRoot>();
  auto wheel = std::make_shared<View>(Rect{0, 0, 100, 100});
  root->addSubview(wheel);
  auto delegate = std::make_shared<StopRecorder>();
  auto turn = std::make_shared<BasicAnimation>("transform.rotation.z");
  turn->fromValue = 0;
  turn->toValue = kPi;
  turn->duration = 1;
  // Two passes of 1 s: the stop is due at 2 s, so nothing may be reported at 0.5 + 1.49 = 1.99 s.
  // The key given to addAnimation is the id the delegate receives.
  turn->repeatCount = 2;
  turn->delegate = delegate;
  wheel->layer().addAnimation(turn, "turn");
  loop().advance(0.5);
  EXPECT_NEAR(turn->valueAt(loop().now()), kPi / 2, 1e-9);
  loop().advance(1.49);
  EXPECT_TRUE(delegate->stops.empty());
  loop().advance(0.01);
  EXPECT_EQ(delegate->stops, (std::vector<std::pair<std::string, bool>>{{"turn", true}}));
  EXPECT_EQ(wheel->layer().animationForKey("turn"), nullptr);

  // No start value is given here. Staying on the layer takes removedOnCompletion = false, and the
  // forward fill is set with it; after 2 s, twice the duration, the value must rest at the end.
  auto kept = std::make_shared<BasicAnimation>("transform.rotation.z");
  kept->toValue = kPi;
  kept->duration = 1;
  kept->removedOnCompletion = false;
  kept->fillMode = Animation::FillMode::Forwards;
  wheel->layer().addAnimation(kept, "kept");
  loop().advance(2);
  ASSERT_EQ(wheel->layer().animationForKey("kept"), kept);
  EXPECT_TRUE(kept->isFinished());
  EXPECT_NEAR(kept->valueAt(loop().now()), kPi, 1e-9);
}

TEST_F(AnimationTest, BasicValuesFollowTheTimingCurveAndTheLayerShowsTheLatest) {
  auto root = std::make_shared<TestRoot>();
  auto wheel = std::make_shared<View>(Rect{0, 0, 100, 100});
  root->addSubview(wheel);
  auto eased = std::make_shared<BasicAnimation>("transform.rotation.z");
  eased->fromValue = 0;
  eased->toValue = 8;
  eased->duration = 4;
  eased->timing = AnimationCurve::EaseInOut;
  wheel->layer().addAnimation(eased, "");
  // One second is a quarter of the 4 s duration, where a linear curve would give 8 x 0.25 = 2. The
  // ease must lie below that, and at half time its symmetry brings it to 4.
  loop().advance(1);
  const double quarter = eased->valueAt(loop().now());
  EXPECT_GT(quarter, 0.5);
  EXPECT_LT(quarter, 2);  // slow at first
  loop().advance(1);
  EXPECT_NEAR(eased->valueAt(loop().now()), 4, 1e-6);
  EXPECT_NEAR(*wheel->layer().presentedValue("transform.rotation.z", loop().now()), 4, 1e-6);
  // A key path that no animation on the layer drives gives an empty optional, not zero.
  EXPECT_FALSE(wheel->layer().presentedValue("opacity", loop().now()));

  auto later = std::make_shared<BasicAnimation>("transform.rotation.z");
  later->fromValue = 1;
  later->toValue = 2;
  later->duration = 10;
  // The first animation is still running at about 4, so a shown value of 1 proves that the one
  // added later wins. The empty key lets both stay on the layer.
  wheel->layer().addAnimation(later, "");
  EXPECT_NEAR(*wheel->layer().presentedValue("transform.rotation.z", loop().now()), 1, 1e-9);
  // The first had 2 s left and the second lasts 10 s, so 20 s takes both past their end.
  loop().advance(20);
  // Both ended and were taken off the layer: nothing shows any more.
  EXPECT_FALSE(wheel->layer().presentedValue("transform.rotation.z", loop().now()));
}

TEST_F(AnimationTest, UnkeyedTransitionsRunSideBySide) {
  auto root = std::make_shared<TestRoot>();
  auto bar = std::make_shared<View>();
  root->addSubview(bar);
  int stops = 0;
  for (int i = 0; i < 2; ++i) {
    auto fade = std::make_shared<Transition>();
    fade->duration = 0.2;
    // A true result adds 1 and a false one adds 0, so a total of 2 means that both fades ran to
    // their end.
    fade->onStop = [&](bool finished) { stops += finished; };
    bar->layer().addAnimation(fade, "");
  }
  EXPECT_EQ(bar->layer().animationKeys().size(), 2u);
  loop().advance(0.2);
  EXPECT_EQ(stops, 2);
  EXPECT_TRUE(bar->layer().animationKeys().empty());
}

TEST_F(AnimationTest, LeavingTheWindowStopsKeyedAnimationsUnfinished) {
  auto root = std::make_shared<TestRoot>();
  auto v = std::make_shared<View>();
  root->addSubview(v);
  auto a = std::make_shared<BasicAnimation>("opacity");
  a->duration = 1;
  std::vector<bool> stops;
  a->onStop = [&](bool f) { stops.push_back(f); };
  v->layer().addAnimation(a, "fade");
  v->removeFromSuperview();
  // Two seconds pass the 1 s duration, so a stop that was reported as unfinished must not be
  // followed by a finished one.
  loop().advance(2);
  EXPECT_EQ(stops, std::vector<bool>{false});
}

}  // namespace
}  // namespace ui
