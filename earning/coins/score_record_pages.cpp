/*
 * Connects the paged coin records to a table: it builds the list, the request parameters and the
 * rows, and answers row heights. A height is found by filling one shared template row through the
 * same test() that fills visible rows, then kept on the record, so later reloads skip the
 * measuring.
 */
#include "earning/coins/score_record_pages.h"

#include "core/ui/helpers/view_helpers.h"
#include "platform/ui/views/screen.h"

namespace nuvrel {

namespace {

// Shared by the whole process and never reset, so compare two readings instead of relying on the
// absolute number.
int gScoreMeasureCount = 0;

// One template row for the whole process: measuring never touches the table.
MyScroeDetailCell& scoreTemplateCell() {
  static auto cell = std::make_shared<MyScroeDetailCell>();
  return *cell;
}

}  // namespace

void ScoreRecordPages::attach(const std::shared_ptr<BaseTableView>& list) {
  auto& table = *list->myTableView();
  table.registerCellBuilder(MyScroeDetailCell::kReuseIdentifier, [] { return std::make_shared<MyScroeDetailCell>(); });
  pages.attach(list, [](ui::TableView& rows, ui::IndexPath, const std::shared_ptr<MyScoreDetail>& detail) {
    return cellFor(rows, detail);
  });
}

std::shared_ptr<BaseTableView> ScoreRecordPages::makeStyledList() {
  const ui::Rect screen = ui::Screen::mainScreen().bounds();
  auto list = std::make_shared<BaseTableView>(ui::Rect{0, 0, screen.width(), screen.height() - 64});
  auto& table = *list->myTableView();
  table.setTableFooterView(std::make_shared<ui::View>(ui::Rect{0, 0, 1, 1}));
  table.separatorStyle = ui::TableViewCellSeparatorStyle::None;
  list->setBackgroundColor(kPageGrey);
  table.setBackgroundColor(kPageGrey);
  return list;
}

platform::Json ScoreRecordPages::paramsFor(int page) {
  // Numbers travel as text: page 2 is sent as pageNumber "2" with pageSize "10".
  return platform::Json{{"memberId", DataService::currentMemberId().value_or("")},
                        {"pageSize", std::to_string(kPageSize)},
                        {"pageNumber", std::to_string(page)}};
}

std::shared_ptr<MyScoreDetail> ScoreRecordPages::recordOf(const platform::Json& element) {
  return BaseModel::initWithDataDic<MyScoreDetail>(element);
}

std::shared_ptr<ui::TableViewCell> ScoreRecordPages::cellFor(ui::TableView& tableView,
                                                             const std::shared_ptr<MyScoreDetail>& detail) {
  auto row = std::dynamic_pointer_cast<MyScroeDetailCell>(
      tableView.dequeueReusableCellWithIdentifier(MyScroeDetailCell::kReuseIdentifier));
  // Covers a dequeue that yields nothing or a cell of another type, so test() below has a row to
  // fill.
  if (!row) row = std::make_shared<MyScroeDetailCell>();
  row->test(detail);
  return row;
}

int ScoreRecordPages::measureCount() { return gScoreMeasureCount; }

double ScoreRecordPages::getCellHeight(const std::shared_ptr<MyScoreDetail>& detail) {
  ++gScoreMeasureCount;
  auto& row = scoreTemplateCell();
  // Overwrites whatever record the template held before, so the height has to be read before the
  // next call fills it again.
  row.test(detail);
  return row.fittingHeight();
}

float ScoreRecordPages::height(ui::IndexPath indexPath, BaseTableView& view) const {
  // This test comes first because an empty list still shows one row, the no-data row, which has no
  // record behind it and fills the list's height.
  if (pages.rows().empty()) return static_cast<float>(view.bounds().height());
  auto* detail = pages.rowAt(indexPath.row);
  if (!detail || !*detail) return 0;
  // Zero marks a record as not yet measured. A measured height is at least 64, so it can't be
  // confused with that mark. A record whose texts change later needs cellHeight set back to 0 to
  // be measured again.
  if ((*detail)->cellHeight == 0) (*detail)->cellHeight = getCellHeight(*detail);
  return static_cast<float>((*detail)->cellHeight);
}

}  // namespace nuvrel
