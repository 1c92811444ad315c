/*
 * Runs the coin page: a head with the total above a paged list of records. viewDidLoad() builds
 * the list and head, then starts two independent requests, one for the first page of records and
 * one for the total and rules address. The second reply fills ruleUrl and totalScore, which the
 * head and the rules button read, while the list's delegate calls pass straight to the record
 * pages.
 */
#include "earning/coins/yun_coin_view_controller.h"

#include "core/net/data_service.h"
#include "core/session/global_utils.h"
#include "core/ui/helpers/theme.h"
#include "core/ui/widgets/adv_web_view_controller.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/views/screen.h"

namespace nuvrel {

using platform::Json;

YunCoinViewController::YunCoinViewController() { setTitle(kTitle); }

void YunCoinViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  loadNavView();
  setBackView("返回");

  tableView = records.makeList(sharedFrom(this));
  headView = YunBiHeadView::build(ui::Screen::mainScreen().bounds().width());
  // Set before the head is shown, so the button has its action from the first tap on.
  headView->clickRuleBlock = memberAction(this, &YunCoinViewController::goToYunCardRuleUrl);
  tableView->myTableView()->setTableHeaderView(headView);
  view()->addSubview(tableView);
  records.loadFirstPage(this, tableView);
  requestYunBi();
}

void YunCoinViewController::requestYunBi() {
  DataService::call(operation::coinTotal, {{"memberId", DataService::currentMemberId().value_or("")}},
                    memberAction(this, &YunCoinViewController::loadYunCardAndRuleUrlData));
}

// No reply gives the page's own busy text, a refusal gives the server's message, and both return
// before totalScore, ruleUrl and the head are touched.
void YunCoinViewController::loadYunCardAndRuleUrlData(const Reply<>& reply) {
  if (!reply.answered) {
    makeToast(kSummaryBusy);
    return;
  }
  if (!reply.isSuccessful()) {
    makeToast(reply.status.errorMsg);
    return;
  }
  // A success without "data" leaves the head as it was.
  if (!reply.data.is_object()) return;
  // The Json() default covers an absent key, and Value turns what was sent into the text the label
  // takes.
  totalScore = platform::Value(reply.data.value("totalScore", Json())).text();
  ruleUrl = platform::Value(reply.data.value("ruleUrl", Json())).text();
  refreshHeadView();
}

void YunCoinViewController::refreshHeadView() {
  if (headView) headView->changeCounts(totalScore);
}

void YunCoinViewController::goToYunCardRuleUrl() {
  // Empty until the summary has arrived, so an early tap gets a toast instead of a page with no
  // address.
  if (ruleUrl.empty()) {
    makeToast(kNoRuleUrl);
    return;
  }
  auto page = std::make_shared<AdvWebViewController>();
  page->hidesBottomBarWhenPushed = true;
  // The server's address is completed with the base before the page gets it.
  page->setSearchUrl(GlobalUtils::addBaseUrl(ruleUrl));
  if (auto* nav = navigationController()) nav->pushViewController(page, true);
}

float YunCoinViewController::heightForRowAthIndexPath(ui::TableView&, ui::IndexPath indexPath, BaseTableView& view) {
  return records.height(indexPath, view);
}

// The flag picks the page: true asks for page 1 again, while loadData() passes false to go on to
// the page after the last one loaded. In both, done is handed on to the pages with the request.
void YunCoinViewController::refreshData(DoneBlock done, BaseTableView&) { records.load(this, true, std::move(done)); }

void YunCoinViewController::loadData(DoneBlock done, BaseTableView&) { records.load(this, false, std::move(done)); }

}  // namespace nuvrel
