#pragma once
// What screens expect of the five-tab shell that holds them. The shell is
// built above the member screens that present it (the login roads) and that
// it holds (the Me tab), so they reach it through this interface and through
// the maker the shell registers at start-up, never through its class.
#include "platform/ui/controllers/tab_bar_controller.h"
#include "platform/ui/controllers/view_controller.h"

#include <functional>
#include <memory>

namespace nuvrel {

// The strip at the screen's foot that the shell's tab view covers. A tab
// root's scrolling content ends above it.
inline constexpr double kTabViewHeight = 48;

class TabShell {
 public:
  virtual ~TabShell() = default;
  // Creates the five tab screens; the presenter calls it before presenting.
  virtual void initViewControllers() = 0;
  // Slides the custom tab bar away: at once with `atOnce`, else animated.
  virtual void hideTabView(bool atOnce) = 0;
  // Brings the custom tab bar back.
  virtual void showTabView() = 0;
  // Dismisses the forced-logout alert of the older alert style, when one is up.
  virtual void hideAlertView() = 0;
};

// The tab shell holding `screen`, when its tab controller is the shell.
TabShell* tabShellOf(const ui::ViewController& screen);

using TabShellMaker = std::function<std::shared_ptr<ui::TabBarController>()>;
// Installs the maker of the shell (the app's start-up and test fixtures).
void setTabShellMaker(TabShellMaker maker);
// A new shell, not yet filled (call initViewControllers on it); nullptr when
// no maker was installed.
std::shared_ptr<ui::TabBarController> makeTabShell();

}  // namespace nuvrel
