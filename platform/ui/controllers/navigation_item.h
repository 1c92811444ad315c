#pragma once
// What a screen shows in the navigation bar while it is on top: a title or a
// title view, left and right items, and the back item the next screen shows.
#include "platform/ui/controllers/bar_button_item.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ui {

class View;

class NavigationItem {
 public:
  using Items = std::vector<std::shared_ptr<BarButtonItem>>;

  const std::string& title() const { return title_; }
  void setTitle(std::string title);
  std::shared_ptr<View> titleView() const { return titleView_; }
  void setTitleView(std::shared_ptr<View> view);

  // Left items are laid out from the left edge inward, right items from the
  // right edge inward (the first item is the outermost).
  const Items& leftBarButtonItems() const { return left_; }
  const Items& rightBarButtonItems() const { return right_; }
  void setLeftBarButtonItems(Items items, bool animated = false);
  void setRightBarButtonItems(Items items, bool animated = false);
  std::shared_ptr<BarButtonItem> leftBarButtonItem() const { return left_.empty() ? nullptr : left_.front(); }
  std::shared_ptr<BarButtonItem> rightBarButtonItem() const { return right_.empty() ? nullptr : right_.front(); }
  void setLeftBarButtonItem(std::shared_ptr<BarButtonItem> item, bool animated = false);
  void setRightBarButtonItem(std::shared_ptr<BarButtonItem> item, bool animated = false);

  // The item shown as the back button on the screen pushed above this one.
  std::shared_ptr<BarButtonItem> backBarButtonItem() const { return back_; }
  void setBackBarButtonItem(std::shared_ptr<BarButtonItem> item);
  bool hidesBackButton() const { return hidesBackButton_; }
  void setHidesBackButton(bool hides, bool animated = false);
  // Shows the back button and the left items together.
  bool leftItemsSupplementBackButton() const { return supplement_; }
  void setLeftItemsSupplementBackButton(bool on);

  // The navigation bar that shows this item listens here (one listener).
  void setChangeHandler(std::function<void()> handler) { changed_ = std::move(handler); }

 private:
  void changed() {
    if (changed_) changed_();
  }
  std::string title_;
  std::shared_ptr<View> titleView_;
  Items left_;
  Items right_;
  std::shared_ptr<BarButtonItem> back_;
  bool hidesBackButton_ = false;
  bool supplement_ = false;
  std::function<void()> changed_;
};

}  // namespace ui
