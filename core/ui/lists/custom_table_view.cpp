/*
 * Runs a table with pull-to-refresh and a tappable load-more row, passing table, scroll and header
 * events through one adapter to the list and its owner. Releasing a pull past the trigger marks
 * the list as reloading and hands the owner a done block; that block clears the flag, reloads the
 * rows and lets the header close its gap later. The owner's last row count is shared state that
 * tells which row is load-more. Models and isLoadMore have to be up to date before a load-more
 * done block is called, since the table's rows are worked out from them.
 */
#include "core/ui/lists/custom_table_view.h"

#include "core/model/weak_self.h"
#include "core/ui/lists/owner_rows.h"
#include "core/ui/helpers/theme.h"
#include "platform/ui/views/animation.h"
#include "platform/ui/views/layer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace nuvrel {

namespace {
// Set by the protocol's own refreshData: the owner did not answer it.
thread_local bool refreshNotAnswered = false;

}  // namespace

// reloadTableViewDataSource clears the flag before calling the owner and reads it right after, so
// an override that does not call this leaves it false.
void CustomTableViewDelegate::refreshData(DoneBlock, CustomTableView&) { refreshNotAnswered = true; }

// ---- DragReloadHeaderView

DragReloadHeaderView::DragReloadHeaderView(ui::Rect frame) : ui::View(frame) {
  setAutoresizingMask(ui::kAutoresizingFlexibleWidth);
  setBackgroundColor(std::nullopt);
  statusLabel_ = std::make_shared<ui::Label>(ui::Rect{0, 13, frame.width(), 20});
  statusLabel_->setAutoresizingMask(ui::kAutoresizingFlexibleWidth);
  statusLabel_->setFont(ui::Font::boldSystem(15));
  statusLabel_->setTextColor(kAccentBlue);
  statusLabel_->shadowColor = ui::Color::white(0.9, 1);
  statusLabel_->shadowOffset = {0, 1};
  statusLabel_->setBackgroundColor(std::nullopt);
  statusLabel_->setTextAlignment(ui::TextAlignment::Center);
  addSubview(statusLabel_);
  circleView_ = std::make_shared<CircleView>(ui::Rect{10, 5, 35, 35});
  addSubview(circleView_);
  setState(DragReloadState::Normal);
}

// Asks the list rather than state_, which stays Loading after the owner is done, until the next
// drag. A delegate that is gone counts as not loading.
bool DragReloadHeaderView::isLoading() {
  auto d = delegate.lock();
  return d && d->dragReloadHeaderDataSourceIsLoading(*this);
}

void DragReloadHeaderView::setState(DragReloadState state) {
  switch (state) {
    case DragReloadState::Pulling:
      statusLabel_->setText(kReleaseText);
      break;
    case DragReloadState::Normal:
      // state_ still holds the former state here, as it is assigned after the switch. Coming back
      // from Pulling leaves the ring as it is; other ways into Normal empty it.
      if (state_ != DragReloadState::Pulling) circleView_->setProgress(0);
      statusLabel_->setText(kPullText);
      break;
    case DragReloadState::Loading: {
      statusLabel_->setText(kLoadingText);
      // A quarter turn every 0.25 s, adding up: one turn a second.
      auto spin = std::make_shared<ui::BasicAnimation>("transform.rotation.z");
      spin->toValue = std::numbers::pi / 2;
      spin->duration = 0.25;
      spin->cumulative = true;
      spin->repeatCount = 999;
      spin->removedOnCompletion = true;
      spin->timing = ui::AnimationCurve::Linear;
      circleView_->layer().addAnimation(spin, kSpinKey);
      break;
    }
  }
  state_ = state;
}

void DragReloadHeaderView::dragReloadScrollViewWillBeginScroll(ui::ScrollView&) {
  // Finishing a load leaves the state at Loading, so the start of a drag is what brings back the
  // pull text and the empty ring.
  if (!isLoading()) setState(DragReloadState::Normal);
}

void DragReloadHeaderView::dragReloadScrollViewDidScroll(ui::ScrollView& sv) {
  double y = sv.contentOffset().y;
  if (state_ == DragReloadState::Loading) {
    // The inset follows the content within 0 to 60: an offset of -40 gives 40, -90 gives 60 and 10
    // gives 0.
    sv.setContentInset({std::clamp(-y, 0.0, kLoadingInset), 0, 0, 0});
    return;
  }
  if (sv.isDragging()) {
    bool loading = isLoading();
    if (state_ == DragReloadState::Pulling && y > -kTrigger && y < 0 && !loading) {
      setState(DragReloadState::Normal);
    } else if (state_ == DragReloadState::Normal && y < -kRingStart && !loading) {
      // The fill runs over the 50 points between 15 and 65: at -40 it is (40 - 15) / 50 = 0.5, and
      // the min holds it at 1 beyond 65.
      double pulled = std::min(std::fabs(y), kTrigger);
      circleView_->setProgress(static_cast<float>((pulled - kRingStart) / (kTrigger - kRingStart)));
      if (y < -kTrigger) setState(DragReloadState::Pulling);
    }
  }
  if (sv.contentInset().top != 0) sv.setContentInset({});
}

