/*
 * Builds the row shown for an empty list and picks a row's height by its place.
 */
#include "downstairs/list_rows.h"

namespace nuvrel {

std::shared_ptr<NoDataCell> downstairsEmptyRow(ui::TableView& tableView, const std::string& title) {
  auto cell = std::dynamic_pointer_cast<NoDataCell>(tableView.dequeueReusableCellWithIdentifier(kNoDataCellIdentifier));
  if (!cell) cell = NoDataCell::loadFromNib();
  cell->setUserInteractionEnabled(false);
  cell->setNoDataIconImage(kDownstairsEmptyIcon);
  cell->setNoDataTitle(title);
  return cell;
}

double downstairsRowHeight(size_t count, int row, double height, double lastHeight) {
  // With 3 rows, row 2 gives 2 + 1 = 3 and takes lastHeight; rows 0 and 1 take height.
  return row + 1 == static_cast<int>(count) ? lastHeight : height;
}

}  // namespace nuvrel
