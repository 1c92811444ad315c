/*
 * Turns hexadecimal numbers and texts into colours and redraws images in a colour. Each colour
 * function ends in the colorWithHex that takes an alpha, and a text passes through scanHex first.
 * Both short tint functions only choose a blend mode for the general one, which draws into an
 * off-screen context and returns its image.
 */
#include "core/ui/helpers/color_category.h"

#include "platform/store/device_profile.h"
#include "platform/ui/views/drawing.h"

#include <cctype>

namespace nuvrel {

namespace {
double component(uint32_t hex, int shift) {
  // The quotient is rounded to float before it is widened, so it can differ from the same division
  // done in double.
  return static_cast<double>(static_cast<float>((hex >> shift) & 0xFF) / 255.0f);
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The platform scanner's hexadecimal read: nothing when no digit starts the
// text; a number too large for 32 bits saturates.
std::optional<uint32_t> scanHex(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  // The prefix is skipped only when a digit follows it; otherwise "0x" reads as its leading zero.
  if (i + 2 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X') &&
      hexDigit(text[i + 2]) >= 0)
    i += 2;
  if (i >= text.size() || hexDigit(text[i]) < 0) return std::nullopt;
  uint64_t value = 0;
  for (; i < text.size() && hexDigit(text[i]) >= 0; ++i) {
    value = value * 16 + static_cast<uint64_t>(hexDigit(text[i]));
    // The reset value is above 32 bits yet small enough that the next multiplication by 16 cannot
    // overflow 64 bits, however long the text.
    if (value > 0xFFFFFFFFu) value = 0x1FFFFFFFFull;  // stays saturated
  }
  return value > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(value);
}
}  // namespace

ui::Color colorWithHex(uint32_t hex, double alpha) {
  return ui::Color::fractions(component(hex, 16), component(hex, 8), component(hex, 0), alpha);
}

ui::Color colorWithHex(uint32_t hex) { return colorWithHex(hex, 1); }

ui::Color colorWithHexString(std::optional<std::string_view> text) {
  return colorWithHex(text ? scanHex(*text).value_or(0) : 0);
}

ui::ImagePtr imageWithTintColor(const ui::ImagePtr& image, ui::Color color, int blendMode) {
  if (!image) return nullptr;
  // A number that names no blend mode falls back to Normal.
  const ui::BlendMode mode = ui::blendModeFromInteger(blendMode).value_or(ui::BlendMode::Normal);
  const ui::Rect rect({0, 0}, image->size());
  ui::ImageContext context(image->size(), false, platform::DeviceProfile::current().scale);
  auto& ctx = context.context();
  ctx.setFillColor(color);
  ctx.fillRect(rect);
  ctx.drawImage(image, rect, mode, 1);
  // The fill covered the whole rectangle, so this pass cuts it back to the image's shape. A repeat
  // in destination-in mode would multiply the alpha twice, turning 0.5 into 0.25.
  if (mode != ui::BlendMode::DestinationIn) ctx.drawImage(image, rect, ui::BlendMode::DestinationIn, 1);
  return context.image();
}

ui::ImagePtr imageWithTintColor(const ui::ImagePtr& image, ui::Color color) {
  return imageWithTintColor(image, color, static_cast<int>(ui::BlendMode::DestinationIn));
}

ui::ImagePtr imageWithGradientTintColor(const ui::ImagePtr& image, ui::Color color) {
  return imageWithTintColor(image, color, static_cast<int>(ui::BlendMode::Overlay));
}

}  // namespace nuvrel
