#pragma once
// The wallet's income and spending, ten records a page in the server's
// order, on a paged list. Only "errorMsg" tells a refusal; the status is
// not read, and a refusal's message is not shown.
#include "core/model/member_info.h"
#include "core/ui/lists/base_table_view.h"
#include "core/ui/controllers/base_view_controller.h"
#include "core/ui/kit/paged_list.h"
#include "downstairs/wallet/my_trading_detail_cell.h"

#include <memory>
#include <optional>
#include <string>

namespace nuvrel {

class MyTradingRecordViewController : public BaseViewController, public BaseTableViewDelegate {
 public:
  static constexpr const char* kTitle = "收支明细";
  static constexpr const char* kNetworkText = "网络好像很忙哦, 试试下拉刷新把~";
  static constexpr const char* kNetworkIcon = "err_net.png";
  static constexpr const char* kEmptyText = "没有收支明细";

  std::shared_ptr<BaseTableView> showTable;
  std::shared_ptr<MemberInfo> memberInfo;
  PagedList<std::shared_ptr<ZRTradingRecord>> pages{10, {kEmptyText, kNetworkText, kNetworkIcon}};
  std::optional<std::string> curTitle;

  void viewDidLoad() override;
  // The records held.
  size_t recordCount() const { return pages.rows().size(); }
  std::shared_ptr<ZRTradingRecord> recordAt(size_t index) const;

  float heightForRowAthIndexPath(ui::TableView& tableView, ui::IndexPath indexPath, BaseTableView& view) override;
  void refreshData(DoneBlock done, BaseTableView& view) override;
  void loadData(DoneBlock done, BaseTableView& view) override;

  // How many rows were measured (each record once).
  int measuredRows = 0;

 private:
  void load(bool isRefresh, DoneBlock done);
  std::shared_ptr<MyTradingDetailCell> sizingCell_;
};

}  // namespace nuvrel
