/*
 * Tests what views promise the rest of the toolkit: geometry, hierarchy, window hooks, touch
 * delivery, layout passes and the first responder. Most tests build a small tree, change it and
 * compare the result with values worked out by hand. Those that need a window hang the tree on a
 * TestRoot, and taps are played through a TouchSequence. Layout waits for the main loop, so the
 * layout test has to run the loop itself before it counts.
 */
#include "platform/ui/views/view.h"

#include "platform/base/main_loop.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/views/gesture.h"
#include "platform/ui/views/test_root.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ui {
namespace {

using testing::TestRoot;

// The main loop is shared by the whole process, so it gets a new manual clock both before and
// after each test.
class ViewTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::MainLoop::main().reset(std::make_shared<platform::ManualClock>()); }
  void TearDown() override { platform::MainLoop::main().reset(std::make_shared<platform::ManualClock>()); }
};

TEST_F(ViewTest, FrameBoundsAndCenterFollowEachOther) {
  auto v = std::make_shared<View>(Rect{10, 20, 100, 50});
  EXPECT_EQ(v->center(), (Point{60, 45}));
  EXPECT_EQ(v->bounds(), (Rect{0, 0, 100, 50}));
  v->setCenter({100, 100});
  // The size stays and the origin follows the centre: 100 - 100/2 = 50 and 100 - 50/2 = 75.
  EXPECT_EQ(v->frame(), (Rect{50, 75, 100, 50}));
  v->setBounds({0, 0, 40, 40});
  // New bounds resize about the centre, which stays at (100, 100): 100 - 40/2 = 80.
  EXPECT_EQ(v->frame(), (Rect{80, 80, 40, 40}));
  // A quarter turn swaps the frame's width and height about the centre.
  v->setTransform(AffineTransform::rotation(kPi / 2));
  Rect g = v->frame();
  EXPECT_NEAR(g.width(), 40, 1e-9);
  // A 40 by 40 square looks the same after a quarter turn, so the swap only shows once the sides
  // differ.
  v->setBounds({0, 0, 40, 20});
  g = v->frame();
  EXPECT_NEAR(g.width(), 20, 1e-9);
  EXPECT_NEAR(g.height(), 40, 1e-9);
  EXPECT_NEAR(g.midX(), 100, 1e-9);
}

TEST_F(ViewTest, AnchorPointIsWhereTheCentreSitsAndWhatTheViewTurnsAbout) {
  auto v = std::make_shared<View>(Rect{0, 0, 40, 20});
  v->setAnchorPoint({0, 0});
  v->setCenter({100, 100});
  // With the anchor at the top-left corner, the centre names that corner, so no half size is
  // subtracted.
  EXPECT_EQ(v->frame(), (Rect{100, 100, 40, 20}));
  v->setTransform(AffineTransform::rotation(kPi / 2));  // about the top-left corner
  Rect f = v->frame();
  // With y pointing down, the quarter turn takes (x, y) to (-y, x). The 40 by 20 box then spans
  // -20 to 0 across and 0 to 40 down from the anchor, so its left edge is 100 - 20 = 80.
  EXPECT_NEAR(f.x(), 80, 1e-9);
  EXPECT_NEAR(f.y(), 100, 1e-9);
  EXPECT_NEAR(f.width(), 20, 1e-9);
  EXPECT_NEAR(f.height(), 40, 1e-9);
  // Setting a transform replaces the rotation rather than adding to it, so the frame is 40 by 20
  // again.
  v->setTransform(AffineTransform::translation(5, -5));
  EXPECT_EQ(v->frame(), (Rect{105, 95, 40, 20}));
}

