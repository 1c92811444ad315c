#pragma once
// Dates as the member sees them: written and read in the local time zone.
// The zone is the device's unless one is set; tests set one so that their
// expected texts hold on any machine.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace nuvrel {

// Milliseconds since 1970-01-01 UTC, the platform clock's wall time.
using DateMs = int64_t;

// Sets the zone by its id ("Asia/Shanghai"); the empty text goes back to
// the device's zone (TZ, else the system's setting).
void setLocalTimeZone(std::string zoneId);
// The id of the zone in force.
std::string localTimeZoneId();

// `date` written by a date pattern of the platform's formatter
// ("yyyy-MM-dd HH:mm:ss"), in the local zone, with ASCII digits.
std::string formatLocalDate(DateMs date, std::string_view pattern);
// The date a text denotes under a pattern, in the local zone; nothing when
// the whole text does not fit the pattern.
std::optional<DateMs> parseLocalDate(std::string_view text, std::string_view pattern);

// Sets a zone for the life of a scope, then puts the previous setting back.
class ScopedLocalTimeZone {
 public:
  explicit ScopedLocalTimeZone(std::string zoneId);
  ~ScopedLocalTimeZone();
  ScopedLocalTimeZone(const ScopedLocalTimeZone&) = delete;
  ScopedLocalTimeZone& operator=(const ScopedLocalTimeZone&) = delete;

 private:
  std::string previous_;
};

}  // namespace nuvrel
