#include "home/routes.h"

namespace nuvrel {

HomeRoutes& homeRoutes() {
  static HomeRoutes routes;
  return routes;
}

}  // namespace nuvrel
