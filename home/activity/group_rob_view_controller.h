#pragma once
// "团结抢": the current community's group grabs, loaded once. A row opens
// the group's detail; its button joins the group; the bar's "活动记录" opens
// the community's past grabs. A plain table screen (not a base screen).
#include "home/page/next_release_sample_cell.h"
#include "platform/ui/lists/table_view.h"
#include "platform/ui/controllers/view_controller.h"
#include "services/home/rob_models.h"

#include <memory>
#include <string>
#include <vector>

namespace nuvrel {

class GroupRobViewController : public ui::ViewController,
                               public ui::TableViewDataSource,
                               public ui::TableViewDelegate,
                               public NextReleaseSampleCellDelagate {
 public:
  static constexpr const char* kTitle = "团结抢";
  static constexpr const char* kEmptyText = "商品正在途中...";
  static constexpr const char* kHistoryTitle = "活动记录";

  GroupRobViewController();

  std::string areaId;
  std::vector<std::shared_ptr<RobGroupActModel>> groupRobModelArrs;

  void loadView() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void fetchData();
  void activitoryHistory();
  void backAction();

  int numberOfRowsInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath path) override;
  double heightForRowAtIndexPath(ui::TableView&, ui::IndexPath) override { return NextReleaseSampleCell::kRowHeight; }
  void didSelectRowAtIndexPath(ui::TableView& tableView, ui::IndexPath path) override;
  void nextReleaseSampleCellRemindBtnDidClick(NextReleaseSampleCell& cell) override;

  const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }

 private:
  void push(const std::shared_ptr<ui::ViewController>& screen);
  std::shared_ptr<ui::TableView> tableView_;
};

}  // namespace nuvrel
