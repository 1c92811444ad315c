/*
 * Shows the experience prizes as a heading strip over a column of tiles. refreshView() on the list
 * turns each entry of sampleList into a model, gives it to a new tile together with the list's
 * callbacks, and has the tile build its contents. Taps travel back the other way, from the tile's
 * buttons through those callbacks to the screen. Data and callbacks therefore have to be set on
 * the list before it is refreshed.
 */
#include "lucky/draw/lucky_other_prize_list_view.h"

#include "core/session/global_utils.h"
#include "core/model/weak_self.h"
#include "core/ui/helpers/view_helpers.h"
#include "lucky/draw/lucky_side_views.h"
#include "platform/ui/images/remote_image.h"

namespace nuvrel {

std::shared_ptr<LuckOtherPrizeView> LuckOtherPrizeView::create(ui::Rect frame) {
  std::shared_ptr<LuckOtherPrizeView> view(new LuckOtherPrizeView(frame));
  auto background = std::make_shared<ui::ImageView>(ui::Image::named("LuckyOhterPrizeBg"));
  background->setFrame({0, 0, frame.width(), frame.height()});
  view->addSubview(background);
  return view;
}

// Needs the model in place and does nothing without it. It adds subviews without removing earlier
// ones, so it is meant to run once per tile; the list makes new tiles for each refresh.
void LuckOtherPrizeView::loadPrizeView() {
  if (!model) return;
  const double W = bounds().width(), H = bounds().height();
  const ui::Color ink = ui::Color::rgb(202, 107, 56);

  imgView = std::make_shared<ui::ImageView>(ui::Rect{15, 15, 70, 70});
  imgView->setBackgroundColor(ui::Color::rgb(230, 220, 190));
  ui::RemoteImageLoader::shared().setImageWithURL(*imgView, GlobalUtils::addBaseUrl(model->iconUrl.text()),
                                                  ui::Image::named("defaultpic"));
  addSubview(imgView);

  titleLabel = std::make_shared<ui::Label>(ui::Rect{90, 15, W - 100, 20});
  titleLabel->setText(model->name.text());
  titleLabel->setFont(theme::detailFont());
  titleLabel->setTextAlignment(ui::TextAlignment::Left);
  titleLabel->setTextColor(ui::Color::rgb(153, 107, 47));
  addSubview(titleLabel);

  feachLabel = addFeachTypeBox(*this, {90, 40, 60, 20}, ink);
  feachLabel->setText(feachTypeText(model->feachType.text()));

  priceLable = std::make_shared<ui::Label>(ui::Rect{90, 65, 120, 20});
  priceLable->setText("￥" + model->price.text());
  priceLable->setBackgroundColor(ui::Color::clear());
  priceLable->setTextAlignment(ui::TextAlignment::Left);
  priceLable->setTextColor(ui::Color::rgb(130, 83, 38));
  addSubview(priceLable);

  const ui::Rect buyFrame{W - 100, H - 45, 80, 30};
  goShopBtn = std::make_shared<ui::Button>(buyFrame);
  goShopBtn->setClipsToBounds(true);
  goShopBtn->layer().cornerRadius = 5;
  goShopBtn->setFont(theme::detailFont());
  goShopBtn->addTarget(this, memberAction(this, &LuckOtherPrizeView::goBuyPage), ui::kControlEventTouchUpInside);
  goShopShade.reset();
  // Three cases: "0" hides the button, an empty goodId gives it a title, colours and a shade, and
  // a filled goodId leaves it visible but bare.
  if (model->isHaveBuyUrl.text() == "0") {
    goShopBtn->setHidden(true);
  } else if (!GlobalUtils::notEmpty(model->goodId)) {
    goShopBtn->setTitle("前往购买");
    goShopBtn->setTitleColor(kBuyCream);
    goShopBtn->setBackgroundColor(kBuyCoral);
    // The shade has the button's frame plus 3 points of height and is added first, so only a
    // darker strip shows below it: in a tile 100 high the button spans 55 to 85 and the shade ends
    // at 88.
    goShopShade = std::make_shared<ui::View>(ui::Rect{buyFrame.x(), buyFrame.y(), buyFrame.width(), buyFrame.height() + 3});
    goShopShade->setBackgroundColor(ui::Color::rgb(224, 106, 77));
    goShopShade->layer().cornerRadius = 5;
    goShopShade->setClipsToBounds(true);
    addSubview(goShopShade);
  }

  // This clear button covers the whole tile. goShopBtn is added after it and so lies on top, which
  // lets its area lead to goBuyPage() instead of the sample.
  auto tap = std::make_shared<ui::Button>(ui::Rect{0, 0, W, H});
  tap->setBackgroundColor(ui::Color::clear());
  tap->addTarget(this, memberAction(this, &LuckOtherPrizeView::goSampleView), ui::kControlEventTouchUpInside);
  addSubview(tap);
  addSubview(goShopBtn);
}

void LuckOtherPrizeView::goSampleView() {
  if (clickSampleView && model) clickSampleView(model->sampleId.text());
}

void LuckOtherPrizeView::goBuyPage() {
  if (buyBlock && model) buyBlock(model);
}

std::shared_ptr<LuckyOtherPrizeListView> LuckyOtherPrizeListView::create(ui::Rect frame) {
  std::shared_ptr<LuckyOtherPrizeListView> view(new LuckyOtherPrizeListView(frame));
  const double w = frame.width();
  // Each rule takes half of what is left after two 10 point margins and a 100 point gap for the
  // title. At w = 300, r is 90 and the rules span 10 to 100 and 200 to 290.
  const double r = (w - 120) / 2;
  view->headView = std::make_shared<ui::View>(ui::Rect{0, 0, screenWidth(), 20});
  auto rule = [&](double x, double y, double height, ui::Color color) {
    auto line = std::make_shared<ui::View>(ui::Rect{x, y, r, height});
    line->setBackgroundColor(color);
    view->headView->addSubview(line);
  };
  for (double x : {10.0, 10 + r + 100}) {
    rule(x, 10, 1, ui::Color::rgb(228, 161, 63));
    rule(x, 11, 0.5, ui::Color::rgb(255, 202, 125));
  }
  auto title = std::make_shared<ui::Label>(ui::Rect{0, 0, w, 20});
  title->setText("体验品奖项");
  title->setTextAlignment(ui::TextAlignment::Center);
  title->setFont(ui::Font::system(18));
  title->setTextColor(ui::Color::rgb(164, 107, 24));
  title->setBackgroundColor(ui::Color::clear());
  view->headView->addSubview(title);
  view->addSubview(view->headView);
  return view;
}

void LuckyOtherPrizeListView::refreshView() {
  for (auto& tile : tiles_) tile->removeFromSuperview();
  tiles_.clear();
  // Anything but an array counts as no prizes, which hides the heading too.
  const size_t n = sampleList.is_array() ? sampleList.size() : 0;
  headView->setHidden(n == 0);
  for (size_t i = 0; i < n; ++i) {
    auto tile = LuckOtherPrizeView::create({0, 50 + 120.0 * double(i), bounds().width(), 100});
    if (clickSampleView) tile->clickSampleView = clickSampleView;
    if (buyBlock) tile->buyBlock = buyBlock;
    tile->model = BaseModel::initWithDataDic<ActSampleModel>(sampleList[i]);
    tile->loadPrizeView();
    addSubview(tile);
    tiles_.push_back(tile);
    // The last tile decides the height the screen reads after the refresh: three tiles start at
    // 50, 170 and 290, giving 390.
    myHeight = tile->frame().maxY();
  }
}

}  // namespace nuvrel
