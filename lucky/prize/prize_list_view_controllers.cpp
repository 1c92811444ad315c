#include "lucky/prize/prize_list_view_controllers.h"

#include "core/session/global_utils.h"
#include "core/ui/hud_notice.h"
#include "core/ui/kit/weak_self.h"
#include "lucky/prize/kvr_prize_detail_view_controller.h"
#include "lucky/prize/lucky_logistics_view_controller.h"
#include "lucky/routes.h"
#include "lucky/service/my_service.h"
#include "platform/ui/navigation_controller.h"

namespace nuvrel {

PrizeListViewController::PrizeListViewController(std::string title, std::string listStatus)
    : listStatus_(std::move(listStatus)) {
  setTitle(std::move(title));
}

void PrizeListViewController::loadView() {
  tableView_ = std::make_shared<ui::TableView>(ui::Rect{0, 0, 320, 480});
  setView(tableView_);
}

void PrizeListViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  tableView_->separatorStyle = ui::TableViewCellSeparatorStyle::None;
  tableView_->showsVerticalScrollIndicator = false;
  tableView_->setBackgroundColor(ui::Color::rgb(238, 238, 238));
  tableView_->setContentInset({0, 0, 49, 0});
  tableView_->setDataSource(std::dynamic_pointer_cast<ui::TableViewDataSource>(shared_from_this()));
  tableView_->setDelegate(std::dynamic_pointer_cast<ui::TableViewDelegate>(shared_from_this()));
  header = MyRefreshHeader::headerWithRefreshingTarget(this, memberAction(this, &PrizeListViewController::loadNewData));
  header->setAutomaticallyChangeAlpha(true);
  ui::setRefreshHeader(*tableView_, header);
  header->beginRefreshing();
  footer = ui::RefreshBackStateFooter::footerWithRefreshingBlock(
      memberAction(this, &PrizeListViewController::loadMoreData));
  ui::setRefreshFooter(*tableView_, footer);
  footer->setHidden(true);
}

void PrizeListViewController::showFooterByCount() { footer->setHidden(prizes.size() % kPageSize != 0); }

void PrizeListViewController::loadNewData() {
  page = 1;
  MyService::getPrize(listStatus_, page,
                      guarded(this, [](PrizeListViewController& self, const Reply<std::optional<MyService::PrizeList>>& reply) {
                        if (reply.status.isSuccessful()) {
                          self.prizes = reply.data.value_or(MyService::PrizeList{});
                          self.showFooterByCount();
                          self.tableView_->reloadData();
                        } else {
                          HudNotice::showError(reply.status.errorMsg);
                        }
                        self.header->endRefreshing();
                      }));
}

void PrizeListViewController::loadMoreData() {
  page += 1;
  showFooterByCount();
  MyService::getPrize(listStatus_, page,
                      guarded(this, [](PrizeListViewController& self, const Reply<std::optional<MyService::PrizeList>>& reply) {
                        if (reply.status.isSuccessful()) {
                          const MyService::PrizeList received = reply.data.value_or(MyService::PrizeList{});
                          if (received.empty()) self.footer->setHidden(true);
                          self.prizes.insert(self.prizes.end(), received.begin(), received.end());
                          self.tableView_->reloadData();
                        } else {
                          HudNotice::showError(reply.status.errorMsg);
                          // Ask for the same page on the next pull rather than skip it.
                          self.page -= 1;
                        }
                        self.footer->endRefreshing();
                      }));
}

int PrizeListViewController::numberOfRowsInSection(ui::TableView&, int) {
  return prizes.empty() ? 1 : static_cast<int>(prizes.size());
}

std::shared_ptr<ui::TableViewCell> PrizeListViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                 ui::IndexPath indexPath) {
  if (prizes.empty()) {
    auto cell = std::dynamic_pointer_cast<NoDataCell>(tableView.dequeueReusableCellWithIdentifier(kNoDataCellIdentifier));
    noDataCell = cell ? cell : NoDataCell::loadFromNib();
    noDataCell->setUserInteractionEnabled(false);
    noDataCell->setTitle(kEmptyTitle);
    footer->setHidden(true);
    return noDataCell;
  }
  auto cell = KVRPrizeCell::prizeCellWithTableView(tableView);
  cell->setPrize(prizes.at(static_cast<size_t>(indexPath.row)));
  prepareRow(*cell);
  return cell;
}

double PrizeListViewController::heightForRowAtIndexPath(ui::TableView&, ui::IndexPath) { return kRowHeight; }

void PrizeListViewController::didSelectRowAtIndexPath(ui::TableView&, ui::IndexPath indexPath) {
  if (!opensDetail() || prizes.empty() || indexPath.row < 0 || static_cast<size_t>(indexPath.row) >= prizes.size())
    return;
  auto detail = std::make_shared<KVRPrizeDetailViewController>();
  detail->prize = prizes[static_cast<size_t>(indexPath.row)];
  detail->hidesBottomBarWhenPushed = true;
  if (auto* nav = navigationController()) nav->pushViewController(detail, true);
}

WillReceivePrizeViewController::WillReceivePrizeViewController() : PrizeListViewController("待领取", "1") {}

void WillReceivePrizeViewController::viewDidLoad() {
  PrizeListViewController::viewDidLoad();
  prizesObserver_ = platform::NotificationCenter::defaultCenter().observe(
      KVRPrizesDidChangeNotification, memberAction(this, &WillReceivePrizeViewController::prizesDidChange));
}

void WillReceivePrizeViewController::prizesDidChange() { header->beginRefreshing(); }

ReceivedPrizeViewController::ReceivedPrizeViewController() : PrizeListViewController("已完成", "2") {}

void ReceivedPrizeViewController::prepareRow(KVRPrizeCell& cell) {
  cell.delegate = std::dynamic_pointer_cast<KVRPrizeCellDelagate>(shared_from_this());
}

double ReceivedPrizeViewController::heightForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) {
  if (prizes.empty()) return view()->bounds().height();
  auto cell = KVRPrizeCell::prizeCellWithTableView(tableView);
  const auto& prize = prizes.at(static_cast<size_t>(indexPath.row));
  cell->setPrize(prize);
  // Only completed prizes with a button strip store a height of their own.
  return prize->cellHeight > 0 ? prize->cellHeight : kRowHeight;
}

void ReceivedPrizeViewController::shareButtonDidClick(KVRPrizeCell& cell) {
  auto prize = cell.prize();
  if (!prize || !prize->share) return;
  shareManage = std::make_shared<ShareManage>();
  shareManage->delegate = weakFrom(this);
  shareManage->successBlock = [] { HudNotice::showSuccess(kShareSucceeded); };
  const MyPrizeShare& share = *prize->share;
  shareManage->showShareView(share.shareUrl(), share.shareTitle, share.shareIconUrl(), share.shareSummary);
}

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
