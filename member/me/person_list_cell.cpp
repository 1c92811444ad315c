/*
 * Builds a list row once with fixed frames and afterwards changes it through setters. The
 * constructor makes the icon, title, arrow and three hidden lines; the badge and the red dot are
 * added when a setter first needs them. Both take their place from the title's right edge at that
 * moment, so the title has to be set before either.
 */
#include "member/me/person_list_cell.h"

#include "core/ui/helpers/view_helpers.h"
#include "platform/base/utf.h"
#include "platform/ui/text/font.h"
#include "platform/ui/views/screen.h"

namespace nuvrel {
namespace {

std::shared_ptr<ui::View> makeLine(ui::Rect frame) {
  auto line = std::make_shared<ui::View>(frame);
  line->setBackgroundColor(kLineGrey);
  line->setHidden(true);
  return line;
}

}  // namespace

PersonListCell::PersonListCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {
  const double w = screenWidth();
  selectionStyle = ui::TableViewCellSelectionStyle::None;
  setFrame({0, 0, w, kHeight});
  contentView()->setFrame({0, 0, w, kHeight});

  typeImgView = std::make_shared<ui::ImageView>(ui::Rect{20, 20, 22, 22});
  contentView()->addSubview(typeImgView);

  titleLabel = systemLabel({.font = theme::bodyFont(), .colour = kListTitle, .frame = ui::Rect{55, 21, 0, 20}});
  contentView()->addSubview(titleLabel);

  arrowImageView = std::make_shared<ui::ImageView>(ui::Rect{w - 30, 24, 7, 11});
  arrowImageView->setImage(ui::Image::named("meMoreIcon"));
  contentView()->addSubview(arrowImageView);

  topLine_ = makeLine({0, 0, w, kLineWidth});
  // Starts at 55, the title's own x, and runs to the right edge, so the line leaves the icon
  // column free.
  insetLine_ = makeLine({kInsetLineX, kHeight - kLineWidth, w - kInsetLineX, kLineWidth});
  bottomLine_ = makeLine({0, kHeight - kLineWidth, w, kLineWidth});
  contentView()->addSubview(topLine_);
  contentView()->addSubview(insetLine_);
  contentView()->addSubview(bottomLine_);
}

// The label keeps its x and takes the width the new text needs, which moves titleRight(). The dot
// goes hidden for a reused row, so showRedBot(true) has to come after this call.
void PersonListCell::setTitleStr(const std::string& title) {
  titleStr_ = title;
  titleLabel->setText(title);
  ui::Rect frame = titleLabel->frame();
  frame.size.width = titleLabel->sizeThatFits({screenWidth(), 20}).width;
  titleLabel->setFrame(frame);
  if (redDot_) redDot_->setHidden(true);
}

double PersonListCell::titleRight() const { return titleLabel->frame().maxX(); }

// Writes all three lines each time, so a reused row keeps none from its former place.
void PersonListCell::showLines(bool top, bool inset, bool bottom) {
  topLine_->setHidden(!top);
  insetLine_->setHidden(!inset);
  bottomLine_->setHidden(!bottom);
}

void PersonListCell::showTopCell() { showLines(true, true, false); }
void PersonListCell::showMiddleCell() { showLines(false, true, false); }
void PersonListCell::showButtomCell() { showLines(false, false, true); }
void PersonListCell::showOneSelfCell() { showLines(true, false, true); }

void PersonListCell::setItemBadgeNumber(const std::optional<std::string>& number) {
  if (!badge_) {
    badge_ = systemButton({.font = theme::detailFont(),
                           .titleColour = ui::Color::white(),
                           .background = ui::Color::red(),
                           .frame = ui::Rect{titleRight() + 5, 20, 24, 24}});
    badge_->layer().cornerRadius = 12;  // drawn rounded, not clipped
    // Leaves touches to the row, which handles the selection.
    badge_->setUserInteractionEnabled(false);
    badge_->setHidden(true);
    contentView()->addSubview(badge_);
  }
  if (!number || number->empty()) {
    badge_->setHidden(true);
    return;
  }
  // Length counts UTF-16 units. "未填写" has 3, so on a 375 wide screen the arrow's x is 345 and the
  // badge runs from 278 to 330.
  if (platform::utf::utf16Length(*number) >= 2) {
    badge_->setFrame({arrowImageView->frame().x() - 67, 20, 52, 24});
  }
  badge_->setTitle(*number);
  badge_->setHidden(false);
}

void PersonListCell::showRedBot(bool show) {
  if (!redDot_) {
    // Hiding a dot that was never made creates nothing.
    if (!show) return;
    redDot_ = std::make_shared<ui::View>(ui::Rect{titleRight() + 5, 26, 8, 8});
    redDot_->setBackgroundColor(ui::Color::red());
    redDot_->layer().cornerRadius = 4;
    contentView()->addSubview(redDot_);
  }
  redDot_->setHidden(!show);
}

void PersonListCell::setCount(const std::string& count) {
  count_ = count;
  setItemBadgeNumber(count);
}

}  // namespace nuvrel
