#pragma once
// The list controller of a paged list over a BaseTableView, a CustomTableView
// or a plain ui::TableView with the refresh kit's header and footer: the
// typed rows, the number of the last page loaded, refresh (page 1, rows
// replaced) and load more (the next page, appended), the no-data row with
// the screen's own texts, the rules by which the page number moves and the
// footer shows (PagingRules), and, given a row-to-cell maker, the list's
// data source: the screen declares no data-source set of its own.
//
// How to use (a member of the screen; see docs/architecture.md):
//   PagedList<std::shared_ptr<Info>> pages{10, {kNoData, kNetworkBusy, "err_net.png"}};
//   pages.attach(list, [](ui::TableView& table, ui::IndexPath, const std::shared_ptr<Info>& info) {
//     return InfoCell::with(table, *info);                 // in viewDidLoad; the list's data source now
//   });
//   void refreshData(DoneBlock done, BaseTableView&) override { load(true, std::move(done)); }
//   void loadData(DoneBlock done, BaseTableView&) override { load(false, std::move(done)); }
//   void load(bool isRefresh, DoneBlock done) {
//     pages.load(this, operation::x, [](int page) { return paramsFor(page); }, isRefresh,
//                [](const Json& row) { return makeInfo(row); }, std::move(done));
//   }
//   // a typed service reply:
//   int page = pages.pageToLoad(isRefresh);
//   Service::list(page, guarded(this, [page, isRefresh](Screen& self, const auto& reply) {
//     self.pages.take(reply, page, isRefresh);
//   }));
// By default a reply with no answer shows the network text (and icon) in
// the no-data row and gives the page number back; a refusal ("errorMsg"
// set) or a page with no data ends the paging; a short page ends it too.
#include "core/net/data_service.h"
#include "core/net/operations.h"
#include "core/net/reply.h"
#include "core/ui/feedback/hud_notice.h"
#include "core/ui/lists/base_table_view.h"
#include "core/ui/lists/custom_table_view.h"
#include "core/ui/kit/screen_requests.h"
#include "core/ui/lists/no_data_cell.h"
#include "platform/base/json.h"
#include "platform/ui/images/image.h"
#include "platform/ui/lists/refresh.h"
#include "platform/ui/lists/table_view.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace nuvrel {

// How a paged list reads a page and moves on. The defaults are the message
// center's; each screen names the rules its design gives it.
struct PagingRules {
  // What makes an answered page a refusal: a non-empty "errorMsg", or a
  // status the operation's success rule does not pass.
  enum class Refusal { ErrorMessage, StatusRule };
  // How the number of the last page loaded moves:
  //   WhenAsked        the next page counts when it is asked for and is given
  //                    back when it fails or is refused;
  //   NextPageWithRows a refresh makes it 1; a next page counts only when it
  //                    added rows (an empty page is asked again);
  //   WithRows         any page, the first included, counts only when it
  //                    added rows (an empty first page is asked again).
  enum class Advance { WhenAsked, NextPageWithRows, WithRows };

  Refusal refusal = Refusal::ErrorMessage;
  Advance advance = Advance::WhenAsked;
  // A refused refresh keeps the rows shown (and their page number) instead
  // of emptying the list.
  bool refusedRefreshKeepsRows = false;
  // A refusal that leaves the list empty puts the no-data text in its row;
  // without, the row keeps what it showed.
  bool refusalShowsNoDataText = true;
  // A page that got no reply is taken as a refusal (no network text; the
  // lists whose services answer a lost reply with the status "0").
  bool noReplyIsRefusal = false;
  // The pull-up footer shows only while the rows fill whole pages (and
  // there is at least one); else the paging ends by the short-page rule.
  bool footerOverWholePages = false;
  // The controller ends each pull of a plain table: the reply ends the
  // header's (a refresh) or the footer's (a next page) refreshing, a refused
  // page toasts its "errorMsg" and any other reloads the table. The footer
  // shows while the rows fill whole pages, judged when a next page is asked
  // and when a refresh is not refused; a next page that adds no row hides it.
  bool endsPulls = false;
};

// What one page did.
struct PageOutcome {
  bool answered = false;  // a reply came
  bool refused = false;   // it was a refusal
  int appended = 0;       // rows it added
};

namespace paged_list_detail {

// The data-source adapters the controller lends a list, by kind.
template <class Row>
struct Cells {
  std::function<const std::vector<Row>&()> rows;
  std::function<std::shared_ptr<ui::TableViewCell>(ui::TableView&, ui::IndexPath, const Row&)> make;

