#pragma once
// Finger moves on a view, for tests and the desktop window: a drag that
// starts in the middle of a view's visible part and moves by a distance with
// the main loop's manual clock running alongside, released with or without
// a flick, and a pull of a scroll view that lets any deceleration settle.
#include "platform/ui/views/gesture.h"
#include "platform/ui/views/view.h"

#include <memory>

namespace ui {

class ScrollView;

namespace testing {

struct DragOptions {
  double seconds = 0.3;
  int steps = 10;
  // Lift the finger at the end; false cancels the touch instead (a
  // finger that stays down between moves is a FingerDrag).
  bool release = true;
  // Let go while moving, so the content flies on; else the finger rests first.
  bool decelerate = false;
  // After letting go, advance the clock until any deceleration is over.
  bool settle = true;
};

// A finger that stays down between moves.
class FingerDrag {
 public:
  // Touches down at `windowPoint` in the tree of `root`.
  FingerDrag(std::shared_ptr<View> root, Point windowPoint);
  // Moves by (dx, dy) in `steps` moves over `seconds` of clock time.
  void moveBy(double dx, double dy, double seconds = 0.3, int steps = 10);
  // Lets go; without `decelerate` the finger rests a moment first.
  void release(bool decelerate = false);
  std::shared_ptr<View> hitView() const { return touch_.hitView(); }
  Point location() const { return at_; }

 private:
  TouchSequence touch_;
  Point at_;
};

// The middle of the part of `view` that shows in its window (window coordinates).
Point visibleCenter(const View& view);

// Drags `view` by (dx, dy) from its visible centre. Returns the view hit.
std::shared_ptr<View> drag(View& view, double dx, double dy, const DragOptions& options = {});
// Pulls content down (positive distance) or up (negative) and lets go
// without a flick, then lets the content settle.
void pull(ScrollView& scrollView, double distance);
// Advances the manual clock until the scroll view has stopped decelerating.
void settle(ScrollView& scrollView, double limit = 5);

}  // namespace testing
}  // namespace ui
