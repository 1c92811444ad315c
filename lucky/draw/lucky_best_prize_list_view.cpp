/*
 * Builds the grand prize tiles from raw JSON. refreshView discards the old tiles, turns each entry
 * of luckyPrizeList into a model and lets the tile lay itself out from it, then hands the tile
 * copies of the list's callbacks. A tap runs through the tile's own handler, which passes the
 * sample id or the whole model to its copy. The list and callbacks therefore have to be set before
 * refreshView, and myHeight is read after it.
 */
#include "lucky/draw/lucky_best_prize_list_view.h"

#include "core/session/global_utils.h"
#include "core/model/weak_self.h"
#include "core/ui/helpers/theme.h"
#include "lucky/draw/lucky_side_views.h"
#include "platform/ui/images/remote_image.h"

namespace nuvrel {

namespace {

const ui::Color kBestPrizeInk = ui::Color::rgb(59, 33, 46);

}  // namespace

void LuckyBestPrizeView::loadPrizeView() {
  // Removing a view changes subviews() itself, so the loop walks a copy. Clearing first lets a
  // tile be loaded again without stacking a second set of views.
  for (auto& sub : std::vector<std::shared_ptr<ui::View>>(subviews().begin(), subviews().end())) sub->removeFromSuperview();
  if (!luckyModel) return;
  const double W = bounds().width(), H = bounds().height();
  auto background = std::make_shared<ui::ImageView>(ui::Image::named("bestPrizeBg"));
  background->setFrame({0, 0, W, H});
  addSubview(background);

  auto left = std::make_shared<ui::View>(ui::Rect{0, 0, 0.35 * W, H});
  addSubview(left);
  // The picture is centred in the left 35 percent and its top sets the text column's top. In a
  // tile 120 high with a 70 point picture, the title starts at 25, the fetch type at 50 and the
  // price at 70, ending at 100.
  const double s = isLuckyPhoneOfHeight(667) ? 70 : isLuckyPhoneOfHeight(736) ? 80 : 60;
  prizeImg = std::make_shared<ui::ImageView>(ui::Rect{(0.35 * W - s) / 2, (H - s) / 2, s, s});
  ui::RemoteImageLoader::shared().setImageWithURL(*prizeImg, GlobalUtils::addBaseUrl(luckyModel->iconUrl.text()));
  left->addSubview(prizeImg);
  const double top = prizeImg->frame().y();

  titleLabel = std::make_shared<ui::Label>(ui::Rect{0.35 * W, top, W / 2 - 30, 25});
  titleLabel->setText(luckyModel->name.text());
  titleLabel->setNumberOfLines(2);
  titleLabel->setTextColor(kBestPrizeInk);
  titleLabel->setFont(theme::headingFont());
  titleLabel->setAdjustsFontSizeToFitWidth(true);
  titleLabel->setMinimumScaleFactor(0.4);
  addSubview(titleLabel);

  feachLabel = addFeachTypeBox(*this, {0.35 * W, titleLabel->frame().maxY(), 60, 20}, kBestPrizeInk);
  feachLabel->setText(feachTypeText(luckyModel->feachType.text()));

  priceLabel = std::make_shared<ui::Label>(ui::Rect{0.35 * W, titleLabel->frame().maxY() + 20, 60, 30});
  priceLabel->setText("￥" + luckyModel->price.text());
  priceLabel->setTextAlignment(ui::TextAlignment::Left);
  priceLabel->setTextColor(kBestPrizeInk);
  priceLabel->setFont(theme::headingFont());
  priceLabel->setAdjustsFontSizeToFitWidth(true);
  priceLabel->setMinimumScaleFactor(0.5);
  addSubview(priceLabel);

  // A clear button over the whole tile catches taps anywhere on it. It goes in after the content,
  // and the go-buy button after it, so that button stays on top and gets its own taps.
  auto tap = std::make_shared<ui::Button>(ui::Rect{0, 0, W, H});
  tap->setBackgroundColor(ui::Color::clear());
  tap->addTarget(this, memberAction(this, &LuckyBestPrizeView::goSampleView), ui::kControlEventTouchUpInside);
  addSubview(tap);

  // Dropped first, so a reload with a model that has no buy page doesn't keep the earlier button.
  goShopBtn.reset();
  if (GlobalUtils::notEmpty(luckyModel->buyUrl)) {
    goShopBtn = std::make_shared<ui::Button>(ui::Rect{W - 100, H - 45, 80, 30});
    goShopBtn->setClipsToBounds(true);
    goShopBtn->layer().cornerRadius = 5;
    goShopBtn->setTitle("前往购买");
    goShopBtn->setFont(theme::detailFont());
    goShopBtn->setTitleColor(kBuyCream);
    goShopBtn->setBackgroundColor(kBuyCoral);
    goShopBtn->addTarget(this, memberAction(this, &LuckyBestPrizeView::goBuyPage), ui::kControlEventTouchUpInside);
    addSubview(goShopBtn);
  }
}

void LuckyBestPrizeView::goSampleView() {
  if (clickSampleView && luckyModel) clickSampleView(luckyModel->sampleId.text());
}

void LuckyBestPrizeView::goBuyPage() {
  if (buyBlock && luckyModel) buyBlock(luckyModel);
}

std::shared_ptr<LuckyBestPrizeListView> LuckyBestPrizeListView::create(ui::Rect frame) {
  std::shared_ptr<LuckyBestPrizeListView> view(new LuckyBestPrizeListView(frame));
  view->setBackgroundColor(ui::Color::clear());
  view->topImgView = std::make_shared<ui::ImageView>(ui::Image::named("LuckyBestTitleImg"));
  // The picture's own size is read before the frame is replaced; only its x is computed, to centre
  // it in the width.
  const ui::Size size = view->topImgView->frame().size;
  view->topImgView->setFrame({(frame.width() - size.width) / 2, 0, size.width, size.height});
  view->addSubview(view->topImgView);
  return view;
}

void LuckyBestPrizeListView::refreshView() {
  for (auto& tile : tiles_) tile->removeFromSuperview();
  tiles_.clear();
  // Anything but an array counts as no prizes, which also hides the title picture.
  const size_t n = luckyPrizeList.is_array() ? luckyPrizeList.size() : 0;
  topImgView->setHidden(n == 0);
  for (size_t i = 0; i < n; ++i) {
    auto tile = std::make_shared<LuckyBestPrizeView>(ui::Rect{0, 50 + 140.0 * double(i), bounds().width(), 120});
    // The model has to be in place before loadPrizeView, which builds nothing without one.
    tile->luckyModel = BaseModel::initWithDataDic<BestLuckyModel>(luckyPrizeList[i]);
    tile->loadPrizeView();
    // The tile gets copies, so a callback changed on the list later reaches the tiles only at the
    // next refreshView.
    if (clickSampleView) tile->clickSampleView = clickSampleView;
    if (buyBlock) tile->buyBlock = buyBlock;
    addSubview(tile);
    tiles_.push_back(tile);
    // The last tile's bottom edge wins: two tiles lie at 50 to 170 and 190 to 310, giving 310.
    myHeight = tile->frame().maxY();
  }
}

}  // namespace nuvrel
