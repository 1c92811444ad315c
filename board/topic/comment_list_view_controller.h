#pragma once
// "社区聊详情": one topic in full over its comments, ten to a page, with the
// comment bar at the foot (made by the first comment reply), the like in the
// head, the report (from the head or a long press on a comment) and, for a
// topic that can be shared, the share button whose first share earns coins.
#include "board/board_kit.h"
#include "board/service/chat_service.h"
#include "board/service/topic_models.h"
#include "board/topic/publish_comment_view.h"
#include "board/topic/topic_detail_view.h"
#include "core/ui/lists/base_table_view.h"
#include "core/ui/controllers/base_view_controller.h"
#include "core/ui/kit/paged_list.h"
#include "core/ui/feedback/share_manage.h"
#include "platform/base/notification_center.h"
#include "platform/ui/feedback/alert_view.h"
#include "platform/ui/views/gesture.h"
#include "platform/ui/lists/scroll_view.h"
#include "platform/ui/text/text_input.h"

#include <cstdint>
#include <memory>
#include <string>

namespace nuvrel {

class CommentListViewController : public BaseViewController,
                                  public BaseTableViewDelegate,
                                  public ui::TextFieldDelegate,
                                  public ui::ActionSheetDelegate,
                                  public ui::ScrollObserver {
 public:
  static constexpr const char* kTitle = "社区聊详情";
  static constexpr const char* kNoComments = "还没有人哦，快来抢沙发";
  static constexpr const char* kReport = "举报";
  static constexpr const char* kCancel = "取消";
  static constexpr const char* kReported = "举报成功";
  static constexpr const char* kReportFailed = "举报失败";
  static constexpr const char* kShareImage = "分享";
  static constexpr const char* kAlreadyShared = "已经分享过了。";
  static constexpr const char* kShareFailed = "分享失败";
  static constexpr double kBarHeight = 49;
  static constexpr double kLongPress = 0.5;

  std::string topicId;
  // The comment field takes the focus once the page has appeared.
  bool beginComment = false;
  std::shared_ptr<TopicDetailView> headerView;
  std::shared_ptr<BaseTableView> tableView;
  std::shared_ptr<PublishCommentView> publishCommentView;
  // The comments shown, and the list's data source.
  PagedList<std::shared_ptr<CommentInfo>> pages{
      kBoardPageSize, {kNoComments, kBoardNetworkBusy, kBoardNetworkImage}, kBoardPaging};
  std::shared_ptr<TopicDetail> topicDetail;
  std::shared_ptr<ShareManage> shareManage;

  CommentListViewController();
  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;

  void initTitle();
  void initTable();
  void initComment();
  void initShare();
  void refreshTopicDetail();
  // After a new comment: the detail and page 1 again, then the first row.
  void refreshTableView();
  void reportTopic();
  void doReprtTopic();
  void tableViewTapped();
  void keyboardWillChangeFrame(const platform::Notification& notification);
  void shareImageViewTapped();
  // The next page to load: 1 while the list holds no comments.
  int64_t pageNumber() const;
  // Applies the reply of page `page` (emptying the list first with
  // `isDel`); the comments added.
  int updateData(const Reply<ChatService::Page<CommentInfo>>& reply, int64_t page, bool isDel);

  float heightForRowAthIndexPath(ui::TableView& tableView, ui::IndexPath indexPath, BaseTableView& view) override;
  bool canEditRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath, BaseTableView& view) override;
  void refreshData(DoneBlock done, BaseTableView& view) override;
  void loadData(DoneBlock done, BaseTableView& view) override;

  bool textFieldShouldReturn(ui::TextField& textField) override;
  void clickedButtonAtIndex(ui::ActionSheet& sheet, int index) override;
  void scrollViewPanStateDidChange(ui::ScrollView& scrollView, ui::GestureState state) override;

 private:
  void loadComments(bool isRefresh, DoneBlock done);
  void showDetail(const Reply<std::shared_ptr<TopicDetail>>& reply);
  // A comment row: reused, or made with the long press that reports.
  std::shared_ptr<ui::TableViewCell> commentCell(ui::TableView& table, const std::shared_ptr<CommentInfo>& comment);
  void focusCommentField();
  void shareSucceeded();

  bool focusWhenBarExists_ = false;
  // Lets the tap that ends editing go along with the list's own row tap.
  std::shared_ptr<ui::GestureRecognizerDelegate> tapAlongside_;
  std::shared_ptr<ui::ActionSheet> reportSheet_;
  platform::ObserverToken keyboardObserver_;
  platform::ObserverToken commentAddedObserver_;
  platform::ObserverToken reportObserver_;
};

}  // namespace nuvrel
