/*
 * Splits a button's content into a title area and a fixed picture strip on its right, through the
 * two rect overrides.
 */
#include "core/ui/controls/my_button.h"

namespace nuvrel {

MyButton::MyButton(ui::Rect frame) : ui::Button(frame) {
  adjustsImageWhenHighlighted = false;
  setFont(ui::Font::system(14));
  imageView()->setContentMode(ui::ContentMode::Center);
  titleLabel()->setTextAlignment(ui::TextAlignment::Right);
}

ui::Rect MyButton::titleRectForContentRect(ui::Rect contentRect) const {
  // For a content width of 60 the title gets 40 and the picture starts at 40.
  return {0, 0, contentRect.width() - kImageWidth, contentRect.height()};
}

ui::Rect MyButton::imageRectForContentRect(ui::Rect contentRect) const {
  return {contentRect.width() - kImageWidth, 0, kImageWidth, contentRect.height()};
}

}  // namespace nuvrel
