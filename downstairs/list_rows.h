#pragma once
// What the downstairs lists share: the untouchable empty-list row and the
// row heights (the last row, or the only one, leaves out the gap below it).
#include "core/ui/lists/no_data_cell.h"
#include "platform/ui/lists/table_view.h"

#include <cstddef>
#include <memory>
#include <string>

namespace nuvrel {

inline constexpr const char* kDownstairsEmptyIcon = "noDataCellImage";

// A reused or new "NoDataCell" with the icon and `title`, taking no taps.
std::shared_ptr<NoDataCell> downstairsEmptyRow(ui::TableView& tableView, const std::string& title);
// The height of `row` of `count` rows: `lastHeight` for the last, else `height`.
double downstairsRowHeight(size_t count, int row, double height, double lastHeight);

}  // namespace nuvrel
