#pragma once
// The downstairs shop's price texts: the member price with its sign and
// decimals small and the whole yuan large, and the struck-through market
// price.
#include "platform/ui/text/attributed_string.h"

#include <string>

namespace nuvrel {

inline constexpr const char* kYuanSign = "¥";           // U+00A5
inline constexpr const char* kFullWidthYuanSign = "￥";  // U+FFE5

// `sign` + `price` in `colour`: the sign and, from the first ".", the point
// and the decimals in `smallSize`; the digits between in `largeSize`.
ui::AttributedString memberPriceText(const std::string& sign, const std::string& price, double smallSize,
                                     double largeSize, ui::Color colour);
// "¥" + `price` in 14 points, struck through with one grey line.
ui::AttributedString marketPriceText(const std::string& price);

}  // namespace nuvrel
