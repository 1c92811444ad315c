#pragma once
// The bar of the coin mall's screens that are not base screens, set on
// every appearance: the navigation bar shown, the shell's tab view slid
// away, the near-white bar with black titles and the back button "返回".
#include "platform/ui/view_controller.h"

namespace nuvrel {

void showPlainBar(ui::ViewController& screen, bool animated);

}  // namespace nuvrel
