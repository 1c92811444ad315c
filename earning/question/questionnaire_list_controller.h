#pragma once
// The questionnaires open to the member, ten a page, pulled down to reload
// and up for the next page; page 1 is loaded again every time the list comes
// on screen, so a questionnaire just answered drops out.
#include "core/ui/kit/paged_list.h"
#include "core/ui/kit/screen_requests.h"
#include "earning/question/questionnaire_item_cell.h"
#include "platform/ui/lists/refresh.h"
#include "platform/ui/lists/table_view.h"
#include "platform/ui/controllers/view_controller.h"
#include "services/earning/score_models.h"

#include <memory>

namespace nuvrel {

class QuestionnaireListController : public ui::ViewController, public ui::TableViewDelegate {
 public:
  static constexpr const char* kTitle = "问卷列表";
  static constexpr const char* kNoRecords = "暂无记录";
  static constexpr const char* kNoMore = "没有更多记录";

  // The questionnaires shown, and the table's data source. Only a status of
  // "0" refuses a page; a refused or lost page keeps the rows and is asked
  // again on the next pull-up.
  PagedList<std::shared_ptr<QuestionnaireInfo>, ui::TableView> pages{
      10,
      {kNoRecords, "", ""},
      {.refusal = PagingRules::Refusal::StatusRule,
       .refusedRefreshKeepsRows = true,
       .noReplyIsRefusal = true,
       .footerOverWholePages = true}};
  std::shared_ptr<ui::TableView> tableView;
  std::shared_ptr<ui::RefreshHeader> header;
  std::shared_ptr<ui::RefreshFooter> footer;

  void fetchNewQuestionnaireList();
  void fetchMoreQuestionnaireList();

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  double heightForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;

  ScreenRequests& requests() { return requests_; }

 private:
  void fetchPage(bool isRefresh);

  ScreenRequests requests_{*this};
  // Lays out a row off screen to measure it; made once.
  std::shared_ptr<QuestionnaireItemCell> sizingCell_;
};

}  // namespace nuvrel
