#pragma once
// Screens side by side under a tab bar; one is selected and shown. Selecting
// another tab makes the shown screen disappear and the new one appear (when
// the tab controller is in sight). The system bar can be hidden (screens may
// draw their own).
#include "platform/ui/controllers/view_controller.h"
#include "platform/ui/views/view.h"

#include <memory>
#include <vector>

namespace ui {

class TabBarController;
class Button;

class TabBarControllerDelegate {
 public:
  virtual ~TabBarControllerDelegate() = default;
  virtual bool shouldSelectViewController(TabBarController& tabs, ViewController& controller) { return true; }
  virtual void didSelectViewController(TabBarController& tabs, ViewController& controller) {}
};

// The system tab bar: one button per tab, titled from the screen's tab item.
class TabBar : public View {
 public:
  TabBar();
  std::optional<Color> barTintColor;
  std::optional<Color> selectedTintColor;
  bool translucent = true;
  const std::vector<std::shared_ptr<Button>>& itemButtons() const { return buttons_; }
  void layoutSubviews() override;

 private:
  friend class TabBarController;
  std::vector<std::shared_ptr<Button>> buttons_;
};

class TabBarController : public ViewController {
 public:
  using Controllers = std::vector<std::shared_ptr<ViewController>>;

  TabBarController();
  ~TabBarController() override;

  const Controllers& viewControllers() const { return childViewControllers(); }
  // Replaces the tabs; the selection stays when still in range, else goes to 0.
  void setViewControllers(Controllers controllers, bool animated = false);
  // -1 when there are no tabs. Out-of-range indexes are ignored.
  int selectedIndex() const { return selected_; }
  void setSelectedIndex(int index);
  std::shared_ptr<ViewController> selectedViewController() const;
  void setSelectedViewController(const ViewController* controller);

  TabBar& tabBar() { return *bar_; }
  std::shared_ptr<TabBar> tabBarView() const { return bar_; }

  void setDelegate(std::weak_ptr<TabBarControllerDelegate> delegate) { delegate_ = std::move(delegate); }

  void layoutContent();
  // A navigation stack inside a tab tells the bar when its screens change:
  // the bar hides while a pushed screen (not the stack's root) asks it to.
  void stackChanged(const ViewController& stack);

 protected:
  void loadView() override;
  void containerViewDidLoad() override;
  std::vector<ViewController*> appearanceChildren() const override;

 private:
  void rebuildBar();
  void showSelected();
  void tapped(int index);

  std::shared_ptr<TabBar> bar_;
  int selected_ = -1;
  std::weak_ptr<TabBarControllerDelegate> delegate_;
  bool hiddenByPush_ = false;
};

}  // namespace ui
