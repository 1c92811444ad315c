#pragma once
// Small builders the controllers use for the views they make themselves
// (bar items, tab items, alert buttons and texts), kept in one place.
#include "platform/ui/views/color.h"
#include "platform/ui/text/font.h"
#include "platform/ui/text/text_metrics.h"

#include <functional>
#include <memory>
#include <string>

namespace ui {

class Button;
class Label;

namespace controller_views {

// A button showing `title` that runs `action` on touch-up-inside.
std::shared_ptr<Button> textButton(const std::string& title, const Font& font, const Color& color,
                                   std::function<void()> action);
// A button showing the named image.
std::shared_ptr<Button> imageButton(const std::string& imageName, std::function<void()> action);
std::shared_ptr<Label> label(const std::string& text, const Font& font, const Color& color,
                             TextAlignment alignment = TextAlignment::Center, int numberOfLines = 1);

}  // namespace controller_views
}  // namespace ui
