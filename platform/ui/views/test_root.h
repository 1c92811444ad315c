#pragma once
// A stand-in window for this folder's own tests: a root view that counts as
// a window, so views below it are "in a window".
#include "platform/ui/views/view.h"

namespace ui::testing {

class TestRoot : public View {
 public:
  explicit TestRoot(Rect frame = {0, 0, 320, 480}) : View(frame) {
    // Only the pointer's identity matters to the views below.
    attachAsWindow(reinterpret_cast<Window*>(this));
  }
};

}  // namespace ui::testing
