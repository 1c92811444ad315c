#pragma once
// Colours from hexadecimal numbers (0xRRGGBB) and tinted images.
#include "platform/ui/views/color.h"
#include "platform/ui/images/image.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace nuvrel {

// Red from bits 16-23, green 8-15, blue 0-7, each over 255 in single
// precision as the platform computed them; higher bits are ignored.
ui::Color colorWithHex(uint32_t hex, double alpha);
ui::Color colorWithHex(uint32_t hex);
// Reads a hexadecimal number like the platform's scanner (leading blanks, an
// optional "0x"); a text that does not begin with one ("#…" included) or an
// absent text gives black.
ui::Color colorWithHexString(std::optional<std::string_view> text);

// A new image of the same size at the screen's scale: the colour filled, the
// image drawn over it in `blendMode` (the platform's number), then once more
// in destination-in unless that was the mode, so the image's own
// transparency is kept. Nothing for nothing.
ui::ImagePtr imageWithTintColor(const ui::ImagePtr& image, ui::Color color, int blendMode);
// A flat silhouette in the colour (destination-in).
ui::ImagePtr imageWithTintColor(const ui::ImagePtr& image, ui::Color color);
// The colour over the image with its shading kept (overlay).
ui::ImagePtr imageWithGradientTintColor(const ui::ImagePtr& image, ui::Color color);

}  // namespace nuvrel
