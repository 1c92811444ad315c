/*
 * Runs the topic page: the topic's detail becomes the table's header, its comments fill the rows
 * page by page, and a comment bar sits below. Detail and comments are requested separately and may
 * answer in either order; the first comment reply also creates the bar. Notifications drive the
 * rest: a new comment reloads both, a report request opens the report choice, and keyboard changes
 * move the bar. Set topicId and beginComment before the view loads and appears, since the requests
 * and the focus read them then. Replies go through guarded or member callbacks tied to the page,
 * the list or the bar.
 */
#include "board/topic/comment_list_view_controller.h"

#include "board/board_notifications.h"
#include "board/service/chat_service.h"
#include "board/topic/comment_list_cell.h"
#include "core/model/weak_self.h"
#include "core/ui/helpers/theme.h"
#include "core/ui/feedback/yun_card_tip_view.h"
#include "platform/store/device_profile.h"
#include "platform/ui/feedback/alert_controller.h"
#include "platform/ui/controllers/bar_button_item.h"
#include "platform/ui/views/gesture.h"
#include "platform/ui/images/image_view.h"
#include "platform/ui/controllers/navigation_item.h"
#include "platform/ui/views/screen.h"
#include "services/earning/my_score_models.h"

namespace nuvrel {
namespace {

class EndEditingTapDelegate final : public ui::GestureRecognizerDelegate {
 public:
  // Agreeing to every pairing lets the page's tap fire together with the table's own recognizers
  // instead of one blocking the other.
  bool gestureRecognizerShouldRecognizeSimultaneously(ui::GestureRecognizer&, ui::GestureRecognizer&) override {
    return true;
  }
};

}  // namespace

CommentListViewController::CommentListViewController() { setTitle(kTitle); }

// The header and the table have to exist before the detail is requested, because showDetail drops
// a reply that finds either of them missing.
void CommentListViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  initTitle();
  headerView = TopicDetailView::fromNib();
  initTable();
  refreshTopicDetail();
  // The bar is made after the first reply whatever it held, so a topic without comments, or a
  // failed load, still gets one.
  loadComments(true, guarded(this, [](CommentListViewController& page) {
                 page.tableView->myTableView()->reloadData();
                 page.initComment();
               }));

  auto tap = std::make_shared<ui::TapGestureRecognizer>(memberAction(this, &CommentListViewController::tableViewTapped));
  // Rows keep their own touches (the long press that reports).
  tap->cancelsTouchesInView = false;
  // The page keeps its own reference, so the delegate lives as long as the page whether or not the
  // recognizer owns it.
  tapAlongside_ = std::make_shared<EndEditingTapDelegate>();
  tap->delegate = tapAlongside_;
  tableView->addGestureRecognizer(tap);

  auto& center = platform::NotificationCenter::defaultCenter();
  keyboardObserver_ = center.observe(ui::kKeyboardWillChangeFrameNotification,
                                     memberAction(this, &CommentListViewController::keyboardWillChangeFrame));
  commentAddedObserver_ =
      center.observe(kTopicCommentAddedNotification, memberAction(this, &CommentListViewController::refreshTableView));
  reportObserver_ = center.observe(kReportTopicNotification, memberAction(this, &CommentListViewController::reportTopic));
}

// The bar may come before or after the page appears. If it is already there the field is focused
// now; otherwise the flag leaves the focusing to initComment.
void CommentListViewController::viewDidAppear(bool animated) {
  BaseViewController::viewDidAppear(animated);
  if (!beginComment) return;
  if (publishCommentView) {
    focusCommentField();
  } else {
    focusWhenBarExists_ = true;
  }
}

void CommentListViewController::initTitle() {
  view()->setBackgroundColor(kPageGrey);
  loadNavView();
  setBackView("返回");
}

void CommentListViewController::initTable() {
  const ui::Rect screen = ui::Screen::mainScreen().bounds();
  // Leaves room for the 64 of status and navigation bar and the 49 of the comment bar: on a 667
  // high screen the list is 667 - 64 - 49 = 554 high.
  tableView = std::make_shared<BaseTableView>(ui::Rect{0, 0, screen.width(), screen.height() - 64 - kBarHeight});
  auto& table = *tableView->myTableView();
  table.separatorStyle = ui::TableViewCellSeparatorStyle::None;
  tableView->setBackgroundColor(kPageGrey);
  table.setBackgroundColor(kPageGrey);
  // The maker lives in `pages`, which goes with the page.
  pages.attach(tableView, [this](ui::TableView& rows, ui::IndexPath, const std::shared_ptr<CommentInfo>& comment) {
    return commentCell(rows, comment);
  });
  auto self = sharedFrom(this);
  tableView->delegate = self;
  // Dragging the list ends the editing.
  table.addScrollObserver(self);
  view()->addSubview(tableView);
}

