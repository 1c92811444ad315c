#pragma once
// A scroll view that lets touches through to what lies behind it while it is
// not being dragged, so a tap on it also reaches the view or screen behind.
#include "platform/ui/lists/scroll_view.h"

namespace nuvrel {

class MyScrollView : public ui::ScrollView {
 public:
  using ui::ScrollView::ScrollView;

  // The scroll view's own handling is its pan recognizer, which sees every
  // touch anyway; the touch methods only decide whether the touch goes on.
  void touchesBegan(const ui::Touches& touches, const ui::Event& event) override;
  void touchesMoved(const ui::Touches& touches, const ui::Event& event) override;
  void touchesEnded(const ui::Touches& touches, const ui::Event& event) override;
  void touchesCancelled(const ui::Touches& touches, const ui::Event& event) override;
};

}  // namespace nuvrel
