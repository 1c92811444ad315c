/*
 * Shows the board's topics in a paged table and opens a topic when its row or its comment button
 * is tapped. Loading, whether from viewDidLoad, a pull or a notification, goes through loadPage,
 * which asks ChatService for a page, hands the reply to updateData and then runs the caller's done
 * block. The rows live in pages, which the cells, heights and taps read, so the table has to be
 * reloaded once pages has changed. A topic also keeps its own measured row height.
 */
#include "board/topic_list_view_controller.h"

#include "board/board_notifications.h"
#include "board/topic/comment_list_view_controller.h"
#include "board/topic_list_cell.h"
#include "core/model/weak_self.h"
#include "core/ui/helpers/theme.h"
#include "platform/ui/images/image.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/views/screen.h"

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
  // The rows and this cell builder are attached before the first load below, so the reload that
  // follows the reply finds them in place.
  pages.attach(tableView, [](ui::TableView& rows, ui::IndexPath, const std::shared_ptr<TopicSummary>& topic) {
    auto cell = TopicListCell::cellWithTableView(rows);
    if (cell) cell->updateData(topic);
    return cell;
  });
  tableView->delegate = sharedFrom(this);
  view()->addSubview(tableView);

  refreshTableView();

  auto& center = platform::NotificationCenter::defaultCenter();
  auto refresh = memberAction(this, &TopicListViewController::refreshTableView);
  commentAdded_ = center.observe(kTopicCommentAddedNotification, refresh);
  likeChanged_ = center.observe(kLikeStateChangedNotification, refresh);
  commentButton_ = center.observe(kCommentButtonClickedNotification,
                                  memberAction(this, &TopicListViewController::publishComment));
}

int64_t TopicListViewController::pageNumber() const {
  // After a full first page pageIndex is 1 and this gives 2. An emptied list starts again at 1,
  // whatever pageIndex says.
  return pages.rows().empty() ? 1 : pages.pageIndex() + 1;
}

void TopicListViewController::refreshTableView() {
  loadPage(true, guarded(tableView, [](BaseTableView& list) { list.myTableView()->reloadData(); }));
}

void TopicListViewController::loadPage(bool isRefresh, DoneBlock done) {
  // The page is settled when the request goes out, so the reply is applied as the page that was
  // asked for even if pages has changed meanwhile.
  const int64_t page = isRefresh ? 1 : pageNumber();
  ChatService::getTopicList(
      page, requests().indicated<ChatService::Page<TopicSummary>>(
                this, [page, isRefresh, done = std::move(done)](TopicListViewController& screen,
                                                                const Reply<ChatService::Page<TopicSummary>>& reply) {
                  // The rows change before done runs, because the done block of refreshTableView
                  // reloads the table from them.
                  screen.updateData(reply, page, isRefresh);
                  if (done) done();
                }));
}

int TopicListViewController::updateData(const Reply<ChatService::Page<TopicSummary>>& reply, int64_t page,
                                        bool isDel) {
  // A refresh that got nothing empties the list too, for the network row.
  if (isDel && !reply.answered) pages.rows().clear();
  const PageOutcome outcome = pages.take(reply, static_cast<int>(page), isDel);
  // The list's own text for an empty page; it shows once the list holds no rows.
  if (!outcome.refused && reply.data && reply.data->empty() && tableView) {
    tableView->noDataCellStyle(kNoTopics, ui::Image::named(kBoardEmptyImage));
  }
  return outcome.appended;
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

float TopicListViewController::heightForRowAthIndexPath(ui::TableView&, ui::IndexPath indexPath,
                                                        BaseTableView& view) {
  // Without topics the row asked about is the no-data row, which is made as high as the list.
  if (pages.rows().empty()) return static_cast<float>(view.bounds().height());
  const auto* topic = pages.rowAt(indexPath.row);
  // rowAt gives a pointer to the stored topic, so both a missing row and a null entry in the list
  // have to be ruled out.
  if (!topic || !*topic) return 0;
  // Zero or less means not measured yet. The height stays on the topic, so a later call for the
  // same topic skips the measuring row.
  if ((*topic)->cellHeight <= 0) {
    // One measuring row for every topic: measuring never touches the table.
    static std::shared_ptr<TopicListCell> measure = TopicListCell::fromNib();
    if (!measure) return 0;
    measure->updateData(*topic);
    (*topic)->cellHeight = measure->fittingHeight();
    // The static row outlives this call, so it is emptied rather than left with the measured
    // topic.
    measure->updateData(nullptr);
  }
  return static_cast<float>((*topic)->cellHeight);
}

void TopicListViewController::didSelectedRowAthIndexPath(ui::TableView&, ui::IndexPath indexPath, BaseTableView&) {
  const auto* topic = pages.rowAt(indexPath.row);
  if (topic && *topic) openTopic((*topic)->topicId.text(), false);
}

bool TopicListViewController::canEditRowAtIndexPath(ui::TableView&, ui::IndexPath, BaseTableView&) { return false; }

void TopicListViewController::refreshData(DoneBlock done, BaseTableView&) { loadPage(true, std::move(done)); }

void TopicListViewController::loadData(DoneBlock done, BaseTableView&) { loadPage(false, std::move(done)); }

}  // namespace nuvrel
