#pragma once
// The directory's body: the category menu ("精选", then the stored shop
// types) over the pages, one merchant list per category. The category
// shown is logged as a page view of its own.
#include "core/model/shop_type.h"
#include "core/ui/controls/menu_hrizontal.h"
#include "shopping/merchant/scroll_page_view.h"
#include "platform/base/json_fwd.h"
#include "platform/ui/views/view.h"

#include <memory>
#include <string>
#include <vector>

namespace nuvrel {

class ShopHomeViewDelegate {
 public:
  virtual ~ShopHomeViewDelegate() = default;
  virtual void didSelectedRowAthIndexPath(ui::TableView& tableView, ui::IndexPath indexPath, CustomTableView& view) {}
};

class HomeView : public ui::View, public MenuHrizontalDelegate, public ScrollPageViewDelegate {
 public:
  static constexpr const char* kChosenTitle = "精选";
  static constexpr const char* kPageNameMiddle = "ShopViewController :";
  static constexpr int kNoTypeShown = -100;
  static constexpr double kMenuHeight = 40;

  // initWithFrame: builds the menu and the pages and shows "精选".
  static std::shared_ptr<HomeView> create(ui::Rect frame);
  explicit HomeView(ui::Rect frame);

  std::shared_ptr<MenuHrizontal> mMenuHriZontal;
  std::shared_ptr<ScrollPageView> mScrollPageView;
  std::vector<std::shared_ptr<ShopType>> typeArray;
  int typeIndex = kNoTypeShown;
  std::string typeName;
  std::weak_ptr<ShopHomeViewDelegate> delegate;

  // The menu item descriptions: "精选" then one per shop type.
  static platform::Json menuItems(const std::vector<std::shared_ptr<ShopType>>& types);
  // A shop type's button: 50 points for a 3-character name, 65 for 4, else 40.
  static int titleWidthFor(const std::string& name);

  // Selects a category as a menu tap does; an unknown index selects nothing.
  void clickItemByTypeIndex(int index);

  void didMenuHrizontalClickedButtonAtIndex(int index) override;
  void didScrollPageViewChangedPage(int page) override;
  void didSelectedRowAthIndexPath(ui::TableView& tableView, ui::IndexPath indexPath, CustomTableView& view) override;

 private:
  void build();
  // Ends the page view of the category shown before and begins one for `index`.
  void logPageView(int index);
};

}  // namespace nuvrel
