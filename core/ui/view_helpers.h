#pragma once
// View-layer helpers shared by the screens: bordered rounded views, corner
// masks, a picture of the whole screen and plain labels.
#include "platform/ui/color.h"
#include "platform/ui/geometry.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/screen.h"
#include "platform/ui/view.h"

#include <memory>

namespace nuvrel {

// The main screen in points.
inline ui::Rect screenBounds() { return ui::Screen::mainScreen().bounds(); }
inline double screenWidth() { return screenBounds().size.width; }
inline double screenHeight() { return screenBounds().size.height; }
// Screen width over the 320-point design width, for sizes drawn at 320.
inline double widthScale() { return screenWidth() / 320.0; }

// The blue of selected and accepted things.
inline const ui::Color kAccentBlue = ui::Color::rgb(87, 130, 243);
// The light grey behind the grouped rows of the member screens.
inline const ui::Color kPageGrey = ui::Color::rgb(242, 242, 242);

// Border colour and width, corner radius, clipped to the rounded bounds.
void addViewLayer(ui::View& view, ui::Color color, double width, double cornerRadius);
// Border width 1 and corner radius 6.
inline void addViewLayer(ui::View& view, ui::Color color) { addViewLayer(view, color, 1, 6); }
// Masks the view to its bounds rounded only at `corners` (ui::RectCorner bits).
void addBound(ui::View& view, unsigned corners, ui::Size cornerRadii);
// A picture of the whole key window: an opaque image the size of the screen
// at scale 1 (black where no window shows).
ui::ImagePtr getScrollImage();

// The plain label rows and headers are built from: the system font of a
// size (bold if asked) in a colour; the frame comes from the layout.
inline std::shared_ptr<ui::Label> systemLabel(double size, ui::Color colour, bool bold = false) {
  auto label = std::make_shared<ui::Label>();
  label->setFont(bold ? ui::Font::boldSystem(size) : ui::Font::system(size));
  label->setTextColor(colour);
  return label;
}

}  // namespace nuvrel
