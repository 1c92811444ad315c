#pragma once
// The paged list: one table with a pull-down refresh header, a pull-up
// load-more footer and exactly one empty-list row while its data list is
// empty. Rows, heights, selection, editing and loading belong to the screen
// that owns it; the list keeps no page number and never requests data.
#include "core/ui/lists/my_refresh_header.h"
#include "core/ui/lists/no_data_cell.h"
#include "platform/ui/lists/refresh.h"
#include "platform/ui/lists/table_view.h"

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nuvrel {

class BaseTableView;

class BaseTableViewDataSource {
 public:
  virtual ~BaseTableViewDataSource() = default;
  // Part of the protocol; the list shows one section and does not ask.
  virtual int numberOfSectionsInTableView(ui::TableView& tableView, BaseTableView& view) = 0;
  virtual int numberOfRowsInTableView(ui::TableView& tableView, int section, BaseTableView& view) = 0;
  virtual std::shared_ptr<ui::TableViewCell> cellForRowInTableView(ui::TableView& tableView, ui::IndexPath indexPath,
                                                                   BaseTableView& view) = 0;
};

class BaseTableViewDelegate {
 public:
  using DoneBlock = std::function<void()>;
  virtual ~BaseTableViewDelegate() = default;
  virtual float heightForRowAthIndexPath(ui::TableView& tableView, ui::IndexPath indexPath, BaseTableView& view) = 0;
  // Fetch the next page, append it, then call `done` once (success or not).
  virtual void loadData(DoneBlock done, BaseTableView& view) = 0;
  // Fetch the first page, replace the rows, then call `done` once.
  virtual void refreshData(DoneBlock done, BaseTableView& view) = 0;

  // Optional: rows are editable unless the owner says otherwise.
  virtual bool canEditRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath, BaseTableView& view) {
    return true;
  }
  virtual ui::TableViewCellEditingStyle editingStyleForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath,
                                                                      BaseTableView& view) {
    return ui::TableViewCellEditingStyle::None;
  }
  // Part of the protocol; this list does not call it.
  virtual void scrollViewDidScroll(ui::ScrollView& scrollView) {}
  virtual void didSelectedRowAthIndexPath(ui::TableView& tableView, ui::IndexPath indexPath, BaseTableView& view) {}
  // The owner removes the model and the row itself.
  virtual void commitEditingAthIndexPath(ui::TableView& tableView, ui::IndexPath indexPath,
                                         ui::TableViewCellEditingStyle style, BaseTableView& view) {}
};

class BaseTableView : public ui::View {
 public:
  static constexpr const char* kDeleteTitle = "删除";
  static constexpr double kBottomInset = 30;

  explicit BaseTableView(ui::Rect frame);
  ~BaseTableView() override;

  const std::shared_ptr<ui::TableView>& myTableView() const { return myTableView_; }
  // The row models; the owner fills, appends to and clears it. The list only
  // counts it: empty shows the no-data row.
  std::vector<std::any> myDataArray;
  // The model at `index` as a T, or nullptr (out of range, other type).
  template <class T>
  const T* dataAt(size_t index) const {
    return index < myDataArray.size() ? std::any_cast<T>(&myDataArray[index]) : nullptr;
  }

  // Where a paged-list controller holds the typed rows, their number; the
  // list then counts these instead of myDataArray.
  std::function<size_t()> rowCount;
  size_t modelCount() const { return rowCount ? rowCount() : myDataArray.size(); }
  std::weak_ptr<BaseTableViewDataSource> dataSource;
  std::weak_ptr<BaseTableViewDelegate> delegate;
  // Kept for the owner (no more pages); the list does not act on it.
  bool isLoadMore = false;
  bool isWhiteBg = false;

  // Starts the header's refreshing as if the member had pulled.
  void forceToFreshData();
  // The no-data row's message and, when given, its icon; then reloads.
  void noDataCellStyle(const std::string& text, ui::ImagePtr image = nullptr);

  // The header's and the footer's actions.
  void reloadTableViewDataSource();
  void loadMoreData();

  std::shared_ptr<MyRefreshHeader> header() const;
  std::shared_ptr<ui::RefreshBackStateFooter> footer() const;
  // The no-data cell last handed to the table.
  const std::shared_ptr<NoDataCell>& noDataCell() const { return noDataRow_.cell(); }

 private:
  class Adapter;
  friend class Adapter;
  BaseTableViewDelegate::DoneBlock doneBlock(bool footer);

  std::shared_ptr<ui::TableView> myTableView_;
  std::shared_ptr<Adapter> adapter_;
  std::weak_ptr<MyRefreshHeader> header_;
  NoDataRow noDataRow_;
  // What the no-data row was last told to show, for a cell made later.
};

}  // namespace nuvrel
