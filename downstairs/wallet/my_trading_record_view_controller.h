#pragma once
// The wallet's income and spending, ten records a page in the server's
// order, on a paged list. Only "errorMsg" tells a refusal; the status is
// not read, and a refusal's message is not shown.
#include "core/model/member_info.h"
#include "core/net/reply.h"
#include "core/ui/base_table_view.h"
#include "core/ui/base_view_controller.h"
#include "downstairs/wallet/my_trading_detail_cell.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace nuvrel {

class MyTradingRecordViewController : public BaseViewController,
                                      public BaseTableViewDataSource,
                                      public BaseTableViewDelegate {
 public:
  static constexpr const char* kTitle = "收支明细";
  static constexpr const char* kNetworkText = "网络好像很忙哦, 试试下拉刷新把~";
  static constexpr const char* kNetworkIcon = "err_net.png";
  static constexpr const char* kEmptyText = "没有收支明细";

  std::shared_ptr<BaseTableView> showTable;
  std::shared_ptr<MemberInfo> memberInfo;
  int64_t pageIndex = 0;
  std::optional<std::string> curTitle;

  void viewDidLoad() override;
  // Takes a reply (nothing when none came) as a first page or a next one.
  void loadData(const Reply<>& reply, bool isRefresh);
  // The records held.
  size_t recordCount() const { return showTable ? showTable->myDataArray.size() : 0; }
  std::shared_ptr<ZRTradingRecord> recordAt(size_t index) const;

  int numberOfSectionsInTableView(ui::TableView&, BaseTableView&) override { return 1; }
  int numberOfRowsInTableView(ui::TableView& tableView, int section, BaseTableView& view) override;
  std::shared_ptr<ui::TableViewCell> cellForRowInTableView(ui::TableView& tableView, ui::IndexPath indexPath,
                                                           BaseTableView& view) override;
  float heightForRowAthIndexPath(ui::TableView& tableView, ui::IndexPath indexPath, BaseTableView& view) override;
  void refreshData(DoneBlock done, BaseTableView& view) override;
  void loadData(DoneBlock done, BaseTableView& view) override;

  // How many rows were measured (each record once).
  int measuredRows = 0;

 private:
  void requestPage(int64_t page, bool isRefresh, DoneBlock done);
  std::shared_ptr<MyTradingDetailCell> sizingCell_;
};

}  // namespace nuvrel
