#pragma once
// The merchant directory of the current community: in the title bar the
// community's name (with a drop-down of the member's other communities) and
// a search box; under it the category menu and one merchant list per
// category. The screen keeps its own bar look and logs its page views per
// category (the base screen leaves this class out of both).
#include "core/model/area_group.h"
#include "core/ui/controllers/base_view_controller.h"
#include "shopping/merchant/home_view.h"
#include "platform/base/main_loop.h"
#include "platform/base/notification_center.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/control.h"
#include "platform/ui/lists/table_view.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace nuvrel {

class ShopViewController : public BaseViewController,
                           public ui::TableViewDataSource,
                           public ui::TableViewDelegate,
                           public ShopHomeViewDelegate {
 public:
  static constexpr const char* kSearchText = "           搜索";
  static constexpr double kTitleHeight = 23;
  static constexpr double kCommunityRowHeight = 44;

  std::string communtiyName;
  int64_t communtiyId = 0;
  // The category page to select on the next appearance (0: none).
  int index = 0;
  void setIndex(int value) { index = value; }
  std::vector<std::shared_ptr<AreaGroup>> areasArr;
  std::shared_ptr<ui::Button> communityNameBtn;
  std::shared_ptr<ui::Button> arrowsButton;  // only with other communities
  std::shared_ptr<ui::Button> searchButton;  // the invisible button over the search box
  std::shared_ptr<ui::TableView> sortTableView;
  std::shared_ptr<ui::Control> backCtr;
  std::weak_ptr<ui::View> weakView;
  bool isFirstLoad = false;
  std::shared_ptr<ui::View> vContentView;
  std::shared_ptr<HomeView> mHomeView;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  // Selects a category page through the menu, as a tap would.
  void clickItenBtnIndex(int item);
  // Opens the search over a snapshot of the window.
  void searchClick();
  // The title bar again for the current name: the button at most 80 wide.
  void refresNav();
  // The drop-down: opens the community list, or closes it.
  void dropDownClick();
  // A tap on the shade.
  void backCtrClick();

  // ---- the community list
  int numberOfRowsInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;

  // ---- a merchant row of the pages: its detail
  void didSelectedRowAthIndexPath(ui::TableView& tableView, ui::IndexPath indexPath, CustomTableView& view) override;

 private:
  void refreshCommunity();
  void buildBody();
  void buildTitleBar();
  void buildCommunityList();
  // The member's communities but the one shown.
  std::vector<std::shared_ptr<AreaGroup>> otherCommunities() const;
  // Closes the open list `list` and the shade.
  void closeList(ui::View& list);
  void slideList(ui::View& list, bool open);
  void fadeShade(bool show);

  platform::ObserverToken callSheetObserver_;
  platform::TimerHandle deselectTimer_;
  // The list replaced last, kept until the next rebuild.
  std::shared_ptr<ui::TableView> retiredSortTableView_;
};

}  // namespace nuvrel
