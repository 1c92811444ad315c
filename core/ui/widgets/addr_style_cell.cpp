/*
 * Builds a list cell with one text label and a framed selection view once in the constructor, then
 * sizes both at each layout. A reused cell only needs initInfo() to change its text.
 */
#include "core/ui/widgets/addr_style_cell.h"

#include "core/ui/helpers/theme.h"
#include "core/ui/helpers/view_helpers.h"

#include <algorithm>

namespace nuvrel {

AddrStyleCell::AddrStyleCell() : ui::TableViewCell(ui::TableViewCellStyle::Default, kReuseIdentifier) {
  content_ = systemLabel({.font = theme::bodyFont(), .colour = kListTitle});
  contentView()->addSubview(content_);
  // Selection shows as a thin blue frame over a clear background.
  auto selected = std::make_shared<ui::View>();
  selected->setBackgroundColor(ui::Color::clear());
  selected->layer().borderWidth = 0.7;
  selected->layer().borderColor = kAccentBlue;
  selectedBackgroundView = selected;
}

void AddrStyleCell::initInfo(const std::string& text) { content_->setText(text); }

void AddrStyleCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  ui::Rect bounds = contentView()->bounds();
  // The 30 points are 15 on each side; a content view narrower than that gives width 0, not a
  // negative one.
  content_->setFrame({15, 0, std::max(0.0, bounds.width() - 30), bounds.height()});
  // Uses the cell's own bounds, so the frame surrounds the whole cell and not just its content
  // view.
  if (selectedBackgroundView) selectedBackgroundView->setFrame(this->bounds());
}

}  // namespace nuvrel
