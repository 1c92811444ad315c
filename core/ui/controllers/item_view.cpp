/*
 * Draws one tab item from an icon and a title, with a red dot and a number badge that are created
 * on first use. The icon is centred in the width, and title, dot and badge take their positions
 * from its frame. After a change of width the owner must call updataItemFrame to move them. Taps
 * go to the delegate with the item's tag.
 */
#include "core/ui/controllers/item_view.h"

#include "core/ui/helpers/theme.h"
#include "platform/base/utf.h"
#include "platform/ui/views/gesture.h"

namespace nuvrel {

namespace {
constexpr double kIconWidth = 30;
constexpr double kIconHeight = 28;
constexpr double kItemIconTop = 5;
constexpr double kItemTitleHeight = 10;
constexpr double kMarkTop = 3;
constexpr double kDotSize = 8;
constexpr double kBadgeSize = 16;
constexpr double kWideBadgeWidth = 24;
}  // namespace

ItemView::ItemView(ui::Rect frame, double titleSpea) : ui::View(frame) {
  item_ = std::make_shared<ui::ImageView>();
  item_->setContentMode(ui::ContentMode::ScaleAspectFit);
  item_->setUserInteractionEnabled(true);
  addSubview(item_);

  title_ = std::make_shared<ui::Label>();
  title_->setFont(ui::Font::boldSystem(10));
  title_->setTextColor(kTabTitle);
  title_->setTextAlignment(ui::TextAlignment::Center);
  title_->setBackgroundColor(ui::Color::clear());
  addSubview(title_);

  layOut(titleSpea);
  addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>([this](ui::GestureRecognizer&) { tapped(); }));
}

void ItemView::layOut(double titleSpea) {
  const double w = bounds().width();
  // With width 75 the icon starts at (75 - 30) / 2 = 22.5 and ends at y 33, so a gap of 2 puts the
  // title at 35.
  item_->setFrame({(w - kIconWidth) / 2, kItemIconTop, kIconWidth, kIconHeight});
  const ui::Rect icon = item_->frame();
  title_->setFrame({0, icon.maxY() + titleSpea, w, kItemTitleHeight});
  if (badgeValueView_) {
    // Keeps the current width, so a badge widened for a long number stays wide after a relayout.
    badgeValueView_->setFrame({icon.maxX() - 10, kMarkTop, badgeValueView_->frame().width(), kBadgeSize});
  }
  if (redBotView_) redBotView_->setFrame({icon.maxX(), kMarkTop, kDotSize, kDotSize});
}

void ItemView::updataItemFrame() { layOut(kDefaultTitleSpea); }

void ItemView::showRedBotView(bool show) {
  if (!redBotView_) {
    redBotView_ = std::make_shared<ui::View>(ui::Rect{item_->frame().maxX(), kMarkTop, kDotSize, kDotSize});
    redBotView_->setBackgroundColor(ui::Color::red());
    redBotView_->layer().cornerRadius = kDotSize / 2;
    redBotView_->setHidden(true);
    addSubview(redBotView_);
  }
  redBotView_->setHidden(!show);
}

void ItemView::setItemBadgeNumber(const std::string& number) {
  if (!badgeValueView_) {
    badgeValueView_ = std::make_shared<ui::Button>(
        ui::Rect{item_->frame().maxX() - 10, kMarkTop, kBadgeSize, kBadgeSize});
    badgeValueView_->setBackgroundColor(ui::Color::red());
    badgeValueView_->layer().cornerRadius = kBadgeSize / 2;
    badgeValueView_->setTitleColor(ui::Color::white());
    badgeValueView_->setFont(ui::Font::system(12));
    badgeValueView_->setHidden(true);
    addSubview(badgeValueView_);
  }
  if (number.empty()) {
    // Leaves before width and title are touched, so a hidden badge keeps its last size.
    badgeValueView_->setHidden(true);
    return;
  }
  ui::Rect f = badgeValueView_->frame();
  // Counts UTF-16 units, not bytes: "99" and a single Chinese character stay at 16 wide, "100"
  // gets 24.
  f.size.width = platform::utf::utf16Length(number) > 2 ? kWideBadgeWidth : kBadgeSize;
  badgeValueView_->setFrame(f);
  badgeValueView_->setTitle(number);
  badgeValueView_->setHidden(false);
}

void ItemView::tapped() {
  // The delegate is held weakly, so a tap after it is gone does nothing.
  if (auto d = delegate.lock()) d->didItemView(*this, tag());
}

}  // namespace nuvrel
