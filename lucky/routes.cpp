#include "lucky/routes.h"

namespace nuvrel {

LuckyRoutes& luckyRoutes() {
  static LuckyRoutes routes;
  return routes;
}

}  // namespace nuvrel
