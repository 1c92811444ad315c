/*
 * Builds the footer's label and two lines and leaves their positions to placeSeamLines, which is
 * declared with the pull-down header. Preparation creates the views, and the layout step places
 * them again whenever it runs.
 */
#include "core/ui/lists/load_good_web_food_view.h"

#include "core/ui/lists/drag_up_detail_header.h"
#include "core/ui/helpers/theme.h"

namespace nuvrel {

std::shared_ptr<LoadGoodWebFoodView> LoadGoodWebFoodView::footerWithRefreshingBlock(Block block) {
  auto footer = std::make_shared<LoadGoodWebFoodView>();
  footer->refreshingBlock = std::move(block);
  return footer;
}

void LoadGoodWebFoodView::prepare() {
  ui::RefreshFooter::prepare();
  setBackgroundColor(kHairlineGrey);
  setFrame({frame().x(), frame().y(), frame().width(), kHeight});
  // The height and background are set on each call, but the subviews only once, so a second call
  // cannot add a second set.
  if (label_) return;
  label_ = std::make_shared<ui::Label>();
  label_->setText(kText);
  label_->setTextColor(ui::Color::rgb(45, 45, 45));
  label_->setFont(ui::Font::boldSystem(16));
  label_->setTextAlignment(ui::TextAlignment::Center);
  line1_ = std::make_shared<ui::View>();
  line2_ = std::make_shared<ui::View>();
  line1_->setBackgroundColor(ui::Color::rgb(225, 225, 225));
  line2_->setBackgroundColor(ui::Color::rgb(225, 225, 225));
  addSubview(label_);
  addSubview(line1_);
  addSubview(line2_);
  label = label_;
  line1 = line1_;
  line2 = line2_;
}

void LoadGoodWebFoodView::placeSubviews() {
  ui::RefreshFooter::placeSubviews();
  // The label and lines are created together, so testing the label covers all three.
  if (label_) placeSeamLines(*this, *label_, *line1_, *line2_, 15);
}

}  // namespace nuvrel
