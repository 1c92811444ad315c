#include "member/routes.h"

namespace nuvrel {

MemberRoutes& memberRoutes() {
  static MemberRoutes routes;
  return routes;
}

}  // namespace nuvrel
