#pragma once
// The questionnaires open to the member, ten a page, pulled down to reload
// and up for the next page; page 1 is loaded again every time the list comes
// on screen, so a questionnaire just answered drops out.
#include "core/ui/no_data_cell.h"
#include "earning/question/questionnaire_item_cell.h"
#include "earning/service/score_models.h"
#include "platform/ui/refresh.h"
#include "platform/ui/table_view.h"
#include "platform/ui/view_controller.h"

#include <memory>
#include <vector>

namespace nuvrel {

class QuestionnaireListController : public ui::ViewController,
                                    public ui::TableViewDataSource,
                                    public ui::TableViewDelegate {
 public:
  static constexpr const char* kTitle = "问卷列表";

  std::vector<std::shared_ptr<QuestionnaireInfo>> questionnaireInfoArray;
  int pageSize = 10;
  int pageNumber = 1;
  std::shared_ptr<ui::TableView> tableView;
  std::shared_ptr<ui::RefreshHeader> header;
  std::shared_ptr<ui::RefreshFooter> footer;

  void fetchNewQuestionnaireList();
  void fetchMoreQuestionnaireList();
  void fetchQuestionnaireList();

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  int numberOfRowsInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;

 private:
  // Lays out a row off screen to measure it; made once.
  std::shared_ptr<QuestionnaireItemCell> sizingCell_;
  NoDataRow noDataRow_;
};

}  // namespace nuvrel
