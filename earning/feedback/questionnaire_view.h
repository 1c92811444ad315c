#pragma once
// The feedback pages under their type menu: one menu item (the screen width
// shared out evenly) and one page per type, the first chosen at once. A menu
// tap moves the pages and refreshes the chosen one; a drag across the pages
// marks the page in sight in the menu and refreshes it. Set typeArray, then
// call commInit.
#include "core/ui/controls/menu_hrizontal.h"
#include "earning/feedback/questionnaire_scroll_page_view.h"
#include "platform/ui/views/view.h"

#include <memory>
#include <string>
#include <vector>

namespace nuvrel {

// A feedback type as the menu shows it.
struct QuestionnaireType {
  std::string typeName;
  std::string typeId;
};

class QuestionnaireView : public ui::View,
                          public MenuHrizontalDelegate,
                          public QuestionnaireScrollPageView::ScrollPageViewDelegate {
 public:
  static constexpr double kMenuHeight = 40;

  explicit QuestionnaireView(ui::Rect frame);

  std::vector<QuestionnaireType> typeArray;
  std::shared_ptr<MenuHrizontal> mMenuHriZontal;
  std::shared_ptr<QuestionnaireScrollPageView> mScrollPageView;
  // The type last chosen in the menu.
  int pageIndex = 0;

  // Builds the menu and the pages once, then chooses the first type (with no
  // types: an empty menu, no pages, nothing chosen).
  void commInit();
  void clickButtonAtIndex(int index);
  // Moves the pages to the type last chosen again.
  void loadNewTableData();

  void didMenuHrizontalClickedButtonAtIndex(int index) override;
  void didScrollPageViewChangedPage(int page) override;
};

}  // namespace nuvrel
