#pragma once
// "社区聊": the community board's topics, ten to a page, with their counts
// and likes. A row opens the topic; a row's comment button opens it ready
// for a comment. A comment or a like on the topic page refreshes the list.
#include "core/ui/base_table_view.h"
#include "core/ui/base_view_controller.h"
#include "platform/base/json.h"
#include "platform/base/notification_center.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace nuvrel {

class TopicListViewController : public BaseViewController,
                                public BaseTableViewDataSource,
                                public BaseTableViewDelegate {
 public:
  static constexpr const char* kTitle = "社区聊";
  static constexpr const char* kNoTopics = "还没有话题哦";
  // The tab shell's bar over the bottom of this tab's screen.
  static constexpr double kTabBarHeight = 49;

  std::shared_ptr<BaseTableView> tableView;
  // The next page to load: 0 before the first reply, 1 after a refresh.
  int64_t pageNumber = 0;

  TopicListViewController();
  void viewDidLoad() override;

  // Page 1 again, the table reloaded.
  void refreshTableView();
  void publishComment(const platform::Notification& notification);
  // Applies one reply (emptying the list first with `isDel`); the topics added.
  int updateData(const std::optional<platform::Json>& reply, bool isDel);

  int numberOfSectionsInTableView(ui::TableView& tableView, BaseTableView& view) override;
  int numberOfRowsInTableView(ui::TableView& tableView, int section, BaseTableView& view) override;
  std::shared_ptr<ui::TableViewCell> cellForRowInTableView(ui::TableView& tableView, ui::IndexPath indexPath,
                                                           BaseTableView& view) override;
  float heightForRowAthIndexPath(ui::TableView& tableView, ui::IndexPath indexPath, BaseTableView& view) override;
  void didSelectedRowAthIndexPath(ui::TableView& tableView, ui::IndexPath indexPath, BaseTableView& view) override;
  bool canEditRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath, BaseTableView& view) override;
  void refreshData(DoneBlock done, BaseTableView& view) override;
  void loadData(DoneBlock done, BaseTableView& view) override;

 private:
  void loadPage(bool isRefresh, DoneBlock done);
  void openTopic(const std::string& topicId, bool beginComment);

  platform::ObserverToken commentAdded_;
  platform::ObserverToken likeChanged_;
  platform::ObserverToken commentButton_;
};

}  // namespace nuvrel
