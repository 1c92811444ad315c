/*
 * Reads monotonic seconds from steady_clock, which never runs backwards, and wall time from
 * system_clock, which can jump when the system time is set.
 */
#include "platform/base/clock.h"

#include <chrono>

namespace platform {

double SystemClock::now() const {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

int64_t SystemClock::wallMilliseconds() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace platform
