/*
 * Keeps the installed shell maker in a function-local static, and finds a screen's shell by
 * casting its tab controller.
 */
#include "core/ui/controllers/tab_shell.h"

namespace nuvrel {
namespace {

TabShellMaker& maker() {
  static TabShellMaker instance;
  return instance;
}

}  // namespace

// A null tab controller also gives nullptr, as dynamic_cast passes null through.
TabShell* tabShellOf(const ui::ViewController& screen) {
  return dynamic_cast<TabShell*>(screen.tabBarController());
}

void setTabShellMaker(TabShellMaker newMaker) { maker() = std::move(newMaker); }

std::shared_ptr<ui::TabBarController> makeTabShell() { return maker() ? maker()() : nullptr; }

}  // namespace nuvrel
