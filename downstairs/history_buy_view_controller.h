#pragma once
// The member's bought units, ten to a page in the server's order, always
// read on the cached road so pages seen before still show offline. A plain
// table screen with its own bar, back button, refresh header, load-more
// footer and empty row.
#include "core/ui/kit/paged_list.h"
#include "core/ui/lists/my_refresh_header.h"
#include "core/ui/lists/no_data_cell.h"
#include "platform/ui/lists/refresh.h"
#include "platform/ui/lists/table_view.h"
#include "platform/ui/controllers/view_controller.h"
#include "services/downstairs/downstairs_buy_records.h"

#include <memory>

namespace nuvrel {

class HistoryBuyViewController : public ui::ViewController,
                                 public ui::TableViewDataSource,
                                 public ui::TableViewDelegate {
 public:
  static constexpr const char* kTitle = "购买记录";
  static constexpr const char* kEmptyTitle = "暂无购买记录...";
  static constexpr const char* kBusyText = "网络繁忙，请稍后再试.";
  static constexpr const char* kNoMoreText = "没有更多记录.";
  static constexpr int kPageSize = 10;
  static constexpr double kSingleRowHeight = 150;
  static constexpr double kRowHeight = 165;

  HistoryBuyViewController();

  // The units held. A next page counts once it brought units; an empty one
  // is asked again.
  PagedList<std::shared_ptr<Good>, ui::TableView> pages{
      kPageSize,
      {kEmptyTitle, kBusyText, ""},
      {.refusal = PagingRules::Refusal::StatusRule,
       .advance = PagingRules::Advance::NextPageWithRows,
       .noReplyIsRefusal = true}};
  std::shared_ptr<MyRefreshHeader> header;
  std::shared_ptr<ui::RefreshBackStateFooter> footer;
  std::shared_ptr<NoDataCell> noDataCell;

  const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }

  void fetchNewHistoryBuyData();
  void fetchMoreHistoryBuyData();

  void loadView() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  int numberOfRowsInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;

 private:
  void load(bool isRefresh);
  // Takes one page's reply, then shows what it says.
  void takePage(const Reply<std::shared_ptr<FetchBuyHistoryResult>>& reply, int page, bool isRefresh);
  // Shown while the units held fill whole pages.
  void showFooterByCount();

  std::shared_ptr<ui::TableView> tableView_;
};

}  // namespace nuvrel
