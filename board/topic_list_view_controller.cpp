#include "board/topic_list_view_controller.h"

#include "board/board_notifications.h"
#include "board/board_pages.h"
#include "board/service/chat_service.h"
#include "board/service/topic_models.h"
#include "board/topic/comment_list_view_controller.h"
#include "board/topic_list_cell.h"
#include "core/ui/kit/weak_self.h"
#include "core/ui/view_helpers.h"
#include "platform/ui/navigation_controller.h"
#include "platform/ui/screen.h"

namespace nuvrel {

TopicListViewController::TopicListViewController() { setTitle(kTitle); }

void TopicListViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  loadNavView();

  const ui::Rect screen = ui::Screen::mainScreen().bounds();
  tableView = std::make_shared<BaseTableView>(ui::Rect{0, 0, screen.width(), screen.height() - 64});
  auto& table = *tableView->myTableView();
  table.separatorStyle = ui::TableViewCellSeparatorStyle::None;
  table.setTableFooterView(std::make_shared<ui::View>(ui::Rect{0, 0, 1, 1}));
  // The list runs under the shell's tab bar: end its rows and its pull-up
  // footer above the bar.
  table.setContentInset({0, 0, BaseTableView::kBottomInset + kTabBarHeight, 0});
  tableView->setBackgroundColor(kPageGrey);
  table.setBackgroundColor(kPageGrey);
  auto self = weakFrom(this).lock();
  tableView->dataSource = self;
  tableView->delegate = self;
  view()->addSubview(tableView);

  refreshTableView();

  auto& center = platform::NotificationCenter::defaultCenter();
  auto refresh = guarded(this, [](TopicListViewController& screen, const platform::Notification&) {
    screen.refreshTableView();
  });
  commentAdded_ = center.observe(kTopicCommentAddedNotification, refresh);
  likeChanged_ = center.observe(kLikeStateChangedNotification, refresh);
  commentButton_ = center.observe(kCommentButtonClickedNotification,
                                  guarded(this, [](TopicListViewController& screen, const platform::Notification& n) {
                                    screen.publishComment(n);
                                  }));
}

void TopicListViewController::refreshTableView() {
  std::weak_ptr<BaseTableView> weakList = tableView;
  loadPage(true, [weakList] {
    if (auto list = weakList.lock()) list->myTableView()->reloadData();
  });
}

void TopicListViewController::loadPage(bool isRefresh, DoneBlock done) {
  showHUD();
  ChatService::getTopicList(isRefresh ? 1 : pageNumber,
                            guarded(this, [isRefresh, done = std::move(done)](TopicListViewController& screen,
                                                                               std::optional<platform::Json> reply) {
                              screen.updateData(reply, isRefresh);
                              if (done) done();
                              screen.hideHUD();
                            }));
}

int TopicListViewController::updateData(const std::optional<platform::Json>& reply, bool isDel) {
  if (!tableView) return 0;
  return applyBoardPage<TopicSummary>(*tableView, pageNumber, reply, isDel, kNoTopics);
}

void TopicListViewController::publishComment(const platform::Notification& notification) {
  openTopic(notification.infoText("topicId"), true);
}

void TopicListViewController::openTopic(const std::string& topicId, bool beginComment) {
  auto page = std::make_shared<CommentListViewController>();
  page->topicId = topicId;
  page->beginComment = beginComment;
  page->hidesBottomBarWhenPushed = true;
  if (auto* nav = navigationController()) nav->pushViewController(page, true);
}

int TopicListViewController::numberOfSectionsInTableView(ui::TableView&, BaseTableView&) { return 1; }

int TopicListViewController::numberOfRowsInTableView(ui::TableView&, int, BaseTableView& view) {
  return static_cast<int>(view.myDataArray.size());
}

std::shared_ptr<ui::TableViewCell> TopicListViewController::cellForRowInTableView(ui::TableView& table,
                                                                                ui::IndexPath indexPath,
                                                                                BaseTableView& view) {
  auto cell = TopicListCell::cellWithTableView(table);
  if (cell) cell->updateData(boardRowAt<TopicSummary>(view, indexPath.row));
  return cell;
}

float TopicListViewController::heightForRowAthIndexPath(ui::TableView&, ui::IndexPath indexPath,
                                                        BaseTableView& view) {
  if (view.myDataArray.empty()) return static_cast<float>(view.bounds().height());
  auto topic = boardRowAt<TopicSummary>(view, indexPath.row);
  if (!topic) return 0;
  if (topic->cellHeight <= 0) {
    // One measuring row for every topic: measuring never touches the table.
    static std::shared_ptr<TopicListCell> measure = TopicListCell::fromNib();
    if (!measure) return 0;
    measure->updateData(topic);
    topic->cellHeight = measure->fittingHeight();
    measure->updateData(nullptr);
  }
  return static_cast<float>(topic->cellHeight);
}

void TopicListViewController::didSelectedRowAthIndexPath(ui::TableView&, ui::IndexPath indexPath,
                                                         BaseTableView& view) {
  if (auto topic = boardRowAt<TopicSummary>(view, indexPath.row)) openTopic(topic->topicId.text(), false);
}

bool TopicListViewController::canEditRowAtIndexPath(ui::TableView&, ui::IndexPath, BaseTableView&) { return false; }

void TopicListViewController::refreshData(DoneBlock done, BaseTableView&) { loadPage(true, std::move(done)); }

void TopicListViewController::loadData(DoneBlock done, BaseTableView&) { loadPage(false, std::move(done)); }

}  // namespace nuvrel
