#pragma once
// The desktop window's wheel on the key window: it scrolls the innermost
// scroll view under the pointer, 40 points a notch; with Ctrl held it pinches
// there instead, the fingers 1.25 times as far apart for each notch away from
// the person and as much closer for each notch toward them.
#include "platform/ui/views/geometry.h"

namespace nuvrel::app {

inline constexpr double kWheelPoints = 40;
inline constexpr double kWheelPinch = 1.25;

// `notches` as the wheel counts them: positive away from the person.
void wheelAt(ui::Point windowPoint, double notches, bool ctrl);

}  // namespace nuvrel::app
