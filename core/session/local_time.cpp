#include "core/session/local_time.h"

#include <unicode/locid.h>
#include <unicode/parsepos.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <memory>
#include <mutex>

namespace nuvrel {
namespace {

std::mutex& zoneMutex() {
  static std::mutex mutex;
  return mutex;
}

std::string& zoneSetting() {
  static std::string zone;
  return zone;
}

std::unique_ptr<icu::TimeZone> currentZone() {
  std::string id = localTimeZoneId();
  if (!id.empty()) {
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(id)));
    if (zone && *zone != icu::TimeZone::getUnknown()) return zone;
  }
  // Read afresh each time: a changed TZ takes effect at once.
  return std::unique_ptr<icu::TimeZone>(icu::TimeZone::detectHostTimeZone());
}

// The POSIX locale keeps digits ASCII and the calendar Gregorian whatever
// the device's language.
std::unique_ptr<icu::SimpleDateFormat> makeFormatter(std::string_view pattern) {
  UErrorCode status = U_ZERO_ERROR;
  auto formatter = std::make_unique<icu::SimpleDateFormat>(
      icu::UnicodeString::fromUTF8(icu::StringPiece(pattern.data(), static_cast<int32_t>(pattern.size()))),
      icu::Locale("en_US_POSIX"), status);
  if (U_FAILURE(status)) return nullptr;
  formatter->adoptTimeZone(currentZone().release());
  return formatter;
}

}  // namespace

void setLocalTimeZone(std::string zoneId) {
  std::lock_guard lock(zoneMutex());
  zoneSetting() = std::move(zoneId);
}

std::string localTimeZoneId() {
  std::lock_guard lock(zoneMutex());
  return zoneSetting();
}

std::string formatLocalDate(DateMs date, std::string_view pattern) {
  auto formatter = makeFormatter(pattern);
  if (!formatter) return {};
  icu::UnicodeString text;
  formatter->format(static_cast<UDate>(date), text);
  std::string out;
  text.toUTF8String(out);
  return out;
}

std::optional<DateMs> parseLocalDate(std::string_view text, std::string_view pattern) {
  auto formatter = makeFormatter(pattern);
  if (!formatter) return std::nullopt;
  formatter->setLenient(false);
  icu::UnicodeString source =
      icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  icu::ParsePosition position(0);
  UDate date = formatter->parse(source, position);
  if (position.getErrorIndex() >= 0 || position.getIndex() != source.length() || source.isEmpty()) {
    return std::nullopt;
  }
  return static_cast<DateMs>(date);
}

ScopedLocalTimeZone::ScopedLocalTimeZone(std::string zoneId) : previous_(localTimeZoneId()) {
  setLocalTimeZone(std::move(zoneId));
}

ScopedLocalTimeZone::~ScopedLocalTimeZone() { setLocalTimeZone(previous_); }

}  // namespace nuvrel
