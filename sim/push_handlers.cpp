#include "sim/handlers.h"

namespace sim {

void installPushHandlers(ApiServer& server) {}

}  // namespace sim
