/*
 * Shows the current cabinet's goods in a table and leads on to a good's detail, the checkout or
 * the purchase history. The refresh header and the appearance itself both start a fetch; its reply
 * replaces the goods and reloads the table, whose callbacks read that same list. An empty list
 * stands for one placeholder row, so code that indexes the goods has to rule that case out first.
 * The number of the cabinet last answered decides whether an appearance asks at once as well as
 * through the header.
 */
#include "downstairs/downstairs_buy_view_controller.h"

#include "core/net/base_http.h"
#include "core/net/operations.h"
#include "core/session/global_utils.h"
#include "core/ui/feedback/hud_notice.h"
#include "core/model/weak_self.h"
#include "core/ui/controllers/navigation_bar.h"
#include "core/ui/controllers/nuvrel_tab_bar.h"
#include "core/ui/controllers/tab_shell.h"
#include "core/ui/helpers/theme.h"
#include "downstairs/down_buy_confirm_pay_controller.h"
#include "downstairs/down_buy_good_detail_controller.h"
#include "downstairs/history_buy_view_controller.h"
#include "downstairs/list_rows.h"
#include "platform/base/value.h"
#include "platform/ui/controllers/bar_button_item.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/lists/refresh.h"
#include "services/downstairs/downstairs_buy_service.h"

namespace nuvrel {
namespace {

// The current community's sale cabinet as the server names it; nothing
// without a current community.
std::optional<std::string> currentCabinetText() {
  auto area = GlobalUtils::getInstance().getCurrAreaGroup();
  if (!area) return std::nullopt;
  return area->cabinetId.text();
}

// A missing cabinet gives 0, and so does a text that does not read as a number: "12" gives 12,
// "C-0101" gives 0, which is also the value a new screen starts with.
int32_t cabinetNumber(const std::optional<std::string>& cabinet) {
  return cabinet ? static_cast<int32_t>(platform::Value(*cabinet).intValue()) : 0;
}

}  // namespace

DownstairsBuyViewController::DownstairsBuyViewController() { setTitle(kTitle); }

void DownstairsBuyViewController::loadView() {
  tableView_ = std::make_shared<ui::TableView>(ui::Rect{0, 0, 320, 480});
  setView(tableView_);
}

void DownstairsBuyViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  tableView_->separatorStyle = ui::TableViewCellSeparatorStyle::None;
  tableView_->setBackgroundColor(kGroundGrey);
  // The tab's root: the last good ends above the shell's tab view.
  tableView_->setContentInset({0, 0, kTabViewHeight, 0});
  tableView_->setDataSource(sharedFrom(this));
  tableView_->setDelegate(sharedFrom(this));
  if (auto* nav = navigationController()) nav->navigationBar().setTintColor(ui::Color::white());
  auto history = ui::BarButtonItem::withTitle(kHistoryTitle, ui::BarButtonItemStyle::Plain,
                                              memberAction(this, &DownstairsBuyViewController::buyHistory));
  history->tintColor = ui::Color::black();
  history->titleTextAttributes.font = theme::detailFont();
  history->titleTextAttributes.foregroundColor = ui::Color::black();
  navigationItem().setRightBarButtonItem(history);
}

void DownstairsBuyViewController::viewWillAppear(bool animated) {
  ui::ViewController::viewWillAppear(animated);
  // The header is built anew here, and endRefreshing acts on whichever header is held when it is
  // called.
  if (auto* nav = navigationController()) nav->setNavigationBarHidden(false, animated);
  // Every appearance reads the list again.
  header_ = MyRefreshHeader::headerWithRefreshingTarget(
      this, guarded(this, [](DownstairsBuyViewController& self) { self.fetchDataIsNeedNewData(true); }));
  ui::setRefreshHeader(*tableView_, header_);
  // The header sends its request once it has settled, so the direct request further down, when
  // there is one, leaves first.
  header_->beginRefreshing();
  // Screens pushed from here hide the tab bar, so its state is set again on the way back.
  if (hidesBottomBarWhenPushed) hideTabBar(*this);
  else showTabBar(*this);
  BarLook::nearWhite().applyTo(*this);
  // The table is the screen's view and nothing here insets its content for
  // the bar, so it stays below the bar rather than under it.
  extendedLayoutIncludesOpaqueBars = false;
  // Another cabinet than the one last loaded (the first appearance, or the
  // member switched community): ask at once as well.
  if (cabinetNumber(currentCabinetText()) != currentCabinetId) fetchDataIsNeedNewData(true);
  // After a sold-out checkout the list must be fresh, but the refresh begun above normally covers
  // that. The isRefreshing check keeps it from being started twice.
  if (storeEmpty && !header_->isRefreshing()) header_->beginRefreshing();
}

// Without a network nothing is sent and the old goods stay. The header has to be ended by hand
// here, since no reply will come to do it.
void DownstairsBuyViewController::fetchDataIsNeedNewData(bool) {
  if (!BaseHttp::isNetConnect()) {
    HudNotice::showError(kNoNetworkText);
    endRefreshing();
    return;
  }
  requestGoods(true, true);
}

