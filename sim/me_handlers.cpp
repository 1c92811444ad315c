#include "sim/handlers.h"

namespace sim {

void installMeHandlers(ApiServer& server) {}

}  // namespace sim
