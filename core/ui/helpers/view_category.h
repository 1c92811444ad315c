#pragma once
// Small extensions of the toolkit's views that screens everywhere use: frame
// accessors, rounding, the owning screen of a view, line spacing and top
// alignment of labels, and the size of a text.
#include "platform/ui/controls/button.h"
#include "platform/ui/text/font.h"
#include "platform/ui/views/geometry.h"
#include "platform/ui/text/label.h"
#include "platform/ui/views/view.h"
#include "platform/ui/controllers/view_controller.h"

#include <memory>
#include <string_view>

namespace nuvrel {

// ---- Frame accessors: each setter keeps the rest of the frame (the centre
// setters keep the other coordinate of the centre).
double x(const ui::View& view);
void setX(ui::View& view, double x);
double y(const ui::View& view);
void setY(ui::View& view, double y);
double width(const ui::View& view);
void setWidth(ui::View& view, double width);
double height(const ui::View& view);
void setHeight(ui::View& view, double height);
double centerX(const ui::View& view);
void setCenterX(ui::View& view, double centerX);
double centerY(const ui::View& view);
void setCenterY(ui::View& view, double centerY);
ui::Size size(const ui::View& view);
void setSize(ui::View& view, ui::Size size);
ui::Point origin(const ui::View& view);
void setOrigin(ui::View& view, ui::Point origin);

// ---- Corners
inline constexpr double kRoundViewCornerRadius = 10;
// A fixed radius of 10 for views; a button gets half its height instead.
void makeRound(ui::View& view);
void makeRoundWithRadius(ui::Button& button, double radius);

// The first view controller on the responder chain after the view; nullptr
// when the chain ends first.
std::shared_ptr<ui::ViewController> viewController(const ui::View& view);

// ---- Labels
// Shows the text with that line spacing (tail truncation) and sizes the label
// to fit; a spacing of 0 on a label without text does nothing.
void setLineSpacing(ui::Label& label, double lineSpacing);
// Pads a multi-line label's text with "\n " lines so it starts at the top.
void alignTop(ui::Label& label);

// The bounding size of the text in the font within `maxSize` (fractions kept).
ui::Size sizeWithFont(std::string_view text, const ui::Font& font, ui::Size maxSize);

}  // namespace nuvrel
