#pragma once
// The older paged list: one table with its own pull header behind it (a
// status text and a blue ring that fills with the pull and spins while
// loading), a load-more row to tap at the end instead of a pull-up, and a
// load-more done block that says how many rows arrived so just those are
// inserted. It also keeps the owner's paging fields.
#include "core/ui/lists/circle_view.h"
#include "core/ui/lists/load_more_cell.h"
#include "core/ui/lists/no_data_cell.h"
#include "platform/base/main_loop.h"
#include "platform/ui/text/label.h"
#include "platform/ui/lists/table_view.h"

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nuvrel {

class CustomTableView;
class DragReloadHeaderView;

class CustomTableViewDataSource {
 public:
  virtual ~CustomTableViewDataSource() = default;
  virtual int numberOfRowsInTableView(ui::TableView& tableView, int section, CustomTableView& view) = 0;
  virtual std::shared_ptr<ui::TableViewCell> cellForRowInTableView(ui::TableView& tableView, ui::IndexPath indexPath,
                                                                   CustomTableView& view) = 0;
};

class CustomTableViewDelegate {
 public:
  using DoneBlock = std::function<void()>;
  // Takes the number of rows that arrived.
  using LoadDoneBlock = std::function<void(int64_t added)>;
  virtual ~CustomTableViewDelegate() = default;
  virtual float heightForRowAthIndexPath(ui::TableView& tableView, ui::IndexPath indexPath, CustomTableView& view) {
    return 0;
  }
  virtual void didSelectedRowAthIndexPath(ui::TableView& tableView, ui::IndexPath indexPath, CustomTableView& view) {}
  // Append the next page to tableInfoArray, set isLoadMore, then call `done`
  // with the number of rows that came (the list inserts them).
  virtual void loadData(LoadDoneBlock done, CustomTableView& view) {}
  // Replace the rows and call `done`. An owner that leaves this out gets the
  // header back by itself after 3 seconds.
  virtual void refreshData(DoneBlock done, CustomTableView& view);
  virtual void scrollViewDidScroll(ui::ScrollView& scrollView) {}
};

enum class DragReloadState { Pulling = 0, Normal = 1, Loading = 2 };

class DragReloadHeaderDelegate {
 public:
  virtual ~DragReloadHeaderDelegate() = default;
  virtual void dragReloadHeaderDidTriggerRefresh(DragReloadHeaderView& view) = 0;
  virtual bool dragReloadHeaderDataSourceIsLoading(DragReloadHeaderView& view) { return false; }
  // Wall-clock milliseconds of the last update, when known.
  virtual std::optional<int64_t> dragReloadHeaderDataSourceLastUpdated(DragReloadHeaderView& view) { return {}; }
};

// The pull header that sits behind a table.
class DragReloadHeaderView : public ui::View {
 public:
  static constexpr const char* kPullText = "下拉刷新...";
  static constexpr const char* kReleaseText = "放开以刷新...";
  static constexpr const char* kLoadingText = "正在载入...";
  static constexpr const char* kSpinKey = "rotateAnimation";
  // Offsets: the ring starts filling past 15 points and is full at 65,
  // where a release refreshes; a refresh keeps a 60-point gap.
  static constexpr double kRingStart = 15;
  static constexpr double kTrigger = 65;
  static constexpr double kLoadingInset = 60;

  explicit DragReloadHeaderView(ui::Rect frame);

  std::weak_ptr<DragReloadHeaderDelegate> delegate;
  DragReloadState state() const { return state_; }
  void setState(DragReloadState state);
  const std::shared_ptr<ui::Label>& statusLabel() const { return statusLabel_; }
  const std::shared_ptr<CircleView>& circleView() const { return circleView_; }

  void dragReloadScrollViewWillBeginScroll(ui::ScrollView& scrollView);
  void dragReloadScrollViewDidScroll(ui::ScrollView& scrollView);
  void dragReloadScrollViewDidEndDragging(ui::ScrollView& scrollView);
  void forceToRefresh(ui::ScrollView& scrollView);
  void dragReloadScrollViewDataSourceDidFinishedLoading(ui::ScrollView& scrollView);
  // The header shows no date.
  void refreshLastUpdatedDate() {}

 private:
  bool isLoading();
  void startLoading(ui::ScrollView& scrollView);

  DragReloadState state_ = DragReloadState::Normal;
  std::shared_ptr<ui::Label> statusLabel_;
  std::shared_ptr<CircleView> circleView_;
  platform::TimerHandle finishTimer_;
};

class CustomTableView : public ui::View {
 public:
  // The content offset a forced refresh pulls to, and the wait before it starts.
  static constexpr double kForcedPull = 66;
  static constexpr double kForcedDelay = 0.2;
  // An owner that does not refresh gets the header back after this long.
  static constexpr double kRefreshFallback = 3;

  explicit CustomTableView(ui::Rect frame);
  ~CustomTableView() override;

  bool reloading = false;
  const std::shared_ptr<ui::TableView>& homeTableView() const { return homeTableView_; }
  // The row models; the owner fills it. Empty shows the no-data row.
  std::vector<std::any> tableInfoArray;
  template <class T>
  const T* dataAt(size_t index) const {
    return index < tableInfoArray.size() ? std::any_cast<T>(&tableInfoArray[index]) : nullptr;
  }
  // Where a paged-list controller holds the typed rows, their number; the
  // list then counts these instead of tableInfoArray.
  std::function<size_t()> rowCount;
  size_t modelCount() const { return rowCount ? rowCount() : tableInfoArray.size(); }
  std::weak_ptr<CustomTableViewDataSource> dataSource;
  std::weak_ptr<CustomTableViewDelegate> delegate;
  // The owner's paging fields.
  std::string shopTypeId;
  int64_t pageIndex = 0;
  bool isFirstLoad = false;
  // YES: no more pages, and no load-more row.
  bool isLoadMore = false;

  void forceToFreshData();
  void noDataCellStyle(const std::string& text, ui::ImagePtr image = nullptr);
  void reloadTableViewDataSource();
  void doneLoadingTableViewData();

  const std::shared_ptr<DragReloadHeaderView>& header() const { return header_; }
  const std::shared_ptr<NoDataCell>& noDataCell() const { return noDataRow_.cell(); }

 private:
  class Adapter;
  friend class Adapter;
  void loadMoreTapped(int loadMoreIndex);
  void insertArrivedRows(int loadMoreIndex, int64_t added);

  std::shared_ptr<ui::TableView> homeTableView_;
  std::shared_ptr<DragReloadHeaderView> header_;
  std::shared_ptr<Adapter> adapter_;
  // The data source's last row count: the load-more row's index.
  int loadMoreIndex_ = 0;
  NoDataRow noDataRow_;
  platform::TimerHandle forceTimer_;
  platform::TimerHandle fallbackTimer_;
};

}  // namespace nuvrel
