/*
 * Slides the strip by changing only its frame's x, from 0 to a place wholly left of the screen and
 * back.
 */
#include "shell/tab_bar_view.h"

#include "core/ui/helpers/theme.h"
#include "platform/ui/views/screen.h"

namespace nuvrel {

TabBarView::TabBarView(ui::Rect frame) : ui::View(frame) {}

void TabBarView::hidetabBarView(bool atOnce) {
  ui::Rect frame = this->frame();
  // On a screen 320 wide this gives -330, ten points beyond the edge.
  frame.origin.x = -10 - ui::Screen::mainScreen().bounds().width();
  if (atOnce) {
    setFrame(frame);
    return;
  }
  ui::View::animateWithDuration(kHideDuration, [this, frame] { setFrame(frame); });
}

void TabBarView::showTabBarView() {
  setBackgroundColor(kStripGrey);
  ui::Rect frame = this->frame();
  frame.origin.x = 0;
  ui::View::animateWithDuration(kShowDuration, [this, frame] { setFrame(frame); });
}

}  // namespace nuvrel
