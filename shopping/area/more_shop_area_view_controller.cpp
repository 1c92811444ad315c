#include "shopping/area/more_shop_area_view_controller.h"

#include "core/session/global_utils.h"
#include "core/ui/hud_notice.h"
#include "core/ui/kit/weak_self.h"
#include "core/ui/my_refresh_header.h"
#include "core/ui/navigation_bar.h"
#include "core/ui/nuvrel_indicator.h"
#include "core/ui/tab_shell.h"
#include "core/ui/view_category.h"
#include "core/ui/view_helpers.h"
#include "home/ads/ad_click.h"
#include "platform/ui/navigation_controller.h"
#include "platform/ui/refresh.h"
#include "shopping/area/shopping_good_detail_view_controller.h"
#include "shopping/service/shopping_area_service.h"

#include <cmath>

namespace nuvrel {

MoreShopAreaViewController::MoreShopAreaViewController() {
  setTitle(kTitle);
  // The screen runs under the opaque bar from its first layout on.
  extendedLayoutIncludesOpaqueBars = true;
}

double MoreShopAreaViewController::gridHeight(size_t count) const {
  const double rows = std::ceil(static_cast<double>(count) / 2);
  return rows * itemH + kInset * (rows + 1);
}

void MoreShopAreaViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  const double w = screenWidth();
  itemW = (w - 30) / 2;
  itemH = itemW + 45;

  auto scroll = std::make_shared<ui::ScrollView>(ui::Rect{0, 0, w, screenHeight()});
  scroll->setBackgroundColor(ui::Color::rgb(238, 238, 238));
  // The platform insets a full-screen scroll view under the bar by its height.
  scroll->setContentInset({64, 0, 0, 0});
  scroll->setContentOffset({0, -64});
  view()->addSubview(scroll);
  bgScrollView = scroll;

  advGoodView = std::make_shared<HomeAdvScrollView>(ui::Rect{0, 0, w, w * kBannerRatio});
  advGoodView->setCurrCtl(weakFrom(this));
  scroll->addSubview(advGoodView);

  ui::CollectionViewFlowLayout layout;
  layout.itemSize = {itemW, itemH};
  const double inset = (w - 2 * itemW) / 3;
  layout.sectionInset = {inset, inset, inset, inset};
  layout.minimumLineSpacing = inset;
  auto grid = std::make_shared<ui::CollectionView>(ui::Rect{0, advGoodView->frame().maxY() + kInset, w, kInset}, layout);
  grid->setBackgroundColor(ui::Color::white());
  grid->setScrollEnabled(false);
  HomeCollectionViewCell::registerWith(*grid);
  auto self = sharedFrom(this);
  grid->dataSource = self;
  grid->collectionDelegate = self;
  scroll->addSubview(grid);
  collectionView = grid;
  layoutGrid();

  auto header =
      MyRefreshHeader::headerWithRefreshingTarget(this, memberAction(this, &MoreShopAreaViewController::pullDownRefresh));
  header->setAutomaticallyChangeAlpha(true);
  ui::setRefreshHeader(*scroll, header);
  ui::setRefreshFooter(*scroll, ui::RefreshBackStateFooter::footerWithRefreshingBlock(
                                    memberAction(this, &MoreShopAreaViewController::pullUpLoadMore)));
  header->beginRefreshing();
}

void MoreShopAreaViewController::viewWillAppear(bool animated) {
  ui::ViewController::viewWillAppear(animated);
  initNavigationBar(*this);
  if (TabShell* shell = tabShellOf(*this)) shell->hideTabView(true);
}

void MoreShopAreaViewController::pullDownRefresh() {
  loadBanner();
  page = 1;
  if (auto scroll = bgScrollView.lock()) NuvrelIndicator::getInstance()->startAnimation(*scroll);
  ShoppingAreaService::getGoodsList(
      kPageSize, 1, guarded(this, [](MoreShopAreaViewController& self, const Reply<ShoppingAreaService::GoodsList>& reply) {
        NuvrelIndicator::getInstance()->stopAnimation();
        if (auto scroll = self.bgScrollView.lock()) {
          if (auto header = ui::refreshHeaderOf(*scroll)) header->endRefreshing();
        }
        if (!reply.isSuccessful()) {
          HudNotice::showError(reply.status.errorMsg);
          return;
        }
        self.shoppingGoods = reply.data.value_or(std::vector<std::shared_ptr<ShoppingGoods>>{});
        self.layoutGrid();
      }));
}

