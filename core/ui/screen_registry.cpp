#include "core/ui/screen_registry.h"

#include <map>

namespace nuvrel {
namespace {

// Filled at start-up on the main thread and read there only.
std::map<std::string, ScreenMaker>& makers() {
  static std::map<std::string, ScreenMaker> instance;
  return instance;
}

}  // namespace

void setScreenMaker(const std::string& name, ScreenMaker maker) {
  if (maker) makers()[name] = std::move(maker);
  else makers().erase(name);
}

std::shared_ptr<ui::ViewController> makeScreen(const std::string& name) {
  auto it = makers().find(name);
  return it != makers().end() ? it->second() : nullptr;
}

}  // namespace nuvrel