void CommentListViewController::initComment() {
  // One bar per page; making another would lose the text being typed and stack a second view over
  // the first.
  if (publishCommentView) return;
  publishCommentView = PublishCommentView::fromNib();
  if (!publishCommentView) return;
  const ui::Rect screen = ui::Screen::mainScreen().bounds();
  // The bar sends its comments on its own, so it needs the topic's id before the user can tap
  // send.
  publishCommentView->topicId = topicId;
  if (auto field = publishCommentView->commentTextField.lock()) field->delegate = weakFrom(this);
  // Starts at y 554 on a 667 high screen, exactly where the list ends. keyboardWillChangeFrame
  // moves it by a transform and leaves this frame alone.
  publishCommentView->setFrame({0, screen.height() - 64 - kBarHeight, screen.width(), kBarHeight});
  view()->addSubview(publishCommentView);
  if (focusWhenBarExists_) {
    focusWhenBarExists_ = false;
    focusCommentField();
  }
}

void CommentListViewController::focusCommentField() {
  if (!publishCommentView) return;
  if (auto field = publishCommentView->commentTextField.lock()) field->becomeFirstResponder();
}

void CommentListViewController::refreshTopicDetail() {
  ChatService::getTopicDetail(topicId, memberAction(this, &CommentListViewController::showDetail));
}

// A reply without data changes nothing: no header is set on a first load, and an earlier header
// stays in place on a later one.
void CommentListViewController::showDetail(const Reply<std::shared_ptr<TopicDetail>>& reply) {
  if (!reply.data || !headerView || !tableView) return;
  topicDetail = reply.data;
  // The page's id is written in whatever the reply held, so the header works with the same topic
  // as the page.
  topicDetail->topicId = topicId;
  headerView->updateData(topicDetail);
  const double width = ui::Screen::mainScreen().bounds().width();
  // The height depends on the texts and pictures, so the header is filled first and measured
  // second. Setting it as the table's header again afterwards lets the table take up a changed
  // height.
  headerView->setFrame({0, 0, width, headerView->fittingHeight(width)});
  headerView->layoutIfNeeded();
  tableView->myTableView()->setTableHeaderView(headerView);
  initShare();
}

// Runs after each detail with data. Without a share address the item is set to null, which also
// removes a button left by an earlier detail.
void CommentListViewController::initShare() {
  if (!topicDetail || topicDetail->shareUrl.text().empty()) {
    navigationItem().setRightBarButtonItem(nullptr);
    return;
  }
  auto picture = std::make_shared<ui::ImageView>(ui::Image::named(kShareImage));
  picture->setFrame({0, 0, 24, 24});
  picture->setAccessibilityIdentifier("topicShareButton");
  // Lets the picture receive the tap handled by the recognizer added below.
  picture->setUserInteractionEnabled(true);
  picture->addGestureRecognizer(
      std::make_shared<ui::TapGestureRecognizer>(memberAction(this, &CommentListViewController::shareImageViewTapped)));
  navigationItem().setRightBarButtonItem(ui::BarButtonItem::withCustomView(picture));
}

void CommentListViewController::shareImageViewTapped() {
  if (!topicDetail) return;
  // Made on the first share and kept in the page, so its callbacks still have an owner while the
  // share is under way, and later shares use the same one.
  if (!shareManage) {
    shareManage = std::make_shared<ShareManage>();
    shareManage->delegate = weakFrom(this);
    shareManage->successBlock = memberAction(this, &CommentListViewController::shareSucceeded);
    shareManage->failBlock = guarded(this, [](CommentListViewController& page) { page.makeToast(kShareFailed); });
  }
  shareManage->showShareView(topicDetail->shareUrl.text(), topicDetail->shareTitle.text(),
                             topicDetail->sharePictureUrl.text(), topicDetail->shareSummary.text());
}