  std::shared_ptr<ui::TableViewCell> cellAt(ui::TableView& table, ui::IndexPath path) const {
    const std::vector<Row>& all = rows();
    if (path.row < 0 || static_cast<size_t>(path.row) >= all.size() || !make) {
      return std::make_shared<ui::TableViewCell>();
    }
    return make(table, path, all[static_cast<size_t>(path.row)]);
  }
  int count() const { return static_cast<int>(rows().size()); }
};

template <class Row>
class BaseListSource : public BaseTableViewDataSource {
 public:
  explicit BaseListSource(Cells<Row> cells) : cells_(std::move(cells)) {}
  int numberOfSectionsInTableView(ui::TableView&, BaseTableView&) override { return 1; }
  int numberOfRowsInTableView(ui::TableView&, int, BaseTableView&) override { return cells_.count(); }
  std::shared_ptr<ui::TableViewCell> cellForRowInTableView(ui::TableView& table, ui::IndexPath path,
                                                           BaseTableView&) override {
    return cells_.cellAt(table, path);
  }

 private:
  Cells<Row> cells_;
};

template <class Row>
class CustomListSource : public CustomTableViewDataSource {
 public:
  explicit CustomListSource(Cells<Row> cells) : cells_(std::move(cells)) {}
  int numberOfRowsInTableView(ui::TableView&, int, CustomTableView&) override { return cells_.count(); }
  std::shared_ptr<ui::TableViewCell> cellForRowInTableView(ui::TableView& table, ui::IndexPath path,
                                                           CustomTableView&) override {
    return cells_.cellAt(table, path);
  }

 private:
  Cells<Row> cells_;
};

// A plain table shows the no-data row itself, while it has no rows.
template <class Row>
class PlainListSource : public ui::TableViewDataSource {
 public:
  PlainListSource(Cells<Row> cells, NoDataRow& noData) : cells_(std::move(cells)), noData_(noData) {}
  int numberOfRowsInSection(ui::TableView&, int) override { return cells_.count() == 0 ? 1 : cells_.count(); }
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table, ui::IndexPath path) override {
    if (cells_.count() == 0) {
      auto cell = noData_.cellFor(table);
      cell->setUserInteractionEnabled(false);
      // The empty list can not be paged on.
      if (auto footer = ui::refreshFooterOf(table)) footer->setHidden(true);
      return cell;
    }
    return cells_.cellAt(table, path);
  }

 private:
  Cells<Row> cells_;
  NoDataRow& noData_;  // the controller's state, which owns this source
};

}  // namespace paged_list_detail

template <class Row, class ListView = BaseTableView>
class PagedList {
  static constexpr bool kBase = std::is_base_of_v<BaseTableView, ListView>;
  static constexpr bool kCustom = std::is_base_of_v<CustomTableView, ListView>;
  // A plain table: the controller shows its rows and its no-data row.
  static constexpr bool kTable = std::is_base_of_v<ui::TableView, ListView>;
  // A plain scroll view (a grid in it): the controller pages, the screen shows.
  static constexpr bool kPlain = std::is_base_of_v<ui::ScrollView, ListView>;
  static_assert(kBase || kCustom || kPlain,
                "a paged list is a BaseTableView, a CustomTableView, or a plain table or scroll view");

 public:
  struct Texts {
    std::string noData;        // an empty list
    std::string network;       // no reply came
    std::string networkImage;  // the icon beside the network text; empty for none
  };
  using MakeCell = std::function<std::shared_ptr<ui::TableViewCell>(ui::TableView&, ui::IndexPath, const Row&)>;

  PagedList(int pageSize, Texts texts, PagingRules rules = {}) : state_(std::make_shared<State>()) {
    state_->pageSize = pageSize;
    state_->texts = std::move(texts);
    state_->rules = rules;
  }

  // The list counts these rows from now on (the screen stays its data source).
  void attach(const std::shared_ptr<ListView>& list) {
    state_->list = list;
    if constexpr (!kPlain) {
      std::weak_ptr<State> weak = state_;
      list->rowCount = [weak]() -> size_t {
        auto state = weak.lock();
        return state ? state->rows.size() : 0;
      };
    }
  }
  // The list counts these rows and shows them through `makeCell`: the
  // controller is its data source from now on.
  void attach(const std::shared_ptr<ListView>& list, MakeCell makeCell) requires(!kPlain || kTable) {
    attach(list);
    State* state = state_.get();  // owns the source below
    paged_list_detail::Cells<Row> cells{[state]() -> const std::vector<Row>& { return state->rows; },
                                        std::move(makeCell)};
    if constexpr (kTable) {
      state_->noDataRow.setStyle(state_->texts.noData, nullptr);
      auto source = std::make_shared<paged_list_detail::PlainListSource<Row>>(std::move(cells), state_->noDataRow);
      list->setDataSource(source);
      state_->source = source;
    } else if constexpr (kBase) {
      auto source = std::make_shared<paged_list_detail::BaseListSource<Row>>(std::move(cells));
      list->dataSource = source;
      state_->source = source;
    } else {
      auto source = std::make_shared<paged_list_detail::CustomListSource<Row>>(std::move(cells));
      list->dataSource = source;
      state_->source = source;
    }
  }

