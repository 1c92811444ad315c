#include "earning/question/questionnaire_list_controller.h"

#include "core/ui/color_category.h"
#include "core/ui/hud_notice.h"
#include "core/ui/kit/weak_self.h"
#include "core/ui/my_refresh_header.h"
#include "core/ui/navigation_bar.h"
#include "core/ui/nuvrel_indicator.h"
#include "core/ui/nuvrel_tab_bar.h"
#include "earning/question/question_view_controller.h"
#include "earning/question/questionnaire_item_cell.h"
#include "earning/service/score_service.h"
#include "platform/ui/navigation_controller.h"

namespace nuvrel {

void QuestionnaireListController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  setTitle(kTitle);
  initNavigationBar(*this);
  edgesForExtendedLayout = ui::kRectEdgeNone;
  view()->setBackgroundColor(colorWithHex(0xEEEEEE));
  pageSize = 10;
  pageNumber = 1;
  questionnaireInfoArray.clear();
  tableView = std::make_shared<ui::TableView>(view()->bounds(), ui::TableViewStyle::Plain);
  tableView->setAutoresizingMask(ui::kAutoresizingFlexibleWidth | ui::kAutoresizingFlexibleHeight);
  tableView->separatorStyle = ui::TableViewCellSeparatorStyle::None;
  tableView->setBackgroundColor(colorWithHex(0xEEEEEE));
  auto self = std::dynamic_pointer_cast<QuestionnaireListController>(weakFrom(this).lock());
  tableView->dataSource = self;
  tableView->setDelegate(self);
  view()->addSubview(tableView);
  header = MyRefreshHeader::headerWithRefreshingBlock(
      memberAction(this, &QuestionnaireListController::fetchNewQuestionnaireList));
  footer = ui::RefreshBackStateFooter::footerWithRefreshingBlock(
      memberAction(this, &QuestionnaireListController::fetchMoreQuestionnaireList));
  ui::setRefreshHeader(*tableView, header);
  ui::setRefreshFooter(*tableView, footer);
  noDataRow_.setStyle("暂无记录", nullptr);
}

void QuestionnaireListController::viewWillAppear(bool animated) {
  ui::ViewController::viewWillAppear(animated);
  // The questionnaire page above turns the shared bar blue; take the bar
  // back each time the list shows again.
  loadNavigationBarLook(*this);
  hideTabBar(*this);
  fetchNewQuestionnaireList();
}

void QuestionnaireListController::fetchNewQuestionnaireList() {
  pageNumber = 1;
  fetchQuestionnaireList();
}

void QuestionnaireListController::fetchMoreQuestionnaireList() {
  pageNumber += 1;
  fetchQuestionnaireList();
}

void QuestionnaireListController::fetchQuestionnaireList() {
  NuvrelIndicator::getInstance()->startAnimation(*view());
  const int page = pageNumber;
  ScoreService::getQuestionnaireListWithPageSize(
      pageSize, page,
      guarded(this, [page](QuestionnaireListController& self, const Reply<ScoreService::QuestionnaireList>& reply) {
        NuvrelIndicator::getInstance()->stopAnimation();
        if (self.header) self.header->endRefreshing();
        if (self.footer) self.footer->endRefreshing();
        if (!reply.isSuccessful()) {
          HudNotice::showError(reply.status.errorMsg);
          // The next pull-up asks for the page that failed again.
          if (page > 1 && self.pageNumber == page) self.pageNumber = page - 1;
          return;
        }
        const auto& received = reply.data;
        const size_t n = received.size();
        if (self.footer) self.footer->setHidden(n % static_cast<size_t>(self.pageSize) != 0 || n == 0);
        if (n == 0) HudNotice::showError("没有更多记录");
        if (page == 1) self.questionnaireInfoArray.clear();
        self.questionnaireInfoArray.insert(self.questionnaireInfoArray.end(), received.begin(), received.end());
        self.tableView->reloadData();
      }));
}

int QuestionnaireListController::numberOfRowsInSection(ui::TableView&, int) {
  return questionnaireInfoArray.empty() ? 1 : static_cast<int>(questionnaireInfoArray.size());
}

std::shared_ptr<ui::TableViewCell> QuestionnaireListController::cellForRowAtIndexPath(ui::TableView& table,
                                                                                     ui::IndexPath indexPath) {
  if (questionnaireInfoArray.empty()) {
    auto cell = noDataRow_.cellFor(table);
    cell->setUserInteractionEnabled(false);
    return cell;
  }
  auto cell = std::dynamic_pointer_cast<QuestionnaireItemCell>(
      table.dequeueReusableCellWithIdentifier(QuestionnaireItemCell::kNibName));
  if (!cell) cell = QuestionnaireItemCell::load();
  if (!cell) return std::make_shared<ui::TableViewCell>();
  const size_t row = static_cast<size_t>(indexPath.row);
  cell->questionnaireInfo = row < questionnaireInfoArray.size() ? questionnaireInfoArray[row] : nullptr;
  cell->updateData();
  return cell;
}

double QuestionnaireListController::heightForRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) {
  if (questionnaireInfoArray.empty()) return view()->bounds().size.height;
  // The height of the row's content as laid out: a long name wraps.
  const size_t row = static_cast<size_t>(indexPath.row);
  if (row >= questionnaireInfoArray.size() || !questionnaireInfoArray[row]) return QuestionnaireItemCell::kRowHeight;
  if (!sizingCell_) sizingCell_ = QuestionnaireItemCell::load();
  if (!sizingCell_) return QuestionnaireItemCell::kRowHeight;
  if (auto name = sizingCell_->goodsNameLabel.lock()) name->setText(questionnaireInfoArray[row]->name);
  return sizingCell_->fittingHeight(table.bounds().width());
}

void QuestionnaireListController::didSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) {
  table.deselectRowAtIndexPath(indexPath, false);
  const size_t row = static_cast<size_t>(indexPath.row);
  if (row >= questionnaireInfoArray.size()) return;
  const QuestionnaireInfo& info = *questionnaireInfoArray[row];
  auto page = std::make_shared<QuestionViewController>();
  page->questionUrl = info.questionnaireUrl;
  page->questionnaireId = info.questionnaireId;
  page->hidesBottomBarWhenPushed = true;
  if (auto* nav = navigationController()) nav->pushViewController(page, true);
}

}  // namespace nuvrel
