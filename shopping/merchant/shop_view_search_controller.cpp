/*
 * Searches the merchants of the current community by keyword while the member types, over a
 * blurred picture handed in beforehand. Each change of the text drops the old list with its
 * request, builds a new table and asks for the first page; the table asks for further pages
 * through loadData. Both loads put their rows into `pages`, which also keeps the page number.
 * searchSerial_ goes up with each new keyword, and a reply whose captured number no longer matches
 * is ignored. A tapped row opens the merchant's detail, and cancel leaves for the root screen.
 */
#include "shopping/merchant/shop_view_search_controller.h"

#include "core/net/data_service.h"
#include "core/net/operations.h"
#include "core/session/global_utils.h"
#include "core/model/weak_self.h"
#include "core/ui/helpers/view_helpers.h"
#include "shopping/merchant/home_view_cell.h"
#include "shopping/merchant/shop_info_view_controller.h"
#include "platform/store/device_profile.h"
#include "platform/ui/controllers/application.h"
#include "platform/ui/controllers/navigation_controller.h"

namespace nuvrel {

void ShopViewSearchController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  if (auto* navigation = navigationController()) navigation->setNavigationBarHidden(true, false);
  const auto& device = platform::DeviceProfile::current();
  const double w = device.width;
  const double h = device.height;

  // The picture may be null, in which case the background stays without an image. Otherwise the
  // blurred copy replaces the original in the field.
  if (searchbgImg) searchbgImg = searchbgImg->blurred(20, ui::Color{0.9, 0.9, 0.9, 0.73}, 0.8);
  bgImgView = std::make_shared<ui::ImageView>(ui::Rect{0, 0, w, h});
  bgImgView->setImage(searchbgImg);
  view()->addSubview(bgImgView);

  auto bar = std::make_shared<ui::View>(ui::Rect{0, 20, w, 44});
  // The 100 points left over are the margin of 20, a gap of 10, the cancel button's 60 and 10 at
  // the right edge. On a width of 375 the box is 275 wide and the button starts at 305.
  const double boxW = w - 100;
  auto box = std::make_shared<ui::View>(ui::Rect{20, 7, boxW, 30});
  box->setBackgroundColor(ui::Color::rgb(236, 235, 235));
  box->layer().cornerRadius = 15;
  box->setClipsToBounds(true);
  auto glass = std::make_shared<ui::ImageView>(ui::Rect{10, 8, 15, 15});
  glass->setImage(ui::Image::named("search"));
  box->addSubview(glass);
  searchField = std::make_shared<ui::TextField>(ui::Rect{30, 0, boxW - 20, 30});
  searchField->borderStyle = ui::TextBorderStyle::None;
  searchField->placeholder = kPlaceholder;
  searchField->font = theme::captionFont();
  searchField->keyboardType = ui::KeyboardType::URL;
  searchField->returnKeyType = ui::ReturnKeyType::Search;
  searchField->delegate = sharedFrom(this);
  box->addSubview(searchField);
  bar->addSubview(box);
  cancelBtn = systemButton({.title = kCancel, .titleColour = kAccentBlue, .frame = ui::Rect{boxW + 30, 7, 60, 30}});
  cancelBtn->addTarget(this, memberAction(this, &ShopViewSearchController::popCtl), ui::kControlEventTouchUpInside);
  bar->addSubview(cancelBtn);
  view()->addSubview(bar);

  // The list area begins at 64, below the 20 points above the bar and the bar's own 44.
  contentView = std::make_shared<ui::View>(ui::Rect{0, 64, w, h - 64});
  view()->addSubview(contentView);

