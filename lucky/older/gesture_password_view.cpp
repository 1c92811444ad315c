/*
 * Sizes the pad from the screen width and stacks the prompt, the dots and the touch layer. The
 * touch layer shares the list of dots, and once connect has run its touch-begin call changes the
 * prompt here. forget and change are passed to the delegate if it still exists.
 */
#include "lucky/older/gesture_password_view.h"

#include "core/model/weak_self.h"
#include "core/ui/helpers/theme.h"
#include "lucky/older/gesture_password_button.h"
#include "platform/ui/views/screen.h"

#include <cmath>

namespace nuvrel {

GesturePasswordView::GesturePasswordView(ui::Rect) {
  const double w = ui::Screen::mainScreen().bounds().width();
  setFrame({0, 0, w, w + 40});
  const double e = w * 280 / 320;
  state = std::make_shared<ui::Label>(ui::Rect{(w - e) / 2, w / 8, e, 40});
  state->setTextAlignment(ui::TextAlignment::Center);
  state->setNumberOfLines(0);
  state->setFont(theme::bodyFont());
  state->setTextColor(gesture_colors::kPrompt);
  addSubview(state);

  const ui::Rect labelFrame = state->frame();
  padView = std::make_shared<ui::View>(ui::Rect{(w - e) / 2, labelFrame.maxY() + w * 30 / 320, e, e});
  addSubview(padView);
  // At width 320, e is 280, the pitch n is 93, the dot size p is 62 and the left offset o is 15.
  // The casts drop fractions, so dots sit on whole points.
  const int n = static_cast<int>(e / 3);
  const int p = static_cast<int>(n / 1.5);
  const int o = p / 4;
  for (int i = 0; i < 9; ++i) {
    auto dot = std::make_shared<GesturePasswordButton>(
        ui::Rect{static_cast<double>(o + n * (i % 3)), static_cast<double>(n * (i / 3)), double(p), double(p)});
    dot->setTag(i);
    padView->addSubview(dot);
    buttonArray.push_back(dot);
  }

  const ui::Rect pad = padView->frame();
  // Same origin as the dots' container, so a point has the same coordinates in both.
  tentacleView = std::make_shared<TentacleView>(ui::Rect{pad.x(), pad.y(), e, e - 40});
  tentacleView->buttonArray = buttonArray;
  addSubview(tentacleView);
}

void GesturePasswordView::connect() { tentacleView->touchBeginDelegate = weakFrom(this); }

void GesturePasswordView::gestureTouchBegin() {
  state->setTextColor(gesture_colors::kPrompt);
  state->setText(kDrawing);
}

void GesturePasswordView::forget() {
  if (auto d = gesturePasswordDelegate.lock()) d->forget();
}

void GesturePasswordView::change() {
  if (auto d = gesturePasswordDelegate.lock()) d->change();
}

}  // namespace nuvrel
