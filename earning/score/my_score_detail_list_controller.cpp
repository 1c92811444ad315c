#include "earning/score/my_score_detail_list_controller.h"

namespace nuvrel {

MyScoreDetailListController::MyScoreDetailListController() { setTitle(kTitle); }

void MyScoreDetailListController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  setBackView(kBackTitle);
  curTableView = records.makeList(std::dynamic_pointer_cast<MyScoreDetailListController>(shared_from_this()));
  view()->addSubview(curTableView);
  records.loadFirstPage(this, curTableView);
}

int MyScoreDetailListController::numberOfSectionsInTableView(ui::TableView&, BaseTableView&) { return 1; }

int MyScoreDetailListController::numberOfRowsInTableView(ui::TableView&, int, BaseTableView&) {
  return records.rowCount();
}

std::shared_ptr<ui::TableViewCell> MyScoreDetailListController::cellForRowInTableView(ui::TableView& tableView,
                                                                                     ui::IndexPath indexPath,
                                                                                     BaseTableView&) {
  return records.cell(tableView, indexPath);
}

float MyScoreDetailListController::heightForRowAthIndexPath(ui::TableView&, ui::IndexPath indexPath,
                                                            BaseTableView& view) {
  return records.height(indexPath, view);
}

void MyScoreDetailListController::didSelectedRowAthIndexPath(ui::TableView&, ui::IndexPath, BaseTableView&) {}

void MyScoreDetailListController::refreshData(DoneBlock done, BaseTableView&) {
  records.load(this, true, std::move(done));
}

void MyScoreDetailListController::loadData(DoneBlock done, BaseTableView&) {
  records.load(this, false, std::move(done));
}

}  // namespace nuvrel
