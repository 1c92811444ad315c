#pragma once
// The directory's pages: one merchant list per category side by side in a
// horizontal paging scroll view. A page loads itself the first time it is
// shown; after that only a pull-down or its load-more row loads it.
#include "core/ui/lists/custom_table_view.h"
#include "core/ui/kit/paged_list.h"
#include "shopping/merchant/shop.h"
#include "platform/base/json_fwd.h"
#include "platform/ui/lists/carousel_view.h"
#include "platform/ui/lists/scroll_view.h"
#include "platform/ui/views/view.h"

#include <memory>
#include <string>
#include <vector>

namespace nuvrel {

class ScrollPageViewDelegate {
 public:
  virtual ~ScrollPageViewDelegate() = default;
  virtual void didScrollPageViewChangedPage(int page) {}
  virtual void didSelectedRowAthIndexPath(ui::TableView& tableView, ui::IndexPath indexPath, CustomTableView& view) {}
};

class ScrollPageView : public ui::View,
                       public ui::ScrollViewDelegate,
                       public CustomTableViewDelegate,
                       public ui::CarouselViewDelegate {
 public:
  static constexpr const char* kNoData = "没有商家数据";
  static constexpr const char* kNetworkBusy = "网络好像很忙哦, 试试下拉刷新把~";
  static constexpr const char* kNetworkImage = "err_net.png";
  static constexpr int kPageSize = 10;

  explicit ScrollPageView(ui::Rect frame);

  std::shared_ptr<ui::ScrollView> scrollView;
  std::vector<std::shared_ptr<CustomTableView>> contentItems;
  int mCurrentPage = 0;
  bool mNeedUseDelegate = true;
  // Not retained: the owner holds this view.
  ScrollPageViewDelegate* delegate = nullptr;

  // One page per menu item ("shoptypeId" names its category).
  void setContentOfTables(const platform::Json& items);
  // A menu tap: scrolls there without reporting pages on the way, then
  // reports this one.
  void moveScrollowViewAthIndex(int index);
  // Refreshes the page while it is empty and was never refreshed.
  void freshContentTableAtIndex(int index);
  void initData() { freshContentTableAtIndex(0); }

  // The picture carousel as the header of a page list, with its first
  // picture; then refilled with the four looping pictures.
  void addLoopScrollowView(CustomTableView& list);
  void changeHeaderContentWithCustomTable(CustomTableView& list);

  // The merchants of a page in reply order (empty for an unknown page).
  const std::vector<std::shared_ptr<Shop>>& shopsOf(const CustomTableView& list) const;

  // ---- the scroll view
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;
  void scrollViewWillBeginDragging(ui::ScrollView& scrollView) override;

  // ---- the page lists (their rows and cells are their PagedList's)
  float heightForRowAthIndexPath(ui::TableView& tableView, ui::IndexPath indexPath, CustomTableView& view) override;
  void didSelectedRowAthIndexPath(ui::TableView& tableView, ui::IndexPath indexPath, CustomTableView& view) override;
  void refreshData(DoneBlock done, CustomTableView& view) override;
  void loadData(LoadDoneBlock done, CustomTableView& view) override;

 private:
  using Pages = PagedList<std::shared_ptr<Shop>, CustomTableView>;
  // One page's request and reply: refresh (page 1, replacing) or load more.
  void load(CustomTableView& view, bool isRefresh, std::function<void(int added)> done);
  Pages* pagesOf(const CustomTableView& view);

  std::vector<Pages> pages_;
};

}  // namespace nuvrel
