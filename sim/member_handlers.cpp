#include "sim/handlers.h"

namespace sim {

void installMemberServiceHandlers(ApiServer& server) {}

}  // namespace sim
