/*
 * Builds one scroll view holding the ad banner and a two-column grid, and fills both from the
 * shopping service. The refresh header and footer start the requests, and the header is triggered
 * once at the end of viewDidLoad for the first load. Goods replies pass through the paged list,
 * which decides what is kept, replaced or appended; layoutGrid then resizes the grid and the
 * scroll content to match. The banner has its own request and reply, so either half can fail
 * without the other. A tapped good is handed, with its request, to a new detail screen.
 */
#include "shopping/area/more_shop_area_view_controller.h"

#include "core/model/weak_self.h"
#include "core/session/global_utils.h"
#include "core/ui/feedback/hud_notice.h"
#include "core/ui/feedback/nuvrel_indicator.h"
#include "core/ui/lists/my_refresh_header.h"
#include "core/ui/controllers/navigation_bar.h"
#include "core/ui/controllers/tab_shell.h"
#include "core/ui/helpers/view_category.h"
#include "core/ui/helpers/view_helpers.h"
#include "core/ui/widgets/ad_click.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/lists/refresh.h"
#include "services/shopping/shopping_area_service.h"
#include "shopping/area/shopping_good_detail_view_controller.h"

#include <cmath>

namespace nuvrel {

MoreShopAreaViewController::MoreShopAreaViewController() {
  setTitle(kTitle);
  // The screen runs under the opaque bar from its first layout on.
  extendedLayoutIncludesOpaqueBars = true;
}

double MoreShopAreaViewController::gridHeight(size_t count) const {
  // An odd last good takes a row of its own: 3 goods give ceil(1.5) = 2 rows. The cast comes first
  // because integer division would drop the half. With no goods the result is a single inset, 10.
  const double rows = std::ceil(static_cast<double>(count) / 2);
  return rows * itemH + kInset * (rows + 1);
}

void MoreShopAreaViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  const double w = screenWidth();
  // The 30 leaves three gaps of 10. Both sizes must be set before layoutGrid runs, since
  // gridHeight multiplies by itemH.
  itemW = (w - 30) / 2;
  itemH = itemW + 45;

  auto scroll = std::make_shared<ui::ScrollView>(ui::Rect{0, 0, w, screenHeight()});
  scroll->setBackgroundColor(kGroundGrey);
  // The platform insets a full-screen scroll view under the bar by its height.
  scroll->setContentInset({64, 0, 0, 0});
  // An offset of minus the top inset puts the banner directly under the bar at the start.
  scroll->setContentOffset({0, -64});
  view()->addSubview(scroll);
  bgScrollView = scroll;
  pages.attach(scroll);

  advGoodView = std::make_shared<HomeAdvScrollView>(ui::Rect{0, 0, w, w * kBannerRatio});
  // The screen owns the banner, so the banner is given only a weak reference back; a strong one
  // would keep both alive.
  advGoodView->setCurrCtl(weakFrom(this));
  scroll->addSubview(advGoodView);

  ui::CollectionViewFlowLayout layout;
  layout.itemSize = {itemW, itemH};
  // Comes to 30 / 3 = 10 at any width, the same as kInset. gridHeight counts its gaps with kInset,
  // so the two have to stay equal or the last row is cut off or followed by a blank strip.
  const double inset = (w - 2 * itemW) / 3;
  layout.sectionInset = {inset, inset, inset, inset};
  layout.minimumLineSpacing = inset;
  auto grid = std::make_shared<ui::CollectionView>(ui::Rect{0, advGoodView->frame().maxY() + kInset, w, kInset}, layout);
  grid->setBackgroundColor(ui::Color::white());
  // The grid is made as tall as its content and the outer scroll view does the moving, so banner
  // and goods scroll as one.
  grid->setScrollEnabled(false);
  HomeCollectionViewCell::registerWith(*grid);
  auto self = sharedFrom(this);
  grid->dataSource = self;
  grid->collectionDelegate = self;
  scroll->addSubview(grid);
  collectionView = grid;
  // Gives the empty grid its height and the scroll view its content size before any reply. It
  // needs the data source set above and both views stored in their members.
  layoutGrid();

  auto header =
      MyRefreshHeader::headerWithRefreshingTarget(this, memberAction(this, &MoreShopAreaViewController::pullDownRefresh));
  header->setAutomaticallyChangeAlpha(true);
  ui::setRefreshHeader(*scroll, header);
  ui::setRefreshFooter(*scroll, ui::RefreshBackStateFooter::footerWithRefreshingBlock(
                                    memberAction(this, &MoreShopAreaViewController::pullUpLoadMore)));
  // The first load takes the same path as a pull down. It comes last because the goods' reply
  // looks up the header on the scroll view to end it.
  header->beginRefreshing();
}

void MoreShopAreaViewController::viewWillAppear(bool animated) {
  ui::ViewController::viewWillAppear(animated);
  initNavigationBar(*this);
  if (TabShell* shell = tabShellOf(*this)) shell->hideTabView(true);
}

// Both requests go out together and neither waits for the other, so their replies may land in
// either order.
void MoreShopAreaViewController::pullDownRefresh() {
  loadBanner();
  loadGoods(true);
}

void MoreShopAreaViewController::pullUpLoadMore() { loadGoods(false); }

