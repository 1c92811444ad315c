/*
 * Lays out a fixed 60-point row once, in the constructor, from the main screen's width. Later
 * changes of the hairlines go through showLines, which sets all three together, so no line lingers
 * from an earlier choice. setSiteIndex also records the place, while showFullLine leaves the
 * recorded place alone.
 */
#include "member/password/acc_sec_list_cell.h"

#include "core/ui/helpers/view_helpers.h"
#include "platform/ui/views/screen.h"

namespace nuvrel {
namespace {

constexpr double kLine = 0.5;

std::shared_ptr<ui::View> makeSecurityLine(ui::Rect frame) {
  auto line = std::make_shared<ui::View>(frame);
  line->setBackgroundColor(kLineGrey);
  return line;
}

}  // namespace

AccSecListCell::AccSecListCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {
  selectionStyle = ui::TableViewCellSelectionStyle::None;
  const double width = ui::Screen::mainScreen().bounds().width();
  setFrame({0, 0, width, kHeight});
  contentView()->setFrame({0, 0, width, kHeight});

  titleLabel = systemLabel({.colour = kListTitle, .frame = ui::Rect{30, 21, 200, 20}});
  contentView()->addSubview(titleLabel);

  // The arrow picture of the screen's density, at its natural size.
  const std::string file = std::string("rightArrows") + (width > 410 ? "@3x" : "@2x") + ".png";
  // At 375 points wide the file name ends in @2x.png, at 414 in @3x.png.
  arrowImageView = std::make_shared<ui::ImageView>();
  if (auto image = ui::Image::named(file)) {
    const ui::Size size = image->size();
    arrowImageView->setImage(image);
    // Right edge 20 points from the screen's edge, centred in height: a picture 14 high gets y (60
    // - 14) / 2 = 23.
    arrowImageView->setFrame({width - 20 - size.width, (kHeight - size.height) / 2, size.width, size.height});
  } else {
    // Without a picture there is no size to read, so the view gets an empty frame at mid-height.
    arrowImageView->setFrame({width - 20, kHeight / 2, 0, 0});
  }
  contentView()->addSubview(arrowImageView);

  topLine_ = makeSecurityLine({0, 0, width, kLine});
  insetBottomLine_ = makeSecurityLine({30, kHeight - kLine, width - 30, kLine});
  fullBottomLine_ = makeSecurityLine({0, kHeight - kLine, width, kLine});
  contentView()->addSubview(topLine_);
  contentView()->addSubview(insetBottomLine_);
  contentView()->addSubview(fullBottomLine_);
}

void AccSecListCell::showLines(bool top, bool inset, bool full) {
  topLine_->setHidden(!top);
  insetBottomLine_->setHidden(!inset);
  fullBottomLine_->setHidden(!full);
}

void AccSecListCell::setSiteIndex(long siteIndex) {
  siteIndex_ = siteIndex;
  switch (siteIndex) {
    case kFirstRow:
      showLines(true, true, false);
      break;
    case kLastRow:
      showLines(false, false, true);
      break;
    case kSingleRow:
      showLines(true, false, true);
      break;
    // The place is stored, but the lines stay as the last call left them.
    default:
      break;
  }
}

void AccSecListCell::showFullLine(bool full) {
  if (full) {
    showLines(false, false, true);
  } else {
    showLines(true, true, false);
  }
}

}  // namespace nuvrel
