/*
 * Tells the shell of a screen to hide or show its own tab view. A screen without a tab controller
 * is left alone.
 */
#include "core/ui/controllers/nuvrel_tab_bar.h"

#include "core/ui/controllers/tab_shell.h"
#include "platform/ui/controllers/tab_bar_controller.h"

namespace nuvrel {

void hideTabBar(ui::ViewController& screen) {
  ui::TabBarController* tabs = screen.tabBarController();
  if (!tabs) return;
  tabs->tabBar().setHidden(true);
  if (TabShell* shell = tabShellOf(screen)) shell->hideTabView(false);
}

void showTabBar(ui::ViewController& screen) {
  ui::TabBarController* tabs = screen.tabBarController();
  if (!tabs) return;
  // The system bar stays hidden here too, because the shell's own view takes its place.
  tabs->tabBar().setHidden(true);
  if (TabShell* shell = tabShellOf(screen)) shell->showTabView();
}

}  // namespace nuvrel
