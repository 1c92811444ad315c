#include "sim/handlers.h"

namespace sim {

void installAddressHandlers(ApiServer& server) {}

}  // namespace sim
