#include "sim/handlers.h"

namespace sim {

void installRegistrationHandlers(ApiServer& server) {}

}  // namespace sim
