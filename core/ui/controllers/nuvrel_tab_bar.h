#pragma once
// For any screen inside the tab shell: hide or show the shell's own tab bar
// (the platform's bar stays hidden either way).
#include "platform/ui/controllers/view_controller.h"

namespace nuvrel {

// Hides the platform's bar and slides the shell's bar away (animated).
void hideTabBar(ui::ViewController& screen);
// Hides the platform's bar and brings the shell's bar back.
void showTabBar(ui::ViewController& screen);

}  // namespace nuvrel
