/*
 * Gives callers the HomeRoutes object that routesObject supplies for that type.
 */
#include "home/routes.h"

namespace nuvrel {

HomeRoutes& homeRoutes() { return routesObject<HomeRoutes>(); }

}  // namespace nuvrel
