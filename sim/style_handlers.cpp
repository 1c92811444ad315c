#include "sim/handlers.h"

namespace sim {

void installStyleHandlers(ApiServer& server) {}

}  // namespace sim