  int pageSize() const { return state_->pageSize; }
  const PagingRules& rules() const { return state_->rules; }
  // The number of the last page loaded (0 before the first).
  int pageIndex() const { return state_->pageIndex; }
  std::vector<Row>& rows() { return state_->rows; }
  const std::vector<Row>& rows() const { return state_->rows; }
  // The row at `index`, or nullptr out of range.
  const Row* rowAt(int index) const {
    return index >= 0 && static_cast<size_t>(index) < state_->rows.size() ? &state_->rows[index] : nullptr;
  }

  // The page to ask for: 1 for a refresh, else the next one (counted now
  // under WhenAsked and given back by take() when the load fails).
  int pageToLoad(bool isRefresh) {
    if (state_->rules.endsPulls && !isRefresh) showFooterOverWholePages();
    if (isRefresh) return 1;
    if (state_->rules.advance == PagingRules::Advance::WhenAsked) return ++state_->pageIndex;
    return state_->pageIndex + 1;
  }

  // Applies one page's reply ("data" a list of JSON rows) for the page last
  // given by pageToLoad; the number of rows it appended.
  template <class MakeRow>
  int take(const Reply<>& reply, bool isRefresh, MakeRow makeRow) {
    return take(reply, askedPage(isRefresh), isRefresh, makeRow).appended;
  }
  // The same for the page `page`.
  template <class MakeRow>
  PageOutcome take(const Reply<>& reply, int page, bool isRefresh, MakeRow makeRow) {
    std::optional<std::vector<Row>> rows;
    if (!reply.data.is_null()) {
      rows.emplace();
      if (reply.data.is_array()) {
        for (const platform::Json& element : reply.data) rows->push_back(makeRow(element));
      }
    }
    return apply(reply, page, isRefresh, std::move(rows));
  }
  // A typed reply: its data is the page's rows (a list, or an optional list
  // where nothing is no data).
  template <class T>
  PageOutcome take(const Reply<T>& reply, int page, bool isRefresh) {
    std::optional<std::vector<Row>> rows;
    if constexpr (requires { reply.data.has_value(); }) {
      if (reply.data) rows.emplace(reply.data->begin(), reply.data->end());
    } else {
      rows.emplace(reply.data.begin(), reply.data.end());
    }
    return apply(reply, page, isRefresh, std::move(rows));
  }

  // One page through the catalogue under the screen's indicator: the reply
  // is applied, then `done` runs (nothing runs once the screen is gone).
  template <class Screen, class MakeRow>
  void load(Screen* screen, const Operation& operation, const std::function<platform::Json(int page)>& paramsFor,
            bool isRefresh, MakeRow makeRow, std::function<void()> done) {
    const int page = pageToLoad(isRefresh);
    std::weak_ptr<State> weakState = state_;
    DataService::call(operation, paramsFor(page),
                      screen->requests().template indicated<platform::Json>(
                          screen, [weakState, page, isRefresh, makeRow = std::move(makeRow),
                                   done = std::move(done)](Screen&, const Reply<>& reply) {
                            auto state = weakState.lock();
                            if (!state) return;
                            PagedList(state).take(reply, page, isRefresh, makeRow);
                            if (done) done();
                          }));
  }

 private:
  struct State {
    int pageSize = 10;
    int pageIndex = 0;
    Texts texts;
    PagingRules rules;
    std::vector<Row> rows;
    std::weak_ptr<ListView> list;
    std::shared_ptr<void> source;  // the data source the list holds weakly
    NoDataRow noDataRow;           // a plain table's
  };
  explicit PagedList(std::shared_ptr<State> state) : state_(std::move(state)) {}

  int askedPage(bool isRefresh) const {
    if (isRefresh) return 1;
    return state_->rules.advance == PagingRules::Advance::WhenAsked ? state_->pageIndex : state_->pageIndex + 1;
  }

  template <class T>
  bool isRefusal(const Reply<T>& reply) const {
    return state_->rules.refusal == PagingRules::Refusal::ErrorMessage ? !reply.status.errorMsg.empty()
                                                                        : !reply.isSuccessful();
  }

  // The page `page` failed or was refused: under WhenAsked its number goes
  // back, unless a later load has moved it since.
  void giveBack(int page) {
    State& s = *state_;
    if (s.rules.advance == PagingRules::Advance::WhenAsked && s.pageIndex == page) s.pageIndex = page - 1;
  }

