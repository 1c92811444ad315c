#pragma once
// The paging of the coin mall's plain lists (a good's comments, the member's
// orders and vouchers): ten rows a page, a pull-down header that refreshes
// page 1 and starts at once, and a pull-up footer shown only while the rows
// held fill whole pages. A refused page keeps the rows; a refused next page
// gives its number back, so the next pull asks for it again.
//
// How to use (members of a list screen over a ui::TableView):
//   FooterPaging<std::shared_ptr<Order>> paging;
//   paging.install(*table, this, &Screen::loadNewData, &Screen::loadMoreData);     // in viewDidLoad
//   void loadNewData() { Service::list(paging.beginNew(), guarded(this, [](Screen& s, const auto& r) {
//     if (s.paging.takeNew(r, identity)) s.table->reloadData(); })); }
//   void loadMoreData() { Service::list(paging.beginMore(), ... paging.takeMore(r, identity) ...); }
//   cellForRow: if (paging.rows.empty()) return paging.noDataCellFor(table, kNoData);
#include "core/net/reply.h"
#include "core/ui/hud_notice.h"
#include "core/ui/kit/weak_self.h"
#include "core/ui/my_refresh_header.h"
#include "core/ui/no_data_cell.h"
#include "platform/ui/refresh.h"
#include "platform/ui/table_view.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nuvrel {

template <class Row>
class FooterPaging {
 public:
  static constexpr int kPageSize = 10;

  std::vector<Row> rows;
  // The last page asked for.
  int page = 0;
  std::shared_ptr<MyRefreshHeader> header;
  std::shared_ptr<ui::RefreshBackStateFooter> footer;
  std::shared_ptr<NoDataCell> noDataCell;

  // The header (fading with the pull, refreshing now) and the hidden footer.
  template <class Screen>
  void install(ui::TableView& table, Screen* screen, void (Screen::*loadNew)(), void (Screen::*loadMore)()) {
    header = MyRefreshHeader::headerWithRefreshingTarget(screen, memberAction(screen, loadNew));
    header->setAutomaticallyChangeAlpha(true);
    ui::setRefreshHeader(table, header);
    footer = ui::RefreshBackStateFooter::footerWithRefreshingBlock(memberAction(screen, loadMore));
    ui::setRefreshFooter(table, footer);
    footer->setHidden(true);
    header->beginRefreshing();
  }

  bool rowAt(int index, Row& row) const {
    if (index < 0 || static_cast<size_t>(index) >= rows.size()) return false;
    row = rows[static_cast<size_t>(index)];
    return true;
  }

  int beginNew() { return page = 1; }
  int beginMore() {
    ++page;
    showFooterByCount();
    return page;
  }

  // Applies the first page's reply; true when the rows changed.
  template <class T, class MakeRow>
  bool takeNew(const Reply<std::optional<std::vector<std::shared_ptr<T>>>>& reply, MakeRow makeRow) {
    bool changed = false;
    if (reply.status.isSuccessful()) {
      rows.clear();
      if (reply.data) {
        for (const auto& item : *reply.data) rows.push_back(makeRow(item));
      }
      showFooterByCount();
      changed = true;
    } else {
      HudNotice::showError(reply.status.errorMsg);
    }
    if (header) header->endRefreshing();
    return changed;
  }

  // Applies a next page's reply; true when the rows changed.
  template <class T, class MakeRow>
  bool takeMore(const Reply<std::optional<std::vector<std::shared_ptr<T>>>>& reply, MakeRow makeRow) {
    bool changed = false;
    if (reply.status.isSuccessful()) {
      if (!reply.data || reply.data->empty()) {
        if (footer) footer->setHidden(true);
      } else {
        for (const auto& item : *reply.data) rows.push_back(makeRow(item));
      }
      changed = true;
    } else {
      HudNotice::showError(reply.status.errorMsg);
      // Ask for the same page on the next pull rather than skip it.
      --page;
    }
    if (footer) footer->endRefreshing();
    return changed;
  }

  void showFooterByCount() {
    if (footer) footer->setHidden(rows.size() % kPageSize != 0);
  }

  // The one untouchable row of an empty list; it hides the footer.
  std::shared_ptr<NoDataCell> noDataCellFor(ui::TableView& table, const std::string& title,
                                            const std::string& imageName = "") {
    auto cell = std::dynamic_pointer_cast<NoDataCell>(table.dequeueReusableCellWithIdentifier(kNoDataCellIdentifier));
    noDataCell = cell ? cell : NoDataCell::loadFromNib();
    noDataCell->setUserInteractionEnabled(false);
    if (!imageName.empty()) noDataCell->setNoDataIconImage(imageName);
    noDataCell->setNoDataTitle(title);
    if (footer) footer->setHidden(true);
    return noDataCell;
  }
};

}  // namespace nuvrel
