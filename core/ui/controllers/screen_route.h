#pragma once
// A screen that one subsystem opens but another one builds. The opener
// declares what it needs in a routes object of its own folder (for instance
// member/routes.h), made of these makers and of typed ones where it must set
// something on the screen; the shell, which sees every folder, fills it at
// start-up, and screen tests fill what they use. So the opener never names
// the class, and core/ names no screen of a subsystem.
#include "platform/ui/controllers/view_controller.h"

#include <functional>
#include <memory>

namespace nuvrel {

// A new screen; an empty maker or a nullptr result opens nothing.
using ScreenMaker = std::function<std::shared_ptr<ui::ViewController>()>;

// Empties every routes object that has been used (tests of one program share
// a process, so the screen-test fixture starts each test with none filled).
void clearAllRoutes();
// Called once by each routes object on its first use.
void registerRoutesClear(std::function<void()> clear);

// The one routes object of type T (memberRoutes() and the like return it),
// emptied by clearAllRoutes().
template <class T>
T& routesObject() {
  static T routes;
  [[maybe_unused]] static const bool registered = (registerRoutesClear([] { routes = T{}; }), true);
  return routes;
}

}  // namespace nuvrel
