#include "coinmall/zone/yun_exchange_shop_collection_view_controller.h"

#include "coinmall/detail/cloud_coin_good_detail_controller.h"
#include "coinmall/exchange_history/exchange_history_controller.h"
#include "coinmall/service/cloud_coin_service.h"
#include "core/ui/hud_notice.h"
#include "core/ui/kit/weak_self.h"
#include "core/ui/my_refresh_header.h"
#include "core/ui/navigation_bar.h"
#include "core/ui/nuvrel_indicator.h"
#include "core/ui/nuvrel_tab_bar.h"
#include "core/ui/view_category.h"
#include "core/ui/view_helpers.h"
#include "home/ads/ad_click.h"
#include "platform/ui/navigation_controller.h"

#include <cmath>

namespace nuvrel {
namespace {

const ui::Color kZoneGround = ui::Color::rgb(238, 238, 238);
constexpr double kGridGap = 10;

}  // namespace

YunExchangeShopCollectionViewController::YunExchangeShopCollectionViewController() {
  setTitle(kTitle);
  extendedLayoutIncludesOpaqueBars = true;
}

YunExchangeShopCollectionViewController::~YunExchangeShopCollectionViewController() = default;

double YunExchangeShopCollectionViewController::gridHeight(size_t count) const {
  const double rows = std::ceil(static_cast<double>(count) / 2);
  return rows * itemH_ + kGridGap * (rows + 1);
}

void YunExchangeShopCollectionViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  const double w = screenWidth();
  setTitle(kTitle);
  auto scroll = std::make_shared<ui::ScrollView>(ui::Rect{0, 0, w, nuvrel::screenHeight()});
  scroll->setBackgroundColor(kZoneGround);
  // The page runs under the bar; the phone platform insets such a
  // full-screen scroll view by the bar's height.
  scroll->setContentInset({64, 0, 0, 0});
  scroll->setContentOffset({0, -64});
  view()->addSubview(scroll);
  bgScrollView = scroll;
  page = 1;

  header_ = MyRefreshHeader::headerWithRefreshingTarget(
      this, memberAction(this, &YunExchangeShopCollectionViewController::getExChangeGoods));
  header_->setAutomaticallyChangeAlpha(true);
  ui::setRefreshHeader(*scroll, header_);
  footer_ = ui::RefreshBackStateFooter::footerWithRefreshingBlock(
      memberAction(this, &YunExchangeShopCollectionViewController::geMoreExChangeGoods));
  ui::setRefreshFooter(*scroll, footer_);

  advGoodView = std::make_shared<HomeAdvScrollView>(ui::Rect{0, 0, w, w * 0.3125});
  advGoodView->setCurrCtl(weakFrom(this));
  scroll->addSubview(advGoodView);

  itemW_ = (w - 30) / 2;
  itemH_ = itemW_ + 45;
  ui::CollectionViewFlowLayout layout;
  layout.itemSize = {itemW_, itemH_};
  layout.sectionInset = {kGridGap, kGridGap, kGridGap, kGridGap};
  layout.minimumLineSpacing = (w - 2 * itemW_) / 3;
  auto grid = std::make_shared<ui::CollectionView>(ui::Rect{0, advGoodView->frame().maxY() + kGridGap, w, gridHeight(0)},
                                                   layout);
  grid->setBackgroundColor(ui::Color::white());
  grid->setScrollEnabled(false);
  HomeCollectionViewCell::registerWith(*grid);
  auto self = std::dynamic_pointer_cast<YunExchangeShopCollectionViewController>(shared_from_this());
  grid->dataSource = self;
  grid->collectionDelegate = self;
  scroll->addSubview(grid);
  collectionView = grid;
  layoutGrid();

  header_->beginRefreshing();
}

void YunExchangeShopCollectionViewController::viewWillAppear(bool animated) {
  ui::ViewController::viewWillAppear(animated);
  hideTabBar(*this);
  loadNavView();
}

void YunExchangeShopCollectionViewController::loadNavView() {
  loadNavigationBarLook(*this);
  nuvrel::setBackView(*this, "返回");
  auto history = ui::BarButtonItem::withTitle(kHistoryTitle, ui::BarButtonItemStyle::Plain,
                                              memberAction(this, &YunExchangeShopCollectionViewController::clickRightBtn));
  history->tintColor = ui::Color::black();
  history->titleTextAttributes.font = ui::Font::system(14);
  navigationItem().setRightBarButtonItem(history);
}

void YunExchangeShopCollectionViewController::layoutGrid() {
  auto grid = collectionView.lock();
  auto scroll = bgScrollView.lock();
  if (!grid || !scroll) return;
  setHeight(*grid, gridHeight(exChangeGoods.size()));
  scroll->setContentSize({screenWidth(), grid->frame().maxY()});
  gridRules_.trim(static_cast<int>(exChangeGoods.size()));
  grid->reloadData();
}

// ---- goods

