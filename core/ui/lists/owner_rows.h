#pragma once
// What both paged lists (BaseTableView, CustomTableView) ask their owner for
// a row: its cell, a plain one when the owner is gone or gives none, and its
// height, 0 without an owner.
#include "platform/ui/lists/table_view.h"

#include <memory>

namespace nuvrel {

template <class Source, class List>
std::shared_ptr<ui::TableViewCell> ownerCell(const std::weak_ptr<Source>& source, ui::TableView& table,
                                             ui::IndexPath path, List& list) {
  auto owner = source.lock();
  auto cell = owner ? owner->cellForRowInTableView(table, path, list) : nullptr;
  return cell ? cell : std::make_shared<ui::TableViewCell>();
}

template <class Delegate, class List>
double ownerHeight(const std::weak_ptr<Delegate>& delegate, ui::TableView& table, ui::IndexPath path, List& list) {
  auto owner = delegate.lock();
  return owner ? owner->heightForRowAthIndexPath(table, path, list) : 0;
}

}  // namespace nuvrel
