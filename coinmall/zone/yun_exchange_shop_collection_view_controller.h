#pragma once
// The coin zone ("云币专区"): one scrolling page with the coin-mall banner on
// top and every good below in a two-column grid that does not scroll by
// itself, loaded ten at a time. A plain screen that sets up its own bar; the
// right item opens the exchange history.
#include "core/model/ex_sample.h"
#include "core/ui/kit/paged_list.h"
#include "core/ui/kit/screen_requests.h"
#include "core/ui/widgets/home_adv_scroll_view.h"
#include "core/ui/widgets/home_collection_view_cell.h"
#include "platform/ui/lists/collection_view.h"
#include "platform/ui/lists/refresh.h"
#include "platform/ui/lists/scroll_view.h"
#include "platform/ui/controllers/view_controller.h"

#include <memory>
#include <string>
#include <vector>

namespace nuvrel {

class MyRefreshHeader;

class YunExchangeShopCollectionViewController : public ui::ViewController,
                                                public ui::CollectionViewDataSource,
                                                public ui::CollectionViewDelegate {
 public:
  static constexpr const char* kTitle = "云币专区";
  static constexpr const char* kHistoryTitle = "兑换记录";
  static constexpr const char* kNoMoreText = "没有更多数据了.";
  static constexpr int kPageSize = 10;

  YunExchangeShopCollectionViewController();
  ~YunExchangeShopCollectionViewController() override;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  // The goods, ten a page: a refused or lost page (refresh or next) keeps
  // the goods shown and their page number; "0" is a refusal.
  PagedList<std::shared_ptr<ExSample>, ui::ScrollView> pages{
      kPageSize, {},
      {.refusal = PagingRules::Refusal::StatusRule, .refusedRefreshKeepsRows = true, .noReplyIsRefusal = true}};
  std::weak_ptr<ui::ScrollView> bgScrollView;
  std::weak_ptr<ui::CollectionView> collectionView;
  std::shared_ptr<HomeAdvScrollView> advGoodView;

  void getExChangeGoods();
  void geMoreExChangeGoods();
  void requestCloudMailAdv();
  void updataAdv(const std::vector<std::shared_ptr<ExSampleAd>>& ads);
  void clickRightBtn();
  // The bar: the shared look, the back button "返回" and the history item.
  void loadNavView();

  // The grid's height for n goods: rows x item height + 10 x (rows + 1).
  double gridHeight(size_t count) const;

  int numberOfItemsInSection(ui::CollectionView& view, int section) override;
  std::shared_ptr<ui::CollectionViewCell> cellForItemAtIndexPath(ui::CollectionView& view,
                                                                ui::IndexPath path) override;
  void didSelectItemAtIndexPath(ui::CollectionView& view, ui::IndexPath path) override;

  ScreenRequests& requests() { return requests_; }

 private:
  void loadGoods(bool isRefresh);
  void layoutGrid();
  void push(const std::shared_ptr<ui::ViewController>& screen);

  double itemW_ = 0;
  double itemH_ = 0;
  std::shared_ptr<MyRefreshHeader> header_;
  std::shared_ptr<ui::RefreshBackStateFooter> footer_;
  GoodsGridRules gridRules_;
  ScreenRequests requests_{*this};
};

}  // namespace nuvrel