  auto& center = platform::NotificationCenter::defaultCenter();
  // Passing the field as the last argument limits the observer to this field, so typing in another
  // one starts no search.
  textObserver_ = center.observe(ui::kTextFieldTextDidChangeNotification,
                                 guarded(this, [](ShopViewSearchController& self, const platform::Notification&) {
                                   self.textFiledEditChanged();
                                 }),
                                 searchField.get());
  // A merchant row shown here presents its call sheet here.
  callSheetObserver_ = center.observe(
      kShopCallSheetNotification, guarded(this, [](ShopViewSearchController& self, const platform::Notification& note) {
        if (auto sheet = callSheetFor(note, *self.view())) self.presentViewController(sheet, true);
      }));
  searchField->becomeFirstResponder();
}

// Loading happens once, but a detail screen pushed from here may bring the navigation bar back, so
// it is hidden again on each appearance.
void ShopViewSearchController::viewWillAppear(bool animated) {
  BaseViewController::viewWillAppear(animated);
  if (auto* navigation = navigationController()) navigation->setNavigationBarHidden(true, false);
}

void ShopViewSearchController::viewWillDisappear(bool animated) {
  BaseViewController::viewWillDisappear(animated);
  ui::Application::shared().setStatusBarStyle(ui::StatusBarStyle::LightContent, true);
}

void ShopViewSearchController::textFiledEditChanged() {
  const std::string text = searchField->text();
  // A notification that leaves the text as it was must not throw away the list and search again.
  if (text == searchKey) return;
  searchKey = text;
  // The search cancelled below takes its indicator with it.
  requests().hideIndicator();
  if (req) req.cancel();
  req = {};
  // Raised even when the field is now empty, so a reply still on its way, say with 4 captured
  // while the counter is at 5, finds no match.
  ++searchSerial_;
  if (showShopTable) {
    showShopTable->removeFromSuperview();
    showShopTable.reset();
  }
  // An emptied field leaves the screen without a list and sends nothing.
  if (text.empty()) return;
  showShopTable = std::make_shared<CustomTableView>(contentView->bounds());
  auto self = sharedFrom(this);
  showShopTable->dataSource = self;
  showShopTable->delegate = self;
  // Joins the row store to the new table; this has to come before the search below, which clears
  // the rows and takes the page number from it.
  pages.attach(showShopTable);
  auto footer = std::make_shared<ui::View>(ui::Rect{0, 0, contentView->bounds().size.width, 1});
  footer->setBackgroundColor(ui::Color::clear());
  showShopTable->homeTableView()->setTableFooterView(footer);
  // The rows are clear over the blurred picture; a pull-down asks for
  // nothing here, so its header would only show through them.
  showShopTable->header()->setHidden(true);
  contentView->addSubview(showShopTable);
  searchShopByKey(text);
}

// Shared by the first search and the later pages, so both ask with the same page size. Without a
// current community the area id is sent as empty text.
platform::Json ShopViewSearchController::searchParams(const std::string& key, int page) const {
  auto area = GlobalUtils::getInstance().getCurrAreaGroup();
  return {{"keyWord", key},
          {"areaId", area ? area->areaId.text() : std::string()},
          {"pageSize", std::to_string(kPageSize)},
          {"pageNumber", std::to_string(page)}};
}

// Starts the keyword from its first page. The old rows are cleared before the request, so they are
// not shown under the new keyword while the answer is awaited.
void ShopViewSearchController::searchShopByKey(const std::string& key) {
  pages.rows().clear();
  const int page = pages.pageToLoad(true);
  const uint64_t serial = searchSerial_;
  auto answer =
      requests().indicated<platform::Json>(this, [page](ShopViewSearchController& self, const Reply<>& reply) {
        self.req = {};
        self.pages.take(reply, page, true,
                        [](const platform::Json& row) { return Shop::initDict(row, shopListKeys()); });
        // Still the list it was asked for: a new keyword drops this reply first.
        if (self.showShopTable) self.showShopTable->doneLoadingTableViewData();
      });
  // The call is kept in req so that the next change of the text can cancel it. The serial check
  // stands outside the indicated handler, so a stale reply touches neither req, which may already
  // hold the newer call, nor the new list.
  req = DataService::call(operation::shopSearch, searchParams(key, page),
                          guarded(this, [serial, answer = std::move(answer)](ShopViewSearchController& self,
                                                                             const Reply<>& reply) {
                            // A cancelled search answers nothing (its indicator went with it).
                            if (serial == self.searchSerial_) answer(reply);
                          }));
}

