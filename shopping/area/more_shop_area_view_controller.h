#pragma once
// The shopping area ("购物专区"): the outside shops' goods in a two-column
// grid under a banner of ads, both in one full-screen scroll view. A pull
// down asks for the banner and the first page of goods again; a pull up
// appends the next page. A tapped good opens its page.
//
// A plain screen (not a base screen): the bar look comes from
// core/ui/controllers/navigation_bar.h, the indicator from its own ScreenRequests, the
// messages from HudNotice.
#include "core/model/shopping_goods.h"
#include "core/ui/kit/paged_list.h"
#include "core/ui/kit/screen_requests.h"
#include "core/ui/widgets/home_adv_scroll_view.h"
#include "core/ui/widgets/home_collection_view_cell.h"
#include "platform/ui/lists/collection_view.h"
#include "platform/ui/lists/scroll_view.h"
#include "platform/ui/controllers/view_controller.h"

#include <memory>
#include <vector>

namespace nuvrel {

class MoreShopAreaViewController : public ui::ViewController,
                                   public ui::CollectionViewDataSource,
                                   public ui::CollectionViewDelegate {
 public:
  static constexpr const char* kTitle = "购物专区";
  static constexpr const char* kNoMoreData = "没有更多数据了.";
  static constexpr int kPageSize = 10;
  static constexpr double kBannerRatio = 0.3125;
  static constexpr double kInset = 10;

  MoreShopAreaViewController();

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  // Pull down: the banner, then page 1 of the goods in place of the list.
  void pullDownRefresh();
  // Pull up: the next page, appended ("no more" when it brings none).
  void pullUpLoadMore();
  // Asks for the banner's ads and sets them on the carousel.
  void loadBanner();

  int numberOfItemsInSection(ui::CollectionView& view, int section) override;
  std::shared_ptr<ui::CollectionViewCell> cellForItemAtIndexPath(ui::CollectionView& view, ui::IndexPath path) override;
  void didSelectItemAtIndexPath(ui::CollectionView& view, ui::IndexPath path) override;

  // The grid's height for `count` goods: r rows of item height, 10 around
  // and between them.
  double gridHeight(size_t count) const;

  // The goods shown, a page at a time; a refusal or no reply keeps them
  // (a failed next page is asked again).
  PagedList<std::shared_ptr<ShoppingGoods>, ui::ScrollView> pages{
      kPageSize,
      {},
      {.refusal = PagingRules::Refusal::StatusRule, .refusedRefreshKeepsRows = true, .noReplyIsRefusal = true}};
  double itemW = 0;
  double itemH = 0;
  std::weak_ptr<ui::ScrollView> bgScrollView;
  std::weak_ptr<ui::CollectionView> collectionView;
  std::shared_ptr<HomeAdvScrollView> advGoodView;

  ScreenRequests& requests() { return requests_; }

 private:
  // A page of goods under the indicator: page 1 for a refresh, else the next.
  void loadGoods(bool isRefresh);
  // The grid's height and the scroll view's content height for the list,
  // then the grid reloads.
  void layoutGrid();

  GoodsGridRules rowRules_;
  ScreenRequests requests_{*this};
};

}  // namespace nuvrel
