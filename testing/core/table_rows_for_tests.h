#pragma once
// What screen tests read off a list once it is laid out: a row as its cell
// type, and the text of the no-data row.
#include "core/ui/lists/no_data_cell.h"
#include "platform/ui/lists/table_view.h"
#include "platform/ui/controllers/window.h"

#include <memory>
#include <string>

namespace nuvrel {

template <class Cell>
std::shared_ptr<Cell> laidOutRow(ui::TableView& table, int index) {
  if (ui::Window* window = table.window()) window->layoutIfNeeded();
  return std::dynamic_pointer_cast<Cell>(table.cellForRowAtIndexPath({0, index}));
}

inline std::string noDataRowText(ui::TableView& table) {
  auto cell = laidOutRow<NoDataCell>(table, 0);
  return cell ? cell->messageLabel.lock()->text() : "<no no-data row>";
}

}  // namespace nuvrel
