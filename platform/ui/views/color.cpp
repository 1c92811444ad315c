/*
 * Converts colour fractions to 8-bit components and hex text.
 */
#include "platform/ui/views/color.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace ui {

// Clamping comes before scaling, so 1.2 gives 255; 0.5 gives 127.5, rounded to 128.
static int to8(double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); }

int Color::red8() const { return to8(r); }
int Color::green8() const { return to8(g); }
int Color::blue8() const { return to8(b); }
int Color::alpha8() const { return to8(a); }

std::string Color::hex() const {
  char buf[16];
  // Tests the rounded alpha: 0.999 becomes 255 and is left out.
  if (alpha8() == 255)
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", red8(), green8(), blue8());
  else
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", red8(), green8(), blue8(), alpha8());
  return buf;
}

}  // namespace ui
