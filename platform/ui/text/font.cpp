/*
 * Takes a font's line height from the text metrics and words a font for reading, such as "bold
 * system 17".
 */
#include "platform/ui/text/font.h"

#include "platform/ui/text/text_metrics.h"

#include <cstdio>

namespace ui {

double Font::lineHeight() const { return text::lineHeight(*this); }

std::string Font::description() const {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", size);
  std::string out = name.empty() ? (isBold() ? "bold system " : "system ") : name + (isBold() ? " bold " : " ");
  return out + buf;
}

}  // namespace ui
