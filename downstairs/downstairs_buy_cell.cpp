/*
 * Builds one goods row in code, fills it from a Good and places its parts by fixed offsets on a
 * white card. The static factory hands out a reused or a new row; the caller then passes the good,
 * which rewrites the texts, colours and visibility, and sets the delegate. Layout depends on the
 * row's width and not on the good. A tap on the buy button passes the row itself to the weakly
 * held delegate.
 */
#include "downstairs/downstairs_buy_cell.h"

#include "core/model/weak_self.h"
#include "core/ui/helpers/theme.h"
#include "downstairs/price_text.h"
#include "platform/ui/views/drawing.h"
#include "platform/ui/images/remote_image.h"

#include <numbers>

namespace nuvrel {
namespace {

// In a row of 130 the card leaves 10 points of grey ground below it; a row of 120 is covered to
// its end.
constexpr double kGoodCardHeight = 120;  // the row's height less the gap below it
constexpr double kGoodIconSide = 100;
// 10 + 100 + 12 = 122, so the text starts 12 points to the right of the picture.
constexpr double kGoodTextLeft = 10 + kGoodIconSide + 12;

// The sold-out stamp: a red ring around "已售罄".
ui::ImagePtr soldOutStamp() {
  // A function static: the first call makes the picture and later rows share it. A named image
  // wins, and the drawing is the fallback.
  static ui::ImagePtr stamp = [] {
    if (auto named = ui::Image::named("downstairsSoldOut")) return named;
    constexpr double side = 70;
    ui::ImageContext context({side, side}, false, 2);
    auto& g = context.context();
    ui::Color red = ui::Color::rgb(230, 60, 50);
    g.setStrokeColor(red);
    g.setLineWidth(3);
    g.stroke(ui::BezierPath::oval({3, 3, side - 6, side - 6}));
    g.setLineWidth(1);
    g.stroke(ui::BezierPath::oval({9, 9, side - 18, side - 18}));
    g.drawText("已售罄", ui::Rect{0, side / 2 - 9, side, 18}, ui::Font::boldSystem(15), red, ui::TextAlignment::Center);
    return context.image();
  }();
  return stamp;
}

}  // namespace

DownstairsBuyCell::DownstairsBuyCell() : ui::TableViewCell(ui::TableViewCellStyle::Default, kReuseIdentifier) {
  selectionStyle = ui::TableViewCellSelectionStyle::None;
  contentView()->setBackgroundColor(kGroundGrey);
  card_ = std::make_shared<ui::View>();
  card_->setBackgroundColor(ui::Color::white());
  iconView = std::make_shared<ui::ImageView>(ui::Rect{10, 10, kGoodIconSide, kGoodIconSide});
  iconView->layer().borderWidth = 0.5;
  iconView->layer().borderColor = kBorderGrey;
  nameLabel = std::make_shared<ui::Label>();
  nameLabel->setFont(theme::bodyFont());
  marketPriceLabel = std::make_shared<ui::Label>();
  stockLabel = std::make_shared<ui::Label>();
  stockLabel->setFont(theme::captionFont());
  memberPriceLabel = std::make_shared<ui::Label>();
  buyButton = std::make_shared<ui::Button>();
  buyButton->setTitle(kBuyTitle);
  buyButton->setTitleColor(ui::Color::white());
  buyButton->setFont(theme::bodyFont());
  buyButton->setBackgroundColor(kActionOrange);
  buyButton->layer().cornerRadius = 5;
  buyButton->setClipsToBounds(true);
  soldOutImageView = std::make_shared<ui::ImageView>();
  soldOutImageView->setImage(soldOutStamp());
  soldOutImageView->setFrame({0, 0, 70, 70});
  // A tilt of 10 degrees (pi / 18). The frame is set before the turn, and layoutSubviews later
  // moves just the centre, so the frame is not assigned to a turned view.
  soldOutImageView->setTransform(ui::AffineTransform::rotation(-std::numbers::pi / 18));
  soldOutImageView->setHidden(true);
  contentView()->addSubview(card_);
  // The order is also the stacking order: the stamp comes last and lies over the labels.
  for (auto view : std::initializer_list<std::shared_ptr<ui::View>>{iconView, nameLabel, marketPriceLabel, stockLabel,
                                                                     memberPriceLabel, buyButton, soldOutImageView}) {
    card_->addSubview(view);
  }
}

std::shared_ptr<DownstairsBuyCell> DownstairsBuyCell::downstairsBuyCellWithTableView(ui::TableView& tableView) {
  auto cell = std::dynamic_pointer_cast<DownstairsBuyCell>(tableView.dequeueReusableCellWithIdentifier(kReuseIdentifier));
  if (!cell) {
    // A reused row keeps the target it got here, so the tap is registered once per row.
    cell = std::make_shared<DownstairsBuyCell>();
    // Wired once the row is held, so the action holds it weakly.
    cell->buyButton->addTarget(nullptr, memberAction(cell.get(), &DownstairsBuyCell::buyButtonClick),
                               ui::kControlEventTouchUpInside);
  }
  return cell;
}

// A null good is stored, but the row goes on showing what it showed before.
void DownstairsBuyCell::setGood(std::shared_ptr<Good> good) {
  good_ = std::move(good);
  if (!good_) return;
  // A reused row still holds the previous good's picture, so it is dropped before the new load
  // starts.
  iconView->setImage(nullptr);
  ui::RemoteImageLoader::shared().setImageWithURL(*iconView, good_->iconUrl(), ui::Image::named("placeholderImage.png"));
  nameLabel->setText(good_->name);
  marketPriceLabel->setTextColor(kTextLight);
  marketPriceLabel->setAttributedText(marketPriceText(good_->marketPrice));
  stockLabel->setTextColor(kTextLight);
  stockLabel->setText(kStockFormat + good_->stock);
  // Both outcomes are written out for every part that depends on this, because a reused row may
  // come from a good in the other state.
  bool soldOut = good_->isSoldOut();
  nameLabel->setTextColor(soldOut ? kTextLight : ui::Color::black());
  buyButton->setHidden(soldOut);
  soldOutImageView->setHidden(!soldOut);
  stockLabel->setHidden(soldOut);
  memberPriceLabel->setAttributedText(
      memberPriceText(kYuanSign, good_->memberPrice, 14, 20, soldOut ? ui::Color::gray() : kAccentOrange));
  setNeedsLayout();
}

void DownstairsBuyCell::buyButtonClick() {
  if (auto listener = delegate.lock()) listener->downstairsBuyCellDidClickBuyButton(*this);
}

// With a width of 320 the text is 320 - 122 - 10 = 188 wide. The member price gives up 80 of that
// and ends at 230, clear of the button, which spans 240 to 310.
void DownstairsBuyCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  double width = contentView()->bounds().width();
  card_->setFrame({0, 0, width, kGoodCardHeight});
  double textWidth = width - kGoodTextLeft - 10;
  nameLabel->setFrame({kGoodTextLeft, 12, textWidth, 20});
  marketPriceLabel->setFrame({kGoodTextLeft, 38, textWidth, 18});
  stockLabel->setFrame({kGoodTextLeft, 60, textWidth, 18});
  memberPriceLabel->setFrame({kGoodTextLeft, 84, textWidth - 80, 26});
  buyButton->setFrame({width - 80, 80, 70, 30});
  soldOutImageView->setCenter({width - 55, 62});
}

}  // namespace nuvrel
