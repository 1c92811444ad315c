#pragma once
// A list of the member's coin records (operation::coinRecords, ten to a
// page) over a BaseTableView: the paging, the rows (the list's data source)
// and their heights, measured once per record. My coins and the score detail
// list show the same records.
#include "core/net/data_service.h"
#include "core/net/operations.h"
#include "core/ui/lists/base_table_view.h"
#include "core/ui/kit/paged_list.h"
#include "core/model/weak_self.h"
#include "earning/coins/my_scroe_detail_cell.h"
#include "services/earning/my_score_models.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace nuvrel {

class ScoreRecordPages {
 public:
  static constexpr const char* kNetworkBusy = "网络好像很忙哦，试试下拉刷新把~";
  static constexpr const char* kNetworkImage = "err_net.png";
  static constexpr const char* kNoScores = "没有积分信息";
  static constexpr int kPageSize = 10;

  PagedList<std::shared_ptr<MyScoreDetail>> pages{kPageSize, {kNoScores, kNetworkBusy, kNetworkImage}};

  // The list shows these records from now on.
  void attach(const std::shared_ptr<BaseTableView>& list);
  // The list as the record screens show it, (0, 0, W, H - 64) on the page
  // grey with no separators and an empty 1 x 1 footer, showing these records
  // with `delegate` for its heights and loads.
  std::shared_ptr<BaseTableView> makeList(const std::shared_ptr<BaseTableViewDelegate>& delegate) {
    auto list = makeStyledList();
    attach(list);
    list->delegate = delegate;
    return list;
  }
  // The first page, the list reloaded when it has come.
  template <class Screen>
  void loadFirstPage(Screen* screen, const std::shared_ptr<BaseTableView>& list) {
    load(screen, true, guarded(list, [](BaseTableView& shown) { shown.myTableView()->reloadData(); }));
  }

  // One page (page 1 for a refresh) under the screen's indicator.
  template <class Screen>
  void load(Screen* screen, bool isRefresh, std::function<void()> done) {
    pages.load(screen, operation::coinRecords, &ScoreRecordPages::paramsFor, isRefresh, &ScoreRecordPages::recordOf,
               std::move(done));
  }

  // The list's full height for the one no-data row.
  float height(ui::IndexPath indexPath, BaseTableView& view) const;

  // The height a row needs for `detail`, measured on the shared template row.
  static double getCellHeight(const std::shared_ptr<MyScoreDetail>& detail);
  // How many times a row height was measured.
  static int measureCount();

  static std::shared_ptr<BaseTableView> makeStyledList();
  static platform::Json paramsFor(int page);
  static std::shared_ptr<ui::TableViewCell> cellFor(ui::TableView& tableView, const std::shared_ptr<MyScoreDetail>& detail);
  static std::shared_ptr<MyScoreDetail> recordOf(const platform::Json& element);
};

}  // namespace nuvrel
