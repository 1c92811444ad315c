/*
 * Keeps the row count and selected row of each component, read from a data source and reported to
 * a delegate. reloadAllComponents() must run before rows can be selected, since rows_ is empty
 * until then. Both partners are held weakly and locked for each use.
 */
#include "platform/ui/controls/picker_view.h"

#include <algorithm>

namespace ui {

PickerView::PickerView(Rect frame) : View(frame) { setBackgroundColor(Color::white()); }

int PickerView::numberOfRowsInComponent(int component) const {
  // An invalid component counts as having no rows, and the selection methods rely on this for
  // their range checks.
  return component >= 0 && component < numberOfComponents() ? rows_[component] : 0;
}

void PickerView::reloadAllComponents() {
  auto ds = dataSource.lock();
  int n = ds ? std::max(0, ds->numberOfComponentsInPickerView(*this)) : 0;
  rows_.assign(n, 0);
  // Unlike rows_, old selections survive here; new components start at row 0.
  selected_.resize(n, 0);
  for (int c = 0; c < n; ++c) reloadComponent(c);
}

void PickerView::reloadComponent(int component) {
  auto ds = dataSource.lock();
  if (!ds || component < 0 || component >= numberOfComponents()) return;
  rows_[component] = std::max(0, ds->numberOfRowsInComponent(*this, component));
  // The selection stays where it was when it still exists.
  selected_[component] = rows_[component] == 0 ? 0 : std::clamp(selected_[component], 0, rows_[component] - 1);
}

int PickerView::selectedRowInComponent(int component) const {
  // The stored value is 0 for an empty component, so -1 has to be given here.
  if (numberOfRowsInComponent(component) == 0) return -1;
  return selected_[component];
}

void PickerView::selectRow(int row, int component, bool) {
  if (row < 0 || row >= numberOfRowsInComponent(component)) return;
  selected_[component] = row;
}

bool PickerView::spinTo(int row, int component) {
  if (row < 0 || row >= numberOfRowsInComponent(component)) return false;
  selected_[component] = row;
  // Unlike selectRow(), this tells the delegate, after the new row is stored.
  if (auto d = delegate.lock()) d->didSelectRow(*this, row, component);
  return true;
}

std::string PickerView::selectedTitle(int component) {
  int row = selectedRowInComponent(component);
  auto d = delegate.lock();
  return row < 0 || !d ? std::string{} : d->titleForRow(*this, row, component);
}

}  // namespace ui
