/*
 * Small helpers for screens: document paths, dates given as millisecond texts, request addresses,
 * link markup, text height and phone calls. Most hand their work to the platform or to the local
 * date functions after converting the argument. The two text parsers do their own work: parseLink
 * wraps web addresses in anchor markup, and parseContent splits a text at its hash signs.
 */
#include "core/ui/helpers/ui_utils.h"

#include "core/session/global_utils.h"
#include "platform/kits/kits.h"
#include "platform/kits/url_parts.h"
#include "platform/store/app_folders.h"
#include "platform/store/config.h"
#include "platform/ui/text/text_metrics.h"

#include <unicode/regex.h>
#include <unicode/unistr.h>

#include <memory>

namespace nuvrel {
namespace {

// Only the third alternative gets wrapped by parseLink, but the first two matter as well: they
// consume their text, so in "@http" the letters after the sign are not taken for a link.
constexpr std::string_view kLinkPattern = "(@\\w+)|(#\\w+#)|(http(s)?://([a-zA-Z0-9._-]+(/)?)*)";

icu::UnicodeString toUnicode(std::string_view text) {
  return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

std::string toUtf8(const icu::UnicodeString& text) {
  std::string out;
  text.toUTF8String(out);
  return out;
}

DateMs millisecondsOf(std::string_view text) { return platform::leadingInteger(text); }

}  // namespace

std::filesystem::path UIUtils::getDocumentsPath(std::string_view fileName) {
  return platform::AppFolders::documents() / std::string(fileName);
}

std::string UIUtils::stringFromFomate(DateMs date, std::string_view format) { return formatLocalDate(date, format); }

std::optional<DateMs> UIUtils::dateFromFomate(std::string_view text, std::string_view format) {
  return parseLocalDate(text, format);
}

std::string UIUtils::fomateString(std::string_view milliseconds) {
  return formatLocalDate(millisecondsOf(milliseconds), "yyyy-MM-dd HH:mm:ss");
}

std::string UIUtils::shortfomateString(std::string_view milliseconds) {
  return formatLocalDate(millisecondsOf(milliseconds), "MM-dd HH:mm");
}

bool UIUtils::isToday(std::string_view milliseconds) {
  // Compares local calendar days, not a span of 24 hours. It relies on fomateString beginning with
  // the same "yyyy-MM-dd", so a change to that format must be made here too.
  return fomateString(milliseconds).starts_with(formatLocalDate(GlobalUtils::getNowDate(), "yyyy-MM-dd"));
}

std::optional<std::string> UIUtils::baseUrlWithString(const platform::Value& text) {
  if (!text.hasValue()) return std::nullopt;
  // The two parts are joined as they are, with no slash added between them.
  return platform::Config::current().apiBase + text.text();
}

std::string UIUtils::parseLink(std::string_view text) {
  // Compiled once, on the first call. A failure is kept too, and from then on texts come back
  // unchanged.
  static std::unique_ptr<icu::RegexPattern> pattern = [] {
    UErrorCode status = U_ZERO_ERROR;
    UParseError parseError;
    std::unique_ptr<icu::RegexPattern> compiled(icu::RegexPattern::compile(toUnicode(kLinkPattern), 0, parseError, status));
    if (U_FAILURE(status)) compiled.reset();
    return compiled;
  }();
  if (!pattern) return std::string(text);

  const icu::UnicodeString source = toUnicode(text);
  UErrorCode status = U_ZERO_ERROR;
  // A compiled pattern is safe to share; each call has its own matcher.
  std::unique_ptr<icu::RegexMatcher> matcher(pattern->matcher(source, status));
  if (U_FAILURE(status) || !matcher) return std::string(text);

  // Built piece by piece, so an address met twice is wrapped once each time.
  icu::UnicodeString out;
  // End of the source already written to `out`, in UTF-16 units. For a link at 4 to 15 in a text
  // of 20, the loop writes 0 to 4 and the wrapped link, and the last append adds 15 to 20.
  int32_t copied = 0;
  while (matcher->find(status) && U_SUCCESS(status)) {
    const int32_t start = matcher->start(status);
    const int32_t end = matcher->end(status);
    if (end == start) continue;
    icu::UnicodeString match = matcher->group(status);
    // Mentions and topics leave `copied` where it is, so a later append carries them over
    // unchanged.
    if (!match.startsWith(u"http")) continue;
    out.append(source, copied, start - copied);
    out.append(u"<a href='").append(match).append(u"'>").append(match).append(u"</a>");
    copied = end;
  }
  out.append(source, copied, source.length() - copied);
  return toUtf8(out);
}

std::vector<std::string> UIUtils::parseContent(std::string_view text) {
  std::vector<std::string> pieces;
  size_t start = 0;
  // `start` may equal the size after a closing hash sign; the piece is then empty and the loop
  // ends. "#a##b" gives "a" and "b", as empty pieces are dropped.
  while (start <= text.size()) {
    size_t hash = text.find('#', start);
    std::string_view piece = text.substr(start, hash == std::string_view::npos ? std::string_view::npos : hash - start);
    if (!piece.empty()) pieces.emplace_back(piece);
    if (hash == std::string_view::npos) break;
    start = hash + 1;
  }
  return pieces;
}

double UIUtils::getTextViewHeigth(std::string_view text, ui::Size size, const ui::Font& font) {
  return ui::text::boundingSize(text, font, size).height;
}

bool UIUtils::makePhoneCall(std::string_view address) {
  // The result is the opener's own answer.
  return platform::kits::Kits::urlOpener().openURL(platform::kits::telUrl(address));
}

}  // namespace nuvrel
