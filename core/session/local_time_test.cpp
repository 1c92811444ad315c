#include "core/session/local_time.h"

#include <gtest/gtest.h>
#include <unicode/locid.h>
#include <unicode/parsepos.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <memory>
#include <optional>
#include <string>

namespace nuvrel {
namespace {

// ICU's own formatter, as the reference the numeric patterns must match.
std::unique_ptr<icu::SimpleDateFormat> reference(const std::string& pattern, const std::string& zone) {
  UErrorCode status = U_ZERO_ERROR;
  auto formatter = std::make_unique<icu::SimpleDateFormat>(icu::UnicodeString::fromUTF8(pattern),
                                                           icu::Locale("en_US_POSIX"), status);
  EXPECT_TRUE(U_SUCCESS(status));
  formatter->adoptTimeZone(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(zone)));
  formatter->setLenient(false);
  return formatter;
}

std::string referenceText(DateMs date, const std::string& pattern, const std::string& zone) {
  icu::UnicodeString text;
  reference(pattern, zone)->format(static_cast<UDate>(date), text);
  std::string out;
  return text.toUTF8String(out);
}

std::optional<DateMs> referenceDate(const std::string& text, const std::string& pattern, const std::string& zone) {
  icu::UnicodeString source = icu::UnicodeString::fromUTF8(text);
  icu::ParsePosition position(0);
  UDate date = reference(pattern, zone)->parse(source, position);
  if (position.getErrorIndex() >= 0 || position.getIndex() != source.length() || source.isEmpty()) return std::nullopt;
  return static_cast<DateMs>(date);
}

constexpr const char* kZones[] = {"Asia/Shanghai", "America/New_York", "Europe/London", "Australia/Lord_Howe", "UTC"};
constexpr const char* kPatterns[] = {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-MM-dd", "MM-dd HH:mm", "HH:mm"};
// Around the epoch, across DST changes in both hemispheres, leap days, the
// ends of the range the fast road takes and a little past them.
constexpr DateMs kDates[] = {0,
                             -1,
                             -86400001,
                             951782400000,    // 2000-02-29
                             1741415400000,   // New York springs forward, 2025-03-09 07:30 UTC
                             1762059600000,   // and falls back, 2025-11-02 05:00 UTC
                             1762063199999,
                             1743865200000,   // Lord Howe, 2025-04-05 15:00 UTC (half an hour back)
                             1797234567891,
                             -2208988800000,  // 1900-01-01 UTC
                             -2240524800000,  // 1899
                             253402300799000, // 9999-12-31 23:59:59 UTC
                             253402300800000};

TEST(LocalTimeTest, NumericPatternsWriteWhatIcuWrites) {
  for (const char* zone : kZones) {
    ScopedLocalTimeZone pinned(zone);
    for (DateMs date : kDates) {
      for (DateMs step : {DateMs{0}, DateMs{3599999}, DateMs{1800000}, DateMs{-1800000}}) {
        for (const char* pattern : kPatterns) {
          EXPECT_EQ(formatLocalDate(date + step, pattern), referenceText(date + step, pattern, zone))
              << zone << " " << date + step << " " << pattern;
        }
      }
    }
  }
}

// Every text a pattern writes reads back as ICU reads it, and so do texts the
// zone skips or repeats, days past a month's end and texts of another shape.
TEST(LocalTimeTest, NumericPatternsReadWhatIcuReads) {
  const char* texts[] = {"2025-03-09 02:30:00", "2025-11-02 01:30:00", "2025-04-06 01:45:00", "2026-02-30 10:00:00",
                         "2024-02-29 23:59:59", "1970-01-01 00:00:00", "2026-1-05 10:00:00", "2026-01-05 10:00",
                         "2026-01-05 24:00:00", "1899-12-31 23:59:59", " 2026-01-05 10:00:00", ""};
  for (const char* zone : kZones) {
    ScopedLocalTimeZone pinned(zone);
    for (const char* text : texts) {
      EXPECT_EQ(parseLocalDate(text, "yyyy-MM-dd HH:mm:ss"), referenceDate(text, "yyyy-MM-dd HH:mm:ss", zone))
          << zone << " '" << text << "'";
    }
    for (DateMs date : kDates) {
      for (const char* pattern : kPatterns) {
        const std::string text = referenceText(date, pattern, zone);
        EXPECT_EQ(parseLocalDate(text, pattern), referenceDate(text, pattern, zone)) << zone << " " << text << " " << pattern;
      }
    }
  }
}

// Patterns beyond plain digits still go through ICU.
TEST(LocalTimeTest, OtherPatternsStillWriteAsIcuDoes) {
  ScopedLocalTimeZone pinned("Asia/Shanghai");
  for (const char* pattern : {"yyyy年MM月dd日", "yy-M-d", "EEE HH:mm", "'at' HH:mm", "yyyy-MM-dd hh:mm a"}) {
    EXPECT_EQ(formatLocalDate(1797234567891, pattern), referenceText(1797234567891, pattern, "Asia/Shanghai")) << pattern;
  }
  EXPECT_EQ(parseLocalDate("26-1-5", "yy-M-d"), referenceDate("26-1-5", "yy-M-d", "Asia/Shanghai"));
}

}  // namespace
}  // namespace nuvrel
