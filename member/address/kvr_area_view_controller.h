#pragma once
// The home page's drop-down list of the member's other communities. A tap
// announces the community to the home page and takes the drop-down off the
// window at once; nothing goes to the server here.
#include "core/session/global_utils.h"
#include "platform/ui/lists/table_view.h"
#include "platform/ui/controllers/view_controller.h"

#include <memory>
#include <string>
#include <utility>

namespace nuvrel {

class KVRAreaViewController : public ui::ViewController,
                              public ui::TableViewDataSource,
                              public ui::TableViewDelegate {
 public:
  static constexpr const char* kReuseIdentifier = "AreaViewCell";

  // The community named in the home page's title.
  std::string currentAreaName;
  GlobalUtils::AreaGroupList areaArr;

  void setCurrentAreaName(std::string name) { currentAreaName = std::move(name); }
  // Leaves out of `list` (which is changed) the first community named like
  // the title, and keeps the rest.
  void setAreaArr(GlobalUtils::AreaGroupList& list);
  const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }

  void loadView() override;
  void viewDidLoad() override;

  int numberOfRowsInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
  double heightForRowAtIndexPath(ui::TableView&, ui::IndexPath) override { return 44; }
  void didSelectRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;

 private:
  std::shared_ptr<ui::TableView> tableView_;
};

}  // namespace nuvrel
