/*
 * Ties a category menu to a row of pages and logs which category is on show. A menu tap moves the
 * pages; a page change marks the matching button, refreshes that page's table and switches the
 * logged page view. Menu, pages and log share one index, where 0 is the fixed first entry and n is
 * typeArray[n - 1].
 */
#include "shopping/merchant/home_view.h"

#include "core/session/global_utils.h"
#include "core/model/weak_self.h"
#include "platform/base/utf.h"
#include "platform/kits/kits.h"

namespace nuvrel {

// Building is a second step because build() hands out a shared pointer to the view, which does not
// exist until the constructor has returned.
std::shared_ptr<HomeView> HomeView::create(ui::Rect frame) {
  auto view = std::make_shared<HomeView>(frame);
  view->build();
  return view;
}

HomeView::HomeView(ui::Rect frame) : ui::View(frame) {}

int HomeView::titleWidthFor(const std::string& name) {
  // Counts UTF-16 units, not bytes: three common Chinese characters take 9 bytes in UTF-8 but
  // count as 3 here and give 50.
  switch (platform::utf::utf16Length(name)) {
    case 3:
      return 50;
    case 4:
      return 65;
    default:
      return 40;
  }
}

platform::Json HomeView::menuItems(const std::vector<std::shared_ptr<ShopType>>& types) {
  platform::Json items = platform::Json::array();
  items.push_back({{"titleKey", kChosenTitle}, {"shoptypeId", "0"}, {"titleWidth", 40}});
  for (const auto& type : types) {
    // Null types are skipped here and in build(), which keeps the menu index one ahead of
    // typeArray.
    if (!type) continue;
    const std::string name = type->name.text();
    items.push_back({{"titleKey", name}, {"shoptypeId", type->id.text()}, {"titleWidth", titleWidthFor(name)}});
  }
  return items;
}

void HomeView::build() {
  typeIndex = kNoTypeShown;
  auto stored = GlobalUtils::getInstance().getShopTypeArray();
  typeArray.clear();
  if (stored) {
    for (const auto& type : *stored)
      if (type) typeArray.push_back(type);
  }
  const platform::Json items = menuItems(typeArray);
  const double w = bounds().size.width;
  const double h = bounds().size.height;
  mMenuHriZontal = std::make_shared<MenuHrizontal>(ui::Rect{0, 0, w, kMenuHeight}, items);
  mMenuHriZontal->delegate = sharedFrom(this);
  mScrollPageView = std::make_shared<ScrollPageView>(ui::Rect{0, kMenuHeight, w, h - kMenuHeight});
  mScrollPageView->delegate = this;
  addSubview(mMenuHriZontal);
  addSubview(mScrollPageView);
  // The pages get their items before the first click, which selects index 0 through the delegates
  // set above.
  mScrollPageView->setContentOfTables(items);
  mMenuHriZontal->clickButtonAtIndex(0);
}

void HomeView::clickItemByTypeIndex(int index) {
  if (index < 0 || static_cast<size_t>(index) >= mScrollPageView->contentItems.size()) return;
  mMenuHriZontal->clickButtonAtIndex(index);
}

void HomeView::didMenuHrizontalClickedButtonAtIndex(int index) { mScrollPageView->moveScrollowViewAthIndex(index); }

void HomeView::didScrollPageViewChangedPage(int page) {
  // Only the button's state changes here; a click is what asks the pages to move.
  mMenuHriZontal->changeButtonStateAtIndex(page);
  mScrollPageView->freshContentTableAtIndex(page);
  logPageView(page);
}

void HomeView::didSelectedRowAthIndexPath(ui::TableView& tableView, ui::IndexPath indexPath, CustomTableView& view) {
  if (auto d = delegate.lock()) d->didSelectedRowAthIndexPath(tableView, indexPath, view);
}

void HomeView::logPageView(int index) {
  if (index == typeIndex) return;
  auto area = GlobalUtils::getInstance().getCurrAreaGroup();
  const std::string community = area ? area->areaName.text() : std::string();
  auto& analytics = platform::kits::Kits::analytics();
  // Must run before typeName changes, so the view is ended under the name it began with. Going
  // from index 0 to 2 ends the view of "精选" and begins the one named after typeArray[1]. The first
  // call has nothing to end.
  if (typeIndex != kNoTypeShown) analytics.endLogPageView(community + kPageNameMiddle + typeName);
  if (index == 0) {
    typeName = kChosenTitle;
  } else if (index > 0 && static_cast<size_t>(index) <= typeArray.size()) {
    typeName = typeArray[static_cast<size_t>(index - 1)]->name.text();
  }
  typeIndex = index;
  analytics.beginLogPageView(community + kPageNameMiddle + typeName);
}

}  // namespace nuvrel
