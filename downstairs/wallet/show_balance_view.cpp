/*
 * Builds the wallet's balance header and the table row that leads to the records. The header
 * creates its captions, lines and empty amount labels once, at fixed heights, and refresh later
 * fills the three amounts from the wallet's money. The row creates its views without frames and
 * places them at each layout, from the right edge inwards, because its width is known only then.
 */
#include "downstairs/wallet/show_balance_view.h"

#include "core/ui/helpers/view_helpers.h"
#include "platform/ui/text/attributed_string.h"
#include "platform/ui/views/screen.h"

namespace nuvrel {
namespace {

std::shared_ptr<ui::Label> captionLabel(const char* text, double top) {
  return systemLabel({.text = text, .font = theme::detailFont(), .colour = kListTitle, .frame = ui::Rect{20, top, 100, 20}});
}

// Half a point thick, which is one pixel on a 2x screen.
std::shared_ptr<ui::View> walletLine(ui::Rect frame) {
  auto line = std::make_shared<ui::View>(frame);
  line->setBackgroundColor(kLineGrey);
  return line;
}

// "￥" + amount + "元": the sign and "元" grey, the amount in its own size and colour.
ui::AttributedString amountText(const std::string& amount, double signSize, double amountSize, ui::Color colour) {
  ui::AttributedString text("￥", {.font = ui::Font::system(signSize), .foregroundColor = kListTitle});
  text.append(amount, {.font = ui::Font::system(amountSize), .foregroundColor = colour});
  text.append("元", {.font = theme::bodyFont(), .foregroundColor = kListTitle});
  return text;
}

}  // namespace

ShowBalanceView::ShowBalanceView(ui::Rect frame) : ui::View(frame) {
  setBackgroundColor(ui::Color::white());
  // Widths come from the main screen and not from the frame passed in, so the header is meant to
  // span the screen.
  double width = ui::Screen::mainScreen().bounds().width();
  addSubview(captionLabel(kTotalCaption, 10));
  // Ends 20 points from the right edge (10 + width - 30), the same edge as the two smaller amounts
  // (100 + width - 120).
  allBalanceLabel = std::make_shared<ui::Label>(ui::Rect{10, 50, width - 30, 40});
  allBalanceLabel->setTextAlignment(ui::TextAlignment::Right);
  addSubview(allBalanceLabel);
  // From here y runs down the rows: line at 100, top-up row at 110, line at 140, gift row at 150,
  // closing line at 180, which fits within kHeight.
  double y = 50 + 40 + 10;
  addSubview(walletLine({20, y, width - 20, 0.5}));
  y += 10;
  addSubview(captionLabel(kRechargeCaption, y));
  payBalanceLabel = std::make_shared<ui::Label>(ui::Rect{100, y, width - 120, 20});
  payBalanceLabel->setTextAlignment(ui::TextAlignment::Right);
  addSubview(payBalanceLabel);
  y += 20 + 10;
  addSubview(walletLine({20, y, width - 20, 0.5}));
  y += 10;
  addSubview(captionLabel(kGivingCaption, y));
  presentBalanceLabel = std::make_shared<ui::Label>(ui::Rect{100, y, width - 120, 20});
  presentBalanceLabel->setTextAlignment(ui::TextAlignment::Right);
  addSubview(presentBalanceLabel);
  y += 20 + 10;
  addSubview(walletLine({0, y, width, 0.5}));
}

// Replaces the whole text of each label, so it can be called again. Until the first call the
// amounts are blank.
void ShowBalanceView::refresh(const ZRWalletMoney& money) {
  allBalance = money.sumMoney.text();
  payBalance = money.rechargeMoney.text();
  presentBalance = money.givingMoney.text();
  allBalanceLabel->setAttributedText(amountText(allBalance, 15, 30, kAccentBlue));
  payBalanceLabel->setAttributedText(amountText(payBalance, 12, 20, kBalanceGreen));
  presentBalanceLabel->setAttributedText(amountText(presentBalance, 12, 20, ui::Color::rgb(255, 168, 0)));
}

MyWalletViewCell::MyWalletViewCell() : ui::TableViewCell(ui::TableViewCellStyle::Default, kReuseIdentifier) {
  // Turns off the highlight; the row can still be selected.
  selectionStyle = ui::TableViewCellSelectionStyle::None;
  arrow_ = std::make_shared<ui::ImageView>();
  arrow_->setImage(ui::Image::named("rightArrows"));
  title_ = std::make_shared<ui::Label>();
  title_->setText(kTitle);
  title_->setFont(theme::detailFont());
  title_->setTextColor(kListTitle);
  title_->setTextAlignment(ui::TextAlignment::Center);
  icon_ = std::make_shared<ui::ImageView>();
  icon_->setImage(ui::Image::named("walletDetail"));
  topLine_ = walletLine({});
  bottomLine_ = walletLine({});
  for (auto view : std::initializer_list<std::shared_ptr<ui::View>>{arrow_, title_, icon_, topLine_, bottomLine_}) {
    contentView()->addSubview(view);
  }
}

void MyWalletViewCell::layoutSubviews() {
  // The base class goes first, so that the content view has its bounds before they are read.
  ui::TableViewCell::layoutSubviews();
  double width = contentView()->bounds().width();
  // The fallback size keeps the places right when the picture is missing. At width 375 an 8 by 13
  // arrow lands at x 347, y 13.5, the title at 282 and the icon at 267.
  ui::Size arrowSize = arrow_->image() ? arrow_->image()->size() : ui::Size{8, 13};
  arrow_->setFrame({width - 20 - arrowSize.width, (40 - arrowSize.height) / 2, arrowSize.width, arrowSize.height});
  title_->setFrame({arrow_->frame().minX() - 5 - 60, 0, 60, 40});
  ui::Size iconSize = icon_->image() ? icon_->image()->size() : ui::Size{18, 18};
  icon_->setFrame({title_->frame().minX() - 15, (40 - iconSize.height) / 2, iconSize.width, iconSize.height});
  topLine_->setFrame({0, 0, width, 0.5});
  // The row is taken to be 40 points high, so this line closes it at 39.5.
  bottomLine_->setFrame({0, 39.5, width, 0.5});
}

}  // namespace nuvrel
