#pragma once
// "社区聊": the community board's topics, ten to a page, with their counts
// and likes. A row opens the topic; a row's comment button opens it ready
// for a comment. A comment or a like on the topic page refreshes the list.
#include "board/board_kit.h"
#include "board/service/chat_service.h"
#include "board/service/topic_models.h"
#include "core/net/reply.h"
#include "core/ui/lists/base_table_view.h"
#include "core/ui/controllers/base_view_controller.h"
#include "core/ui/kit/paged_list.h"
#include "platform/base/notification_center.h"

#include <cstdint>
#include <memory>

namespace nuvrel {

class TopicListViewController : public BaseViewController, public BaseTableViewDelegate {
 public:
  static constexpr const char* kTitle = "社区聊";
  static constexpr const char* kNoTopics = "还没有话题哦";
  // The tab shell's bar over the bottom of this tab's screen.
  static constexpr double kTabBarHeight = 49;

  std::shared_ptr<BaseTableView> tableView;
  // The topics shown, and the list's data source.
  PagedList<std::shared_ptr<TopicSummary>> pages{
      kBoardPageSize, {kNoTopics, kBoardNetworkBusy, kBoardNetworkImage}, kBoardPaging};

  TopicListViewController();
  void viewDidLoad() override;

  // The next page to load: 1 while the list holds no topics.
  int64_t pageNumber() const;
  // Page 1 again, the table reloaded.
  void refreshTableView();
  void publishComment(const platform::Notification& notification);
  // Applies the reply of page `page` (emptying the list first with
  // `isDel`); the topics added.
  int updateData(const Reply<ChatService::Page<TopicSummary>>& reply, int64_t page, bool isDel);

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
