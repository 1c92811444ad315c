/*
 * Builds a rounded bar with a thick coloured border and keeps a text field fitted inside it at
 * every layout.
 */
#include "core/ui/text/my_search_bar.h"

namespace nuvrel {

namespace {
constexpr double kBorder = 8;
}

MySearchBar::MySearchBar(ui::Rect frame, ui::Color color) : ui::View(frame) {
  setTintColor(ui::Color::white());
  setBackgroundColor(ui::Color::white());
  layer().cornerRadius = 15;
  setClipsToBounds(true);
  layer().borderWidth = kBorder;
  layer().borderColor = color;
  field_ = std::make_shared<ui::TextField>();
  field_->placeholder = kPlaceholder;
  field_->font = ui::Font::system(14);
  field_->returnKeyType = ui::ReturnKeyType::Search;
  addSubview(field_);
}

void MySearchBar::layoutSubviews() {
  ui::Rect b = bounds();
  // The field clears the border plus 6 points at either side: a bar of 300 by 46 gives {14, 8,
  // 272, 30}.
  field_->setFrame({kBorder + 6, kBorder, b.width() - 2 * kBorder - 12, b.height() - 2 * kBorder});
}

}  // namespace nuvrel
