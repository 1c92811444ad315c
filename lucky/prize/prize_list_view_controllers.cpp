/*
 * Shows the member's prizes as three paged tables that differ in the list status sent to
 * MyService::getPrize. The base class binds `pages` to the table and lets the header and footer
 * start loads, both of which end in loadPage; the reply goes back into `pages`. Subclasses change
 * only the row preparation, the row height, whether a tap opens the detail and what else triggers
 * a refresh.
 */
#include "lucky/prize/prize_list_view_controllers.h"

#include "core/session/global_utils.h"
#include "core/ui/feedback/hud_notice.h"
#include "core/model/weak_self.h"
#include "core/ui/helpers/theme.h"
#include "lucky/prize/kvr_prize_detail_view_controller.h"
#include "lucky/prize/lucky_logistics_view_controller.h"
#include "lucky/routes.h"
#include "lucky/service/my_service.h"
#include "platform/ui/controllers/navigation_controller.h"

namespace nuvrel {

PrizeListViewController::PrizeListViewController(std::string title, std::string listStatus)
    : listStatus_(std::move(listStatus)) {
  setTitle(std::move(title));
}

// The table is the screen's whole view. viewDidLoad uses tableView_ without a check, so it has to
// exist from here on.
void PrizeListViewController::loadView() {
  tableView_ = std::make_shared<ui::TableView>(ui::Rect{0, 0, 320, 480});
  setView(tableView_);
}

void PrizeListViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  tableView_->separatorStyle = ui::TableViewCellSeparatorStyle::None;
  tableView_->showsVerticalScrollIndicator = false;
  tableView_->setBackgroundColor(kGroundGrey);
  tableView_->setContentInset({0, 0, 49, 0});
  // The rows live in `pages`, which goes with this screen.
  pages.attach(tableView_, [this](ui::TableView& table, ui::IndexPath, const std::shared_ptr<Prize>& prize) {
    auto cell = KVRPrizeCell::prizeCellWithTableView(table);
    cell->setPrize(prize);
    // Runs after setPrize, so an override works on a cell that already has its prize.
    prepareRow(*cell);
    return cell;
  });
  tableView_->setDelegate(sharedFrom(this));
  header = MyRefreshHeader::headerWithRefreshingTarget(this, memberAction(this, &PrizeListViewController::loadNewData));
  header->setAutomaticallyChangeAlpha(true);
  ui::setRefreshHeader(*tableView_, header);
  // Starts the first load, which is why the rows and the header are attached to the table before
  // it.
  header->beginRefreshing();
  footer = ui::RefreshBackStateFooter::footerWithRefreshingBlock(
      memberAction(this, &PrizeListViewController::loadMoreData));
  ui::setRefreshFooter(*tableView_, footer);
  footer->setHidden(true);
}

void PrizeListViewController::loadNewData() { loadPage(true); }

void PrizeListViewController::loadMoreData() { loadPage(false); }

// The page number is fixed when the request leaves and travels with the reply, so take() judges
// the page that was asked for. The block works on the `self` it is handed and does not capture
// `this`.
void PrizeListViewController::loadPage(bool isRefresh) {
  const int page = pages.pageToLoad(isRefresh);
  MyService::getPrize(listStatus_, page,
                      guarded(this, [page, isRefresh](PrizeListViewController& self, const auto& reply) {
                        self.pages.take(reply, page, isRefresh);
                      }));
}

double PrizeListViewController::heightForRowAtIndexPath(ui::TableView&, ui::IndexPath) { return kRowHeight; }

void PrizeListViewController::didSelectRowAtIndexPath(ui::TableView&, ui::IndexPath indexPath) {
  // Null when the row holds no prize, as in an empty list; such a tap does nothing.
  const auto* prize = pages.rowAt(indexPath.row);
  if (!opensDetail() || !prize) return;
  auto detail = std::make_shared<KVRPrizeDetailViewController>();
  detail->prize = *prize;
  detail->hidesBottomBarWhenPushed = true;
  if (auto* nav = navigationController()) nav->pushViewController(detail, true);
}

WillReceivePrizeViewController::WillReceivePrizeViewController() : PrizeListViewController("待领取", "1") {}

void WillReceivePrizeViewController::viewDidLoad() {
  PrizeListViewController::viewDidLoad();
  // Registered after the base has loaded, because prizesDidChange uses the header made there.
  prizesObserver_ = platform::NotificationCenter::defaultCenter().observe(
      KVRPrizesDidChangeNotification, memberAction(this, &WillReceivePrizeViewController::prizesDidChange));
}

// Going through the header shows the pull-down and reaches loadNewData by its target.
void WillReceivePrizeViewController::prizesDidChange() { header->beginRefreshing(); }

ReceivedPrizeViewController::ReceivedPrizeViewController() : PrizeListViewController("已完成", "2") {}

// Brings the cell's share and questionnaire taps back to the two handlers below.
void ReceivedPrizeViewController::prepareRow(KVRPrizeCell& cell) { cell.delegate = sharedFrom(this); }

// A row without a prize fills the whole view. For the others the height is read only after
// setPrize has run on a cell, since that can set it: a cellHeight of 210 is used as is, 0 gives
// 165.
double ReceivedPrizeViewController::heightForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) {
  const auto* row = pages.rowAt(indexPath.row);
  if (!row) return view()->bounds().height();
  const auto& prize = *row;
  auto cell = KVRPrizeCell::prizeCellWithTableView(tableView);
  cell->setPrize(prize);
  // Only completed prizes with a button strip store a height of their own.
  return prize->cellHeight > 0 ? prize->cellHeight : kRowHeight;
}

void ReceivedPrizeViewController::shareButtonDidClick(KVRPrizeCell& cell) {
  auto prize = cell.prize();
  if (!prize || !prize->share) return;
  // Kept in a member so that it outlives this call; its delegate is set weakly, which avoids a
  // cycle with the screen.
  shareManage = std::make_shared<ShareManage>();
  shareManage->delegate = weakFrom(this);
  shareManage->successBlock = [] { HudNotice::showSuccess(kShareSucceeded); };
  const MyPrizeShare& share = *prize->share;
  shareManage->showShareView(share.shareUrl(), share.shareTitle, share.shareIconUrl(), share.shareSummary);
}

// Without a questionnaire, a filled route or a page from that route, the tap opens nothing.
void ReceivedPrizeViewController::questionnaireButtonDidClick(KVRPrizeCell& cell) {
  auto prize = cell.prize();
  if (!prize || !prize->questionnaire || !luckyRoutes().makeQuestionPage) return;
  auto page = luckyRoutes().makeQuestionPage(prize->questionnaire->questionnaireId,
                                             GlobalUtils::addBaseUrl(prize->questionnaire->questionnaireIdUrl));
  if (!page) return;
  page->hidesBottomBarWhenPushed = true;
  if (auto* nav = navigationController()) nav->pushViewController(page, true);
}

ExpirePrizeViewController::ExpirePrizeViewController() : PrizeListViewController("已过期", "3") {}

void ExpirePrizeViewController::prepareRow(KVRPrizeCell& cell) { cell.setUserInteractionEnabled(false); }

}  // namespace nuvrel