// Asks for the reward after a successful share. A changed score of 10 shows the coin tip with 10;
// a score of 0 means nothing was earned this time and shows the already shared toast. A reply
// without data shows nothing.
void CommentListViewController::shareSucceeded() {
  ChatService::shareActivity("", topicId, guarded(this, [](CommentListViewController& page,
                                                          const Reply<std::shared_ptr<ChangedScore>>& reply) {
    const std::shared_ptr<ChangedScore>& score = reply.data;
    if (!score) return;
    if (score->changedScore.intValue() < 1) {
      page.makeToast(kAlreadyShared);
      return;
    }
    auto tip = YunCardTipView::yunCardTipView();
    if (!tip) return;
    tip->setYunCardNumber(score->changedScore.text());
    tip->showYunCardTip();
  }));
}

int64_t CommentListViewController::pageNumber() const {
  // After page 1 has put rows in the list the index is 1, so the next load asks for page 2.
  return pages.rows().empty() ? 1 : pages.pageIndex() + 1;
}

// The page number is fixed when the request goes out, so the reply is applied as the page it was
// asked for even if the list changes meanwhile. `done` runs after the rows are updated, since
// callers reload the table in it.
void CommentListViewController::loadComments(bool isRefresh, DoneBlock done) {
  const int64_t page = isRefresh ? 1 : pageNumber();
  ChatService::getCommentList(
      topicId, page,
      requests().indicated<ChatService::Page<CommentInfo>>(
          this, [page, isRefresh, done = std::move(done)](CommentListViewController& screen,
                                                          const Reply<ChatService::Page<CommentInfo>>& reply) {
            screen.updateData(reply, page, isRefresh);
            if (done) done();
          }));
}

int CommentListViewController::updateData(const Reply<ChatService::Page<CommentInfo>>& reply, int64_t page,
                                          bool isDel) {
  // A refresh that got nothing empties the list too, for the network row.
  if (isDel && !reply.answered) pages.rows().clear();
  const PageOutcome outcome = pages.take(reply, static_cast<int>(page), isDel);
  // The list's own text for an empty page; it shows once the list holds no rows.
  if (!outcome.refused && reply.data && reply.data->empty() && tableView) {
    tableView->noDataCellStyle(kNoComments, ui::Image::named(kBoardEmptyImage));
  }
  return outcome.appended;
}

void CommentListViewController::refreshTableView() {
  refreshTopicDetail();
  // Tied to the list rather than the page, as the callback touches nothing else.
  loadComments(true, guarded(tableView, [](BaseTableView& list) {
    auto& table = *list.myTableView();
    table.reloadData();
    // Scrolling to a row that does not exist is an error in a table, so the count is checked after
    // the reload. With row 0 at the top, the header is scrolled out of sight above it.
    if (table.numberOfRowsInSection(0) > 0) {
      table.scrollToRowAtIndexPath({0, 0}, ui::TableViewScrollPosition::Top, true);
    }
  }));
}

// Reached from the header through the notification and from a row's long press directly. The alert
// controller exists only from system version 8 on, so older systems get an action sheet, whose
// answer comes back through clickedButtonAtIndex. Both ways end in doReprtTopic.
void CommentListViewController::reportTopic() {
  if (platform::DeviceProfile::current().systemMajorVersion() < 8) {
    reportSheet_ = ui::ActionSheet::create("", weakFrom(this), std::string(kCancel), std::string(kReport));
    reportSheet_->showInView(*view());
    return;
  }
  auto alert = ui::AlertController::create("", "", ui::AlertControllerStyle::ActionSheet);
  alert->addAction(ui::AlertAction::create(kReport, ui::AlertActionStyle::Default,
                                           guarded(this, [](CommentListViewController& page, ui::AlertAction&) {
                                             page.doReprtTopic();
                                           })));
  alert->addAction(ui::AlertAction::create(kCancel, ui::AlertActionStyle::Cancel));
  presentViewController(alert, true);
}

void CommentListViewController::clickedButtonAtIndex(ui::ActionSheet& sheet, int index) {
  // Cancel and dismissal carry other indexes and so send nothing.
  if (index == sheet.destructiveButtonIndex()) doReprtTopic();
}

