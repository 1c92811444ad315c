#pragma once
// The older activity list of the home page: one titled section of upcoming
// grabs ("即将开抢") in a table that does not scroll on its own (the owner
// sizes the view by myViewHeight), or one empty row when there is none.
#include "core/ui/lists/no_data_cell.h"
#include "home/older/home_act_table_view_cell.h"
#include "platform/base/json_fwd.h"
#include "platform/ui/lists/table_view.h"
#include "platform/ui/views/view.h"
#include "services/home/home_models.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace nuvrel {

// The empty row of the older home lists: the message, its icon 10 from the top.
std::shared_ptr<ui::TableViewCell> homeOlderEmptyRow(ui::TableView& tableView, const char* text);

class HomeActListViewDelegate {
 public:
  virtual ~HomeActListViewDelegate() = default;
  // A row tap: kind 2 and the row's model (nothing outside the upcoming section).
  virtual void clickCell(int type, std::shared_ptr<WillRobActModel> model) = 0;
  // A tap on a row's button; this list hands no finish block.
  virtual void clickUpdateLoaclNotiBtn(std::shared_ptr<WillRobActModel> model, std::function<void()> finishBlock) = 0;
};

class HomeActListView : public ui::View, public ui::TableViewDataSource, public ui::TableViewDelegate {
 public:
  static constexpr const char* kWillRobTitle = "即将开抢";
  static constexpr const char* kEmptyText = "亲，Orvo正在努力，敬请期待";
  static constexpr double kHeaderHeight = 30;
  static constexpr double kFooterHeight = 20;

  using ui::View::View;

  std::vector<std::shared_ptr<WillRobActModel>> willRobModelList;
  std::weak_ptr<platform::Json> sampleArr;  // kept for the owner
  double myViewHeight = 0;
  std::weak_ptr<HomeActListViewDelegate> delegate;

  void loadContentView();
  void refreshView();

  std::shared_ptr<HomeActTableViewCell> getCellTable(ui::TableView& tableView, ui::IndexPath indexPath);
  std::shared_ptr<ui::View> getTableFootView();
  const std::shared_ptr<ui::TableView>& table() const { return table_; }

  int numberOfSectionsInTableView(ui::TableView& tableView) override;
  int numberOfRowsInSection(ui::TableView& tableView, int section) override;
  double heightForHeaderInSection(ui::TableView& tableView, int section) override;
  double heightForFooterInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& tableView, int section) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;

 private:
  void buildSections();
  void placeTable();

  std::vector<std::string> sectionTitles_;
  std::vector<std::string> sectionImgs_;
  std::vector<std::vector<std::shared_ptr<WillRobActModel>>> tempArrs_;
  std::shared_ptr<ui::TableView> table_;
};

}  // namespace nuvrel
