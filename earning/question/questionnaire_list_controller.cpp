/*
 * Lists the questionnaires page by page and opens the one tapped. Both pull gestures and each
 * appearance go through fetchPage; the reply is handed to pages, which keeps the rows and serves
 * as the table's data source, and the outcome decides between a notice and a reload. Row heights
 * are measured on a spare cell that is not shown. viewDidLoad just builds the table and its
 * refresh controls; the first load comes from viewWillAppear.
 */
#include "earning/question/questionnaire_list_controller.h"

#include "core/ui/helpers/color_category.h"
#include "core/ui/feedback/hud_notice.h"
#include "core/model/weak_self.h"
#include "core/ui/lists/my_refresh_header.h"
#include "core/ui/controllers/navigation_bar.h"
#include "core/ui/controllers/nuvrel_tab_bar.h"
#include "core/ui/helpers/theme.h"
#include "earning/question/question_view_controller.h"
#include "earning/question/questionnaire_item_cell.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "services/earning/score_service.h"

namespace nuvrel {

void QuestionnaireListController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  setTitle(kTitle);
  initNavigationBar(*this);
  edgesForExtendedLayout = ui::kRectEdgeNone;
  view()->setBackgroundColor(colorWithHex(0xEEEEEE));
  tableView = std::make_shared<ui::TableView>(view()->bounds(), ui::TableViewStyle::Plain);
  tableView->setAutoresizingMask(ui::kAutoresizingFlexibleWidth | ui::kAutoresizingFlexibleHeight);
  tableView->separatorStyle = ui::TableViewCellSeparatorStyle::None;
  tableView->setBackgroundColor(colorWithHex(0xEEEEEE));
  // Fills a reused cell, or loads one when the table has none to give. The plain cell covers a
  // failed load, so the table still gets a cell.
  pages.attach(tableView, [](ui::TableView& table, ui::IndexPath, const std::shared_ptr<QuestionnaireInfo>& info) {
    auto cell = std::dynamic_pointer_cast<QuestionnaireItemCell>(
        table.dequeueReusableCellWithIdentifier(QuestionnaireItemCell::kNibName));
    if (!cell) cell = QuestionnaireItemCell::load();
    if (!cell) return std::make_shared<ui::TableViewCell>();
    cell->questionnaireInfo = info;
    cell->updateData();
    // The lambda names no return type, so its returns must agree; the cell is therefore turned
    // into a pointer to the base type here.
    return std::shared_ptr<ui::TableViewCell>(cell);
  });
  tableView->setDelegate(sharedFrom(this));
  view()->addSubview(tableView);
  header = MyRefreshHeader::headerWithRefreshingBlock(
      memberAction(this, &QuestionnaireListController::fetchNewQuestionnaireList));
  footer = ui::RefreshBackStateFooter::footerWithRefreshingBlock(
      memberAction(this, &QuestionnaireListController::fetchMoreQuestionnaireList));
  ui::setRefreshHeader(*tableView, header);
  ui::setRefreshFooter(*tableView, footer);
}

void QuestionnaireListController::viewWillAppear(bool animated) {
  ui::ViewController::viewWillAppear(animated);
  // The questionnaire page above turns the shared bar blue; take the bar
  // back each time the list shows again.
  BarLook::nearWhite().applyTo(*this);
  hideTabBar(*this);
  fetchNewQuestionnaireList();
}

void QuestionnaireListController::fetchNewQuestionnaireList() { fetchPage(true); }

void QuestionnaireListController::fetchMoreQuestionnaireList() { fetchPage(false); }

void QuestionnaireListController::fetchPage(bool isRefresh) {
  // The page number is fixed before the request and captured with isRefresh, so the reply is
  // booked under the page that was asked for, not under whatever is due when it arrives.
  const int page = pages.pageToLoad(isRefresh);
  ScoreService::getQuestionnaireListWithPageSize(
      pages.pageSize(), page,
      requests().indicated<ScoreService::QuestionnaireList>(
          this, [page, isRefresh](QuestionnaireListController& self,
                                  const Reply<ScoreService::QuestionnaireList>& reply) {
            // Both controls are ended ahead of any early return, or a refused page would leave a
            // spinner running.
            if (self.header) self.header->endRefreshing();
            if (self.footer) self.footer->endRefreshing();
            const PageOutcome outcome = self.pages.take(reply, page, isRefresh);
            if (outcome.refused) {
              // The rows were kept, so the table needs no reload.
              HudNotice::showError(reply.status.errorMsg);
              return;
            }
            // This also holds for an empty first page, which gives the notice on top of the
            // table's "no records" row.
            if (outcome.appended == 0) {
              // An empty page ends the paging, whatever the rows before it.
              if (self.footer) self.footer->setHidden(true);
              HudNotice::showError(kNoMore);
            }
            // Needed after an empty refresh too, since the table has to change from the old rows
            // to the empty state.
            self.tableView->reloadData();
          }));
}

double QuestionnaireListController::heightForRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) {
  // The empty list still has one row, the one that says there are no records; it is given the
  // height of the whole view.
  if (pages.rows().empty()) return view()->bounds().size.height;
  // The height of the row's content as laid out: a long name wraps.
  const auto* info = pages.rowAt(indexPath.row);
  // Two things can be missing: the row itself, for an index out of range, and the entry it points
  // to.
  if (!info || !*info) return QuestionnaireItemCell::kRowHeight;
  if (!sizingCell_) sizingCell_ = QuestionnaireItemCell::load();
  if (!sizingCell_) return QuestionnaireItemCell::kRowHeight;
  // Just the name is set, because the other parts of the row have fixed heights. Filling the whole
  // cell would also start loading a picture for a cell that is not shown.
  if (auto name = sizingCell_->goodsNameLabel.lock()) name->setText((*info)->name);
  // Measured at the table's width, which must be the width the shown cell gets, or the name would
  // wrap differently there.
  return sizingCell_->fittingHeight(table.bounds().width());
}

void QuestionnaireListController::didSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) {
  table.deselectRowAtIndexPath(indexPath, false);
  const auto* row = pages.rowAt(indexPath.row);
  if (!row || !*row) return;
  const QuestionnaireInfo& info = **row;
  auto page = std::make_shared<QuestionViewController>();
  page->questionUrl = info.questionnaireUrl;
  // activityId stays empty, and that makes the page ask for its coins by questionnaire.
  page->questionnaireId = info.questionnaireId;
  page->hidesBottomBarWhenPushed = true;
  if (auto* nav = navigationController()) nav->pushViewController(page, true);
}

}  // namespace nuvrel
