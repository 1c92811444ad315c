/*
 * Shows the member's score entries by handing the work to records: it makes the table, loads the
 * pages and gives the row heights, while the controller passes the table's delegate calls on to
 * it.
 */
#include "earning/score/my_score_detail_list_controller.h"

namespace nuvrel {

MyScoreDetailListController::MyScoreDetailListController() { setTitle(kTitle); }

void MyScoreDetailListController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  setBackView(kBackTitle);
  curTableView = records.makeList(sharedFrom(this));
  view()->addSubview(curTableView);
  // Comes after the table is made and stored, since the first page is loaded for that table.
  records.loadFirstPage(this, curTableView);
}

float MyScoreDetailListController::heightForRowAthIndexPath(ui::TableView&, ui::IndexPath indexPath,
                                                            BaseTableView& view) {
  return records.height(indexPath, view);
}

void MyScoreDetailListController::didSelectedRowAthIndexPath(ui::TableView&, ui::IndexPath, BaseTableView&) {}

void MyScoreDetailListController::refreshData(DoneBlock done, BaseTableView&) {
  // True asks for a reload from the start and false, in loadData, for the next page. The done
  // block is moved on, so it is for records to run it.
  records.load(this, true, std::move(done));
}

void MyScoreDetailListController::loadData(DoneBlock done, BaseTableView&) {
  records.load(this, false, std::move(done));
}

}  // namespace nuvrel
