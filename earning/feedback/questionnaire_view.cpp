/*
 * Builds the type menu above the paged lists and passes the chosen index between them. A menu
 * choice moves the pages, and the page report that follows marks the menu item and refreshes that
 * page, so a tap and a drag end in the same handler. Both child views are null until commInit, and
 * forwarding calls made before it do nothing.
 */
#include "earning/feedback/questionnaire_view.h"

#include "core/model/weak_self.h"
#include "core/ui/helpers/view_helpers.h"

namespace nuvrel {

QuestionnaireView::QuestionnaireView(ui::Rect frame) : ui::View(frame) {
  setBackgroundColor(kPageGrey);
}

void QuestionnaireView::commInit() {
  std::vector<platform::Json> items;
  // Three types on a 375-point screen get 125 points each; with no types the width is 0 and
  // nothing is divided by zero.
  const double itemWidth = typeArray.empty() ? 0 : screenWidth() / static_cast<double>(typeArray.size());
  for (const auto& type : typeArray)
    items.push_back({{"titleKey", type.typeName}, {"shoptypeId", type.typeId}, {"titleWidth", itemWidth}});

  auto self = sharedFrom(this);
  const double w = bounds().width();
  const double h = bounds().height();
  if (!mMenuHriZontal) {
    mMenuHriZontal = std::make_shared<MenuHrizontal>(ui::Rect{0, 0, w, kMenuHeight}, platform::Json(items));
    mMenuHriZontal->delegate = self;
    mMenuHriZontal->setBackgroundColor(ui::Color::white());
    addSubview(mMenuHriZontal);
  }
  if (!mScrollPageView) {
    mScrollPageView = std::make_shared<QuestionnaireScrollPageView>(ui::Rect{0, kMenuHeight, w, h - kMenuHeight});
    mScrollPageView->delegate = self;
    mScrollPageView->setContentOfTables(items);
    addSubview(mScrollPageView);
  }
  if (!items.empty()) mMenuHriZontal->clickButtonAtIndex(0);
}

void QuestionnaireView::clickButtonAtIndex(int index) {
  if (mMenuHriZontal) mMenuHriZontal->clickButtonAtIndex(index);
}

void QuestionnaireView::loadNewTableData() {
  if (mScrollPageView) mScrollPageView->moveScrollowViewAthIndex(pageIndex);
}

void QuestionnaireView::didMenuHrizontalClickedButtonAtIndex(int index) {
  pageIndex = index;
  if (mScrollPageView) mScrollPageView->moveScrollowViewAthIndex(index);
}

// Marks the item instead of clicking it: a click would set pageIndex and move the pages again.
void QuestionnaireView::didScrollPageViewChangedPage(int page) {
  if (mMenuHriZontal) mMenuHriZontal->changeButtonStateAtIndex(page);
  if (mScrollPageView) mScrollPageView->freshContentTableAtIndex(page);
}

}  // namespace nuvrel
