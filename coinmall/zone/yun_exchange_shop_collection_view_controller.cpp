/*
 * Shows the goods in a two-column grid under an advertisement banner, both inside one outer scroll
 * view. The header's refresh requests banner and goods, the footer only more goods. Goods replies
 * go into pages, whose rows then supply the grid's height, item count, cells and the good opened
 * by a tap. The grid does not scroll itself, so layoutGrid has to follow a change of rows to
 * resize it and the scrollable content together.
 */
#include "coinmall/zone/yun_exchange_shop_collection_view_controller.h"

#include "coinmall/detail/cloud_coin_good_detail_controller.h"
#include "coinmall/exchange_history/exchange_history_controller.h"
#include "core/ui/feedback/hud_notice.h"
#include "core/model/weak_self.h"
#include "core/ui/lists/my_refresh_header.h"
#include "core/ui/controllers/navigation_bar.h"
#include "core/ui/controllers/nuvrel_tab_bar.h"
#include "core/ui/helpers/theme.h"
#include "core/ui/helpers/view_category.h"
#include "core/ui/helpers/view_helpers.h"
#include "core/ui/widgets/ad_click.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "services/coinmall/cloud_coin_service.h"

#include <cmath>

namespace nuvrel {
namespace {

using Zone = YunExchangeShopCollectionViewController;
constexpr double kGridGap = 10;

}  // namespace

YunExchangeShopCollectionViewController::YunExchangeShopCollectionViewController() {
  setTitle(kTitle);
  extendedLayoutIncludesOpaqueBars = true;
}

YunExchangeShopCollectionViewController::~YunExchangeShopCollectionViewController() = default;

// Two goods share a row and an odd last one takes a row of its own, with a gap above, between and
// below rows. With itemH_ at 190, 5 goods make 3 rows: 3 * 190 + 10 * 4 = 610. No goods leave a
// single gap of 10. itemH_ must be set before the call.
double YunExchangeShopCollectionViewController::gridHeight(size_t count) const {
  const double rows = std::ceil(static_cast<double>(count) / 2);
  return rows * itemH_ + kGridGap * (rows + 1);
}

void YunExchangeShopCollectionViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  const double w = screenWidth();
  setTitle(kTitle);
  auto scroll = std::make_shared<ui::ScrollView>(ui::Rect{0, 0, w, nuvrel::screenHeight()});
  scroll->setBackgroundColor(kGroundGrey);
  // The page runs under the bar; the phone platform insets such a
  // full-screen scroll view by the bar's height.
  scroll->setContentInset({64, 0, 0, 0});
  // Starts at the inset's top edge, so the banner at y 0 appears below the bar instead of under
  // it.
  scroll->setContentOffset({0, -64});
  view()->addSubview(scroll);
  bgScrollView = scroll;
  pages.attach(scroll);

  header_ = MyRefreshHeader::headerWithRefreshingTarget(this, memberAction(this, &Zone::getExChangeGoods));
  header_->setAutomaticallyChangeAlpha(true);
  ui::setRefreshHeader(*scroll, header_);
  footer_ = ui::RefreshBackStateFooter::footerWithRefreshingBlock(memberAction(this, &Zone::geMoreExChangeGoods));
  ui::setRefreshFooter(*scroll, footer_);

  advGoodView = std::make_shared<HomeAdvScrollView>(ui::Rect{0, 0, w, w * 0.3125});
  advGoodView->setCurrCtl(weakFrom(this));
  scroll->addSubview(advGoodView);

  // The 30 is three gaps of 10: left, middle and right. On a 320-wide screen the items are 145 by
  // 190, and the line spacing below comes to (320 - 290) / 3 = 10, the same gap gridHeight counts
  // between rows.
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
  grid->dataSource = sharedFrom(this);
  grid->collectionDelegate = sharedFrom(this);
  scroll->addSubview(grid);
  collectionView = grid;
  layoutGrid();

  // Comes last because the refresh it starts runs getExChangeGoods, whose replies use the header,
  // the banner and the grid set up above.
  header_->beginRefreshing();
}

void YunExchangeShopCollectionViewController::viewWillAppear(bool animated) {
  ui::ViewController::viewWillAppear(animated);
  // Repeated on every appearance, not just on load, so the tab bar and navigation bar are set
  // again on return from a pushed screen.
  hideTabBar(*this);
  loadNavView();
}

void YunExchangeShopCollectionViewController::loadNavView() {
  BarLook::nearWhite().applyTo(*this);
  nuvrel::setBackView(*this, "返回");
  auto history = ui::BarButtonItem::withTitle(kHistoryTitle, ui::BarButtonItemStyle::Plain,
                                              memberAction(this, &Zone::clickRightBtn));
  history->tintColor = ui::Color::black();
  history->titleTextAttributes.font = theme::detailFont();
  navigationItem().setRightBarButtonItem(history);
}

