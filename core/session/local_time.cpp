#include "core/session/local_time.h"

#include <unicode/locid.h>
#include <unicode/parsepos.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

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

// The numeric patterns the app writes and reads ("yyyy-MM-dd HH:mm:ss" and
// parts of it) are worked out here from the zone's offsets: ICU's date
// formatter loads megabytes of calendar, number and currency data on first
// use, for digits these patterns do not need. Anything else (other fields or
// widths, quotes, years outside 1900-9999, a text that is not the pattern's
// exact shape, a wall time the zone skips) goes to ICU as before.
struct Piece {
  char field = 0;  // 'y', 'M', 'd', 'H', 'm' or 's'; 0 for a literal
  int width = 0;
  char literal = 0;
};

std::optional<std::vector<Piece>> numericPattern(std::string_view pattern) {
  std::vector<Piece> pieces;
  for (size_t i = 0; i < pattern.size();) {
    const char c = pattern[i];
    if (std::string_view("yMdHms").find(c) != std::string_view::npos) {
      size_t run = 1;
      while (i + run < pattern.size() && pattern[i + run] == c) ++run;
      if (run != (c == 'y' ? 4u : 2u)) return std::nullopt;
      pieces.push_back({c, static_cast<int>(run), 0});
      i += run;
    } else if (std::string_view(" -:/.,").find(c) != std::string_view::npos) {
      pieces.push_back({0, 0, c});
      ++i;
    } else {
      return std::nullopt;
    }
  }
  return pieces;
}

struct Fields {
  int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  int& of(char field) {
    switch (field) {
      case 'y': return year;
      case 'M': return month;
      case 'd': return day;
      case 'H': return hour;
      case 'm': return minute;
      default: return second;
    }
  }
};

int64_t floorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
int64_t daysFromCivil(int64_t y, int m, int d) {
  y -= m <= 2;
  const int64_t era = floorDiv(y, 400);
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

Fields civilFromMillis(int64_t localMillis) {
  const int64_t days = floorDiv(localMillis, 86400000);
  const int64_t ofDay = localMillis - days * 86400000;
  const int64_t z = days + 719468;
  const int64_t era = floorDiv(z, 146097);
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  Fields f;
  f.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  f.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  f.year = static_cast<int>(yoe + era * 400 + (f.month <= 2));
  f.hour = static_cast<int>(ofDay / 3600000);
  f.minute = static_cast<int>(ofDay / 60000 % 60);
  f.second = static_cast<int>(ofDay / 1000 % 60);
  return f;
}

// The local wall time of `date` in `zone`; nothing when ICU can not tell.
std::optional<Fields> localFields(const icu::TimeZone& zone, DateMs date) {
  UErrorCode status = U_ZERO_ERROR;
  int32_t raw = 0, dst = 0;
  zone.getOffset(static_cast<UDate>(date), false, raw, dst, status);
  if (U_FAILURE(status)) return std::nullopt;
  return civilFromMillis(date + raw + dst);
}

std::optional<std::string> formatNumeric(DateMs date, std::string_view pattern) {
  auto pieces = numericPattern(pattern);
  if (!pieces) return std::nullopt;
  auto zone = currentZone();
  if (!zone) return std::nullopt;
  auto fields = localFields(*zone, date);
  if (!fields || fields->year < 1900 || fields->year > 9999) return std::nullopt;
  std::string out;
  char digits[8];
  for (const Piece& piece : *pieces) {
    if (!piece.field) {
      out += piece.literal;
      continue;
    }
    std::snprintf(digits, sizeof digits, "%0*d", piece.width, fields->of(piece.field));
    out += digits;
  }
  return out;
}

std::optional<DateMs> parseNumeric(std::string_view text, std::string_view pattern) {
  auto pieces = numericPattern(pattern);
  if (!pieces || text.empty()) return std::nullopt;
  Fields fields;
  size_t at = 0;
  for (const Piece& piece : *pieces) {
    if (!piece.field) {
      if (at >= text.size() || text[at] != piece.literal) return std::nullopt;
      ++at;
      continue;
    }
    if (at + piece.width > text.size()) return std::nullopt;
    int value = 0;
    for (int i = 0; i < piece.width; ++i) {
      const char c = text[at + i];
      if (c < '0' || c > '9') return std::nullopt;
      value = value * 10 + (c - '0');
    }
    fields.of(piece.field) = value;
    at += piece.width;
  }
  if (at != text.size()) return std::nullopt;
  if (fields.year < 1900 || fields.month < 1 || fields.month > 12 || fields.day < 1 || fields.hour > 23 ||
      fields.minute > 59 || fields.second > 59)
    return std::nullopt;
  const int64_t local = daysFromCivil(fields.year, fields.month, fields.day) * 86400000 +
                        ((fields.hour * 60 + fields.minute) * 60 + fields.second) * int64_t{1000};
  auto zone = currentZone();
  if (!zone) return std::nullopt;
  UErrorCode status = U_ZERO_ERROR;
  int32_t raw = 0, dst = 0;
  zone->getOffset(static_cast<UDate>(local), true, raw, dst, status);
  if (U_FAILURE(status)) return std::nullopt;
  const DateMs date = local - raw - dst;
  // A day past the month's end, or a wall time the zone skips, does not come
  // back as written: ICU decides those.
  auto back = localFields(*zone, date);
  if (!back || back->year != fields.year || back->month != fields.month || back->day != fields.day ||
      back->hour != fields.hour || back->minute != fields.minute || back->second != fields.second)
    return std::nullopt;
  return date;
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
  if (auto text = formatNumeric(date, pattern)) return *text;
  auto formatter = makeFormatter(pattern);
  if (!formatter) return {};
  icu::UnicodeString text;
  formatter->format(static_cast<UDate>(date), text);
  std::string out;
  text.toUTF8String(out);
  return out;
}

std::optional<DateMs> parseLocalDate(std::string_view text, std::string_view pattern) {
  if (auto date = parseNumeric(text, pattern)) return date;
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
