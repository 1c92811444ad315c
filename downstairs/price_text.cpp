/*
 * Builds the shop's price texts by styling the joined sign and price, counting ranges in UTF-16
 * units rather than bytes.
 */
#include "downstairs/price_text.h"

#include "core/ui/helpers/theme.h"
#include "platform/base/utf.h"

namespace nuvrel {

ui::AttributedString memberPriceText(const std::string& sign, const std::string& price, double smallSize,
                                     double largeSize, ui::Color colour) {
  ui::AttributedString text(sign + price, {.font = ui::Font::system(smallSize), .foregroundColor = colour});
  size_t signLength = platform::utf::utf16Length(sign);
  size_t point = price.find('.');
  // For "¥" and "12.50" the large range is {1, 2}, the "12"; the sign is two bytes in UTF-8 but
  // one unit here. A price without a point is large throughout.
  size_t whole = platform::utf::utf16Length(point == std::string::npos ? price : price.substr(0, point));
  text.addAttributes({.font = ui::Font::system(largeSize)}, {signLength, whole});
  return text;
}

ui::AttributedString marketPriceText(const std::string& price) {
  ui::AttributedString text(std::string(kYuanSign) + price,
                            {.font = theme::detailFont(),
                             .strikethroughStyle = ui::kLineStyleSingle,
                             .strikethroughColor = ui::Color::gray()});
  return text;
}

}  // namespace nuvrel
