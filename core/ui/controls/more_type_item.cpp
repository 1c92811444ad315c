/*
 * Puts an image view and a caption label into a button. Both constructors share one set-up, while
 * the caption's text and frame are applied at layout.
 */
#include "core/ui/controls/more_type_item.h"
#include "core/ui/helpers/theme.h"

namespace nuvrel {

MoreTypeItem::MoreTypeItem() { setUp(); }

MoreTypeItem::MoreTypeItem(ui::Rect frame) : ui::Button(frame) { setUp(); }

void MoreTypeItem::setUp() {
  typeImg_ = std::make_shared<ui::ImageView>();
  typeImg_->setBackgroundColor(ui::Color::clear());
  addSubview(typeImg_);
  typeName_ = std::make_shared<ui::Label>();
  typeName_->setBackgroundColor(ui::Color::clear());
  typeName_->setFont(ui::Font::system(12));
  typeName_->setTextAlignment(ui::TextAlignment::Center);
  typeName_->setTextColor(kListTitle);
  addSubview(typeName_);
}

void MoreTypeItem::layoutSubviews() {
  ui::Button::layoutSubviews();
  typeName_->setFrame({0, 43, 80, 40});
  // A changed textTitle reaches the label only here, so it needs a new layout pass.
  typeName_->setText(textTitle);
}

}  // namespace nuvrel