TEST(GeometryTest, RectsAreHalfOpenAndCombine) {
  Rect r{0, 0, 10, 10};
  EXPECT_TRUE(r.contains(Point{0, 0}));
  EXPECT_FALSE(r.contains(Point{10, 5}));  // the max edge is outside
  EXPECT_EQ(r.intersection({5, 5, 10, 10}), (Rect{5, 5, 5, 5}));
  EXPECT_EQ(r.intersection({10, 0, 5, 5}), Rect{});  // touching edges do not meet
  EXPECT_EQ(r.unionWith({20, 20, 5, 5}), (Rect{0, 0, 25, 25}));
  // Edges round outwards: 0.5 to 10.5 and 0.2 to 10.2 both become 0 to 11.
  EXPECT_EQ((Rect{0.5, 0.2, 10, 10}).integral(), (Rect{0, 0, 11, 11}));
  // A negative size extends back from the origin: 10 - 4 = 6 and 10 - 6 = 4.
  EXPECT_EQ((Rect{10, 10, -4, -6}).standardized(), (Rect{6, 4, 4, 6}));
  // The receiver of concat applies first: (1 + 3) * 2 = 8 and (1 + 4) * 2 = 10. Scaling first
  // would give (5, 6).
  AffineTransform t = AffineTransform::translation(3, 4).concat(AffineTransform::scale(2, 2));
  EXPECT_EQ(t.apply(Point{1, 1}), (Point{8, 10}));
  EXPECT_EQ(t.inverted().apply(Point{8, 10}), (Point{1, 1}));
}

TEST_F(ViewTest, ConvertsPointsThroughOffsetsBoundsOriginAndTransforms) {
  auto root = std::make_shared<TestRoot>();
  auto a = std::make_shared<View>(Rect{10, 10, 200, 200});
  auto b = std::make_shared<View>(Rect{20, 30, 50, 50});
  root->addSubview(a);
  a->addSubview(b);
  // A null target means going up through every superview, adding each offset: 20 + 10 = 30 and 30
  // + 10 = 40.
  EXPECT_EQ(b->convertPoint({0, 0}, nullptr), (Point{30, 40}));
  EXPECT_EQ(b->convertPointFrom({30, 40}, nullptr), (Point{0, 0}));
  a->setBounds({0, 100, 200, 200});  // scrolled down by 100
  // The parent's bounds origin is subtracted on the way up: 30 - 100 + 10 = -60.
  EXPECT_EQ(b->convertPoint({0, 0}, nullptr), (Point{30, -60}));
  EXPECT_EQ(b->convertRect({0, 0, 10, 10}, a.get()), (Rect{20, 30, 10, 10}));
  b->setTransform(AffineTransform::scale(2, 2));  // about b's centre (45, 55) in a
  Point p = b->convertPoint({25, 25}, a.get());
  EXPECT_NEAR(p.x, 45, 1e-9);
  // The corner lies 25 from the centre each way, which the scale doubles to 50: 45 - 50 = -5 and
  // 55 - 50 = 5.
  Point q = b->convertPoint({0, 0}, a.get());
  EXPECT_NEAR(q.x, -5, 1e-9);
  EXPECT_NEAR(q.y, 5, 1e-9);
  Point back = b->convertPointFrom(q, a.get());
  EXPECT_NEAR(back.x, 0, 1e-9);
  EXPECT_NEAR(back.y, 0, 1e-9);
}

TEST_F(ViewTest, HierarchyKeepsOrderAndMovesViewsBetweenParents) {
  auto p1 = std::make_shared<View>(), p2 = std::make_shared<View>();
  auto a = std::make_shared<View>(), b = std::make_shared<View>(), c = std::make_shared<View>();
  p1->addSubview(a);
  p1->addSubview(b);
  // The order is now c, a, b; the next two moves make it a, b, c and then b, a, c.
  p1->insertSubview(c, 0);
  ASSERT_EQ(p1->subviews().size(), 3u);
  EXPECT_EQ(p1->subviews()[0], c);
  p1->bringSubviewToFront(c.get());
  EXPECT_EQ(p1->subviews().back(), c);
  p1->sendSubviewToBack(b.get());
  EXPECT_EQ(p1->subviews().front(), b);
  p2->addSubview(a);  // leaves p1
  EXPECT_EQ(a->superview(), p2.get());
  EXPECT_EQ(p1->subviews().size(), 2u);
  // `p2` already holds `a`, so accepting this would make each an ancestor of the other.
  a->addSubview(p2);  // a cycle is refused
  EXPECT_EQ(p2->superview(), nullptr);
  c->setTag(7);
  EXPECT_EQ(p1->viewWithTag(7), c);
  EXPECT_EQ(p1->viewWithTag(99), nullptr);
  // `b` outlives its parent through the local pointer, so its superview must read as null rather
  // than point at a destroyed view.
  p1.reset();  // the superview goes: its subviews forget it
  EXPECT_EQ(b->superview(), nullptr);
}

