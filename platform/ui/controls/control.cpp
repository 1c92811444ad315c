/*
 * Holds the state flags of a control and turns touches into control events. The touch handlers
 * update tracking_, touchInside_ and the highlight first and then send the events, so actions see
 * the new state. A touch counts only if touchesBegan() accepted it, as the later handlers return
 * at once unless tracking_ is set. Flag setters call stateDidChange() only on a real change.
 */
#include "platform/ui/controls/control.h"

#include "platform/ui/views/gesture.h"
#include "platform/ui/views/touch.h"

#include <algorithm>

namespace ui {

void Control::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // Cleared directly rather than through setHighlighted(), so subclasses hear of both changes in
  // one stateDidChange().
  if (!on) highlighted_ = false;
  stateDidChange();
  setNeedsLayout();
}

void Control::setSelected(bool on) {
  if (selected_ == on) return;
  selected_ = on;
  stateDidChange();
  setNeedsLayout();
}

void Control::setHighlighted(bool on) {
  if (highlighted_ == on) return;
  highlighted_ = on;
  stateDidChange();
  setNeedsLayout();
}

unsigned Control::state() const {
  unsigned s = kControlStateNormal;
  if (highlighted_) s |= kControlStateHighlighted;
  if (!enabled_) s |= kControlStateDisabled;
  if (selected_) s |= kControlStateSelected;
  return s;
}

void Control::setContentHorizontalAlignment(ContentHorizontalAlignment a) {
  hAlign_ = a;
  setNeedsLayout();
}

void Control::setContentVerticalAlignment(ContentVerticalAlignment a) {
  vAlign_ = a;
  setNeedsLayout();
}

void Control::addTarget(const void* target, Action action, unsigned events) {
  // Entries without a callable or without events are never stored, so sending needs no check for
  // an empty action.
  if (action && events) actions_.push_back({target, std::move(action), events});
}

void Control::removeTarget(const void* target, unsigned events) {
  for (auto& e : actions_)
    if (!target || e.target == target) e.events &= ~events;
  actions_.erase(std::remove_if(actions_.begin(), actions_.end(), [](auto& e) { return e.events == 0; }),
                 actions_.end());
}

void Control::sendActionsForControlEvents(unsigned events) {
  auto keep = shared();  // an action may drop the last owner of this control
  // Actions may add or remove targets while the loop runs, so it walks a copy; such changes count
  // from the next send.
  auto entries = actions_;
  for (auto& e : entries)
    if (e.events & events) e.action(*this);
}

size_t Control::actionCount(unsigned events) const {
  return static_cast<size_t>(std::count_if(actions_.begin(), actions_.end(), [&](auto& e) { return e.events & events; }));
}

bool Control::touchIsInside(const Touch& t) const {
  // A negative inset grows the rect: a 60 x 30 control accepts local x from -70 to 130 and y from
  // -70 to 100.
  return bounds().insetBy(-70, -70).contains(t.locationInView(this));
}

void Control::touchesBegan(const Touches& touches, const Event&) {
  if (!enabled_ || touches.empty()) return;
  tracking_ = true;
  touchInside_ = true;
  setHighlighted(true);
  unsigned events = kControlEventTouchDown;
  if (touches.front()->tapCount > 1) events |= kControlEventTouchDownRepeat;
  sendActionsForControlEvents(events);
}

void Control::touchesMoved(const Touches& touches, const Event&) {
  if (!tracking_ || touches.empty()) return;
  bool inside = touchIsInside(*touches.front());
  unsigned events = inside ? kControlEventTouchDragInside : kControlEventTouchDragOutside;
  // Crossing the edge adds enter or exit to the drag event, and both go out in one send.
  if (inside != touchInside_) events |= inside ? kControlEventTouchDragEnter : kControlEventTouchDragExit;
  touchInside_ = inside;
  setHighlighted(inside);
  sendActionsForControlEvents(events);
}

void Control::touchesEnded(const Touches& touches, const Event&) {
  if (!tracking_ || touches.empty()) return;
  tracking_ = false;
  bool inside = touchIsInside(*touches.front());
  touchInside_ = false;
  setHighlighted(false);
  sendActionsForControlEvents(inside ? kControlEventTouchUpInside : kControlEventTouchUpOutside);
}

void Control::touchesCancelled(const Touches&, const Event&) {
  if (!tracking_) return;
  tracking_ = false;
  touchInside_ = false;
  setHighlighted(false);
  sendActionsForControlEvents(kControlEventTouchCancel);
}

bool Control::gestureRecognizerShouldBegin(GestureRecognizer& g) {
  // Recognizers attached to the control itself are not held back.
  if (g.view().get() == this) return true;
  if (auto* tap = dynamic_cast<TapGestureRecognizer*>(&g))
    return !(enabled_ && tap->numberOfTapsRequired == 1 && tap->numberOfTouchesRequired == 1);
  return true;
}

}  // namespace ui
