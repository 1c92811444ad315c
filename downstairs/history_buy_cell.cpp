/*
 * Draws one bought good as a white strip above a grey panel and switches its texts and colours
 * between waiting and collected. The constructor builds the views once without frames; setGood
 * fills them for the good at hand and asks for a layout; layoutSubviews then places them by the
 * current width and the measured title. Cells are reused, so setGood must set again whatever
 * differs from one good to the next.
 */
#include "downstairs/history_buy_cell.h"

#include "core/ui/helpers/theme.h"
#include "downstairs/price_text.h"
#include "platform/ui/images/remote_image.h"

namespace nuvrel {
namespace {

// 40 + 110 = 150, the list's height for its last row; the other rows are 165 high, and the 15 left
// over show the content view's grey as a gap.
constexpr double kHistoryTopHeight = 40;
constexpr double kHistoryBottomHeight = 110;  // with the top, the row less the gap below it
constexpr double kHistoryIconSide = 90;

}  // namespace

HistoryBuyCell::HistoryBuyCell() : ui::TableViewCell(ui::TableViewCellStyle::Default, kReuseIdentifier) {
  selectionStyle = ui::TableViewCellSelectionStyle::None;
  contentView()->setBackgroundColor(kGroundGrey);
  topView_ = std::make_shared<ui::View>();
  topView_->setBackgroundColor(ui::Color::white());
  bottomView = std::make_shared<ui::View>();
  bottomView->setBackgroundColor(kStripGrey);
  auto label = [](double size) {
    auto made = std::make_shared<ui::Label>();
    made->setFont(ui::Font::system(size));
    return made;
  };
  topLabel = label(14);
  extractionCodeLabel = label(17);
  extractionCodeLabel->setFont(ui::Font::boldSystem(17));
  extractionCodeLabel->setTextColor(kAccentOrange);
  timeLabel = label(12);
  timeLabel->setTextColor(kTextLight);
  timeLabel->setTextAlignment(ui::TextAlignment::Right);
  goodIconView = std::make_shared<ui::ImageView>();
  goodIconView->layer().borderWidth = 0.5;
  goodIconView->layer().borderColor = kBorderGrey;
  goodNameLabel = label(15);
  addressLabel = label(13);
  priceLabel = label(13);
  priceLabel->setText(kPriceCaption);
  goodPriceLabel = label(16);
  for (auto view : {topLabel, extractionCodeLabel, timeLabel}) topView_->addSubview(view);
  bottomView->addSubview(goodIconView);
  for (auto view : {goodNameLabel, addressLabel, priceLabel, goodPriceLabel}) bottomView->addSubview(view);
  contentView()->addSubview(topView_);
  contentView()->addSubview(bottomView);
}

std::shared_ptr<HistoryBuyCell> HistoryBuyCell::historyBuyCellWithTableView(ui::TableView& tableView) {
  // The cast gives null both when no cell is waiting for reuse and when the cell is of another
  // type; either way a new one is made, which carries the same identifier and can be reused later.
  auto cell = std::dynamic_pointer_cast<HistoryBuyCell>(tableView.dequeueReusableCellWithIdentifier(kReuseIdentifier));
  return cell ? cell : std::make_shared<HistoryBuyCell>();
}

void HistoryBuyCell::setGood(std::shared_ptr<Good> good) {
  good_ = std::move(good);
  if (!good_) return;
  // Only the text "0" counts as waiting; any other status, an empty one included, shows as
  // collected with the code hidden.
  bool waiting = good_->status == "0";
  extractionCodeLabel->setHidden(!waiting);
  extractionCodeLabel->setText(good_->openCode);
  topLabel->setText(waiting ? kCodeTitle : kCollectedTitle);
  ui::Color text = waiting ? ui::Color::rgb(51, 48, 59) : kTextLight;
  for (auto view : {topLabel, addressLabel, goodNameLabel, goodPriceLabel, priceLabel}) view->setTextColor(text);
  timeLabel->setText(good_->time);
  addressLabel->setText(good_->cabinetAddr);
  goodNameLabel->setText(good_->name);
  goodPriceLabel->setText(kFullWidthYuanSign + good_->cost);
  // Clears the picture left by the cell's former good before the new one is asked for.
  goodIconView->setImage(nullptr);
  ui::RemoteImageLoader::shared().setImageWithURL(*goodIconView, good_->iconUrl(),
                                                  ui::Image::named("placeholderImage.png"));
  // The two titles differ in width, and the code's place follows from it.
  setNeedsLayout();
}

void HistoryBuyCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  double width = contentView()->bounds().width();
  topView_->setFrame({0, 0, width, kHistoryTopHeight});
  // A title measured at 50 puts the code at 12 + 50 + 4 = 66, and the title's own width comes back
  // as 66 - 16 = 50.
  double codeLeft = 12 + topLabel->sizeThatFits({200, kHistoryTopHeight}).width + 4;
  topLabel->setFrame({12, 10, codeLeft - 16, 20});
  extractionCodeLabel->setFrame({codeLeft, 9, 120, 22});
  timeLabel->setFrame({width - 172, 10, 160, 20});
  bottomView->setFrame({0, kHistoryTopHeight, width, kHistoryBottomHeight});
  goodIconView->setFrame({12, 10, kHistoryIconSide, kHistoryIconSide});
  double textLeft = 12 + kHistoryIconSide + 12;
  goodNameLabel->setFrame({textLeft, 14, width - textLeft - 12, 20});
  addressLabel->setFrame({textLeft, 42, width - textLeft - 12, 18});
  priceLabel->setFrame({textLeft, 72, 40, 20});
  goodPriceLabel->setFrame({textLeft + 40, 71, 120, 22});
}

}  // namespace nuvrel
