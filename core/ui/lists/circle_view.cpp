/*
 * Strokes a partial ring whose length follows one stored fraction: setting it clamps the value and
 * asks for a redraw, and draw turns it into arc angles.
 */
#include "core/ui/lists/circle_view.h"

#include "core/ui/helpers/theme.h"
#include <algorithm>
#include <numbers>

namespace nuvrel {

CircleView::CircleView(ui::Rect frame) : ui::View(frame) { setBackgroundColor(std::nullopt); }

void CircleView::setProgress(float progress) {
  progress_ = std::clamp(progress, 0.0f, 1.0f);
  setNeedsDisplay();
}

void CircleView::draw(ui::GraphicsContext& context, ui::Rect rect) {
  if (progress_ <= 0) return;
  constexpr double kRadians = std::numbers::pi / 180;
  ui::Rect b = bounds();
  ui::Point center{b.x() + b.width() / 2, b.y() + b.height() / 2};
  double start = kStartDegrees * kRadians;
  // At progress 0.5 the arc sweeps 165 degrees, from -60 to 105.
  double end = start + progress_ * kFullDegrees * kRadians;
  context.setLineWidth(1);
  context.setLineCap(ui::LineCap::Round);
  context.setStrokeColor(kAccentBlue);
  context.beginPath();
  // A 35-point width gives radius 14.5.
  context.addArc(center, b.width() / 2 - 3, start, end, true);
  context.strokePath();
}

}  // namespace nuvrel
