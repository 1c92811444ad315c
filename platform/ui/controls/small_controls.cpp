/*
 * Implements a spinner, an on/off switch and page dots. The spinner ties its hidden flag to
 * whether it is animating. The switch and the page dots share one touch pattern: remember whether
 * the touch was tracked, let Control finish it, then change the value and send "value changed".
 */
#include "platform/ui/controls/small_controls.h"

#include "platform/ui/views/touch.h"

#include <algorithm>

namespace ui {

static Color colorFor(ActivityIndicatorStyle s) { return s == ActivityIndicatorStyle::Gray ? Color::gray() : Color::white(); }

ActivityIndicatorView::ActivityIndicatorView(ActivityIndicatorStyle style) : style_(style), color_(colorFor(style)) {
  setUserInteractionEnabled(false);
  // A new spinner is stopped and hidesWhenStopped_ starts on, so it begins hidden until
  // startAnimating.
  setHidden(true);
  Size s = sizeThatFits({});
  setFrame({0, 0, s.width, s.height});
}

void ActivityIndicatorView::setStyle(ActivityIndicatorStyle style) {
  style_ = style;
  // The style's colour replaces one given through setColor, so set a custom colour after the
  // style.
  color_ = colorFor(style);
}

void ActivityIndicatorView::setHidesWhenStopped(bool on) {
  hidesWhenStopped_ = on;
  if (!animating_) setHidden(on);
}

void ActivityIndicatorView::startAnimating() {
  animating_ = true;
  setHidden(false);
}

void ActivityIndicatorView::stopAnimating() {
  animating_ = false;
  if (hidesWhenStopped_) setHidden(true);
}

Size ActivityIndicatorView::sizeThatFits(Size) const {
  return style_ == ActivityIndicatorStyle::WhiteLarge ? Size{37, 37} : Size{20, 20};
}

Switch::Switch() { setFrame({0, 0, 51, 31}); }

Switch::Switch(Rect frame) : Control(Rect{frame.origin, {51, 31}}) {}

void Switch::setOn(bool on, bool) {
  on_ = on;
  setNeedsDisplay();
}

void Switch::touchesEnded(const Touches& touches, const Event& event) {
  // Read before the base class handles the end of the touch, so the decision rests on the state
  // the touch had until now.
  bool wasTracking = isTracking();
  bool inside = !touches.empty() && touchIsInside(*touches.front());
  Control::touchesEnded(touches, event);
  if (wasTracking && inside) {
    // The value flips before the actions are sent, so a handler that reads isOn sees the new
    // state.
    setOn(!on_, true);
    sendActionsForControlEvents(kControlEventValueChanged);
  }
}

void PageControl::setNumberOfPages(int n) {
  pages_ = std::max(0, n);
  // Keeps the current page in range: on page 4 of 5, a cut to 3 pages moves it to 2. The inner max
  // keeps the upper bound at 0 when there are no pages, as clamp needs its bounds in order.
  current_ = std::clamp(current_, 0, std::max(0, pages_ - 1));
  setNeedsDisplay();
}

void PageControl::setCurrentPage(int page) {
  current_ = std::clamp(page, 0, std::max(0, pages_ - 1));
  setNeedsDisplay();
}

void PageControl::touchesEnded(const Touches& touches, const Event& event) {
  bool wasTracking = isTracking();
  Control::touchesEnded(touches, event);
  if (!wasTracking || touches.empty() || !bounds().contains(touches.front()->locationInView(this))) return;
  int before = current_;
  double x = touches.front()->locationInView(this).x;
  // A tap exactly on the middle steps forward. Stepping back from page 0 asks for -1, which clamps
  // to 0, so the comparison below finds no change and nothing is sent.
  setCurrentPage(x < bounds().midX() ? current_ - 1 : current_ + 1);
  if (current_ != before) sendActionsForControlEvents(kControlEventValueChanged);
}

}  // namespace ui
