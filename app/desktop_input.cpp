/*
 * Turns wheel notches into a scroll or a pinch on the key window. One notch away from the person
 * gives -40 points, so the content offset shrinks and the list moves back towards its top.
 */
#include "app/desktop_input.h"

#include "platform/ui/controllers/application.h"
#include "platform/ui/controllers/window.h"
#include "platform/ui/lists/scroll_view.h"
#include "platform/ui/views/gesture.h"
#include "platform/ui/views/view.h"

#include <algorithm>
#include <cmath>

namespace nuvrel::app {

namespace {

// Scrolls the innermost scroll view under `p` that can move by `dy` points.
void scrollAt(ui::View& window, ui::Point p, double dy) {
  auto hit = window.hitTest(p, nullptr);
  for (ui::View* v = hit.get(); v; v = v->superview()) {
    auto* scroll = dynamic_cast<ui::ScrollView*>(v);
    if (!scroll || !scroll->isScrollEnabled()) continue;
    ui::Point min = scroll->minimumContentOffset();
    ui::Point max = scroll->maximumContentOffset();
    ui::Point offset = scroll->contentOffset();
    // Content shorter than the view can put the maximum below the minimum, and std::clamp needs
    // ordered bounds.
    double y = std::clamp(offset.y + dy, min.y, std::max(min.y, max.y));
    // Already at its limit: the next scroll view outwards gets the turn.
    if (y == offset.y) continue;
    scroll->setContentOffset(ui::Point{offset.x, y});
    return;
  }
}

}  // namespace

void wheelAt(ui::Point windowPoint, double notches, bool ctrl) {
  auto w = ui::Application::shared().keyWindow();
  if (!w || notches == 0) return;
  // Hit testing needs the current frames.
  w->layoutIfNeeded();
  if (!ctrl) return scrollAt(*w, windowPoint, -notches * kWheelPoints);
  ui::PinchSequence pinch(w->shared(), windowPoint);
  pinch.scaleTo(std::pow(kWheelPinch, notches));
}

}  // namespace nuvrel::app
