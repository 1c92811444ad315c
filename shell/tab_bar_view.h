#pragma once
// The shell's own tab bar: it holds the five items and slides off to the
// left when a pushed screen hides the bottom bar, and back again.
#include "platform/ui/views/view.h"

namespace nuvrel {

class TabBarView : public ui::View {
 public:
  static constexpr double kHideDuration = 0.15;
  static constexpr double kShowDuration = 0.35;

  explicit TabBarView(ui::Rect frame);

  // To x = -10 - screen width, keeping y and size: at once, or over 0.15 s.
  void hidetabBarView(bool atOnce);
  // Background RGB(248,248,248), then over 0.35 s back to x = 0.
  void showTabBarView();
};

}  // namespace nuvrel
