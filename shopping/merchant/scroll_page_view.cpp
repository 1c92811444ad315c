/*
 * Lays out one merchant list per category in a horizontal pager, tracks the page in view and loads
 * the lists from the server. contentItems and pages_ run in parallel: the list at an index shows
 * the rows held by the pager at the same index, and pagesOf relies on that. A list asks for data
 * through refreshData or loadData; both go to load, which sends the request, merges the reply into
 * the pager and reports how many rows were added. Page changes and row taps go on to the delegate.
 */
#include "shopping/merchant/scroll_page_view.h"

#include "core/net/data_service.h"
#include "core/net/operations.h"
#include "core/session/global_utils.h"
#include "core/model/weak_self.h"
#include "core/ui/lists/list_picture_header.h"
#include "shopping/merchant/home_view_cell.h"

#include <cmath>

namespace nuvrel {

ScrollPageView::ScrollPageView(ui::Rect frame) : ui::View(frame) {
  scrollView = std::make_shared<ui::ScrollView>(ui::Rect{0, 0, frame.width(), frame.height()});
  scrollView->setPagingEnabled(true);
  scrollView->showsHorizontalScrollIndicator = false;
  addSubview(scrollView);
}

// Needs this view to be owned by a shared_ptr already, since sharedFrom(this) supplies the
// delegate; the constructor could not do this work. Input that is not an array creates no pages.
void ScrollPageView::setContentOfTables(const platform::Json& items) {
  if (!items.is_array()) return;
  const double w = bounds().size.width;
  const double h = bounds().size.height;
  auto self = sharedFrom(this);
  scrollView->delegate = self;
  for (size_t i = 0; i < items.size(); ++i) {
    // Pages sit side by side: at a width of 320 the third list starts at x = 640.
    auto list = std::make_shared<CustomTableView>(ui::Rect{static_cast<double>(i) * w, 0, w, h});
    list->delegate = self;
    list->shopTypeId = platform::Value::member(items[i], "shoptypeId").text();
    // No empty rows drawn under the merchants.
    auto footer = std::make_shared<ui::View>(ui::Rect{0, 0, 0.5, 0.5});
    footer->setBackgroundColor(ui::Color::white());
    list->homeTableView()->setTableFooterView(footer);
    // Added in the same turn as the list below, which keeps the two vectors index for index.
    pages_.emplace_back(kPageSize, Pages::Texts{kNoData, kNetworkBusy, kNetworkImage});
    pages_.back().attach(list, [](ui::TableView& table, ui::IndexPath, const std::shared_ptr<Shop>& shop) {
      return merchantCell(table, *shop);
    });
    scrollView->addSubview(list);
    contentItems.push_back(list);
  }
  scrollView->setContentSize({w * static_cast<double>(items.size()), h});
}

void ScrollPageView::moveScrollowViewAthIndex(int index) {
  // Keeps scrollViewDidScroll from reporting the pages the animation passes; mCurrentPage still
  // follows them. The next drag by hand switches reporting on again.
  mNeedUseDelegate = false;
  const double w = bounds().size.width;
  scrollView->scrollRectToVisible({index * w, 0, w, bounds().size.height}, true);
  mCurrentPage = index;
  if (delegate) delegate->didScrollPageViewChangedPage(index);
}

void ScrollPageView::freshContentTableAtIndex(int index) {
  if (index < 0 || static_cast<size_t>(index) >= contentItems.size()) return;
  const auto& list = contentItems[static_cast<size_t>(index)];
  // Despite its name, isFirstLoad turns true once refreshData has run. A list that came back empty
  // is therefore not requested again each time its page is shown.
  if (list->modelCount() == 0 && !list->isFirstLoad) list->forceToFreshData();
}

ScrollPageView::Pages* ScrollPageView::pagesOf(const CustomTableView& view) {
  for (size_t i = 0; i < contentItems.size(); ++i)
    if (contentItems[i].get() == &view) return &pages_[i];
  return nullptr;
}

const std::vector<std::shared_ptr<Shop>>& ScrollPageView::shopsOf(const CustomTableView& list) const {
  // The result is a reference, so an unknown list needs an empty vector that outlives the call.
  static const std::vector<std::shared_ptr<Shop>> none;
  auto* pages = const_cast<ScrollPageView*>(this)->pagesOf(list);
  return pages ? pages->rows() : none;
}

void ScrollPageView::addLoopScrollowView(CustomTableView& list) {
  ListPictureHeader::addTo(*list.homeTableView(), sharedFrom(this));
}

void ScrollPageView::changeHeaderContentWithCustomTable(CustomTableView& list) {
  ListPictureHeader::refill(*list.homeTableView());
}

void ScrollPageView::scrollViewWillBeginDragging(ui::ScrollView& view) {
  if (&view == scrollView.get()) mNeedUseDelegate = true;
}

void ScrollPageView::scrollViewDidScroll(ui::ScrollView& view) {
  // The page lists report their own scrolling here too.
  if (&view != scrollView.get()) return;
  const double w = bounds().size.width;
  if (w <= 0) return;
  // Adding half a width makes the page change at the midpoint: with a width of 320, offset 150
  // gives page 0 and offset 170 gives page 1.
  const int page = static_cast<int>(std::floor((view.contentOffset().x + w / 2) / w));
  // A drag past either end names no page.
  if (page < 0 || static_cast<size_t>(page) >= contentItems.size()) return;
  if (page == mCurrentPage) return;
  mCurrentPage = page;
  if (mNeedUseDelegate && delegate) delegate->didScrollPageViewChangedPage(page);
}

float ScrollPageView::heightForRowAthIndexPath(ui::TableView&, ui::IndexPath indexPath, CustomTableView& view) {
  // An empty list gets the full height of its page for the single empty cell.
  return static_cast<float>(merchantRowHeight(indexPath.row, shopsOf(view).size(), view.bounds().size.height));
}

void ScrollPageView::didSelectedRowAthIndexPath(ui::TableView& tableView, ui::IndexPath indexPath,
                                                CustomTableView& view) {
  if (delegate) delegate->didSelectedRowAthIndexPath(tableView, indexPath, view);
}

void ScrollPageView::refreshData(DoneBlock done, CustomTableView& view) {
  view.isFirstLoad = true;
  load(view, true, [done = std::move(done)](int) {
    if (done) done();
  });
}

void ScrollPageView::loadData(LoadDoneBlock done, CustomTableView& view) {
  load(view, false, [done = std::move(done)](int added) {
    if (done) done(added);
  });
}

void ScrollPageView::load(CustomTableView& view, bool isRefresh, std::function<void(int added)> done) {
  Pages* pages = pagesOf(view);
  // The callback still runs for an unknown list, so the caller's loading state gets its end
  // signal.
  if (!pages) return done(0);
  const int page = pages->pageToLoad(isRefresh);
  view.pageIndex = page;
  auto area = GlobalUtils::getInstance().getCurrAreaGroup();
  const platform::Json params = {{"typeId", view.shopTypeId},
                                 {"areaId", area ? area->areaId.text() : std::string()},
                                 {"pageSize", std::to_string(kPageSize)},
                                 {"pageNumber", std::to_string(page)}};
  // Type "0" has an operation of its own; any other type goes to the general one, and the
  // parameters are the same for both.
  const Operation& operation = view.shopTypeId == "0" ? operation::shopsChosen : operation::shopsOfType;
  // This view owns its lists (contentItems): while it lives, so does `view`.
  CustomTableView* list = &view;
  DataService::call(
      operation, params,
      guarded(this, [list, isRefresh, done = std::move(done)](ScrollPageView& self, const Reply<>& reply) {
        // Looked up again when the reply arrives: pages_ is a vector, and a pointer taken before
        // the request would dangle if it had grown since.
        Pages* pages = self.pagesOf(*list);
        if (!pages) return done(0);
        const int added = pages->take(reply, isRefresh, [](const platform::Json& row) {
          return Shop::initDict(row, shopListKeys());
        });
        list->pageIndex = pages->pageIndex();
        // The list's page number and its copy of the rows are brought up to date before done runs,
        // so the callback finds them matching the pager.
        list->tableInfoArray.assign(pages->rows().begin(), pages->rows().end());
        done(added);
      }));
}

}  // namespace nuvrel
