/*
 * Drives touches and pinches through a small view tree and checks which actions run, in what order
 * and with what state. Each test attaches recognizers to a card under the root, then plays a
 * finger with TouchSequence or two with PinchSequence. Time comes from a manual clock on the main
 * loop, so timers and speeds depend only on how far a test advances it. Actions write into local
 * counters and logs, which the test compares after each step.
 */
#include "platform/ui/views/gesture.h"

#include "platform/base/main_loop.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/views/test_root.h"

#include <gtest/gtest.h>

namespace ui {
namespace {

using testing::TestRoot;

class GestureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The manual clock goes in before any view or touch exists, so everything a test creates runs
    // on it.
    platform::MainLoop::main().reset(std::make_shared<platform::ManualClock>());
    root = std::make_shared<TestRoot>();
    // The card sits at the root's origin, so window points and card points are the same numbers
    // throughout these tests.
    card = std::make_shared<View>(Rect{0, 0, 320, 200});
    root->addSubview(card);
  }
  void TearDown() override { platform::MainLoop::main().reset(std::make_shared<platform::ManualClock>()); }
  platform::MainLoop& loop() { return platform::MainLoop::main(); }
  // Moves in `steps` equal steps over `seconds`.
  void drag(TouchSequence& t, Point from, Point to, double seconds, int steps = 5) {
    // Time advances before each move, so every move has a later time than the one before. From x
    // 200 to 90 in 0.2 s, the moves land on 178, 156, 134, 112 and 90, spaced 0.04 s apart; the
    // last step lands exactly on the end point.
    for (int i = 1; i <= steps; ++i) {
      loop().advance(seconds / steps);
      t.moveTo({from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
    }
  }
  std::shared_ptr<TestRoot> root;
  std::shared_ptr<View> card;
};

TEST_F(GestureTest, LongPressFiresAtHalfASecondAndNotBefore) {
  std::vector<GestureState> states;
  auto press = std::make_shared<LongPressGestureRecognizer>([&](GestureRecognizer& g) { states.push_back(g.state()); });
  card->addGestureRecognizer(press);
  TouchSequence t(root, {50, 50});
  loop().advance(0.499);
  EXPECT_TRUE(states.empty());
  // The two advances add up to 0.5 s, the default minimumPressDuration, so the press must begin on
  // the clock alone, with no move or lift to trigger it.
  loop().advance(0.001);
  EXPECT_EQ(states, std::vector<GestureState>{GestureState::Began});
  t.end();
  EXPECT_EQ(states, (std::vector<GestureState>{GestureState::Began, GestureState::Ended}));

  states.clear();  // a touch that ends early, or wanders, never fires
  TouchSequence early(root, {50, 50});
  loop().advance(0.3);
  early.end();
  // The extra second runs well past the press time, so a timer left over from the lifted touch
  // would show up in the states.
  loop().advance(1);
  TouchSequence wander(root, {50, 50});
  // 30 points of movement is beyond the default allowableMovement of 10, so holding on for another
  // second must not fire.
  wander.moveTo({80, 50});
  loop().advance(1);
  wander.end();
  EXPECT_TRUE(states.empty());
}

// A view that sets up its recognizer in its own constructor, before anyone owns it.
class GuardedView : public View {
 public:
  explicit GuardedView(int* fired) : View(Rect{0, 0, 320, 200}) {
    // No shared_ptr owns the view yet, so the recognizer cannot hold its owner here and must find
    // it later through view(). The action keeps the raw counter pointer, which has to outlive the
    // view.
    addGestureRecognizer(std::make_shared<TapGestureRecognizer>([fired](GestureRecognizer&) { ++*fired; }));
  }
  bool allow = false;
  int asked = 0;
  bool gestureRecognizerShouldBegin(GestureRecognizer&) override {
    ++asked;
    return allow;
  }
};

TEST_F(GestureTest, RecognizerAddedInTheConstructorStillAsksItsView) {
  int fired = 0;
  auto guarded = std::make_shared<GuardedView>(&fired);
  // This view has the card's frame and is added after it, so the test relies on it being hit
  // instead of the card.
  root->addSubview(guarded);
  ASSERT_EQ(guarded->gestureRecognizers().front()->view(), guarded);
  TouchSequence refused(root, {50, 50});
  refused.end();
  // Without the check that the view was asked, a tap that failed for some other reason would pass
  // as a refusal.
  EXPECT_GT(guarded->asked, 0);
  EXPECT_EQ(fired, 0);
  loop().advance(1);
  guarded->allow = true;
  TouchSequence allowed(root, {50, 50});
  allowed.end();
  EXPECT_EQ(fired, 1);
}

TEST_F(GestureTest, RecognizerSeesTheTouchBeforeTheViewAndCancelsIt) {
  auto button = std::make_shared<Button>(Rect{10, 10, 100, 40});
  card->addSubview(button);
  std::vector<std::string> log;
  button->addTarget(nullptr, [&](Control&) { log.push_back("down"); }, kControlEventTouchDown);
  button->addTarget(nullptr, [&](Control&) { log.push_back("up"); }, kControlEventTouchUpInside);
  button->addTarget(nullptr, [&](Control&) { log.push_back("cancel"); }, kControlEventTouchCancel);
  auto press = std::make_shared<LongPressGestureRecognizer>([&](GestureRecognizer& g) {
    if (g.state() == GestureState::Began) log.push_back("press");
  });
  card->addGestureRecognizer(press);
  TouchSequence t(root, {30, 30});
  loop().advance(0.5);
  t.end();
  // The press begins at 0.5 s and cancels the button's touch at that moment, so the later lift
  // adds no "up". "press" comes before "cancel" because the action runs before the view's touches
  // are cancelled.
  EXPECT_EQ(log, (std::vector<std::string>{"down", "press", "cancel"}));

  log.clear();  // with cancelsTouchesInView off the button finishes its tap too
  press->cancelsTouchesInView = false;
  TouchSequence u(root, {30, 30});
  loop().advance(0.5);
  u.end();
  EXPECT_EQ(log, (std::vector<std::string>{"down", "press", "up"}));
}

TEST_F(GestureTest, ButtonTapWinsOverATapOnItsParent) {
  auto button = std::make_shared<Button>(Rect{10, 10, 100, 40});
  card->addSubview(button);
  int buttonTaps = 0, cardTaps = 0;
  button->addTarget(nullptr, [&](Control&) { ++buttonTaps; }, kControlEventTouchUpInside);
  card->addGestureRecognizer(std::make_shared<TapGestureRecognizer>([&](GestureRecognizer&) { ++cardTaps; }));
  // The temporary sequence puts the finger down, lifts it and is destroyed within this one
  // statement. The point lies in the button, which makes the button the hit view and lets it
  // refuse the card's tap.
  TouchSequence(root, {30, 30}).end();
  EXPECT_EQ(buttonTaps, 1);
  EXPECT_EQ(cardTaps, 0);
  // This point is inside the card but outside the button, so no control stands in the way.
  TouchSequence(root, {200, 150}).end();
  EXPECT_EQ(cardTaps, 1);
}

// Answers the three delegate questions from plain flags, so a test can change an answer between
// touches.
struct Gate : GestureRecognizerDelegate {
  bool begin = true;
  bool receive = true;
  bool together = false;
  bool gestureRecognizerShouldBegin(GestureRecognizer&) override { return begin; }
  bool gestureRecognizerShouldReceiveTouch(GestureRecognizer&, const Touch&) override { return receive; }
  bool gestureRecognizerShouldRecognizeSimultaneously(GestureRecognizer&, GestureRecognizer&) override {
    return together;
  }
};

TEST_F(GestureTest, DelegateChecksGateRecognition) {
  auto gate = std::make_shared<Gate>();
  int taps = 0, outerTaps = 0;
  auto tap = std::make_shared<TapGestureRecognizer>([&](GestureRecognizer&) { ++taps; });
  // The recognizer holds its delegate weakly; the local `gate` is what keeps it alive for the
  // whole test.
  tap->delegate = gate;
  card->addGestureRecognizer(tap);
  root->addGestureRecognizer(std::make_shared<TapGestureRecognizer>([&](GestureRecognizer&) { ++outerTaps; }));

  TouchSequence(root, {50, 50}).end();
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(outerTaps, 0);  // the inner tap won

  gate->begin = false;  // the inner tap fails, so the outer one may win
  TouchSequence(root, {50, 50}).end();
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(outerTaps, 1);

  gate->begin = true;
  gate->receive = false;  // never sees the touch
  TouchSequence(root, {50, 50}).end();
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(outerTaps, 2);

  gate->receive = true;
  // Only the inner tap has a delegate, so this also shows that a yes from one side is enough for
  // both to run.
  gate->together = true;  // both recognize
  TouchSequence(root, {50, 50}).end();
  EXPECT_EQ(taps, 2);
  EXPECT_EQ(outerTaps, 3);
}

TEST_F(GestureTest, SwipeNeedsDistanceDirectionAndSpeed) {
  int lefts = 0;
  auto swipe = std::make_shared<SwipeGestureRecognizer>([&](GestureRecognizer&) { ++lefts; });
  swipe->direction = kSwipeDirectionLeft;
  card->addGestureRecognizer(swipe);
  struct Case {
    const char* name;
    Point to;
    double seconds;
    int fires;
  };
  // The first case moves 110 points left and 5 down. The others each break one limit: 40 points is
  // under 50, 100 points go right, 110 points take 1.5 s, and 60 left with 90 down exceeds half
  // sideways.
  const Case cases[] = {
      {"quick left", {90, 105}, 0.2, 1},
      {"too short", {160, 100}, 0.2, 0},
      {"wrong way", {300, 100}, 0.2, 0},
      {"too slow", {90, 100}, 1.5, 0},
      {"too steep", {140, 190}, 0.2, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    lefts = 0;
    TouchSequence t(root, {200, 100});
    drag(t, {200, 100}, c.to, c.seconds);
    t.end();
    // The quick swipe is already 66 points left after its third step, so its later moves qualify
    // too, yet it must fire just once.
    EXPECT_EQ(lefts, c.fires);
  }
}

TEST_F(GestureTest, PanReportsTranslationAndVelocity) {
  std::vector<GestureState> states;
  Point lastTranslation;
  auto pan = std::make_shared<PanGestureRecognizer>();
  pan->addTarget(this, [&](GestureRecognizer& g) {
    states.push_back(g.state());
    lastTranslation = static_cast<PanGestureRecognizer&>(g).translationInView(card.get());
  });
  card->addGestureRecognizer(pan);
  TouchSequence t(root, {100, 100});
  t.moveTo({105, 100});  // below the 10-point threshold
  EXPECT_TRUE(states.empty());
  loop().advance(0.1);
  t.moveTo({130, 100});
  EXPECT_EQ(states, std::vector<GestureState>{GestureState::Began});
  // Translation counts from the touch down at 100, not from where the threshold was crossed, so
  // the first report is already 30.
  EXPECT_EQ(lastTranslation, (Point{30, 0}));
  // Velocity covers the last move alone: 25 points, from 105 to 130, in 0.1 s.
  EXPECT_EQ(pan->velocityInView(nullptr), (Point{250, 0}));
  // Zeroing here makes (130, 100) the new origin, so the move to (140, 110) reads as (10, 10).
  pan->setTranslation({0, 0}, card.get());
  loop().advance(0.1);
  t.moveTo({140, 110});
  EXPECT_EQ(lastTranslation, (Point{10, 10}));
  t.end();
  EXPECT_EQ(states.back(), GestureState::Ended);
  pan->removeTarget(this);
  TouchSequence u(root, {100, 100});
  u.moveTo({150, 100});
  u.end();
  // The three states are began, changed and ended from the first touch; the second pan adds none
  // because its target was removed.
  EXPECT_EQ(states.size(), 3u);
}

TEST_F(GestureTest, PinchGoesToTheNearestPinchUnderThePointAndReportsScale) {
  std::vector<std::pair<GestureState, double>> heard;
  auto pinch = std::make_shared<PinchGestureRecognizer>();
  pinch->addTarget(this, [&](GestureRecognizer& g) {
    heard.emplace_back(g.state(), static_cast<PinchGestureRecognizer&>(g).scale());
  });
  card->addGestureRecognizer(pinch);
  // A button on the card: the pinch passes through it to the card.
  auto button = std::make_shared<Button>(Rect{10, 10, 50, 50});
  card->addSubview(button);
  {
    // The inner block matters: the pinch ends when `p` is destroyed at the closing brace.
    PinchSequence p(root, {20, 20});
    EXPECT_EQ(p.recognizer(), pinch);
    EXPECT_TRUE(heard.empty());  // nothing until the fingers move
    loop().advance(0.5);
    p.scaleTo(1.5);
    // The scale went from 1 to 1.5 in 0.5 s, which is 1 per second.
    EXPECT_DOUBLE_EQ(pinch->velocity(), 1);
    EXPECT_EQ(pinch->locationInView(card.get()), (Point{20, 20}));
    pinch->setScale(1);  // an action reading each change on its own
    // scaleTo counts from the fingers' first distance. The scale was set to 1 when they stood at
    // 1.5, so 3 now reads as 3 / 1.5 = 2.
    p.scaleTo(3);
  }  // lifting the fingers ends it
  using S = GestureState;
  EXPECT_EQ(heard, (std::vector<std::pair<S, double>>{{S::Began, 1.5}, {S::Changed, 2}, {S::Ended, 2}}));
  EXPECT_EQ(pinch->state(), S::Possible);

  // One finger never begins it; outside the card nothing takes a pinch.
  heard.clear();
  TouchSequence one(root, {100, 100});
  one.moveTo({200, 150});
  one.end();
  // The card ends at y 200, so this point is below it and no view there has a pinch recognizer.
  PinchSequence outside(root, {100, 300});
  EXPECT_FALSE(outside.recognizer());
  outside.scaleTo(2);
  // A recognizer that is off takes no pinch.
  pinch->setEnabled(false);
  PinchSequence off(root, {100, 100});
  EXPECT_FALSE(off.recognizer());
  EXPECT_TRUE(heard.empty());
}

}  // namespace
}  // namespace ui
