#pragma once
// View-layer helpers shared by the screens: bordered rounded views, corner
// masks, a picture of the whole screen, and the one label and button maker.
#include "core/ui/helpers/theme.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/views/color.h"
#include "platform/ui/views/geometry.h"
#include "platform/ui/images/image.h"
#include "platform/ui/text/label.h"
#include "platform/ui/views/screen.h"
#include "platform/ui/views/view.h"

#include <memory>
#include <optional>
#include <string>

namespace nuvrel {

// The main screen in points.
inline ui::Rect screenBounds() { return ui::Screen::mainScreen().bounds(); }
inline double screenWidth() { return screenBounds().size.width; }
inline double screenHeight() { return screenBounds().size.height; }
// Screen width over the 320-point design width, for sizes drawn at 320.
inline double widthScale() { return screenWidth() / 320.0; }

// Border colour and width, corner radius, clipped to the rounded bounds.
void addViewLayer(ui::View& view, ui::Color color, double width, double cornerRadius);
// Border width 1 and corner radius 6.
inline void addViewLayer(ui::View& view, ui::Color color) { addViewLayer(view, color, 1, 6); }
// Masks the view to its bounds rounded only at `corners` (ui::RectCorner bits).
void addBound(ui::View& view, unsigned corners, ui::Size cornerRadii);
// A picture of the whole key window: an opaque image the size of the screen
// at scale 1 (black where no window shows).
ui::ImagePtr getScrollImage();

// What a label shows and how; a part left out keeps the toolkit's own
// (system font 17, black, natural alignment, one line, no background).
//   auto date = systemLabel({.font = theme::smallFont(), .colour = kTextLight, .alignment = ui::TextAlignment::Right});
struct LabelStyle {
  std::string text{};
  std::optional<ui::Font> font{};
  std::optional<ui::Color> colour{};
  std::optional<ui::TextAlignment> alignment{};
  std::optional<int> lines{};  // 0: as many as the text needs
  std::optional<ui::Color> background{};
  std::optional<ui::Rect> frame{};  // else the layout sets it
  std::string identifier{};
};
// The one label maker of the screens.
std::shared_ptr<ui::Label> systemLabel(const LabelStyle& style);
// The plain label rows and headers are built from: the system font of a
// size (bold if asked) in a colour; the frame comes from the layout.
inline std::shared_ptr<ui::Label> systemLabel(double size, ui::Color colour, bool bold = false) {
  return systemLabel({.font = bold ? ui::Font::boldSystem(size) : ui::Font::system(size), .colour = colour});
}

// What a button shows and how; a part left out keeps the toolkit's own.
//   auto ok = systemButton({.title = "确定", .font = theme::headingFont(), .titleColour = ui::Color::white(),
//                           .background = kAccentBlue, .cornerRadius = 5});
struct ButtonStyle {
  std::string title{};
  std::optional<ui::Font> font{};
  std::optional<ui::Color> titleColour{};
  std::optional<ui::Color> background{};
  double cornerRadius = 0;  // rounded and clipped when above 0
  std::optional<ui::Color> border{};
  double borderWidth = 1;  // with `border`
  std::optional<ui::Rect> frame{};
  std::string identifier{};
};
// The one button maker of the screens.
std::shared_ptr<ui::Button> systemButton(const ButtonStyle& style);

}  // namespace nuvrel
