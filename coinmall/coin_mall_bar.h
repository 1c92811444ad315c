#pragma once
// The bar of the coin-mall screens pushed over the tab view whose content
// starts below the bar: the comments and the two exchange details.
#include "platform/ui/controllers/view_controller.h"

namespace nuvrel {

// For viewWillAppear: the navigation bar shown, the tab view hidden, the
// near-white look with the layout kept below the opaque bar (the toolkit
// does not inset a scroll view that runs beneath it) and the back button
// "返回".
void showBarOverContent(ui::ViewController& screen, bool animated);

}  // namespace nuvrel
