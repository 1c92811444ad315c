#pragma once
// "消息中心": the member's messages, ten to a page, newest as the server orders
// them. A tap marks an unread message read (operation::readMessage) and opens
// what it points to through "executePush"; a left swipe deletes it
// (operation::deleteMessage).
#include "core/ui/lists/base_table_view.h"
#include "core/net/reply.h"
#include "core/ui/controllers/base_view_controller.h"
#include "core/ui/kit/paged_list.h"
#include "member/message/message_info.h"
#include "member/message/message_list_cell.h"

#include <memory>
#include <optional>

namespace nuvrel {

class MessageCenterViewController : public BaseViewController, public BaseTableViewDelegate {
 public:
  static constexpr const char* kTitle = "消息中心";
  static constexpr const char* kNetworkBusy = "网络好像很忙哦，试试下拉刷新把~";
  static constexpr const char* kNetworkImage = "err_net.png";
  static constexpr const char* kNoMessages = "没有消息";
  static constexpr const char* kExecutePush = "executePush";
  static constexpr int kPageSize = 10;

  std::shared_ptr<BaseTableView> curTableView;
  // The messages, the paging and the list's rows.
  PagedList<std::shared_ptr<MessageInfo>> pages{kPageSize, {kNoMessages, kNetworkBusy, kNetworkImage}};

  void viewDidLoad() override;

  float heightForRowAthIndexPath(ui::TableView& tableView, ui::IndexPath indexPath, BaseTableView& view) override;
  void didSelectedRowAthIndexPath(ui::TableView& tableView, ui::IndexPath indexPath, BaseTableView& view) override;
  bool canEditRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath, BaseTableView& view) override;
  ui::TableViewCellEditingStyle editingStyleForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath,
                                                              BaseTableView& view) override;
  void commitEditingAthIndexPath(ui::TableView& tableView, ui::IndexPath indexPath,
                                 ui::TableViewCellEditingStyle style, BaseTableView& view) override;
  void refreshData(DoneBlock done, BaseTableView& view) override;
  void loadData(DoneBlock done, BaseTableView& view) override;

  // Handles one page's reply (nothing when none came); the number of
  // messages it appended.
  int loadData(const Reply<>& reply, bool isRefresh);
  // The height a row needs for `info`, measured on the shared template row.
  double getCellHeight(const MessageInfo& info);

  // How many times a row height was measured (the template row's work).
  static int measureCount();

 private:
  std::shared_ptr<MessageInfo> messageAt(int row) const;
  void requestPage(bool isRefresh, DoneBlock done);
};

}  // namespace nuvrel
