/*
 * Builds a message row once and refills it on reuse. The constructor creates the views, setInfo
 * puts in the texts, icon, widths and dot, and layoutSubviews places the labels. Row height comes
 * from measuring the message text at the width held in contenWidth, so setInfo has to run before
 * fittingHeight can answer for a new message.
 */
#include "member/message/message_list_cell.h"

#include "core/session/global_utils.h"
#include "core/ui/helpers/view_helpers.h"
#include "platform/ui/images/remote_image.h"
#include "platform/ui/views/screen.h"

#include <algorithm>

namespace nuvrel {

namespace {

constexpr double kCellMargin = 10;
constexpr double kIconSide = 40;
constexpr double kTextLeft = kCellMargin + kIconSide + 10;
constexpr double kTitleHeight = 20;
constexpr double kContentTop = 36;
constexpr double kDotSide = 8;

}  // namespace

MessageListCell::MessageListCell() : ui::TableViewCell(ui::TableViewCellStyle::Default, kReuseIdentifier) {
  selectionStyle = ui::TableViewCellSelectionStyle::None;
  iConView = std::make_shared<ui::ImageView>(ui::Rect{kCellMargin, kCellMargin, kIconSide, kIconSide});
  iConView->setBackgroundColor(kHairlineGrey);  // until the icon arrives
  titleLabel = systemLabel({.font = theme::bodyFont(), .colour = kTextDark});
  timeLabel = systemLabel({.font = ui::Font::system(11), .colour = kDateGrey, .alignment = ui::TextAlignment::Right});
  contentLabel = systemLabel({.font = theme::captionFont(), .colour = kRowTitle, .lines = 0});
  // Centred on the icon's right edge: x is 10 + 40 - 4 = 46, so the 8-point dot spans 46 to 54,
  // and its top sits 2 points above the icon.
  redBotView = std::make_shared<ui::View>(ui::Rect{kCellMargin + kIconSide - kDotSide / 2, kCellMargin - 2, kDotSide, kDotSide});
  redBotView->setBackgroundColor(ui::Color::rgb(255, 59, 48));
  redBotView->layer().cornerRadius = kDotSide / 2;
  redBotView->setHidden(true);
  double width = ui::Screen::mainScreen().bounds().width();
  contenWidth = std::make_shared<ui::LayoutConstraint>("contenWidth", width - 100);
  titleWidth = std::make_shared<ui::LayoutConstraint>("titleWidth", width - 150);
  // Adding order is drawing order: the dot comes last so that the icon it overlaps cannot cover
  // it.
  for (auto view : std::initializer_list<std::shared_ptr<ui::View>>{iConView, titleLabel, timeLabel, contentLabel,
                                                                     redBotView}) {
    contentView()->addSubview(view);
  }
}

void MessageListCell::setInfo(const MessageInfo& info) {
  titleLabel->setText(info.moduleName.text());
  timeLabel->setText(info.time.text());
  contentLabel->setText(info.msg.text());
  // A reused row drops the icon of the message it showed before: the loader
  // keeps a view's image while a fetch runs and when it fails, and a
  // message without an icon (the base address) must not show another's.
  iConView->setImage(nullptr);
  ui::RemoteImageLoader::shared().setImageWithURL(*iConView, GlobalUtils::addBaseUrl(info.iconUrl.text()));
  double width = ui::Screen::mainScreen().bounds().width();
  // Read again on each fill, so a row built at another screen width is corrected.
  contenWidth->setConstant(width - 100);
  titleWidth->setConstant(width - 150);
  showRedBot(info.unread());
  setNeedsLayout();
}

void MessageListCell::showRedBot(bool show) { redBotView->setHidden(!show); }

// The larger of the icon's need and the text's: 20 + 40 = 60 is the floor and holds for text up to
// 14 high, while text 50 high needs 36 + 50 + 10 = 96.
double MessageListCell::fittingHeight() const {
  double textHeight = contentLabel->sizeThatFits({contenWidth->constant(), 10000}).height;
  return std::max(kCellMargin * 2 + kIconSide, kContentTop + textHeight + kCellMargin);
}

void MessageListCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  double width = contentView()->bounds().width();
  titleLabel->setFrame({kTextLeft, kCellMargin, titleWidth->constant(), kTitleHeight});
  timeLabel->setFrame({width - 90 - kCellMargin, kCellMargin, 90, kTitleHeight});
  // Same measure as in fittingHeight; if the two differed, the label would no longer match the row
  // height.
  double textHeight = contentLabel->sizeThatFits({contenWidth->constant(), 10000}).height;
  contentLabel->setFrame({kTextLeft, kContentTop, contenWidth->constant(), textHeight});
}

}  // namespace nuvrel
