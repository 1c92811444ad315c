/*
 * Shows the member's presents in a paged table and opens the screens that a present leads to. The
 * table asks for rows through refreshData and the block form of loadData; both end in requestPage,
 * which applies the reply to pages before it runs the table's done block, so a reload finds the
 * new rows. Row heights are measured once and kept on the present itself. Rows and the detail
 * screen call back here for sharing, the shop and the questionnaire, so the pushes happen on this
 * controller's navigation stack.
 */
#include "lucky/older/present_view_controller.h"

#include "core/net/data_service.h"
#include "core/net/operations.h"
#include "core/session/global_utils.h"
#include "core/store/settings_keys.h"
#include "core/model/weak_self.h"
#include "core/ui/helpers/view_helpers.h"
#include "lucky/older/present_detail_view_controller.h"
#include "lucky/routes.h"
#include "platform/base/notification_center.h"
#include "platform/base/value.h"
#include "platform/store/settings_store.h"
#include "platform/ui/controllers/navigation_controller.h"

namespace nuvrel {

using platform::Json;

namespace {

std::shared_ptr<Present> presentRowOf(const Json& element) { return BaseModel::initWithDataDic<Present>(element); }

}  // namespace

void PresentViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  initTitle();
  initTable();
}

void PresentViewController::initTitle() {
  loadNavView();
  setBackView("返回");
  setTitle(kTitle);
}

void PresentViewController::initTable() {
  // A rebuild comes here with the old list still in the view; without this the new list would be
  // stacked on top of it.
  if (tableView) tableView->removeFromSuperview();
  tableView = std::make_shared<BaseTableView>(ui::Rect{0, 0, screenWidth(), screenHeight() - 64});
  auto& table = *tableView->myTableView();
  table.setTableFooterView(std::make_shared<ui::View>(ui::Rect{0, 0, 1, 1}));
  table.separatorStyle = ui::TableViewCellSeparatorStyle::None;
  pages.attach(tableView, [this](ui::TableView& table, ui::IndexPath, const std::shared_ptr<Present>& present) {
    auto cell = PresentTableViewCell::cellWithTableView(table);
    // A row that can't be made is handed on as null before the delegate and the present are set on
    // it.
    if (!cell) return cell;
    cell->delegate = sharedFrom(this);
    cell->setInfo(present);
    return cell;
  });
  tableView->delegate = sharedFrom(this);
  tableView->setBackgroundColor(kPageGrey);
  table.setBackgroundColor(kPageGrey);
  view()->addSubview(tableView);

  // The first page is asked for by hand. The reload is bound to the list built here, not to
  // whatever tableView holds when the reply comes.
  refreshData(guarded(tableView, [](BaseTableView& list) { list.myTableView()->reloadData(); }), *tableView);
}

void PresentViewController::viewWillAppear(bool animated) {
  BaseViewController::viewWillAppear(animated);
  auto& settings = platform::SettingsStore::standard();
  // The flag is read before it is cleared below. On a first appearance viewDidLoad has already
  // built a list, so a set flag builds a second one and asks for page one twice.
  if (settings.boolValue(settings_keys::kShowPreRedDot) && tableView) initTable();
  settings.setBool(settings_keys::kShowPreRedDot, false);
  settings.synchronize();
  // Posted on each appearance, whether or not the flag was set.
  platform::NotificationCenter::defaultCenter().post(kUpdatePresentCount);
}

void PresentViewController::requestPage(bool isRefresh, DoneBlock done) {
  // The page is chosen when the request leaves, and isRefresh travels with it so that the reply is
  // applied in the same mode.
  const int page = pages.pageToLoad(isRefresh);
  // With no current member the request still goes out, with an empty memberId.
  Json params{{"memberId", DataService::currentMemberId().value_or("")},
              {"pageSize", std::to_string(kPageSize)},
              {"pageNumber", std::to_string(page)}};
  DataService::call(operation::presentList, params,
                    requests().indicated<Json>(this, [isRefresh, done = std::move(done)](PresentViewController& self,
                                                                                         const Reply<>& reply) {
                      self.loadData(reply, isRefresh);
                      if (done) done();
                    }));
}

