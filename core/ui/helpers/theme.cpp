/*
 * Puts a look on the application's status bar, the screen and, if there is one, its navigation
 * bar.
 */
#include "core/ui/helpers/theme.h"

#include "platform/ui/controllers/navigation_controller.h"

namespace nuvrel {

void BarLook::applyTo(ui::ViewController& screen) const {
  ui::Application::shared().setStatusBarStyle(statusBar, true);
  screen.extendedLayoutIncludesOpaqueBars = layoutUnderOpaqueBars;
  auto* nav = screen.navigationController();
  if (!nav) return;
  auto& bar = nav->navigationBar();
  bar.setBarTintColor(tint);
  bar.setTranslucent(translucent);
  // Read, changed and written back, so the other title attributes keep their values.
  auto attributes = bar.titleTextAttributes();
  attributes.foregroundColor = title;
  bar.setTitleTextAttributes(attributes);
}

}  // namespace nuvrel
