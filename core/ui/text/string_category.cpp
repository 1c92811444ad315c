/*
 * Answers string queries on UTF-8 text with positions in UTF-16 units. Functions that take or
 * return an index convert to an ICU string first, while plain containment, replacing and splitting
 * work on the bytes. Ordering comparisons decompose both sides beforehand; equality does not. The
 * functions share no state of their own, so they can be called in any order.
 */
#include "core/ui/text/string_category.h"

#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>

namespace nuvrel {

namespace {

// ICU strings are indexed in UTF-16 units, which gives the indexes their meaning: an emoji of four
// UTF-8 bytes becomes two units here.
icu::UnicodeString u16(std::string_view text) {
  return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

std::string utf8(const icu::UnicodeString& s) {
  std::string out;
  s.toUTF8String(out);
  return out;
}

int32_t sign(int32_t v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

// Canonical decomposition, so that equivalent sequences compare equal.
icu::UnicodeString canonical(std::string_view text) {
  UErrorCode status = U_ZERO_ERROR;
  // The instance belongs to ICU and must not be deleted. If it cannot be had, the text is compared
  // undecomposed.
  const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
  icu::UnicodeString s = u16(text);
  if (U_FAILURE(status) || !nfd) return s;
  icu::UnicodeString out = nfd->normalize(s, status);
  return U_FAILURE(status) ? s : out;
}

// Whitespace and line breaks as the platform's set counts them.
bool isBlankOrBreak(UChar32 c) {
  // Tab, line feed to carriage return, and next line are control characters by category, so the
  // separator test below would miss them.
  if (c == 0x09 || (c >= 0x0A && c <= 0x0D) || c == 0x85) return true;
  const int8_t type = u_charType(c);
  return type == U_SPACE_SEPARATOR || type == U_LINE_SEPARATOR || type == U_PARAGRAPH_SEPARATOR;
}

}  // namespace

// Returns a single unit, so for a character outside the basic plane it gives one half of the
// surrogate pair.
char16_t charAt(std::string_view text, int32_t index) {
  const icu::UnicodeString s = u16(text);
  if (index < 0 || index >= s.length()) return 0;
  return s.charAt(index);
}

// Code point order differs from unit order: U+1F600 starts with unit 0xD83D, yet sorts after
// U+FF01.
int32_t compareTo(std::string_view text, std::string_view other) {
  return sign(canonical(text).compareCodePointOrder(canonical(other)));
}

int32_t compareToIgnoreCase(std::string_view text, std::string_view other) {
  return sign(canonical(text).caseCompare(canonical(other), U_FOLD_CASE_DEFAULT | U_COMPARE_CODE_POINT_ORDER));
}

bool contains(std::string_view text, std::string_view part) {
  // find reports an empty part at position 0, so without the first test it would count as
  // contained.
  return !part.empty() && text.find(part) != std::string_view::npos;
}

bool startsWith(std::string_view text, std::string_view prefix) {
  return !prefix.empty() && text.starts_with(prefix);
}

bool endsWith(std::string_view text, std::string_view suffix) {
  return !suffix.empty() && text.ends_with(suffix);
}

bool equals(std::string_view text, std::optional<std::string_view> other) {
  // Units are compared without decomposition, so a precomposed "é" and "e" with a combining accent
  // differ here although compareTo gives 0.
  return other && u16(text) == u16(*other);
}

bool equalsIgnoreCase(std::string_view text, std::optional<std::string_view> other) {
  // The lowered strings are temporaries that live until the full expression ends, so the views on
  // them stay valid during the call.
  return other && equals(toLowerCase(text), std::string_view(toLowerCase(*other)));
}

int32_t indexOfChar(std::string_view text, char16_t ch) { return indexOfChar(text, ch, 0); }

int32_t indexOfChar(std::string_view text, char16_t ch, int32_t fromIndex) {
  const icu::UnicodeString s = u16(text);
  fromIndex = std::max(fromIndex, 0);
  if (fromIndex >= s.length()) return -1;
  return s.indexOf(static_cast<UChar>(ch), fromIndex);
}

int32_t indexOfString(std::string_view text, std::string_view part) {
  return part.empty() ? -1 : indexOfString(text, part, 0);
}

int32_t indexOfString(std::string_view text, std::string_view part, int32_t fromIndex) {
  const icu::UnicodeString s = u16(text);
  const icu::UnicodeString p = u16(part);
  fromIndex = std::max(fromIndex, 0);
  if (p.isEmpty() || fromIndex > s.length()) return -1;
  return s.indexOf(p, fromIndex);
}

int32_t lastIndexOfChar(std::string_view text, char16_t ch) {
  return u16(text).lastIndexOf(static_cast<UChar>(ch));
}

int32_t lastIndexOfChar(std::string_view text, char16_t ch, int32_t fromIndex) {
  const icu::UnicodeString s = u16(text);
  // The empty text must be ruled out before the clamp, which would otherwise turn the start into
  // -1.
  if (fromIndex < 0 || s.isEmpty()) return -1;
  fromIndex = std::min(fromIndex, s.length() - 1);
  // The start is inclusive, while ICU takes a length: starting from 3 searches the 4 units at 0 to
  // 3.
  return s.lastIndexOf(static_cast<UChar>(ch), 0, fromIndex + 1);
}

int32_t lastIndexOfString(std::string_view text, std::string_view part) {
  const icu::UnicodeString p = u16(part);
  if (p.isEmpty()) return -1;
  return u16(text).lastIndexOf(p);
}

int32_t lastIndexOfString(std::string_view text, std::string_view part, int32_t limit) {
  const icu::UnicodeString s = u16(text);
  const icu::UnicodeString p = u16(part);
  if (p.isEmpty() || limit < 0) return -1;
  limit = std::min(limit, s.length());
  // A hit has to end within the limit: in "abcabc" with limit 5, the "bc" at 4 would end at 6, so
  // the one at 1 is returned.
  return s.lastIndexOf(p, 0, limit);
}

std::string substringFromIndex(std::string_view text, int32_t from, int32_t to) {
  const icu::UnicodeString s = u16(text);
  from = std::clamp(from, 0, s.length());
  to = std::clamp(to, 0, s.length());
  if (to <= from) return {};
  return utf8(icu::UnicodeString(s, from, to - from));
}

std::string toLowerCase(std::string_view text) {
  icu::UnicodeString s = u16(text);
  // The root locale keeps the result independent of the user's language; Turkish rules, for one,
  // would lower "I" to a dotless letter.
  s.toLower(icu::Locale::getRoot());
  return utf8(s);
}

std::string toUpperCase(std::string_view text) {
  icu::UnicodeString s = u16(text);
  s.toUpper(icu::Locale::getRoot());
  return utf8(s);
}

std::string trim(std::string_view text) {
  const icu::UnicodeString s = u16(text);
  int32_t begin = 0;
  int32_t end = s.length();
  while (begin < end && isBlankOrBreak(s.char32At(begin))) begin = s.moveIndex32(begin, 1);
  // Steps back by whole code points and stops at begin, so a text of blanks alone ends with begin
  // equal to end and gives the empty text.
  while (end > begin) {
    const int32_t before = s.moveIndex32(end, -1);
    if (!isBlankOrBreak(s.char32At(before))) break;
    end = before;
  }
  return utf8(icu::UnicodeString(s, begin, end - begin));
}

std::string replaceAll(std::string_view text, std::string_view target, std::string_view replacement) {
  // An empty target would match at every position without moving forward, and the loop would not
  // end.
  if (target.empty()) return std::string(text);
  std::string out;
  size_t at = 0;
  // The search resumes behind the hit in the source, so inserted text is not searched again: "aaa"
  // with "aa" to "b" gives "ba".
  for (size_t hit; (hit = text.find(target, at)) != std::string_view::npos; at = hit + target.size()) {
    out.append(text.substr(at, hit - at));
    out.append(replacement);
  }
  out.append(text.substr(at));
  return out;
}

std::vector<std::string> split(std::string_view text, std::string_view separator) {
  if (separator.empty()) return {std::string(text)};
  std::vector<std::string> pieces;
  size_t at = 0;
  for (size_t hit; (hit = text.find(separator, at)) != std::string_view::npos; at = hit + separator.size())
    pieces.emplace_back(text.substr(at, hit - at));
  // The rest after the last separator is added even when empty, so there is one piece more than
  // there are separators; an empty text gives one empty piece.
  pieces.emplace_back(text.substr(at));
  return pieces;
}

std::string withoutSpaces(std::string text) {
  // Removes the ASCII space alone; bytes of multi-byte UTF-8 characters are 0x80 or above, so they
  // are not touched. Tabs and the ideographic space stay.
  text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
  return text;
}

}  // namespace nuvrel