void YunExchangeShopCollectionViewController::getExChangeGoods() {
  requestCloudMailAdv();
  // A failed refresh leaves the goods of the earlier load, so it leaves
  // their page number too: the next load-more asks for the page after them.
  const int pageBefore = page;
  page = 1;
  if (auto scroll = bgScrollView.lock()) NuvrelIndicator::getInstance()->startAnimation(*scroll);
  auto self = std::dynamic_pointer_cast<YunExchangeShopCollectionViewController>(shared_from_this());
  CloudCoinService::getExSampleList(1, kPageSize, [self, pageBefore](const Reply<CloudCoinService::ExSampleList>& reply) {
    NuvrelIndicator::getInstance()->stopAnimation();
    self->header_->endRefreshing();
    if (reply.status.isFailed()) {
      self->page = pageBefore;
      HudNotice::showError(reply.status.errorMsg);
      return;
    }
    self->exChangeGoods = reply.data.value_or(std::vector<std::shared_ptr<ExSample>>{});
    self->layoutGrid();
  });
}

void YunExchangeShopCollectionViewController::geMoreExChangeGoods() {
  NuvrelIndicator::getInstance()->startAnimation(*view());
  ++page;
  auto self = std::dynamic_pointer_cast<YunExchangeShopCollectionViewController>(shared_from_this());
  CloudCoinService::getExSampleList(page, kPageSize, [self](const Reply<CloudCoinService::ExSampleList>& reply) {
    NuvrelIndicator::getInstance()->stopAnimation();
    self->footer_->endRefreshing();
    if (reply.status.isFailed()) {
      // Asked again by the next pull, not skipped.
      --self->page;
      HudNotice::showError(reply.status.errorMsg);
      return;
    }
    if (!reply.data || reply.data->empty()) {
      HudNotice::showError(kNoMoreText);
      return;
    }
    self->exChangeGoods.insert(self->exChangeGoods.end(), reply.data->begin(), reply.data->end());
    self->layoutGrid();
  });
}

// ---- banner

void YunExchangeShopCollectionViewController::requestCloudMailAdv() {
  NuvrelIndicator::getInstance()->startAnimation(*view());
  CloudCoinService::getExSampleAd(
      guarded(this, [](YunExchangeShopCollectionViewController& self,
                       const Reply<CloudCoinService::List<ExSampleAd>>& reply) {
        NuvrelIndicator::getInstance()->stopAnimation();
        if (reply.status.isFailed()) {
          HudNotice::showError(reply.status.errorMsg);
          return;
        }
        self.updataAdv(reply.data.value_or(std::vector<std::shared_ptr<ExSampleAd>>{}));
      }));
}

void YunExchangeShopCollectionViewController::updataAdv(const std::vector<std::shared_ptr<ExSampleAd>>& ads) {
  std::vector<std::shared_ptr<AdvertisementModel>> models;
  for (const auto& ad : ads) {
    if (!ad) continue;
    auto model = std::make_shared<AdvertisementModel>();
    model->id = ad->id;
    model->url = ad->url;
    model->clickUrl = ad->clickUrl;
    models.push_back(std::move(model));
  }
  advGoodView->setAdvTypes(std::move(models));
  advGoodView->refreshView();
  advGoodView->setOnClicktype(
      guarded(this, [](YunExchangeShopCollectionViewController& self, const std::shared_ptr<AdvertisementModel>& ad) {
        if (ad) openAdvertisement(self, *ad);
      }));
}

// ---- grid

int YunExchangeShopCollectionViewController::numberOfItemsInSection(ui::CollectionView&, int) {
  return static_cast<int>(exChangeGoods.size());
}

std::shared_ptr<ui::CollectionViewCell> YunExchangeShopCollectionViewController::cellForItemAtIndexPath(
    ui::CollectionView& view, ui::IndexPath path) {
  auto cell = std::dynamic_pointer_cast<HomeCollectionViewCell>(
      view.dequeueReusableCellWithReuseIdentifier(HomeCollectionViewCell::kReuseIdentifier, path));
  if (!cell) return std::make_shared<ui::CollectionViewCell>();
  const size_t index = static_cast<size_t>(path.row);
  cell->setBackgroundColor(ui::Color::white());
  if (index < exChangeGoods.size()) cell->setExSample(exChangeGoods[index]);
  gridRules_.place(view, path, itemW_);
  return cell;
}

void YunExchangeShopCollectionViewController::didSelectItemAtIndexPath(ui::CollectionView&, ui::IndexPath path) {
  const size_t index = static_cast<size_t>(path.row);
  if (index >= exChangeGoods.size()) return;
  auto detail = std::make_shared<CloudCoinGoodDetailController>();
  detail->setSample(exChangeGoods[index]);
  push(detail);
}

void YunExchangeShopCollectionViewController::clickRightBtn() { push(std::make_shared<ExchangeHistoryController>()); }

void YunExchangeShopCollectionViewController::push(const std::shared_ptr<ui::ViewController>& screen) {
  screen->hidesBottomBarWhenPushed = true;
  if (auto* navigation = navigationController()) navigation->pushViewController(screen, true);
}

}  // namespace nuvrel