void DragReloadHeaderView::startLoading(ui::ScrollView& sv) {
  if (auto d = delegate.lock()) d->dragReloadHeaderDidTriggerRefresh(*this);
  setState(DragReloadState::Loading);
  ui::View::animateWithDuration(0.2, [&sv] { sv.setContentInset({kLoadingInset, 0, 0, 0}); });
}

void DragReloadHeaderView::dragReloadScrollViewDidEndDragging(ui::ScrollView& sv) {
  if (!isLoading() && sv.contentOffset().y <= -kTrigger) startLoading(sv);
}

void DragReloadHeaderView::forceToRefresh(ui::ScrollView& sv) {
  if (isLoading()) return;
  startLoading(sv);
  // A forced refresh need not follow a drag, so the ring is filled here.
  circleView_->setProgress(1);
}

void DragReloadHeaderView::dragReloadScrollViewDataSourceDidFinishedLoading(ui::ScrollView& sv) {
  auto closeGap = guarded(&sv, [](ui::ScrollView& scroll) {
    ui::View::animateWithDuration(0.5, guarded(&scroll, [](ui::ScrollView& held) {
                                    held.setContentInset({});
                                    // The gap closes, so content resting in it moves up with it.
                                    if (!held.isDragging() && held.contentOffset().y < 0) {
                                      held.setContentOffset({held.contentOffset().x, 0});
                                    }
                                  }));
  });
  // The spin and the gap last half a second past the owner's done call; then the gap takes another
  // half second to close.
  finishTimer_ = platform::MainLoop::main().after(0.5, [this, closeGap] {
    circleView_->layer().removeAnimation(kSpinKey);
    closeGap();
  });
}

// ---- CustomTableView

class CustomTableView::Adapter final : public ui::TableViewDataSource,
                                       public ui::TableViewDelegate,
                                       public DragReloadHeaderDelegate,
                                       public ui::ScrollObserver {
 public:
  explicit Adapter(CustomTableView* list) : list_(list) {}
  CustomTableView* list_;

  // Also records the owner's count, which later cell and tap calls compare rows against. With a
  // count of 10 this returns 11, or 10 once isLoadMore is set; with no models it returns 1 for the
  // no-data row.
  int numberOfRowsInSection(ui::TableView& table, int section) override {
    auto source = list_->dataSource.lock();
    if (!source) return 0;
    int n = source->numberOfRowsInTableView(table, section, *list_);
    list_->loadMoreIndex_ = n;
    if (list_->modelCount() == 0) return 1;
    return list_->isLoadMore ? n : n + 1;
  }

  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table, ui::IndexPath path) override {
    if (list_->modelCount() > 0) {
      if (path.row == list_->loadMoreIndex_) {
        auto cell = std::dynamic_pointer_cast<LoadMoreCell>(table.dequeueReusableCellWithIdentifier(kLoadMoreCellIdentifier));
        if (!cell) cell = LoadMoreCell::loadFromNib();
        if (cell) return cell;
        return std::make_shared<ui::TableViewCell>();
      }
      return ownerCell(list_->dataSource, table, path, *list_);
    }
    return list_->noDataRow_.cellFor(table);
  }

  // Passes on the no-data and load-more rows too, so path.row can equal the owner's row count.
  double heightForRowAtIndexPath(ui::TableView& table, ui::IndexPath path) override {
    return ownerHeight(list_->delegate, table, path, *list_);
  }

  void didSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath path) override {
    table.deselectRowAtIndexPath(path, true);
    // When the owner reports 0 rows, a tap on the no-data row, row 0, lands here too and asks for
    // a page.
    if (path.row == list_->loadMoreIndex_) {
      list_->loadMoreTapped(list_->loadMoreIndex_);
      return;
    }
    if (auto d = list_->delegate.lock()) d->didSelectedRowAthIndexPath(table, path, *list_);
  }

  void scrollViewWillBeginDragging(ui::ScrollView& sv) override {
    list_->header_->dragReloadScrollViewWillBeginScroll(sv);
  }
  void scrollViewDidScroll(ui::ScrollView& sv) override {
    list_->header_->dragReloadScrollViewDidScroll(sv);
    if (auto d = list_->delegate.lock()) d->scrollViewDidScroll(sv);
  }
  // The release reaches the header as the finger lifts, before the content
  // settles, so the content comes to rest inside the header's new gap.
  void scrollViewPanStateDidChange(ui::ScrollView& sv, ui::GestureState state) override {
    if (state == ui::GestureState::Ended || state == ui::GestureState::Cancelled)
      list_->header_->dragReloadScrollViewDidEndDragging(sv);
  }

  void dragReloadHeaderDidTriggerRefresh(DragReloadHeaderView&) override { list_->reloadTableViewDataSource(); }
  bool dragReloadHeaderDataSourceIsLoading(DragReloadHeaderView&) override { return list_->reloading; }
  std::optional<int64_t> dragReloadHeaderDataSourceLastUpdated(DragReloadHeaderView&) override {
    return platform::MainLoop::main().clock().wallMilliseconds();
  }
};