int PresentViewController::loadData(const Reply<>& reply, bool isRefresh) {
  // The rows must be updated first, because the check below looks at what is left after this page.
  // A request with no answer skips that check and keeps the look the paging gave it.
  const int added = pages.take(reply, isRefresh, presentRowOf);
  // A reply without "data" ends early in the paging; the empty text still shows.
  if (reply.answered && pages.rows().empty() && tableView) tableView->noDataCellStyle(kNoPresents);
  return added;
}

void PresentViewController::refreshData(DoneBlock done, BaseTableView&) { requestPage(true, std::move(done)); }

void PresentViewController::loadData(DoneBlock done, BaseTableView&) { requestPage(false, std::move(done)); }

std::shared_ptr<Present> PresentViewController::presentAt(int row) const {
  auto* present = pages.rowAt(row);
  return present ? *present : nullptr;
}

float PresentViewController::heightForRowAthIndexPath(ui::TableView&, ui::IndexPath indexPath, BaseTableView& view) {
  // With no rows the table shows its no-data row, which gets the full height of the list.
  if (pages.rows().empty()) return static_cast<float>(view.bounds().height());
  auto present = presentAt(indexPath.row);
  if (!present) return 0;
  // Zero means not measured yet. The sizing row is filled like a visible one and its height plus 1
  // is kept: a fitting height of 149 is stored as 150 and reused on later calls.
  if (present->cellHeight == 0) {
    if (!sizingCell_) sizingCell_ = PresentTableViewCell::loadFromNib();
    if (!sizingCell_) return 0;
    sizingCell_->setInfo(present);
    present->cellHeight = sizingCell_->fittingHeight() + 1;
  }
  return static_cast<float>(present->cellHeight);
}

void PresentViewController::didSelectedRowAthIndexPath(ui::TableView&, ui::IndexPath indexPath, BaseTableView&) {
  auto present = presentAt(indexPath.row);
  // isGet is text, and only "1" opens the detail; a tap on a present with "0" or "2" does nothing.
  if (!present || present->isGet != "1") return;
  auto detail = std::make_shared<PresentDetailViewController>();
  detail->myPresent = present;
  detail->delegate = sharedFrom(this);
  push(detail);
}

void PresentViewController::push(std::shared_ptr<ui::ViewController> screen) {
  // Lets callers pass on a route's result without checking it for null.
  if (!screen) return;
  screen->hidesBottomBarWhenPushed = true;
  if (auto* nav = navigationController()) nav->pushViewController(screen, true);
}

void PresentViewController::showShareView(const std::string& url, const std::string& text,
                                          const std::string& imgUrl) {
  shareManage = std::make_shared<ShareManage>();
  // This controller owns shareManage, so a strong pointer back would keep both alive.
  shareManage->delegate = weakFrom(this);
  shareManage->showShareView(url, text, imgUrl, "");
}

void PresentViewController::goShopBy(const std::shared_ptr<Present>& present) {
  // The route may be unset, and what it makes may lack either half: face takes the settings,
  // screen is what gets pushed.
  if (!present || !luckyRoutes().makeWeixinShopWeb) return;
  auto shop = luckyRoutes().makeWeixinShopWeb();
  if (!shop.screen || !shop.face) return;
  shop.face->setClickType(static_cast<int>(platform::Value(present->clickType).intValue()));
  shop.face->setSearchUrl(GlobalUtils::addBaseUrl(present->buyUrl));
  shop.face->setNotPopAll(true);
  push(shop.screen);
}

void PresentViewController::goToQuestionView(const std::string& url, const std::string& activityId) {
  if (!luckyRoutes().makeActivityQuestionPage) return;
  push(luckyRoutes().makeActivityQuestionPage(activityId, GlobalUtils::addBaseUrl(url)));
}

}  // namespace nuvrel
