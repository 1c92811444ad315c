#include "sim/handlers.h"

namespace sim {

void installLoginHandlers(ApiServer& server) {}

}  // namespace sim
