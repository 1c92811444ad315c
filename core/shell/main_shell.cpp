/*
 * Passes setTabShellMaker a captureless maker; each call of it builds a separate
 * MainViewController.
 */
#include "core/shell/main_shell.h"

#include "core/shell/main_view_controller.h"
#include "core/ui/tab_shell.h"

namespace nuvrel {

void installMainShell() {
  setTabShellMaker([]() -> std::shared_ptr<ui::TabBarController> { return std::make_shared<MainViewController>(); });
}

}  // namespace nuvrel
