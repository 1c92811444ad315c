#include "earning/feedback/questionnaire_table_view.h"

#include "core/ui/helpers/theme.h"

#include <algorithm>

namespace nuvrel {

QuestionnaireTableView::QuestionnaireTableView(ui::Rect frame) : BaseTableView(frame) {
  setBackgroundColor(kPageGrey);
  countOwnRows();
  forceToFreshData();
}

void QuestionnaireTableView::countOwnRows() {
  // The owner shows its own row for an empty page, so the list always asks it.
  rowCount = [this] { return std::max<size_t>(1, tableInfoArray.size()); };
}

}  // namespace nuvrel
