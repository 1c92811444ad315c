#pragma once
// Pixel checks shared by the render tests.
#include "platform/render/canvas.h"
#include "platform/ui/color.h"
#include "platform/ui/geometry.h"

#include <cmath>

namespace platform::render {

inline bool closeTo(ui::Color got, ui::Color want, double tolerance = 0.03) {
  return std::fabs(got.r - want.r) <= tolerance && std::fabs(got.g - want.g) <= tolerance &&
         std::fabs(got.b - want.b) <= tolerance && std::fabs(got.a - want.a) <= tolerance;
}

// Pixels in `r` (points) that differ from `background`.
inline int inkIn(const Canvas& canvas, ui::Rect r, ui::Color background) {
  int n = 0;
  const double s = canvas.scale();
  for (int y = static_cast<int>(r.y() * s); y < static_cast<int>(r.maxY() * s); ++y)
    for (int x = static_cast<int>(r.x() * s); x < static_cast<int>(r.maxX() * s); ++x)
      if (!closeTo(canvas.pixel(x, y), background, 0.1)) ++n;
  return n;
}

}  // namespace platform::render