// Fits the grid to the current rows, then ends the scroll content at the grid's new bottom edge;
// the height must be set first because the content size reads the frame. Does nothing if either
// view is gone.
void YunExchangeShopCollectionViewController::layoutGrid() {
  auto grid = collectionView.lock();
  auto scroll = bgScrollView.lock();
  if (!grid || !scroll) return;
  setHeight(*grid, gridHeight(pages.rows().size()));
  scroll->setContentSize({screenWidth(), grid->frame().maxY()});
  gridRules_.trim(static_cast<int>(pages.rows().size()));
  grid->reloadData();
}

// ---- goods

void YunExchangeShopCollectionViewController::getExChangeGoods() {
  // Banner and goods are separate requests, so one can fail while the other still updates its part
  // of the page.
  requestCloudMailAdv();
  loadGoods(true);
}

void YunExchangeShopCollectionViewController::geMoreExChangeGoods() { loadGoods(false); }

void YunExchangeShopCollectionViewController::loadGoods(bool isRefresh) {
  // The page is fixed here and captured, so take receives the number that was really requested
  // along with its reply.
  const int page = pages.pageToLoad(isRefresh);
  CloudCoinService::getExSampleList(
      page, kPageSize,
      requests().indicated<CloudCoinService::ExSampleList>(
          this, [page, isRefresh](Zone& self, const Reply<CloudCoinService::ExSampleList>& reply) {
            // The indicator that started the load is stopped before the outcome is judged, so it
            // also ends on a refused reply.
            if (isRefresh) {
              self.header_->endRefreshing();
            } else {
              self.footer_->endRefreshing();
            }
            const PageOutcome outcome = self.pages.take(reply, page, isRefresh);
            if (outcome.refused) {
              // A refused reply, or a further page that adds nothing, only shows a notice and
              // leaves the grid's layout alone. A refresh that brings no goods still reaches
              // layoutGrid.
              HudNotice::showError(reply.status.errorMsg);
            } else if (!isRefresh && outcome.appended == 0) {
              HudNotice::showError(kNoMoreText);
            } else {
              self.layoutGrid();
            }
          }));
}

// ---- banner

void YunExchangeShopCollectionViewController::requestCloudMailAdv() {
  CloudCoinService::getExSampleAd(requests().indicated<CloudCoinService::List<ExSampleAd>>(
      this, [](Zone& self, const Reply<CloudCoinService::List<ExSampleAd>>& reply) {
        if (!reply.isSuccessful()) {
          HudNotice::showError(reply.status.errorMsg);
          return;
        }
        // A failed reply has returned above and keeps the present banner, while a successful one
        // without data passes an empty list on to it.
        self.updataAdv(reply.data.value_or(std::vector<std::shared_ptr<ExSampleAd>>{}));
      }));
}

void YunExchangeShopCollectionViewController::updataAdv(const std::vector<std::shared_ptr<ExSampleAd>>& ads) {
  std::vector<std::shared_ptr<AdvertisementModel>> models;
  for (const auto& ad : ads) {
    // Null entries are dropped here, so the banner gets only real models, in reply order.
    if (!ad) continue;
    auto model = std::make_shared<AdvertisementModel>();
    model->id = ad->id;
    model->url = ad->url;
    model->clickUrl = ad->clickUrl;
    models.push_back(std::move(model));
  }
  advGoodView->setAdvTypes(std::move(models));
  advGoodView->refreshView();
  advGoodView->setOnClicktype(guarded(this, [](Zone& self, const std::shared_ptr<AdvertisementModel>& ad) {
    if (ad) openAdvertisement(self, *ad);
  }));
}

// ---- grid

int YunExchangeShopCollectionViewController::numberOfItemsInSection(ui::CollectionView&, int) {
  return static_cast<int>(pages.rows().size());
}

std::shared_ptr<ui::CollectionViewCell> YunExchangeShopCollectionViewController::cellForItemAtIndexPath(
    ui::CollectionView& view, ui::IndexPath path) {
  auto cell = std::dynamic_pointer_cast<HomeCollectionViewCell>(
      view.dequeueReusableCellWithReuseIdentifier(HomeCollectionViewCell::kReuseIdentifier, path));
  if (!cell) return std::make_shared<ui::CollectionViewCell>();
  cell->setBackgroundColor(ui::Color::white());
  // The row is looked up again and may be absent; the cell is then returned without a good being
  // set.
  if (const auto* good = pages.rowAt(path.row)) cell->setExSample(*good);
  gridRules_.place(view, path, itemW_);
  return cell;
}

void YunExchangeShopCollectionViewController::didSelectItemAtIndexPath(ui::CollectionView&, ui::IndexPath path) {
  const auto* good = pages.rowAt(path.row);
  if (!good) return;
  auto detail = std::make_shared<CloudCoinGoodDetailController>();
  detail->setSample(*good);
  push(detail);
}

void YunExchangeShopCollectionViewController::clickRightBtn() { push(std::make_shared<ExchangeHistoryController>()); }

void YunExchangeShopCollectionViewController::push(const std::shared_ptr<ui::ViewController>& screen) {
  screen->hidesBottomBarWhenPushed = true;
  if (auto* navigation = navigationController()) navigation->pushViewController(screen, true);
}

}  // namespace nuvrel
