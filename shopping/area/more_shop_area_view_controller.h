#pragma once
// The shopping area ("购物专区"): the outside shops' goods in a two-column
// grid under a banner of ads, both in one full-screen scroll view. A pull
// down asks for the banner and the first page of goods again; a pull up
// appends the next page. A tapped good opens its page.
//
// A plain screen (not a base screen): the bar look comes from
// core/ui/navigation_bar.h, the feedback from the shared indicator and
// HudNotice.
#include "home/ads/home_adv_scroll_view.h"
#include "home/page/home_collection_view_cell.h"
#include "platform/ui/collection_view.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/view_controller.h"
#include "shopping/service/shopping_goods.h"

#include <memory>
#include <vector>

namespace nuvrel {

class MoreShopAreaViewController : public ui::ViewController,
                                   public ui::CollectionViewDataSource,
                                   public ui::CollectionViewDelegate {
 public:
  static constexpr const char* kTitle = "购物专区";
  static constexpr const char* kNoMoreData = "没有更多数据了.";
  static constexpr const char* kMerchantsTitle = "商家";
  static constexpr int kPageSize = 10;
  static constexpr double kBannerRatio = 0.3125;
  static constexpr double kInset = 10;

  MoreShopAreaViewController();

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  // Pull down: the banner, then page 1 of the goods in place of the list.
  void pullDownRefresh();
  // Pull up: the next page, appended.
  void pullUpLoadMore();
  // Asks for the banner's ads and sets them on the carousel.
  void loadBanner();
  // The bar's "商家": the merchant directory.
  void openMerchants();

  int numberOfItemsInSection(ui::CollectionView& view, int section) override;
  std::shared_ptr<ui::CollectionViewCell> cellForItemAtIndexPath(ui::CollectionView& view, ui::IndexPath path) override;
  void didSelectItemAtIndexPath(ui::CollectionView& view, ui::IndexPath path) override;

  // The grid's height for `count` goods: r rows of item height, 10 around
  // and between them.
  double gridHeight(size_t count) const;

  std::vector<std::shared_ptr<ShoppingGoods>> shoppingGoods;
  int page = 1;
  double itemW = 0;
  double itemH = 0;
  std::weak_ptr<ui::ScrollView> bgScrollView;
  std::weak_ptr<ui::CollectionView> collectionView;
  std::shared_ptr<HomeAdvScrollView> advGoodView;

 private:
  // The grid's height and the scroll view's content height for the list,
  // then the grid reloads.
  void layoutGrid();

  GoodsGridRules rowRules_;
};

}  // namespace nuvrel
