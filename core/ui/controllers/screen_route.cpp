/*
 * Collects clearing functions in one process-wide list and runs them in the order they were added.
 */
#include "core/ui/controllers/screen_route.h"

#include <utility>
#include <vector>

namespace nuvrel {
namespace {

// Built on first use, so static initialisation order does not matter.
std::vector<std::function<void()>>& clears() {
  static std::vector<std::function<void()>> all;
  return all;
}

}  // namespace

void registerRoutesClear(std::function<void()> clear) { clears().push_back(std::move(clear)); }

void clearAllRoutes() {
  for (const auto& clear : clears()) clear();
}

}  // namespace nuvrel
