/*
 * Draws one dot from two flags: selected chooses between a bare ring and a filled dot, success
 * then chooses the colours.
 */
#include "lucky/older/gesture_password_button.h"

namespace nuvrel {

GesturePasswordButton::GesturePasswordButton(ui::Rect frame) : ui::View(frame) {
  setBackgroundColor(ui::Color::clear());
}

void GesturePasswordButton::draw(ui::GraphicsContext& context, ui::Rect) {
  const double s = bounds().width();
  // For a width of 62 the ring spans 2 to 61; its 2-point stroke reaches 1 to 62, so the bounds do
  // not cut it.
  const ui::Rect ring{2, 2, s - 3, s - 3};
  context.setLineWidth(2);
  if (!selected) {
    context.setStrokeColor(ui::Color::rgb(129, 129, 129));
    context.strokeEllipseInRect(ring);
    return;
  }
  const ui::Color tone = success ? gesture_colors::kLit : gesture_colors::kWrong;
  context.setFillColor(tone);
  context.fillEllipseInRect({s / 2 - s / 8 + 1, s / 2 - s / 8, s / 4, s / 4});
  // A lit ring is stroked invisibly; the halo alone shows it.
  context.setStrokeColor(success ? tone.withAlpha(0) : tone);
  context.strokeEllipseInRect(ring);
  context.setFillColor(success ? ui::Color::rgb(30, 175, 235, 0.3) : tone.withAlpha(0.3));
  context.fillEllipseInRect(ring);
}

}  // namespace nuvrel