void CommentListViewController::doReprtTopic() {
  // What is reported is the topic, even when the request began with a long press on one comment.
  ChatService::reportTopic(topicId, guarded(this, [](CommentListViewController& page, const Reply<bool>& reply) {
    page.makeToast(reply.data ? kReported : kReportFailed);
  }));
}

void CommentListViewController::tableViewTapped() {
  if (!publishCommentView) return;
  auto field = publishCommentView->commentTextField.lock();
  if (field && field->isFirstResponder()) field->resignFirstResponder();
}

void CommentListViewController::scrollViewPanStateDidChange(ui::ScrollView&, ui::GestureState state) {
  // Reacts to the start of a drag only; the changes that follow in the same drag have nothing left
  // to end.
  if (state == ui::GestureState::Began) tableViewTapped();
}

bool CommentListViewController::textFieldShouldReturn(ui::TextField& textField) {
  textField.resignFirstResponder();
  return true;
}

void CommentListViewController::keyboardWillChangeFrame(const platform::Notification& notification) {
  const auto* end = notification.info<ui::Rect>(ui::kKeyboardFrameEndUserInfoKey);
  if (!end || !publishCommentView) return;
  const double* duration = notification.info<double>(ui::kKeyboardAnimationDurationUserInfoKey);
  // The keyboard's y is in screen coordinates, the bar's frame in those of the view, which starts
  // 64 lower. On a 667 high screen the view is 603 high: a keyboard 250 high has its top at 417,
  // giving 417 - 603 - 64 = -250. A hidden one has its top at 667, giving 0, so the same line also
  // brings the bar back.
  const double ty = end->y() - view()->bounds().height() - 64;
  ui::View::animateWithDuration(duration ? *duration : 0.25, guarded(publishCommentView, [ty](PublishCommentView& bar) {
                                  bar.setTransform(ui::AffineTransform::translation(0, ty));
                                }));
}

std::shared_ptr<ui::TableViewCell> CommentListViewController::commentCell(ui::TableView& table,
                                                                        const std::shared_ptr<CommentInfo>& comment) {
  auto cell = std::dynamic_pointer_cast<CommentListCell>(
      table.dequeueReusableCellWithIdentifier(CommentListCell::kNibName));
  // The recognizer is added only when a row is made. Adding it on each fill would pile up
  // recognizers on reused rows, and one report would open several alerts. It holds no comment, so
  // it stays right whichever comment the row shows next.
  if (!cell) {
    cell = CommentListCell::fromNib();
    if (!cell) return nullptr;
    auto press = std::make_shared<ui::LongPressGestureRecognizer>(
        guarded(this, [](CommentListViewController& page, ui::GestureRecognizer& recognizer) {
          // A long press reports further states as the finger moves and lifts; only the first may
          // open the alert.
          if (recognizer.state() == ui::GestureState::Began) page.reportTopic();
        }));
    press->minimumPressDuration = kLongPress;
    cell->contentView()->addGestureRecognizer(press);
  }
  cell->updateData(comment);
  return cell;
}

float CommentListViewController::heightForRowAthIndexPath(ui::TableView&, ui::IndexPath indexPath,
                                                          BaseTableView& view) {
  // With no comments the single text row takes the full height of the list.
  if (pages.rows().empty()) return static_cast<float>(view.bounds().height());
  const auto* row = pages.rowAt(indexPath.row);
  if (!row || !*row) return 0;
  const std::shared_ptr<CommentInfo>& comment = *row;
  // Zero or less means not measured yet. The height is kept in the comment itself, so later calls
  // for the same object cost nothing, but a change to its text needs cellHeight set back to 0.
  if (comment->cellHeight <= 0) {
    // One measuring row for every comment: measuring never touches the table.
    static std::shared_ptr<CommentListCell> measure = CommentListCell::fromNib();
    if (!measure) return 0;
    measure->updateData(comment);
    comment->cellHeight = measure->fittingHeight();
  }
  return static_cast<float>(comment->cellHeight);
}

bool CommentListViewController::canEditRowAtIndexPath(ui::TableView&, ui::IndexPath, BaseTableView&) { return false; }

// Pulling to refresh replaces the rows with page 1.
void CommentListViewController::refreshData(DoneBlock done, BaseTableView&) { loadComments(true, std::move(done)); }

// Loading more appends the page after the last one held.
void CommentListViewController::loadData(DoneBlock done, BaseTableView&) { loadComments(false, std::move(done)); }

}  // namespace nuvrel
