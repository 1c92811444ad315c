/*
 * Passes each touch phase to the next responder, if there is one, as long as the scroll view is
 * not being dragged. The test is made afresh for each phase, so a receiver may see a touch begin
 * and, once a drag starts, never see it end or be cancelled.
 */
#include "core/ui/lists/my_scroll_view.h"

namespace nuvrel {

void MyScrollView::touchesBegan(const ui::Touches& touches, const ui::Event& event) {
  if (auto* next = nextResponder(); next && !isDragging()) next->touchesBegan(touches, event);
}

void MyScrollView::touchesMoved(const ui::Touches& touches, const ui::Event& event) {
  if (auto* next = nextResponder(); next && !isDragging()) next->touchesMoved(touches, event);
}

void MyScrollView::touchesEnded(const ui::Touches& touches, const ui::Event& event) {
  if (auto* next = nextResponder(); next && !isDragging()) next->touchesEnded(touches, event);
}

void MyScrollView::touchesCancelled(const ui::Touches& touches, const ui::Event& event) {
  if (auto* next = nextResponder(); next && !isDragging()) next->touchesCancelled(touches, event);
}

}  // namespace nuvrel
