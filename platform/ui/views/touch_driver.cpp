/*
 * Plays finger drags into a view tree by feeding a touch sequence and stepping the main loop
 * between moves. A drag starts at the view's visible centre, moves, lets go and may then settle a
 * scroll view; a pull is a vertical drag without a flick. Each step advances the clock when it is
 * manual, then runs pending work.
 */
#include "platform/ui/views/touch_driver.h"

#include "platform/base/main_loop.h"
#include "platform/ui/lists/scroll_view.h"

namespace ui::testing {

namespace {
void step(double seconds) {
  auto& loop = platform::MainLoop::main();
  if (loop.manualClock()) loop.advance(seconds);
  loop.runPending();
}
}  // namespace

FingerDrag::FingerDrag(std::shared_ptr<View> root, Point windowPoint) : touch_(std::move(root), windowPoint), at_(windowPoint) {}

void FingerDrag::moveBy(double dx, double dy, double seconds, int steps) {
  if (steps < 1) steps = 1;
  // Positions are worked out from the start, so rounding does not add up: 30 points in 3 steps
  // gives 10, 20, 30.
  Point from = at_;
  for (int i = 1; i <= steps && touch_.isActive(); ++i) {
    step(seconds / steps);
    double t = static_cast<double>(i) / steps;
    at_ = {from.x + dx * t, from.y + dy * t};
    touch_.moveTo(at_);
  }
}

void FingerDrag::release(bool decelerate) {
  if (!touch_.isActive()) return;
  if (!decelerate) {
    // Resting in place brings the finger's velocity to zero.
    step(0.1);
    touch_.moveTo(at_);
  }
  touch_.end();
  platform::MainLoop::main().runPending();
}

Point visibleCenter(const View& view) {
  Rect r = view.convertRect(view.bounds(), nullptr);
  // Aims at the part inside the root's bounds; with no overlap the whole rectangle's centre stays.
  if (const View* root = const_cast<View&>(view).rootView(); root && root != &view) {
    Rect shown = r.intersection(root->bounds());
    if (!shown.isEmpty()) r = shown;
  }
  return r.center();
}

std::shared_ptr<View> drag(View& view, double dx, double dy, const DragOptions& options) {
  View* root = view.rootView();
  FingerDrag finger(root->shared(), visibleCenter(view));
  auto hit = finger.hitView();
  finger.moveBy(dx, dy, options.seconds, options.steps);
  if (!options.release) return hit;  // the finger lifts when `finger` goes: a cancel
  finger.release(options.decelerate);
  if (options.settle)
    if (auto* sv = dynamic_cast<ScrollView*>(&view)) settle(*sv);
  return hit;
}

void pull(ScrollView& scrollView, double distance) {
  drag(scrollView, 0, distance, DragOptions{.seconds = 0.3, .steps = 10, .release = true, .decelerate = false});
}

void settle(ScrollView& scrollView, double limit) {
  // t counts by itself, so the loop ends at the limit even when the clock is not manual.
  for (double t = 0; scrollView.isDecelerating() && t < limit; t += kScrollStepInterval) step(kScrollStepInterval);
  step(0);
}

}  // namespace ui::testing
