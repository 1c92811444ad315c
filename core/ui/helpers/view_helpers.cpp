/*
 * Applies borders and corner masks to views, builds labels and buttons from style structs, and
 * draws the key window into a picture. Both makers create the control with the given frame or the
 * toolkit's default one, then call a setter only for the parts the style names, so the rest keeps
 * the toolkit's values. The picture starts as a black canvas of the screen's size, and the window
 * is drawn over it.
 */
#include "core/ui/helpers/view_helpers.h"

#include "platform/store/device_profile.h"
#include "platform/ui/controllers/application.h"
#include "platform/ui/views/drawing.h"
#include "platform/ui/images/snapshot.h"
#include "platform/ui/controllers/window.h"

namespace nuvrel {

void addViewLayer(ui::View& view, ui::Color color, double width, double cornerRadius) {
  view.layer().borderColor = color;
  view.layer().borderWidth = width;
  view.layer().cornerRadius = cornerRadius;
  // Without clipping, the content could still draw over the rounded corners.
  view.setClipsToBounds(true);
}

void addBound(ui::View& view, unsigned corners, ui::Size cornerRadii) {
  // Replaces whatever mask the layer had, so two calls do not add up their corners.
  view.layer().mask = ui::CornerMask{corners, cornerRadii};
}

std::shared_ptr<ui::Label> systemLabel(const LabelStyle& style) {
  auto label = style.frame ? std::make_shared<ui::Label>(*style.frame) : std::make_shared<ui::Label>();
  if (style.font) label->setFont(*style.font);
  if (style.colour) label->setTextColor(*style.colour);
  if (style.alignment) label->setTextAlignment(*style.alignment);
  // The test is for presence, not value: a given 0 is set and lifts the line limit.
  if (style.lines) label->setNumberOfLines(*style.lines);
  if (style.background) label->setBackgroundColor(*style.background);
  if (!style.text.empty()) label->setText(style.text);
  if (!style.identifier.empty()) label->setAccessibilityIdentifier(style.identifier);
  return label;
}

std::shared_ptr<ui::Button> systemButton(const ButtonStyle& style) {
  auto button = style.frame ? std::make_shared<ui::Button>(*style.frame) : std::make_shared<ui::Button>();
  if (!style.title.empty()) button->setTitle(style.title);
  if (style.font) button->setFont(*style.font);
  if (style.titleColour) button->setTitleColor(*style.titleColour);
  if (style.background) button->setBackgroundColor(*style.background);
  // Clipping comes with the radius, so a button without one can still draw outside its bounds.
  if (style.cornerRadius > 0) {
    button->layer().cornerRadius = style.cornerRadius;
    button->setClipsToBounds(true);
  }
  // The style's width defaults to 1, so it is used only along with a colour; otherwise a button
  // without a border would get one.
  if (style.border) {
    button->layer().borderColor = *style.border;
    button->layer().borderWidth = style.borderWidth;
  }
  if (!style.identifier.empty()) button->setAccessibilityIdentifier(style.identifier);
  return button;
}

ui::ImagePtr getScrollImage() {
  const auto& screen = platform::DeviceProfile::current();
  const ui::Rect rect{0, 0, screen.width, screen.height};
  ui::ImageContext context(rect.size, true, 1);
  auto& ctx = context.context();
  // The fill comes before the window, so the opaque picture has defined pixels even when there is
  // no key window.
  ctx.setFillColor(ui::Color::black());
  ctx.fillRect(rect);
  if (auto window = ui::Application::shared().keyWindow()) ctx.drawImage(ui::snapshotImage(*window, 1), rect);
  return context.image();
}

}  // namespace nuvrel
