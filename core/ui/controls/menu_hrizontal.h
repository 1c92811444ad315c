#pragma once
// A horizontally scrolling row of tab buttons with an orange underline under
// the selected one. Item descriptions are objects with "normalKey" and
// "helightKey" (image names for the normal and selected states), "titleKey"
// (the title) and "titleWidth" (the button width, a number or text); missing
// keys give no image or title.
#include "platform/base/json.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/lists/scroll_view.h"
#include "platform/ui/views/view.h"

#include <memory>
#include <vector>

namespace nuvrel {

class MenuHrizontalDelegate {
 public:
  virtual ~MenuHrizontalDelegate() = default;
  virtual void didMenuHrizontalClickedButtonAtIndex(int index) {}
};

class MenuHrizontal : public ui::View {
 public:
  // initWithFrame:ButtonItems:
  MenuHrizontal(ui::Rect frame, const platform::Json& buttonItems);

  // Selects, underlines and scrolls to the button; the delegate is not told.
  void changeButtonStateAtIndex(int index);
  // The same as a tap on that button: the delegate is told.
  void clickButtonAtIndex(int index);
  // Scrolls (animated) so the item shows; the vertical offset is kept.
  void moveScrolViewWithIndex(int index);
  void menuButtonClicked(ui::Button& sender);

  std::vector<std::shared_ptr<ui::Button>> mButtonArray;
  // Each item with "totalWidth" (its right edge) added.
  std::vector<platform::Json> mItemInfoArray;
  std::shared_ptr<ui::ScrollView> mScrollView;
  float mTotalWidth = 0;
  // The underline of the selected button (nullptr before any selection).
  std::shared_ptr<ui::View> bottomView;
  std::weak_ptr<MenuHrizontalDelegate> delegate;
};

}  // namespace nuvrel
