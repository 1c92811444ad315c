#include "downstairs/history_buy_view_controller.h"

#include "core/session/global_utils.h"
#include "core/ui/hud_notice.h"
#include "core/ui/kit/weak_self.h"
#include "core/ui/navigation_bar.h"
#include "core/ui/nuvrel_tab_bar.h"
#include "downstairs/history_buy_cell.h"
#include "downstairs/list_rows.h"
#include "downstairs/service/downstairs_buy_service.h"
#include "platform/ui/navigation_controller.h"

namespace nuvrel {

HistoryBuyViewController::HistoryBuyViewController() { setTitle(kTitle); }

void HistoryBuyViewController::loadView() {
  tableView_ = std::make_shared<ui::TableView>(ui::Rect{0, 0, 320, 480});
  setView(tableView_);
}

void HistoryBuyViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  tableView_->separatorStyle = ui::TableViewCellSeparatorStyle::None;
  tableView_->setBackgroundColor(ui::Color::rgb(238, 238, 238));
  tableView_->setDataSource(std::dynamic_pointer_cast<ui::TableViewDataSource>(shared_from_this()));
  tableView_->setDelegate(std::dynamic_pointer_cast<ui::TableViewDelegate>(shared_from_this()));
  header = MyRefreshHeader::headerWithRefreshingTarget(
      this, memberAction(this, &HistoryBuyViewController::fetchNewHistoryBuyData));
  header->setAutomaticallyChangeAlpha(true);
  ui::setRefreshHeader(*tableView_, header);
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
  initNavigationBar(*this);
  // The table is the screen's view and nothing here insets its content for
  // the bar, so it stays below the bar rather than under it.
  extendedLayoutIncludesOpaqueBars = false;
}

platform::Json HistoryBuyViewController::pageParams() const {
  std::string memberId;
  if (auto member = GlobalUtils::getInstance().getMember()) memberId = member->memberId.text();
  return {{"memberId", memberId}, {"pageNumber", std::to_string(page)}, {"pageSize", kPageSize}};
}

void HistoryBuyViewController::showRefusal(const FetchBuyHistoryResult& result) {
  if (!result.isRefused()) return;
  HudNotice::showError(result.errorMsg.text());
  header->endRefreshing();
}

void HistoryBuyViewController::showFooterByCount() { footer->setHidden(historyBuyGoods.size() % 10 != 0); }

void HistoryBuyViewController::fetchNewHistoryBuyData() {
  page = 1;
  DownstairsBuyService::getBuyHistoryWith(
      pageParams(),
      guarded(this,
              [](HistoryBuyViewController& self, const Reply<std::shared_ptr<FetchBuyHistoryResult>>& reply) {
                if (reply.exchangeFailed) {
                  HudNotice::showError(kBusyText);
                  self.header->endRefreshing();
                  return;
                }
                const FetchBuyHistoryResult& result = *reply.data;
                self.showRefusal(result);
                self.historyBuyGoods = result.data;
                self.showFooterByCount();
                self.tableView_->reloadData();
                self.header->endRefreshing();
              }),
      true);
}

void HistoryBuyViewController::fetchMoreHistoryBuyData() {
  page += 1;
  DownstairsBuyService::getBuyHistoryWith(
      pageParams(),
      guarded(this,
              [](HistoryBuyViewController& self, const Reply<std::shared_ptr<FetchBuyHistoryResult>>& reply) {
                if (reply.exchangeFailed) {
                  HudNotice::showError(kBusyText);
                  self.footer->endRefreshing();
                  return;
                }
                const FetchBuyHistoryResult& result = *reply.data;
                self.showRefusal(result);
                self.historyBuyGoods.insert(self.historyBuyGoods.end(), result.data.begin(), result.data.end());
                self.showFooterByCount();
                if (result.data.empty()) {
                  // Ask for the same page next time rather than skip it.
                  self.page -= 1;
                  // Without a status the exchange failed and nothing was
                  // stored: the records did not run out, the failure says so.
                  if (!result.status.isNothing()) {
                    self.footer->setHidden(true);
                    HudNotice::showError(kNoMoreText);
                  }
                }
                self.tableView_->reloadData();
                self.footer->endRefreshing();
              }),
      true);
}

int HistoryBuyViewController::numberOfRowsInSection(ui::TableView&, int) {
  return historyBuyGoods.empty() ? 1 : static_cast<int>(historyBuyGoods.size());
}

std::shared_ptr<ui::TableViewCell> HistoryBuyViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                  ui::IndexPath indexPath) {
  if (historyBuyGoods.empty()) {
    noDataCell = downstairsEmptyRow(tableView, kEmptyTitle);
    return noDataCell;
  }
  auto cell = HistoryBuyCell::historyBuyCellWithTableView(tableView);
  cell->setGood(historyBuyGoods.at(static_cast<size_t>(indexPath.row)));
  return cell;
}

double HistoryBuyViewController::heightForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) {
  if (historyBuyGoods.empty()) return tableView.bounds().height();
  return downstairsRowHeight(historyBuyGoods.size(), indexPath.row, kRowHeight, kSingleRowHeight);
}

}  // namespace nuvrel
