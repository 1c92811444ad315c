/*
 * Builds buttons and labels that are configured but have no frame set, so the caller must size and
 * place them, as the navigation bar does with its items.
 */
#include "platform/ui/controllers/controller_views.h"

#include "platform/ui/controls/button.h"
#include "platform/ui/images/image.h"
#include "platform/ui/text/label.h"

namespace ui::controller_views {

std::shared_ptr<Button> textButton(const std::string& title, const Font& font, const Color& color,
                                   std::function<void()> action) {
  auto button = std::make_shared<Button>();
  button->setTitle(title);
  button->setTitleColor(color);
  button->setFont(font);
  // An empty action adds no target, because calling an empty std::function throws. The wrapper
  // lambda takes the callable over, so it lasts as long as the target does.
  if (action) button->addTarget(nullptr, [action = std::move(action)](Control&) { action(); }, kControlEventTouchUpInside);
  return button;
}

std::shared_ptr<Button> imageButton(const std::string& imageName, std::function<void()> action) {
  auto button = std::make_shared<Button>();
  button->setImage(Image::named(imageName));
  if (action) button->addTarget(nullptr, [action = std::move(action)](Control&) { action(); }, kControlEventTouchUpInside);
  return button;
}

std::shared_ptr<Label> label(const std::string& text, const Font& font, const Color& color, TextAlignment alignment,
                             int numberOfLines) {
  auto l = std::make_shared<Label>();
  l->setText(text);
  l->setFont(font);
  l->setTextColor(color);
  l->setTextAlignment(alignment);
  l->setNumberOfLines(numberOfLines);
  return l;
}

}  // namespace ui::controller_views
