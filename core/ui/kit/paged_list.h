#pragma once
// The paging of a list screen over a BaseTableView or a CustomTableView: the
// typed rows, the number of the last page loaded, refresh (page 1, rows
// replaced) and load more (the next page, rows appended), the page number
// given back when a load fails, the "load more" rule (a short page means no
// more pages) and the no-data row with the screen's own texts.
//
// How to use (a member of the screen; see docs/architecture.md):
//   PagedList<std::shared_ptr<Info>> pages{10, {kNoData, kNetworkBusy, "err_net.png"}};
//   pages.attach(list);                                   // in viewDidLoad
//   void refreshData(DoneBlock done, BaseTableView&) override { load(true, std::move(done)); }
//   void loadData(DoneBlock done, BaseTableView&) override { load(false, std::move(done)); }
//   void load(bool isRefresh, DoneBlock done) {
//     pages.load(this, operation::x, [](int page) { return paramsFor(page); }, isRefresh,
//                [](const Json& row) { return makeInfo(row); }, std::move(done));
//   }
// A reply with no answer shows the network text (and icon) in the no-data
// row; a refusal ("errorMsg" set) or a page with no data ends the paging.
#include "core/net/data_service.h"
#include "core/net/operations.h"
#include "core/net/reply.h"
#include "core/ui/base_table_view.h"
#include "core/ui/kit/weak_self.h"
#include "platform/base/json.h"
#include "platform/ui/image.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace nuvrel {

template <class Row, class ListView = BaseTableView>
class PagedList {
 public:
  struct Texts {
    std::string noData;        // an empty list
    std::string network;       // no reply came
    std::string networkImage;  // the icon beside the network text; empty for none
  };

  PagedList(int pageSize, Texts texts) : state_(std::make_shared<State>()) {
    state_->pageSize = pageSize;
    state_->texts = std::move(texts);
  }

  // The list counts these rows from now on.
  void attach(const std::shared_ptr<ListView>& list) {
    state_->list = list;
    std::weak_ptr<State> weak = state_;
    list->rowCount = [weak]() -> size_t {
      auto state = weak.lock();
      return state ? state->rows.size() : 0;
    };
  }

  int pageSize() const { return state_->pageSize; }
  // The number of the last page loaded (0 before the first).
  int pageIndex() const { return state_->pageIndex; }
  std::vector<Row>& rows() { return state_->rows; }
  const std::vector<Row>& rows() const { return state_->rows; }
  // The row at `index`, or nullptr out of range.
  const Row* rowAt(int index) const {
    return index >= 0 && static_cast<size_t>(index) < state_->rows.size() ? &state_->rows[index] : nullptr;
  }

  // The page to ask for: 1 for a refresh, else the next one (counted now and
  // given back by take() when the load fails).
  int pageToLoad(bool isRefresh) { return isRefresh ? 1 : ++state_->pageIndex; }

  // Applies one page's reply; the number of rows it appended.
  template <class MakeRow>
  int take(const Reply<>& reply, bool isRefresh, MakeRow makeRow) {
    State& s = *state_;
    auto list = s.list.lock();
    if (!reply.answered) {
      if (list) {
        list->noDataCellStyle(s.texts.network,
                              s.texts.networkImage.empty() ? nullptr : ui::Image::named(s.texts.networkImage));
      }
      if (!isRefresh) --s.pageIndex;
      return 0;
    }
    if (isRefresh) s.pageIndex = 1;
    bool noMore = false;
    int appended = 0;
    if (!reply.status.errorMsg.empty()) {
      if (isRefresh) s.rows.clear();
      --s.pageIndex;
      noMore = true;
    } else {
      if (isRefresh) s.rows.clear();
      if (reply.data.is_null()) {
        if (list) list->isLoadMore = true;
        return 0;
      }
      if (reply.data.is_array()) {
        for (const platform::Json& element : reply.data) {
          s.rows.push_back(makeRow(element));
          ++appended;
        }
      }
      noMore = appended < s.pageSize;
    }
    if (list) {
      list->isLoadMore = noMore;
      if (s.rows.empty()) list->noDataCellStyle(s.texts.noData);
    }
    return appended;
  }

  // One page through the catalogue with the screen's indicator: the reply is
  // applied, then `done` runs (nothing runs once the screen is gone).
  template <class Screen, class MakeRow>
  void load(Screen* screen, const Operation& operation, const std::function<platform::Json(int page)>& paramsFor,
            bool isRefresh, MakeRow makeRow, std::function<void()> done) {
    const int page = pageToLoad(isRefresh);
    screen->showHUD();
    std::weak_ptr<State> weakState = state_;
    DataService::call(operation, paramsFor(page),
                      [weak = weakFrom(screen), weakState, isRefresh, makeRow = std::move(makeRow),
                       done = std::move(done)](const Reply<>& reply) {
                        auto self = weak.lock();
                        auto state = weakState.lock();
                        if (!self || !state) return;
                        self->hideHUD();
                        PagedList(state).take(reply, isRefresh, makeRow);
                        if (done) done();
                      });
  }

 private:
  struct State {
    int pageSize = 10;
    int pageIndex = 0;
    Texts texts;
    std::vector<Row> rows;
    std::weak_ptr<ListView> list;
  };
  explicit PagedList(std::shared_ptr<State> state) : state_(std::move(state)) {}

  // Shared with the list's row count and the replies in flight, which must
  // not outlive it.
  std::shared_ptr<State> state_;
};

}  // namespace nuvrel