// Unlike the refresh, this skips the network check and leaves currentCabinetId as it was.
void DownstairsBuyViewController::fetchData() { requestGoods(false, false); }

void DownstairsBuyViewController::requestGoods(bool fresh, bool remembersCabinet) {
  // Captured by value, so the reply can be compared with the cabinet that was current when the
  // request left.
  const std::optional<std::string> cabinet = currentCabinetText();
  FetchGoodListParam param;
  param.paramList = std::make_shared<ParamListFetchGood>();
  param.paramList->cabinetId = cabinet;
  auto done = guarded(this, [cabinet, remembersCabinet](DownstairsBuyViewController& self,
                                                        const Reply<std::shared_ptr<FetchGoodListResult>>& reply) {
    // This exit comes before reply.data is dereferenced and leaves goods and currentCabinetId
    // untouched.
    if (reply.exchangeFailed) {
      HudNotice::showError(kNetworkErrorText);
      self.endRefreshing();
      return;
    }
    // A reply for the cabinet of a community the member has left since
    // would show its goods under the new one.
    if (currentCabinetText() != cabinet) {
      self.endRefreshing();
      return;
    }
    const FetchGoodListResult& result = *reply.data;
    // A refusal shows its message but does not return: its data replaces the goods too, which
    // empties the list and brings up the placeholder row.
    if (result.isRefused()) HudNotice::showError(result.errorMsg.text());
    // Assigned before reloadData, because the table's callbacks count and index this list.
    self.goods = result.data;
    self.tableView_->reloadData();
    self.endRefreshing();
    // Recorded after an answered request, refusals included. If the first request for cabinet 12
    // fails, the value stays 0 and the next appearance still sees a difference and asks at once.
    if (remembersCabinet) self.currentCabinetId = cabinetNumber(currentCabinetText());
  });
  DownstairsBuyService::fetchGoodListWith(param, std::move(done), fresh);
}

void DownstairsBuyViewController::endRefreshing() {
  if (header_) header_->endRefreshing();
}

void DownstairsBuyViewController::push(std::shared_ptr<ui::ViewController> screen) {
  // Set before the push, since the navigation controller reads it while pushing.
  screen->hidesBottomBarWhenPushed = true;
  if (auto* nav = navigationController()) nav->pushViewController(std::move(screen), true);
}

void DownstairsBuyViewController::buyHistory() { push(std::make_shared<HistoryBuyViewController>()); }

int DownstairsBuyViewController::numberOfRowsInSection(ui::TableView&, int) {
  // An empty list still reports one row, the placeholder.
  return goods.empty() ? 1 : static_cast<int>(goods.size());
}

std::shared_ptr<ui::TableViewCell> DownstairsBuyViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                     ui::IndexPath indexPath) {
  if (goods.empty()) {
    noDataCell = downstairsEmptyRow(tableView, kEmptyTitle);
    return noDataCell;
  }
  auto cell = DownstairsBuyCell::downstairsBuyCellWithTableView(tableView);
  cell->setGood(goods.at(static_cast<size_t>(indexPath.row)));
  cell->delegate = sharedFrom(this);
  return cell;
}

double DownstairsBuyViewController::heightForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) {
  // The placeholder fills the whole table. With goods, the last row drops the gap: three goods
  // give 130, 130 and 120, a single one 120.
  if (goods.empty()) return tableView.bounds().height();
  return downstairsRowHeight(goods.size(), indexPath.row, kRowHeight, kSingleRowHeight);
}

void DownstairsBuyViewController::didSelectRowAtIndexPath(ui::TableView&, ui::IndexPath indexPath) {
  // Without goods, a tap on the placeholder arrives as row 0, which would index an empty list.
  if (goods.empty() || indexPath.row >= static_cast<int>(goods.size())) return;
  auto detail = std::make_shared<DownBuyGoodDetailController>();
  detail->goodID = goods[static_cast<size_t>(indexPath.row)]->goodsId;
  push(detail);
}

void DownstairsBuyViewController::downstairsBuyCellDidClickBuyButton(DownstairsBuyCell& cell) {
  // The row is looked up at the time of the tap, because a reused cell keeps no position of its
  // own; a cell outside the table gives no path.
  std::optional<ui::IndexPath> path = tableView_->indexPathForCell(cell);
  if (!path || path->row < 0 || path->row >= static_cast<int>(goods.size())) return;
  auto checkout = std::make_shared<DownBuyConfirmPayController>();
  checkout->goodModel = goods[static_cast<size_t>(path->row)];
  // Runs later, from the checkout; viewWillAppear reads the flag when the member comes back.
  checkout->storeEmptyBlock = guarded(this, [](DownstairsBuyViewController& self, bool isEmpty) {
    self.changeStore(isEmpty);
  });
  push(checkout);
}

}  // namespace nuvrel
