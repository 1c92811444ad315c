#pragma once
// The home tab: one scrolling page for the current community with the ad
// carousel, the header's two entries, the lucky-draw entrance, the upcoming
// grabs ("下期发放"), the coin strip ("云币专区") and the shopping strip
// ("购物专区"). A pull fires six requests at once; each reply lays out the
// sections it owns, so the page looks the same whatever order they come in.
// The title is the current community's name; its drop-down makes another one
// current and reloads the page.
//
// A plain screen (not a base screen): the near-white bar look on every
// appearance, the tab view from the shell.
#include "core/model/area_group.h"
#include "core/model/ex_sample.h"
#include "core/model/shopping_goods.h"
#include "core/session/global_utils.h"
#include "core/ui/widgets/home_adv_scroll_view.h"
#include "core/ui/widgets/home_collection_view_cell.h"
#include "home/activity/home_lucky_enter_view.h"
#include "home/page/kvr_home_header_view.h"
#include "home/page/next_release_sample_cell.h"
#include "platform/base/notification_center.h"
#include "platform/ui/lists/collection_view.h"
#include "platform/ui/lists/table_view.h"
#include "platform/ui/controllers/view_controller.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace nuvrel {

class KVRHomeViewController : public ui::ViewController,
                              public ui::TableViewDataSource,
                              public ui::TableViewDelegate,
                              public ui::CollectionViewDataSource,
                              public ui::CollectionViewDelegate,
                              public NextReleaseSampleCellDelagate,
                              public KVRHomeHeaderViewDelegate {
 public:
  static constexpr const char* kUpdateTabBarViewNotification = "updateTabBarView";
  static constexpr const char* kNextReleaseTitle = "下期发放";
  static constexpr const char* kCoinZoneTitle = "云币专区";
  static constexpr const char* kShoppingTitle = "购物专区";
  static constexpr const char* kMoreTitle = "更多";
  static constexpr double kRowHeight = 215;
  static constexpr double kTableHeaderHeight = 34;
  static constexpr double kBarHeight = 30;
  static constexpr int kGoodsPageSize = 6;

  KVRHomeViewController();
  ~KVRHomeViewController() override;

  // ---- life cycle
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void loadNavView();

  // ---- refresh: the six requests
  void pullDownRefresh();

  // ---- community
  void dropdownMenuDidClick();
  void areaDidChange(const platform::Notification& notification);
  void areaShouldReset();

  // ---- entries
  void homeHeaderViewGroupRobDidClick(KVRHomeHeaderView& header) override;
  void homeHeaderViewLotteryAndSignDidClick(KVRHomeHeaderView& header) override;
  void nextReleaseSampleCellRemindBtnDidClick(NextReleaseSampleCell& cell) override;
  void clickGoToLuckBtn();
  void showYunCountDetail();
  void moreButtonClick();
  void showMoreShoppingButtonClick();

  // ---- the upcoming grabs' table
  int numberOfRowsInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath path) override;
  double heightForRowAtIndexPath(ui::TableView&, ui::IndexPath) override { return kRowHeight; }
  double heightForHeaderInSection(ui::TableView&, int) override { return kTableHeaderHeight; }
  std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& tableView, int section) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, ui::IndexPath path) override;

  // ---- goods grids
  int numberOfItemsInSection(ui::CollectionView& view, int section) override;
  std::shared_ptr<ui::CollectionViewCell> cellForItemAtIndexPath(ui::CollectionView& view, ui::IndexPath path) override;
  void didSelectItemAtIndexPath(ui::CollectionView& view, ui::IndexPath path) override;

  // ---- state (read by tests and the tour)
  double itemW = 0;
  double itemH = 0;
  double inset = 0;
  std::vector<std::shared_ptr<AdvertisementModel>> AdArrayM;
  std::shared_ptr<LuckyDrawModel> luckyDrawModel;
  std::vector<std::shared_ptr<WillRobActModel>> nextReleaseSamples;
  std::vector<std::shared_ptr<ExSample>> yunCardData;
  std::vector<std::shared_ptr<ShoppingGoods>> shoppingGoods;
  GlobalUtils::AreaGroupList areaArrayModel;
  std::string currentAreaID;
  std::string currentAreaName;

  std::weak_ptr<ui::ScrollView> bgScrollView;
  std::shared_ptr<HomeAdvScrollView> carousel;
  std::shared_ptr<KVRHomeHeaderView> headerView;
  std::shared_ptr<HomeLuckyEnterView> luckyView;
  std::shared_ptr<ui::TableView> nextReleaseSampleTableView;
  std::shared_ptr<ui::Button> titleViewBtn;
  std::shared_ptr<ui::View> yunCardTitleView;
  std::shared_ptr<ui::Button> yunCountBtn;
  std::shared_ptr<ui::Button> moreBtn;
  std::shared_ptr<ui::CollectionView> cloudCoinMallCollectionView;
  std::shared_ptr<ui::View> shopAreaHeaderView;
  std::shared_ptr<ui::Button> shopMoreBtn;
  std::shared_ptr<ui::CollectionView> shopAreaCollectionView;

  // The grid height for `count` goods: r x itemH + r x inset + 2, r rows of two.
  double gridHeight(size_t count) const;

 private:
  // The page's parts, top to bottom, as viewDidLoad builds them: the
  // scrolling page, the ad carousel, the header's two entries with the
  // lucky-draw entrance, the upcoming grabs' table, and the coin and the
  // shopping strips, each a bar over a goods grid.
  std::shared_ptr<ui::ScrollView> buildPage();
  void buildCarousel(ui::ScrollView& page);
  void buildEntries(ui::ScrollView& page);
  void buildUpcomingGrabs(ui::ScrollView& page);
  void buildCoinStrip(ui::ScrollView& page);
  void buildShoppingStrip(ui::ScrollView& page);
  void loadLuckyImgView();
  // The upcoming grabs, the coin strip and the shopping strip placed again
  // from the entrance down.
  void layoutFromUpcomingGrabs();
  // The coin grid and everything under it.
  void layoutFromCoinGrid();
  // The shopping grid and the page's content height.
  void layoutShopGrid();
  void endRefresh();
  void reloadGrid(ui::CollectionView& grid);
  void showCoinTip();
  void push(const std::shared_ptr<ui::ViewController>& screen);
  static GlobalUtils::AreaGroupList storedAreas();

  bool luckyReplied_ = false;
  platform::ObserverToken areaChanged_;
  platform::ObserverToken areaReset_;
  // The row rules of each grid.
  GoodsGridRules coinRules_;
  GoodsGridRules shopRules_;
};

}  // namespace nuvrel
