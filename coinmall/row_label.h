#pragma once
// The plain label of the coin mall's rows and headers: the system font of
// the given size in the given colour; frames come from the layout.
#include "platform/ui/label.h"

#include <memory>

namespace nuvrel {

inline std::shared_ptr<ui::Label> coinmallLabel(double size, ui::Color colour) {
  auto label = std::make_shared<ui::Label>();
  label->setFont(ui::Font::system(size));
  label->setTextColor(colour);
  return label;
}

}  // namespace nuvrel
