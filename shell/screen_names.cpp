/*
 * Keeps one process-wide table from names to makers; a screen is built only when its name is asked
 * for, and registering a name again replaces its maker.
 */
#include "shell/screen_names.h"

#include <map>

namespace nuvrel {
namespace {

std::map<std::string, ScreenMaker>& namedScreens() {
  static std::map<std::string, ScreenMaker> screens;
  return screens;
}

}  // namespace

void registerScreenNamed(const std::string& name, ScreenMaker maker) { namedScreens()[name] = std::move(maker); }

std::shared_ptr<ui::ViewController> makeScreenNamed(const std::string& name) {
  auto it = namedScreens().find(name);
  // A name registered with an empty maker also gives nullptr, since calling an empty function
  // would throw.
  return it == namedScreens().end() || !it->second ? nullptr : it->second();
}

std::vector<std::string> registeredScreenNames() {
  std::vector<std::string> names;
  for (const auto& [name, maker] : namedScreens()) names.push_back(name);
  return names;
}

void forgetScreenNames() { namedScreens().clear(); }

}  // namespace nuvrel
