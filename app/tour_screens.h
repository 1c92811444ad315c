#pragma once
// Screens no screen of the client opens yet (which screen opens them is not
// settled), made here so the tour can still show them: the script step
// `open NAME` pushes one on the selected tab's stack. The table is the
// desktop app's own; screens never open each other through it.
#include <memory>
#include <string>
#include <vector>

namespace ui {
class ViewController;
}

namespace nuvrel::app {

// The screen opened as `name`, set up as its future opener would; nothing
// for a name the table does not hold.
std::shared_ptr<ui::ViewController> makeTourScreen(const std::string& name);

// The names the table holds.
std::vector<std::string> tourScreenNames();

}  // namespace nuvrel::app
