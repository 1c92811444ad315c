#pragma once
// Screens made by their class name, for what opens a screen without naming
// its class: the desktop app's scripts ("open SignInViewController").
// installMainShell() registers them; uninstallMainShell() forgets them.
#include "core/ui/screen_route.h"

#include <memory>
#include <string>
#include <vector>

namespace nuvrel {

void registerScreenNamed(const std::string& name, ScreenMaker maker);
// A new screen of that name; nullptr for a name nobody registered.
std::shared_ptr<ui::ViewController> makeScreenNamed(const std::string& name);
std::vector<std::string> registeredScreenNames();
void forgetScreenNames();

}  // namespace nuvrel