void ShopViewSearchController::loadData(LoadDoneBlock done, CustomTableView&) {
  const int page = pages.pageToLoad(false);
  const uint64_t serial = searchSerial_;
  // This call is not stored in req, so a new keyword cannot cancel it; the serial check alone
  // keeps its rows out of the new list.
  DataService::call(
      operation::shopSearch, searchParams(searchKey, page),
      guarded(this, [serial, page, done = std::move(done)](ShopViewSearchController& self, const Reply<>& reply) {
        // A page of a keyword the member has since changed (and of its list) is dropped.
        int64_t added = 0;
        if (serial == self.searchSerial_) {
          added = self.pages.take(reply, page, false, [](const platform::Json& row) {
            return Shop::initDict(row, shopListKeys());
          }).appended;
        }
        // Runs for a dropped reply too, with 0 added rows, so the caller waiting for the load is
        // still told that it ended.
        if (done) done(added);
      }));
}

void ShopViewSearchController::refreshData(DoneBlock done, CustomTableView&) {
  // A pull-down asks for nothing.
  if (done) done();
}

void ShopViewSearchController::popCtl() {
  if (auto* navigation = navigationController()) navigation->popToRootViewController(true);
}

// The search key on the keyboard only closes it, since the results already follow each change of
// the text.
bool ShopViewSearchController::textFieldShouldReturn(ui::TextField& textField) {
  textField.resignFirstResponder();
  return true;
}

void ShopViewSearchController::scrollViewDidScroll(ui::ScrollView&) {
  if (searchField) searchField->resignFirstResponder();
}

// Gives null for a row without a merchant, such as row 0 of an empty list, and the callers below
// depend on that.
std::shared_ptr<Shop> ShopViewSearchController::shopAt(int row) const {
  const auto* shop = pages.rowAt(row);
  return shop ? *shop : nullptr;
}

int ShopViewSearchController::numberOfRowsInTableView(ui::TableView&, int, CustomTableView&) {
  // The empty cell counts as one row.
  return pages.rows().empty() ? 1 : static_cast<int>(pages.rows().size());
}

std::shared_ptr<ui::TableViewCell> ShopViewSearchController::cellForRowInTableView(ui::TableView& tableView,
                                                                                   ui::IndexPath indexPath,
                                                                                   CustomTableView&) {
  // The single row of an empty list has no merchant, so no cell is returned for it.
  auto shop = shopAt(indexPath.row);
  auto cell = shop ? merchantCell(tableView, *shop) : nullptr;
  // The blurred picture shows through the rows.
  if (cell) cell->setBackgroundColor(ui::Color::clear());
  return cell;
}

float ShopViewSearchController::heightForRowAthIndexPath(ui::TableView&, ui::IndexPath indexPath,
                                                         CustomTableView&) {
  // The 64 points are those above contentView, so the height passed on is that of the list area.
  return static_cast<float>(merchantRowHeight(indexPath.row, pages.rows().size(), view()->bounds().size.height - 64));
}

void ShopViewSearchController::didSelectedRowAthIndexPath(ui::TableView&, ui::IndexPath indexPath, CustomTableView&) {
  auto shop = shopAt(indexPath.row);
  // A tap on the row of an empty list opens nothing.
  if (!shop) return;
  auto detail = std::make_shared<ShopInfoViewController>();
  // The merchant is handed over before the push, so the detail has it when its view loads.
  detail->setShopInfo(shop);
  detail->hidesBottomBarWhenPushed = true;
  detail->setIsTableViewShow(hidesBottomBarWhenPushed);
  if (auto* navigation = navigationController()) navigation->pushViewController(detail, true);
}

}  // namespace nuvrel
