#include "earning/score/my_score_detail_list_controller.h"

#include "core/ui/view_helpers.h"
#include "platform/ui/screen.h"

namespace nuvrel {

MyScoreDetailListController::MyScoreDetailListController() { setTitle(kTitle); }

void MyScoreDetailListController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  setBackView(kBackTitle);
  ui::Rect screen = ui::Screen::mainScreen().bounds();
  curTableView = std::make_shared<BaseTableView>(ui::Rect{0, 0, screen.width(), screen.height() - 64});
  auto& table = *curTableView->myTableView();
  table.setTableFooterView(std::make_shared<ui::View>(ui::Rect{0, 0, 1, 1}));
  table.separatorStyle = ui::TableViewCellSeparatorStyle::None;
  table.setBackgroundColor(kPageGrey);
  records.attach(curTableView);
  auto self = std::dynamic_pointer_cast<MyScoreDetailListController>(shared_from_this());
  curTableView->dataSource = self;
  curTableView->delegate = self;
  view()->addSubview(curTableView);

  std::weak_ptr<BaseTableView> weakList = curTableView;
  refreshData(
      [weakList] {
        if (auto list = weakList.lock()) list->myTableView()->reloadData();
      },
      *curTableView);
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
