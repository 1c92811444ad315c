/*
 * Stands between one table and the screen that owns the list: the adapter takes the table's calls
 * and passes them to the owner's weak data source and delegate, adding the list as an argument.
 * While the model count is zero, it supplies a single no-data row itself. Pulling the header or
 * footer asks the owner for data and hands it a done block; running that block reloads the table
 * and ends the component that was pulled. The owner must change its models before it runs the
 * block.
 */
#include "core/ui/lists/base_table_view.h"

#include "core/model/weak_self.h"
#include "core/ui/lists/owner_rows.h"
#include "platform/ui/views/builder.h"

namespace nuvrel {

// The table's data source and delegate. The list owns it alone, so a table
// that outlives the list (or a late callback) finds no one to ask.
class BaseTableView::Adapter final : public ui::TableViewDataSource, public ui::TableViewDelegate {
 public:
  explicit Adapter(BaseTableView* list) : list_(list) {}
  BaseTableView* list_;

  int numberOfRowsInSection(ui::TableView& table, int section) override {
    auto source = list_->dataSource.lock();
    // Without a data source there is no row at all, not even the no-data row.
    if (!source) return 0;
    int rows = source->numberOfRowsInTableView(table, section, *list_);
    // The owner's count holds only while there are models: 2 models and a count of 3 give 3 rows,
    // no models and a count of 5 give 1.
    return list_->modelCount() == 0 ? 1 : rows;
  }

  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table, ui::IndexPath path) override {
    // Tests the same count as the row number does, so an empty list never asks the owner for a
    // cell.
    if (list_->modelCount() > 0) {
      return ownerCell(list_->dataSource, table, path, *list_);
    }
    return list_->noDataRow_.cellFor(table);
  }

  double heightForRowAtIndexPath(ui::TableView& table, ui::IndexPath path) override {
    return ownerHeight(list_->delegate, table, path, *list_);
  }

  void didSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath path) override {
    // Comes before the empty check, so a tapped no-data row is deselected too.
    table.deselectRowAtIndexPath(path, true);
    if (list_->modelCount() == 0) return;
    if (auto d = list_->delegate.lock()) d->didSelectedRowAthIndexPath(table, path, *list_);
  }

  bool canEditRowAtIndexPath(ui::TableView& table, ui::IndexPath path) override {
    const size_t count = list_->modelCount();
    // With 2 models, row 2 is an extra row the owner reports after them, and it cannot be edited.
    if (count == 0 || path.row == static_cast<int>(count)) return false;
    auto d = list_->delegate.lock();
    return d ? d->canEditRowAtIndexPath(table, path, *list_) : true;
  }

  ui::TableViewCellEditingStyle editingStyleForRowAtIndexPath(ui::TableView& table, ui::IndexPath path) override {
    auto d = list_->delegate.lock();
    return d ? d->editingStyleForRowAtIndexPath(table, path, *list_) : ui::TableViewCellEditingStyle::None;
  }

  std::string titleForDeleteConfirmationButtonForRowAtIndexPath(ui::TableView&, ui::IndexPath) override {
    return kDeleteTitle;
  }

  void commitEditingStyle(ui::TableView& table, ui::TableViewCellEditingStyle style, ui::IndexPath path) override {
    if (auto d = list_->delegate.lock()) d->commitEditingAthIndexPath(table, path, style, *list_);
  }
};

BaseTableView::BaseTableView(ui::Rect frame) : ui::View(frame) {
  NoDataCell::registerBuilder();
  adapter_ = std::make_shared<Adapter>(this);

  myTableView_ = std::make_shared<ui::TableView>(ui::Rect{0, 0, frame.width(), frame.height()});
  myTableView_->setDelegate(adapter_);
  myTableView_->setDataSource(adapter_);
  myTableView_->setBackgroundColor(std::nullopt);
  addSubview(myTableView_);

  // No shared_ptr holds the list yet while it is being constructed, so a weak guard on it would be
  // empty; the adapter is already held and goes with the list.
  auto header = MyRefreshHeader::headerWithRefreshingTarget(
      this, guarded(adapter_, [](Adapter& adapter) { adapter.list_->reloadTableViewDataSource(); }));
  header->setAutomaticallyChangeAlpha(true);
  ui::setRefreshHeader(*myTableView_, header);
  header_ = header;

  auto footer = ui::RefreshBackStateFooter::footerWithRefreshingBlock({});
  footer->setRefreshingTarget(this, guarded(adapter_, [](Adapter& adapter) { adapter.list_->loadMoreData(); }));
  ui::setRefreshFooter(*myTableView_, footer);

  myTableView_->setContentInset({0, 0, kBottomInset, 0});
  footer->ignoredScrollViewContentInsetTop = kBottomInset;
}

BaseTableView::~BaseTableView() {
  header_.reset();
  // Anyone still holding the adapter now finds null, which doneBlock() checks for. The table may
  // be held elsewhere too, so it is cut off from the adapter next.
  adapter_->list_ = nullptr;
  myTableView_->tableDelegate.reset();
  myTableView_->dataSource.reset();
  myDataArray.clear();
}

std::shared_ptr<MyRefreshHeader> BaseTableView::header() const { return header_.lock(); }

std::shared_ptr<ui::RefreshBackStateFooter> BaseTableView::footer() const {
  return std::dynamic_pointer_cast<ui::RefreshBackStateFooter>(ui::refreshFooterOf(*myTableView_));
}

void BaseTableView::forceToFreshData() {
  if (auto h = header()) h->beginRefreshing();
}

void BaseTableView::noDataCellStyle(const std::string& text, ui::ImagePtr image) {
  noDataRow_.setStyle(text, image);
  myTableView_->reloadData();
}

BaseTableViewDelegate::DoneBlock BaseTableView::doneBlock(bool footer) {
  // The adapter goes with the list (its list_ is cleared when the list goes).
  return guarded(adapter_, [footer](Adapter& adapter) {
    if (!adapter.list_) return;
    ui::TableView& table = *adapter.list_->myTableView();
    // The new rows come in before the component ends, so it closes over the current data.
    table.reloadData();
    std::shared_ptr<ui::RefreshComponent> component;
    if (footer) component = ui::refreshFooterOf(table);
    else component = ui::refreshHeaderOf(table);
    if (component) component->endRefreshing();
  });
}

void BaseTableView::reloadTableViewDataSource() {
  if (auto d = delegate.lock()) d->refreshData(doneBlock(false), *this);
}

void BaseTableView::loadMoreData() {
  if (auto d = delegate.lock()) d->loadData(doneBlock(true), *this);
}

}  // namespace nuvrel