CustomTableView::CustomTableView(ui::Rect frame) : ui::View(frame) {
  NoDataCell::registerBuilder();
  LoadMoreCell::registerBuilder();
  adapter_ = std::make_shared<Adapter>(this);

  homeTableView_ = std::make_shared<ui::TableView>(ui::Rect{0, 0, frame.width(), frame.height()});
  homeTableView_->setDelegate(adapter_);
  homeTableView_->setDataSource(adapter_);
  homeTableView_->setBackgroundColor(std::nullopt);
  homeTableView_->addScrollObserver(adapter_);
  addSubview(homeTableView_);

  // Behind the table: it shows through the table's clear background above the first row.
  header_ = std::make_shared<DragReloadHeaderView>(homeTableView_->frame());
  header_->delegate = adapter_;
  insertSubviewBelow(header_, homeTableView_.get());
}

CustomTableView::~CustomTableView() {
  // A done block kept by the owner checks this pointer, so a late call does nothing.
  adapter_->list_ = nullptr;
  // The table can outlive the list through homeTableView(), and the adapter's table and scroll
  // methods use list_ unchecked, so the table is detached from them.
  homeTableView_->tableDelegate.reset();
  homeTableView_->dataSource.reset();
  homeTableView_->removeScrollObserver(adapter_.get());
}

void CustomTableView::noDataCellStyle(const std::string& text, ui::ImagePtr image) {
  noDataRow_.setStyle(text, image);
  homeTableView_->reloadData();
}

void CustomTableView::reloadTableViewDataSource() {
  // Set before the owner is called, since the owner may call the done block at once; set
  // afterwards, it would stay true with the load already over.
  reloading = true;
  auto d = delegate.lock();
  refreshNotAnswered = false;
  if (d) {
    d->refreshData(guarded(adapter_,
                           [](Adapter& adapter) {
                             if (adapter.list_) adapter.list_->doneLoadingTableViewData();
                           }),
                   *this);
  }
  // With no owner, or one left with the default refreshData, nothing calls the done block, so the
  // timer ends the load instead.
  if (!d || refreshNotAnswered) {
    refreshNotAnswered = false;
    fallbackTimer_ = platform::MainLoop::main().after(kRefreshFallback, [this] { doneLoadingTableViewData(); });
  }
}

void CustomTableView::doneLoadingTableViewData() {
  reloading = false;
  homeTableView_->reloadData();
  header_->dragReloadScrollViewDataSourceDidFinishedLoading(*homeTableView_);
}

void CustomTableView::forceToFreshData() {
  // The pull goes to -66, one point past the trigger. Without a finger dragging, the header's
  // scroll handling does not change state, so the timer starts the refresh.
  homeTableView_->setContentOffset({homeTableView_->contentOffset().x, -kForcedPull}, true);
  forceTimer_ = platform::MainLoop::main().after(kForcedDelay, [this] { header_->forceToRefresh(*homeTableView_); });
}

void CustomTableView::loadMoreTapped(int loadMoreIndex) {
  auto d = delegate.lock();
  if (!d) return;
  // The block keeps the index of the row that was tapped: counts asked
  // meanwhile (a reload, a layout pass) must not move where rows go.
  d->loadData(guarded(adapter_,
                      [loadMoreIndex](Adapter& adapter, int64_t added) {
                        if (adapter.list_) adapter.list_->insertArrivedRows(loadMoreIndex, added);
                      }),
              *this);
}

// Inserts as many rows as the table's count grows by. From 10 rows plus load-more, 2 arrivals with
// pages left insert rows 10 and 11, taking 11 to 13. On the last page the load-more row goes away
// and one arrival takes its slot: 5 arrivals insert rows 10 to 13, taking 11 to 15. From an empty
// list the no-data row gives up its slot in the same way.
void CustomTableView::insertArrivedRows(int n, int64_t added) {
  auto& table = *homeTableView_;
  if (added <= 0) {
    // With nothing new, a reload is needed only to drop the load-more row after the last page;
    // otherwise the table is left as it was.
    if (isLoadMore) table.reloadData();
    return;
  }
  int64_t m = isLoadMore ? 1 : 0;
  int64_t end = n + added - m;
  // A single arrival on the last page leaves the row count unchanged, so a reload swaps the
  // load-more row for it.
  if (end <= n) {
    table.reloadData();
    return;
  }
  std::vector<ui::IndexPath> rows;
  for (int64_t row = n; row < end; ++row) rows.push_back(ui::IndexPath::forRow(static_cast<int>(row), 0));
  table.beginUpdates();
  table.insertRowsAtIndexPaths(rows, ui::TableViewRowAnimation::Fade);
  table.endUpdates();
  table.scrollToRowAtIndexPath(ui::IndexPath::forRow(n, 0), ui::TableViewScrollPosition::None, true);
}

}  // namespace nuvrel
