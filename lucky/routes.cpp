/*
 * Returns the shared LuckyRoutes by reference, for filling and reading.
 */
#include "lucky/routes.h"

#include "core/ui/controllers/screen_route.h"

namespace nuvrel {

LuckyRoutes& luckyRoutes() { return routesObject<LuckyRoutes>(); }

}  // namespace nuvrel
