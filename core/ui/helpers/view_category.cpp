/*
 * Reads and changes a view's geometry, rounds its corners, finds the controller it belongs to, and
 * prepares labels and text sizes. The geometry setters read the current frame or centre, replace
 * one part and write the whole back, so calls in a row build on each other. The two label
 * functions change the label itself: one swaps its text for an attributed copy and resizes it, the
 * other appends blank lines to its text. No state is kept between calls.
 */
#include "core/ui/helpers/view_category.h"

#include "core/model/weak_self.h"
#include "platform/ui/text/attributed_string.h"
#include "platform/ui/text/text_metrics.h"

namespace nuvrel {

double x(const ui::View& view) { return view.frame().x(); }
void setX(ui::View& view, double x) {
  ui::Rect f = view.frame();
  f.origin.x = x;
  view.setFrame(f);
}

double y(const ui::View& view) { return view.frame().y(); }
void setY(ui::View& view, double y) {
  ui::Rect f = view.frame();
  f.origin.y = y;
  view.setFrame(f);
}

double width(const ui::View& view) { return view.frame().width(); }
void setWidth(ui::View& view, double width) {
  ui::Rect f = view.frame();
  f.size.width = width;
  view.setFrame(f);
}

double height(const ui::View& view) { return view.frame().height(); }
void setHeight(ui::View& view, double height) {
  ui::Rect f = view.frame();
  f.size.height = height;
  view.setFrame(f);
}

double centerX(const ui::View& view) { return view.center().x; }
void setCenterX(ui::View& view, double centerX) { view.setCenter({centerX, view.center().y}); }

double centerY(const ui::View& view) { return view.center().y; }
void setCenterY(ui::View& view, double centerY) { view.setCenter({view.center().x, centerY}); }

ui::Size size(const ui::View& view) { return view.frame().size; }
void setSize(ui::View& view, ui::Size size) { view.setFrame({view.frame().origin, size}); }

ui::Point origin(const ui::View& view) { return view.frame().origin; }
void setOrigin(ui::View& view, ui::Point origin) { view.setFrame({origin, view.frame().size}); }

// The button radius comes from the height at the time of the call, so the frame has to be set
// first: a button 44 high gets 22, and a later change of height needs another call.
void makeRound(ui::View& view) {
  // Buttons round to a pill, any other view to the fixed radius.
  const bool isButton = dynamic_cast<ui::Button*>(&view) != nullptr;
  view.layer().cornerRadius = isButton ? view.frame().height() / 2 : kRoundViewCornerRadius;
  view.setClipsToBounds(true);
}

void makeRoundWithRadius(ui::Button& button, double radius) {
  button.layer().cornerRadius = radius;
  button.setClipsToBounds(true);
}

std::shared_ptr<ui::ViewController> viewController(const ui::View& view) {
  // The walk starts at the next responder, so the view itself is never tested.
  for (ui::Responder* r = view.nextResponder(); r; r = r->nextResponder()) {
    if (auto* controller = dynamic_cast<ui::ViewController*>(r)) return sharedFrom(controller);
  }
  return nullptr;
}

void setLineSpacing(ui::Label& label, double lineSpacing) {
  // Both conditions must hold to skip: a spacing of 0 still restyles a label that has text, and
  // any other spacing is applied even to an empty one.
  if (lineSpacing == 0 && label.text().empty()) return;
  ui::AttributedString text(label.text());
  ui::ParagraphStyle style;
  style.lineSpacing = lineSpacing;
  style.lineBreakMode = ui::LineBreakMode::TruncateTail;
  ui::TextAttributes attributes;
  attributes.paragraphStyle = style;
  text.addAttributes(attributes, {0, text.length()});
  label.setAttributedText(text);
  // Must follow setAttributedText, so that the fitted size includes the new spacing.
  label.sizeToFit();
}

void alignTop(ui::Label& label) {
  // A limit of 0 means as many lines as needed, so there is no count of free lines to fill.
  if (label.numberOfLines() == 0) return;
  const ui::Font& font = label.font();
  // Measured without a width limit, so wrapping cannot add to the height of one line.
  const double lineHeight = ui::text::boundingSize(label.text(), font, {ui::text::kUnlimited, ui::text::kUnlimited},
                                                   ui::LineBreakMode::Clip, 0, 1)
                                .height;
  // Keeps the division below from dividing by zero.
  if (lineHeight <= 0) return;
  const double maxHeight = lineHeight * label.numberOfLines();
  const double height =
      ui::text::boundingSize(label.text(), font, {label.bounds().width(), maxHeight}, label.lineBreakMode()).height;
  // The cast drops a partial line. With three lines of 12.5 and text filling one, (37.5 - 12.5) /
  // 12.5 = 2 lines are added.
  const int lines = static_cast<int>((maxHeight - height) / lineHeight);
  if (lines < 1) return;
  std::string padded = label.text();
  for (int i = 0; i < lines; ++i) padded += "\n ";
  label.setText(std::move(padded));
}

ui::Size sizeWithFont(std::string_view text, const ui::Font& font, ui::Size maxSize) {
  return ui::text::boundingSize(text, font, maxSize);
}

}  // namespace nuvrel