void MoreShopAreaViewController::loadGoods(bool isRefresh) {
  using GoodsList = ShoppingAreaService::GoodsList;
  // The page is fixed when the request goes out and captured with isRefresh, so the reply is taken
  // for the page that was asked for.
  const int page = pages.pageToLoad(isRefresh);
  ShoppingAreaService::getGoodsList(
      kPageSize, page,
      requests().indicated<GoodsList>(
          this, [page, isRefresh](MoreShopAreaViewController& self, const Reply<GoodsList>& reply) {
            // The header or footer is ended before the outcome is looked at, so a refused or lost
            // reply does not leave it spinning.
            if (auto scroll = self.bgScrollView.lock()) {
              if (isRefresh) {
                if (auto header = ui::refreshHeaderOf(*scroll)) header->endRefreshing();
              } else if (auto footer = ui::refreshFooterOf(*scroll)) {
                footer->endRefreshing();
              }
            }
            const PageOutcome outcome = self.pages.take(reply, page, isRefresh);
            // A refused reply leaves the rows as they were, so the grid needs no new layout and
            // only the message is shown.
            if (outcome.refused) {
              HudNotice::showError(reply.status.errorMsg);
              return;
            }
            // Only a pull up reports that nothing came. A refresh without goods just shows an
            // empty grid.
            if (!isRefresh && outcome.appended == 0) HudNotice::showError(kNoMoreData);
            self.layoutGrid();
          }));
}

// The indicator shows over the view; the reply of the goods, asked for right
// after, stops it (there is one indicator for the whole app).
void MoreShopAreaViewController::loadBanner() {
  NuvrelIndicator::getInstance()->startAnimation(*view());
  ShoppingAreaService::getAdvertisementList(
      guarded(this, [](MoreShopAreaViewController& self, const Reply<ShoppingAreaService::AdList>& reply) {
        // Returning here keeps the ads already on the carousel, even if the refusal carries an
        // empty list.
        if (!reply.isSuccessful()) {
          HudNotice::showError(reply.status.errorMsg);
          return;
        }
        std::vector<std::shared_ptr<AdvertisementModel>> ads;
        // A successful reply without data counts as an empty list and does replace the ads.
        for (const auto& ad : reply.data.value_or(std::vector<std::shared_ptr<AdvertisementModel>>{})) {
          if (!ad) continue;
          // The carousel gets its own models with just the id, target and picture address, not the
          // objects of the reply.
          auto copy = std::make_shared<AdvertisementModel>();
          copy->id = ad->id;
          copy->clickUrl = ad->clickUrl;
          copy->url = ad->url;
          ads.push_back(std::move(copy));
        }
        self.advGoodView->setAdvTypes(std::move(ads));
        self.advGoodView->refreshView();
        // The carousel keeps this handler after the reply is done, so it gets the screen through
        // guarded and not from a captured reference.
        self.advGoodView->setOnClicktype(
            guarded(&self, [](MoreShopAreaViewController& screen, const std::shared_ptr<AdvertisementModel>& ad) {
              if (ad) openAdvertisement(screen, *ad);
            }));
      }));
}

// The order matters: the content size is read from the grid's bottom edge, so the grid's height is
// set first. The rules are trimmed to the new count before the reload, which places rules again as
// it asks for cells.
void MoreShopAreaViewController::layoutGrid() {
  auto grid = collectionView.lock();
  if (!grid) return;
  setHeight(*grid, gridHeight(pages.rows().size()));
  if (auto scroll = bgScrollView.lock()) scroll->setContentSize({screenWidth(), grid->frame().maxY()});
  rowRules_.trim(static_cast<int>(pages.rows().size()));
  grid->reloadData();
}

int MoreShopAreaViewController::numberOfItemsInSection(ui::CollectionView&, int) {
  return static_cast<int>(pages.rows().size());
}

std::shared_ptr<ui::CollectionViewCell> MoreShopAreaViewController::cellForItemAtIndexPath(ui::CollectionView& view,
                                                                                          ui::IndexPath path) {
  auto cell = std::dynamic_pointer_cast<HomeCollectionViewCell>(
      view.dequeueReusableCellWithReuseIdentifier(HomeCollectionViewCell::kReuseIdentifier, path));
  // The grid is still given a cell when the dequeued one is of another type, a blank one instead
  // of null.
  if (!cell) return std::make_shared<ui::CollectionViewCell>();
  cell->setBackgroundColor(ui::Color::white());
  // A path past the end of the list leaves the cell without a good.
  if (const auto* good = pages.rowAt(path.row)) cell->setShoppingGood(*good);
  rowRules_.place(view, path, itemW);
  return cell;
}

void MoreShopAreaViewController::didSelectItemAtIndexPath(ui::CollectionView&, ui::IndexPath path) {
  const auto* good = pages.rowAt(path.row);
  if (!good) return;
  auto detail = std::make_shared<ShoppingGoodDetailViewController>();
  // Good and request are set before the push, because the detail screen reads both in viewDidLoad.
  detail->setShopGood(*good);
  detail->setRequest(ui::URLRequest::requestWithURL(GlobalUtils::addBaseUrl((*good)->url.text())));
  detail->hidesBottomBarWhenPushed = true;
  if (auto* navigation = navigationController()) navigation->pushViewController(detail, true);
}

}  // namespace nuvrel
