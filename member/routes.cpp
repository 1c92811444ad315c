/*
 * Fetches the shared routes through routesObject, by reference, so callers can fill them.
 */
#include "member/routes.h"

namespace nuvrel {

MemberRoutes& memberRoutes() { return routesObject<MemberRoutes>(); }

}  // namespace nuvrel