  template <class T>
  PageOutcome apply(const Reply<T>& reply, int page, bool isRefresh, std::optional<std::vector<Row>> rows) {
    const PageOutcome outcome = applyPage(reply, page, isRefresh, std::move(rows));
    if (state_->rules.endsPulls) endPull(outcome, isRefresh, reply.status.errorMsg);
    return outcome;
  }

  template <class T>
  PageOutcome applyPage(const Reply<T>& reply, int page, bool isRefresh, std::optional<std::vector<Row>> rows) {
    using Advance = PagingRules::Advance;
    State& s = *state_;
    auto list = s.list.lock();
    PageOutcome outcome;
    if (!reply.answered && !s.rules.noReplyIsRefusal) {
      showNoData(list.get(), s.texts.network,
                 s.texts.networkImage.empty() ? nullptr : ui::Image::named(s.texts.networkImage));
      if (!isRefresh) giveBack(page);
      return outcome;
    }
    outcome.answered = reply.answered;
    if (!reply.answered || isRefusal(reply)) {
      outcome.refused = true;
      if (!isRefresh) {
        giveBack(page);
      } else if (!s.rules.refusedRefreshKeepsRows) {
        s.rows.clear();
        s.pageIndex = s.rules.advance == Advance::NextPageWithRows ? 1 : 0;
      }
      setPagingEnded(list.get(), true);
      if (s.rows.empty() && s.rules.refusalShowsNoDataText) showNoData(list.get(), s.texts.noData, nullptr);
      return outcome;
    }
    if (isRefresh) {
      s.rows.clear();
      s.pageIndex = s.rules.advance == Advance::WithRows ? 0 : 1;
    }
    if (!rows) {
      setPagingEnded(list.get(), true);
      return outcome;
    }
    for (Row& row : *rows) s.rows.push_back(std::move(row));
    outcome.appended = static_cast<int>(rows->size());
    const bool countsWithRows =
        s.rules.advance == Advance::WithRows || (s.rules.advance == Advance::NextPageWithRows && !isRefresh);
    if (countsWithRows && outcome.appended > 0) s.pageIndex = page;
    setPagingEnded(list.get(), outcome.appended < s.pageSize);
    if (s.rows.empty()) showNoData(list.get(), s.texts.noData, nullptr);
    return outcome;
  }

  void showNoData(ListView* list, const std::string& text, const ui::ImagePtr& image) {
    if (!list) return;
    if constexpr (kTable) {
      state_->noDataRow.setStyle(text, image);
      list->reloadData();
    } else if constexpr (!kPlain) {
      list->noDataCellStyle(text, image);
    }
  }

  // PagingRules::endsPulls.
  void endPull(const PageOutcome& outcome, bool isRefresh, const std::string& refusal) {
    if constexpr (kTable) {
      auto list = state_->list.lock();
      if (!list) return;
      auto footer = ui::refreshFooterOf(*list);
      if (isRefresh) {
        if (auto header = ui::refreshHeaderOf(*list)) header->endRefreshing();
      } else if (footer) {
        footer->endRefreshing();
      }
      if (outcome.refused) {
        HudNotice::showError(refusal);
        return;
      }
      if (isRefresh) {
        showFooterOverWholePages();
      } else if (outcome.appended == 0 && footer) {
        footer->setHidden(true);
      }
      list->reloadData();
    }
  }

  void showFooterOverWholePages() {
    if constexpr (kTable) {
      auto list = state_->list.lock();
      auto footer = list ? ui::refreshFooterOf(*list) : nullptr;
      if (footer) footer->setHidden(state_->rows.size() % static_cast<size_t>(state_->pageSize) != 0);
    }
  }

  // The short-page rule (a BaseTableView's or CustomTableView's isLoadMore),
  // and the footer when it shows only over whole pages; else a plain list's
  // footer is the screen's.
  void setPagingEnded(ListView* list, bool ended) {
    if (!list) return;
    const State& s = *state_;
    if constexpr (!kPlain) list->isLoadMore = ended;
    std::shared_ptr<ui::RefreshFooter> footer;
    if constexpr (kPlain) {
      footer = ui::refreshFooterOf(*list);
    } else if constexpr (kBase) {
      footer = list->footer();
    }
    if (footer && s.rules.footerOverWholePages) {
      footer->setHidden(s.rows.empty() || s.rows.size() % static_cast<size_t>(s.pageSize) != 0);
    }
  }

  // Shared with the list's row count, its data source and the replies in
  // flight, which must not outlive it.
  std::shared_ptr<State> state_;
};

}  // namespace nuvrel
