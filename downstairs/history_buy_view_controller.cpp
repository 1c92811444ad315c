/*
 * Shows the member's buy history page by page in a table. Pulling the header or the footer leads
 * to load, which asks for one page; the reply goes to takePage, which hands it to pages, sets the
 * footer, reloads the table and stops the pulled control. The table methods then read pages alone,
 * so the row count, the cells and the heights must treat an empty list the same way. loadView has
 * to run before viewDidLoad, which uses the table.
 */
#include "downstairs/history_buy_view_controller.h"

#include "core/session/global_utils.h"
#include "core/ui/feedback/hud_notice.h"
#include "core/model/weak_self.h"
#include "core/ui/controllers/navigation_bar.h"
#include "core/ui/controllers/nuvrel_tab_bar.h"
#include "core/ui/helpers/theme.h"
#include "downstairs/history_buy_cell.h"
#include "downstairs/list_rows.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "services/downstairs/downstairs_buy_service.h"

namespace nuvrel {

HistoryBuyViewController::HistoryBuyViewController() { setTitle(kTitle); }

void HistoryBuyViewController::loadView() {
  tableView_ = std::make_shared<ui::TableView>(ui::Rect{0, 0, 320, 480});
  setView(tableView_);
}

void HistoryBuyViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  tableView_->separatorStyle = ui::TableViewCellSeparatorStyle::None;
  tableView_->setBackgroundColor(kGroundGrey);
  tableView_->setDataSource(sharedFrom(this));
  pages.attach(tableView_);
  tableView_->setDelegate(sharedFrom(this));
  header = MyRefreshHeader::headerWithRefreshingTarget(
      this, memberAction(this, &HistoryBuyViewController::fetchNewHistoryBuyData));
  header->setAutomaticallyChangeAlpha(true);
  ui::setRefreshHeader(*tableView_, header);
  // Starts the first load by way of the header, so opening the screen and pulling the list take
  // the same path.
  header->beginRefreshing();
  footer = ui::RefreshBackStateFooter::footerWithRefreshingBlock(
      memberAction(this, &HistoryBuyViewController::fetchMoreHistoryBuyData));
  ui::setRefreshFooter(*tableView_, footer);
}

void HistoryBuyViewController::viewWillAppear(bool animated) {
  ui::ViewController::viewWillAppear(animated);
  if (auto* nav = navigationController()) nav->setNavigationBarHidden(false, animated);
  if (hidesBottomBarWhenPushed) hideTabBar(*this);
  else showTabBar(*this);
  BarLook::nearWhite().applyTo(*this);
  setBackView(*this, "返回");
  // The table is the screen's view and nothing here insets its content for
  // the bar, so it stays below the bar rather than under it.
  extendedLayoutIncludesOpaqueBars = false;
}

void HistoryBuyViewController::showFooterByCount() {
  // 10 or 20 units keep the footer, and 7 or 12 hide it. None at all also leaves no remainder, so
  // the footer shows on an empty list.
  footer->setHidden(pages.rows().size() % static_cast<size_t>(kPageSize) != 0);
}

void HistoryBuyViewController::fetchNewHistoryBuyData() { load(true); }

void HistoryBuyViewController::fetchMoreHistoryBuyData() { load(false); }

void HistoryBuyViewController::load(bool isRefresh) {
  // The page travels with the callback, so the reply is booked under the page that was asked for.
  const int page = pages.pageToLoad(isRefresh);
  std::string memberId;
  // Without a member the request goes out with an empty memberId.
  if (auto member = GlobalUtils::getInstance().getMember()) memberId = member->memberId.text();
  DownstairsBuyService::getBuyHistoryWith(
      {{"memberId", memberId}, {"pageNumber", std::to_string(page)}, {"pageSize", std::to_string(kPageSize)}},
      guarded(this,
              [page, isRefresh](HistoryBuyViewController& self,
                                const Reply<std::shared_ptr<FetchBuyHistoryResult>>& reply) {
                self.takePage(reply, page, isRefresh);
              }),
      true);
}

void HistoryBuyViewController::takePage(const Reply<std::shared_ptr<FetchBuyHistoryResult>>& reply, int page,
                                        bool isRefresh) {
  ui::RefreshComponent& pulled = isRefresh ? static_cast<ui::RefreshComponent&>(*header) : *footer;
  // The report of a failed exchange follows the stored copy (or nothing).
  if (reply.exchangeFailed) {
    HudNotice::showError(kBusyText);
    pulled.endRefreshing();
    return;
  }
  const FetchBuyHistoryResult& result = *reply.data;
  // A refusal shows its message but goes on: pages still has to take the reply, and a refused
  // refresh empties the list.
  if (result.isRefused()) {
    HudNotice::showError(result.errorMsg.text());
    header->endRefreshing();
  }
  const PageOutcome outcome = pages.take(reply.with(result.data), page, isRefresh);
  // Must come before the empty-page check: after a third page with no units, the 20 held would
  // show the footer again if this ran last.
  showFooterByCount();
  // Without a status nothing came and nothing was stored: the records did
  // not run out, the failure report says so.
  if (!isRefresh && outcome.appended == 0 && !result.status.isNothing()) {
    footer->setHidden(true);
    HudNotice::showError(kNoMoreText);
  }
  tableView_->reloadData();
  pulled.endRefreshing();
}

int HistoryBuyViewController::numberOfRowsInSection(ui::TableView&, int) {
  // An empty list still reports one row, which holds the no-data cell; without it the table would
  // have nothing to show.
  return pages.rows().empty() ? 1 : static_cast<int>(pages.rows().size());
}

std::shared_ptr<ui::TableViewCell> HistoryBuyViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                  ui::IndexPath indexPath) {
  const GoodList& goods = pages.rows();
  if (goods.empty()) {
    noDataCell = downstairsEmptyRow(tableView, kEmptyTitle);
    return noDataCell;
  }
  auto cell = HistoryBuyCell::historyBuyCellWithTableView(tableView);
  cell->setGood(goods.at(static_cast<size_t>(indexPath.row)));
  return cell;
}

double HistoryBuyViewController::heightForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) {
  const GoodList& goods = pages.rows();
  // The empty row fills the whole table; three units give 165, 165 and 150.
  if (goods.empty()) return tableView.bounds().height();
  return downstairsRowHeight(goods.size(), indexPath.row, kRowHeight, kSingleRowHeight);
}

}  // namespace nuvrel