void MoreShopAreaViewController::pullUpLoadMore() {
  NuvrelIndicator::getInstance()->startAnimation(*view());
  const int asked = ++page;
  ShoppingAreaService::getGoodsList(
      kPageSize, asked,
      guarded(this, [asked](MoreShopAreaViewController& self, const Reply<ShoppingAreaService::GoodsList>& reply) {
        NuvrelIndicator::getInstance()->stopAnimation();
        if (auto scroll = self.bgScrollView.lock()) {
          if (auto footer = ui::refreshFooterOf(*scroll)) footer->endRefreshing();
        }
        if (!reply.isSuccessful()) {
          // A failed page is asked again next time, or its goods never show.
          if (self.page == asked) self.page = asked - 1;
          HudNotice::showError(reply.status.errorMsg);
          return;
        }
        const auto& goods = reply.data.value_or(std::vector<std::shared_ptr<ShoppingGoods>>{});
        if (goods.empty()) HudNotice::showError(kNoMoreData);
        self.shoppingGoods.insert(self.shoppingGoods.end(), goods.begin(), goods.end());
        self.layoutGrid();
      }));
}

void MoreShopAreaViewController::loadBanner() {
  NuvrelIndicator::getInstance()->startAnimation(*view());
  ShoppingAreaService::getAdvertisementList(
      guarded(this, [](MoreShopAreaViewController& self, const Reply<ShoppingAreaService::AdList>& reply) {
        if (!reply.isSuccessful()) {
          HudNotice::showError(reply.status.errorMsg);
          return;
        }
        std::vector<std::shared_ptr<AdvertisementModel>> ads;
        for (const auto& ad : reply.data.value_or(std::vector<std::shared_ptr<AdvertisementModel>>{})) {
          if (!ad) continue;
          auto copy = std::make_shared<AdvertisementModel>();
          copy->id = ad->id;
          copy->clickUrl = ad->clickUrl;
          copy->url = ad->url;
          ads.push_back(std::move(copy));
        }
        self.advGoodView->setAdvTypes(std::move(ads));
        self.advGoodView->refreshView();
        self.advGoodView->setOnClicktype(
            guarded(&self, [](MoreShopAreaViewController& screen, const std::shared_ptr<AdvertisementModel>& ad) {
              if (ad) openAdvertisement(screen, *ad);
            }));
      }));
}

void MoreShopAreaViewController::layoutGrid() {
  auto grid = collectionView.lock();
  if (!grid) return;
  setHeight(*grid, gridHeight(shoppingGoods.size()));
  if (auto scroll = bgScrollView.lock()) scroll->setContentSize({screenWidth(), grid->frame().maxY()});
  rowRules_.trim(static_cast<int>(shoppingGoods.size()));
  grid->reloadData();
}

int MoreShopAreaViewController::numberOfItemsInSection(ui::CollectionView&, int) {
  return static_cast<int>(shoppingGoods.size());
}

std::shared_ptr<ui::CollectionViewCell> MoreShopAreaViewController::cellForItemAtIndexPath(ui::CollectionView& view,
                                                                                          ui::IndexPath path) {
  auto cell = std::dynamic_pointer_cast<HomeCollectionViewCell>(
      view.dequeueReusableCellWithReuseIdentifier(HomeCollectionViewCell::kReuseIdentifier, path));
  if (!cell) return std::make_shared<ui::CollectionViewCell>();
  cell->setBackgroundColor(ui::Color::white());
  const size_t index = static_cast<size_t>(path.row);
  if (index < shoppingGoods.size()) cell->setShoppingGood(shoppingGoods[index]);
  rowRules_.place(view, path, itemW);
  return cell;
}

void MoreShopAreaViewController::didSelectItemAtIndexPath(ui::CollectionView&, ui::IndexPath path) {
  const size_t index = static_cast<size_t>(path.row);
  if (index >= shoppingGoods.size()) return;
  auto detail = std::make_shared<ShoppingGoodDetailViewController>();
  detail->setShopGood(shoppingGoods[index]);
  detail->setRequest(ui::URLRequest::requestWithURL(GlobalUtils::addBaseUrl(shoppingGoods[index]->url.text())));
  detail->hidesBottomBarWhenPushed = true;
  if (auto* navigation = navigationController()) navigation->pushViewController(detail, true);
}

}  // namespace nuvrel