// Logs the hooks in order. The first is told the window to come, while the second reads the window
// already set.
struct WindowHooks : View {
  std::vector<std::string> calls;
  void willMoveToWindow(Window* w) override { calls.push_back(w ? "will+" : "will-"); }
  void didMoveToWindow() override { calls.push_back(window() ? "did+" : "did-"); }
};

TEST_F(ViewTest, WindowPointerAndHooksFollowTheSubtree) {
  auto root = std::make_shared<TestRoot>();
  auto parent = std::make_shared<View>();
  auto child = std::make_shared<WindowHooks>();
  parent->addSubview(child);
  EXPECT_EQ(child->window(), nullptr);
  root->addSubview(parent);
  EXPECT_NE(child->window(), nullptr);
  EXPECT_EQ(child->window(), root->window());
  parent->removeFromSuperview();
  EXPECT_EQ(child->window(), nullptr);
  // Joining a parent that has no window logs nothing; only the parent's own arrival and departure
  // do.
  EXPECT_EQ(child->calls, (std::vector<std::string>{"will+", "did+", "will-", "did-"}));
}

// Hit testing: which of these parents lets a tap reach the button inside it.
TEST_F(ViewTest, TapReachesButtonOnlyThroughVisibleInteractiveParents) {
  struct Case {
    const char* name;
    std::function<void(View&)> setup;
    Rect buttonFrame;
    bool reaches;
  };
  // The values 0.009 and 0.01 sit on either side of the visibility limit. In the last case the
  // button starts at x 120 in a parent 100 wide, so clipping cuts off all of it.
  const Case cases[] = {
      {"plain parent", [](View&) {}, {10, 10, 80, 40}, true},
      {"interaction off", [](View& p) { p.setUserInteractionEnabled(false); }, {10, 10, 80, 40}, false},
      {"alpha 0", [](View& p) { p.setAlpha(0); }, {10, 10, 80, 40}, false},
      {"alpha just below 0.01", [](View& p) { p.setAlpha(0.009); }, {10, 10, 80, 40}, false},
      {"alpha 0.01", [](View& p) { p.setAlpha(0.01); }, {10, 10, 80, 40}, true},
      {"hidden", [](View& p) { p.setHidden(true); }, {10, 10, 80, 40}, false},
      {"outside a clipping parent", [](View& p) { p.setClipsToBounds(true); }, {120, 10, 80, 40}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto root = std::make_shared<TestRoot>();
    auto parent = std::make_shared<View>(Rect{0, 100, 100, 100});
    auto button = std::make_shared<Button>(c.buttonFrame);
    button->setTitle("确定");
    int taps = 0;
    button->addTarget(nullptr, [&](Control&) { ++taps; }, kControlEventTouchUpInside);
    root->addSubview(parent);
    parent->addSubview(button);
    c.setup(*parent);
    // The touch lands on the button's centre wherever the case puts it: (50, 130) in the root for
    // the usual frame, and (160, 130) for the one outside.
    Point at = button->convertPoint(button->bounds().center(), nullptr);
    TouchSequence touch(root, at);
    touch.end();
    EXPECT_EQ(taps, c.reaches ? 1 : 0);
  }
}

TEST_F(ViewTest, FullWindowClearOverlaySwallowsEveryTap) {
  auto root = std::make_shared<TestRoot>();
  auto bar = std::make_shared<View>(Rect{0, 0, 320, 64});
  auto back = std::make_shared<Button>(Rect{0, 20, 60, 44});
  int taps = 0;
  back->addTarget(nullptr, [&](Control&) { ++taps; }, kControlEventTouchUpInside);
  bar->addSubview(back);
  root->addSubview(bar);
  auto overlay = std::make_shared<View>(root->bounds());
  // A clear background is not a low alpha: the overlay can't be seen, yet it still takes touches.
  overlay->setBackgroundColor(Color::clear());
  root->addSubview(overlay);
  // The first point lies over the button, the second over empty space; the overlay takes both.
  for (Point p : {Point{30, 40}, Point{160, 300}}) {
    TouchSequence t(root, p);
    EXPECT_EQ(t.hitView(), overlay);
    t.end();
  }
  EXPECT_EQ(taps, 0);
  // The same tap gets through once the overlay is gone, which shows that nothing else was blocking
  // the button.
  overlay->removeFromSuperview();
  TouchSequence t(root, {30, 40});
  t.end();
  EXPECT_EQ(taps, 1);
}

TEST_F(ViewTest, LayoutRunsOncePerPassAndAutoresizingFollowsTheParent) {
  struct Counting : View {
    int layouts = 0;
    void layoutSubviews() override { ++layouts; }
  };
  auto root = std::make_shared<TestRoot>();
  auto v = std::make_shared<Counting>();
  v->setFrame({0, 0, 100, 100});
  auto child = std::make_shared<View>(Rect{10, 10, 80, 20});
  child->setAutoresizingMask(kAutoresizingFlexibleWidth | kAutoresizingFlexibleTopMargin);
  v->addSubview(child);
  root->addSubview(v);
  platform::MainLoop::main().runPending();
  // Setting the frame, adding a child and joining the root all end in a single layout.
  EXPECT_EQ(v->layouts, 1);
  v->setFrame({0, 0, 200, 150});
  v->setNeedsLayout();
  EXPECT_EQ(v->layouts, 1);  // not until the loop turns
  platform::MainLoop::main().runPending();
  EXPECT_EQ(v->layouts, 2);
  // The parent grew by 100 across and 50 down. The flexible width takes the first (80 + 100 =
  // 180), the flexible top margin the second (10 + 50 = 60), and the height stays 20.
  EXPECT_EQ(child->frame(), (Rect{10, 60, 180, 20}));
  auto h = v->constraint("heightConstraint", 44);
  // Changing the constant marks the view for layout, and a later lookup by name finds the new
  // value.
  h->setConstant(60);
  EXPECT_TRUE(v->needsLayout());
  EXPECT_EQ(v->findConstraint("heightConstraint")->constant(), 60);
}

// Accepts first responder status and counts the shakes it receives.
struct ShakeCatcher : View {
  int shakes = 0;
  bool canBecomeFirstResponder() const override { return true; }
  void motionEnded(MotionType, const Event&) override { ++shakes; }
};

TEST_F(ViewTest, ShakeGoesToTheFirstResponder) {
  auto root = std::make_shared<TestRoot>();
  auto a = std::make_shared<ShakeCatcher>(), b = std::make_shared<ShakeCatcher>();
  root->addSubview(a);
  root->addSubview(b);
  EXPECT_TRUE(b->becomeFirstResponder());
  // The second argument matters only when there is no first responder; `b` is one, so the root is
  // passed over.
  Responder::sendMotion(MotionType::Shake, root.get());
  EXPECT_EQ(b->shakes, 1);
  EXPECT_EQ(a->shakes, 0);
  // The tree's reference must go first, so that the reset below drops the last one and destroys
  // the view.
  b->removeFromSuperview();
  b.reset();  // a first responder that goes is forgotten
  EXPECT_EQ(Responder::firstResponder(), nullptr);
  Responder::sendMotion(MotionType::Shake, a.get());
  EXPECT_EQ(a->shakes, 1);
}

TEST_F(ViewTest, ClassNameDropsNamespaces) {
  View v;
  Button b;
  // Both classes live in the `ui` namespace, which the name must not carry.
  EXPECT_EQ(v.className(), "View");
  EXPECT_EQ(b.className(), "Button");
}

}  // namespace
}  // namespace ui
