#pragma once
// "积分明细": the member's score entries, ten to a page, the same records as
// my coins; a tap does nothing.
#include "core/ui/lists/base_table_view.h"
#include "core/ui/controllers/base_view_controller.h"
#include "earning/coins/score_record_pages.h"

#include <memory>

namespace nuvrel {

class MyScoreDetailListController : public BaseViewController, public BaseTableViewDelegate {
 public:
  static constexpr const char* kTitle = "积分明细";
  static constexpr const char* kBackTitle = "积分";

  std::shared_ptr<BaseTableView> curTableView;
  ScoreRecordPages records;

  MyScoreDetailListController();
  void viewDidLoad() override;

  float heightForRowAthIndexPath(ui::TableView& tableView, ui::IndexPath indexPath, BaseTableView& view) override;
  void didSelectedRowAthIndexPath(ui::TableView& tableView, ui::IndexPath indexPath, BaseTableView& view) override;
  void refreshData(DoneBlock done, BaseTableView& view) override;
  void loadData(DoneBlock done, BaseTableView& view) override;
};

}  // namespace nuvrel
