/*
 * Declares the history screen and its row cell. The screen is data source and delegate of its own
 * `listView` and answers both from `rows`: one section with a row for each element, so a path's
 * row number is an index into `rows`. A refresh hands the list's done block on to requestData, and
 * a change to `rows` needs a reload before the list asks again.
 */
#pragma once
// "活动历史": the past grabs of one community (`operation::activityHistory`), all
// in one reply, on a list with pull-down refresh and no paging. A row opens the
// grab's detail in its history kind. An empty reply shows "~没有相关记录" over the
// list, which still takes the pull that may bring rows back.
#include "core/ui/lists/base_table_view.h"
#include "core/ui/controllers/base_view_controller.h"
#include "platform/ui/images/image_view.h"
#include "platform/ui/text/label.h"
#include "platform/ui/lists/scroll_view.h"
#include "services/home/act_history_model.h"

#include <memory>
#include <string>

namespace nuvrel {

class ActHistoryTableViewCell : public ui::TableViewCell {
 public:
  static constexpr const char* kName = "ActHistoryTableViewCell";
  // This is -0.3 as a float, widened to double, which gives the long tail of digits.
  static constexpr double kStampAngle = -0.30000001192092896;
  static std::shared_ptr<ActHistoryTableViewCell> dequeue(ui::TableView& tableView);
  ActHistoryTableViewCell() : ui::TableViewCell(ui::TableViewCellStyle::Default, kName) {}

  std::shared_ptr<ui::Label> titleLabel;
  std::shared_ptr<ui::Label> endTimeLabel;
  std::shared_ptr<ui::ScrollView> imgScrollView;
  std::shared_ptr<ui::ImageView> statsImgView;
  // Held weakly, so lock it and check for null: the strong references are the ones in `rows`.
  std::weak_ptr<ActHistoryModel> historyModel;

  // Only stores the model; the labels and pictures do not change by this call.
  void setHistoryModel(std::weak_ptr<ActHistoryModel> model) { historyModel = std::move(model); }
  void awakeFromNib() override;
  void refreshView();
  void setimgToScrollView();
};

class ActivityHistoryListControllerView : public BaseViewController,
                                          public BaseTableViewDataSource,
                                          public BaseTableViewDelegate {
 public:
  static constexpr const char* kTitle = "活动历史";
  static constexpr const char* kEmptyText = "~没有相关记录";
  static constexpr const char* kNetworkBusy = "网络繁忙，请稍后重试";
  static constexpr double kRowHeight = 240;

  std::string areaId;
  void setAreaId(std::string id) { areaId = std::move(id); }
  std::shared_ptr<BaseTableView> listView;
  std::vector<std::shared_ptr<ActHistoryModel>> rows;
  // Null once rows have come. While shown it takes no touches, so that pulls reach the list
  // beneath.
  std::shared_ptr<ui::View> noDataView;

  void viewDidLoad() override;
  void requestData(DoneBlock done = {});
  void loadNoDataView();

  int numberOfSectionsInTableView(ui::TableView&, BaseTableView&) override { return 1; }
  int numberOfRowsInTableView(ui::TableView&, int, BaseTableView&) override { return static_cast<int>(rows.size()); }
  std::shared_ptr<ui::TableViewCell> cellForRowInTableView(ui::TableView& tableView, ui::IndexPath path,
                                                           BaseTableView&) override;
  float heightForRowAthIndexPath(ui::TableView&, ui::IndexPath, BaseTableView&) override;
  void didSelectedRowAthIndexPath(ui::TableView& tableView, ui::IndexPath path, BaseTableView&) override;
  void refreshData(DoneBlock done, BaseTableView&) override { requestData(std::move(done)); }
  // With no further page to ask for, the load ends at once by calling done, which may be empty.
  void loadData(DoneBlock done, BaseTableView&) override {
    if (done) done();
  }
};

}  // namespace nuvrel
