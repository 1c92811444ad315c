#include "sim/handlers.h"

namespace sim {

void installMessageHandlers(ApiServer& server) {}

}  // namespace sim
