// The class-level helpers of GlobalUtils; the session half is in
// global_utils_session.cpp.
#include "core/session/global_utils.h"

#include "platform/base/main_loop.h"
#include "platform/base/utf.h"
#include "platform/store/config.h"

#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <mutex>
#include <regex>

namespace nuvrel {
namespace {

// The platform matched these through ICU, where \d is any Unicode digit; here
// every digit class is spelled [0-9] so full-width digits never pass.
// "15[^4,\D]" (a digit other than 4) is "15[0-35-9]".
const std::regex& mobilePattern() {
  // The three-digit prefix plus eight more digits make 11: "13800138000" passes as 138 and
  // 00138000, while "15412345678" fails because 4 lies in neither 0-3 nor 5-9. The static is
  // compiled on the first call and reused by later ones.
  static const std::regex pattern("((13[0-9])|(14[0-9])|(15[0-35-9])|(16[0-9])|(17[0-9])|(18[0-9]))[0-9]{8}");
  return pattern;
}
const std::regex& passwordPattern() {
  static const std::regex pattern("[A-Za-z0-9]{6,18}");
  return pattern;
}
const std::regex& emailPattern() {
  static const std::regex pattern("[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,4}");
  return pattern;
}
const std::regex& zipCodePattern() {
  static const std::regex pattern("[1-9][0-9]{5}");
  return pattern;
}

// Whole-text match of an ASCII-only pattern against UTF-8 bytes: any byte of
// a non-ASCII character falls outside every class, so it never matches.
bool matchesWhole(const platform::Value& text, const std::regex& pattern) {
  // An absent value is refused here, before its text is read. The patterns carry no anchors of
  // their own, so the whole-text rule rests on regex_match; with regex_search "x13800138000" would
  // pass.
  if (!text.hasValue()) return false;
  const std::string bytes = text.text();
  return std::regex_match(bytes, pattern);
}

// Empty parts are kept: "1..2" gives "1", "", "2", and an empty text gives one empty part. The
// result therefore has at least one element.
std::vector<std::string> splitVersion(std::string_view version) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    size_t dot = version.find('.', start);
    parts.emplace_back(version.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  return parts;
}

}  // namespace

bool GlobalUtils::notEmpty(const platform::Value& value) { return value.hasValue() && !value.text().empty(); }

bool GlobalUtils::validateMobile(const platform::Value& text) { return matchesWhole(text, mobilePattern()); }

bool GlobalUtils::validatePwd(const platform::Value& text) { return matchesWhole(text, passwordPattern()); }

bool GlobalUtils::validateImaCheckCode(const platform::Value& text) { return notEmpty(text); }

bool GlobalUtils::validateEmail(const platform::Value& text) { return matchesWhole(text, emailPattern()); }

bool GlobalUtils::validateZipCode(const platform::Value& text) { return matchesWhole(text, zipCodePattern()); }

// One ideograph anywhere is enough, so "A座" gives true. Kana lies below U+4E00, so a text of kana
// alone gives false.
bool GlobalUtils::isChiness(const platform::Value& text) {
  if (!text.hasValue()) return false;
  for (char32_t c : platform::utf::toCodePoints(text.text())) {
    if (c >= 0x4E00 && c <= 0x9FA5) return true;
  }
  return false;
}

std::string GlobalUtils::getStr(const platform::Value& value) { return notEmpty(value) ? value.text() : std::string(); }

std::string GlobalUtils::getNowStr() { return getDataStr(getNowDate(), "yyyy-MM-dd HH:mm:ss"); }

std::optional<DateMs> GlobalUtils::strToDate(std::string_view text, std::string_view format) {
  return parseLocalDate(text, format);
}

std::string GlobalUtils::getDataStr(DateMs date, std::string_view format) { return formatLocalDate(date, format); }

// Reads the main loop's clock, not the system's directly, so getNowStr, which formats this value,
// follows the same clock.
DateMs GlobalUtils::getNowDate() { return platform::MainLoop::main().clock().wallMilliseconds(); }

std::string GlobalUtils::getPhoneFormat(std::string_view phone) {
  std::string out;
  // Start and length of each group, counted in UTF-16 units; 3 + 4 + 4 covers the 11 characters.
  // "13800138" gives "138", "0013" and "8", joined as "138 0013 8".
  for (auto [from, length] : {std::pair<size_t, size_t>{0, 3}, {3, 4}, {7, 4}}) {
    std::string group = platform::utf::utf16Substr(phone, from, length);
    // An empty group means the text has ended; going on would append a trailing space.
    if (group.empty()) break;
    if (!out.empty()) out += ' ';
    out += group;
  }
  return out;
}

std::string GlobalUtils::addBaseUrl(std::string_view text) {
  if (text.starts_with("http")) return std::string(text);
  return platform::Config::current().apiBase + std::string(text);
}

std::string GlobalUtils::replacPlaceholder(const platform::Value& text) {
  if (!notEmpty(text)) return {};
  const std::string in = text.text();
  std::string out;
  out.reserve(in.size());
  for (size_t at = 0; at < in.size();) {
    // At the last byte compare sees only one character, so a lone "%" at the end is copied
    // unchanged. Bytes are copied one at a time, which keeps multi-byte characters intact: "%"
    // never occurs inside one in UTF-8.
    if (in.compare(at, 2, "%s") == 0) {
      out += "%@";
      at += 2;
    } else {
      out += in[at++];
    }
  }
  return out;
}

// The first part that differs decides, compared as a number: for "1.9" and "1.10" the ones tie,
// then 9 < 10 gives true, where a text comparison would say the opposite. "1.2" and "1.2.0" are
// equal after padding and give false.
bool GlobalUtils::isUpdate(std::string_view version, std::string_view other) {
  std::vector<std::string> mine = splitVersion(version);
  std::vector<std::string> theirs = splitVersion(other);
  while (mine.size() < theirs.size()) mine.emplace_back("0");
  while (theirs.size() < mine.size()) theirs.emplace_back("0");
  // One index serves both lists, which relies on the padding above having made them equally long.
  for (size_t i = 0; i < mine.size(); ++i) {
    int64_t a = platform::leadingInteger(mine[i]);
    int64_t b = platform::leadingInteger(theirs[i]);
    if (a < b) return true;
    if (a > b) return false;
  }
  return false;
}

std::string GlobalUtils::zhTopinyin(std::string_view text) {
  // Building the transform loads its rule tables: once per process. A
  // transform object is not safe for concurrent use, hence the lock.
  static std::mutex mutex;
  static std::unique_ptr<icu::Transliterator> transform = [] {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Transliterator> made(
        icu::Transliterator::createInstance("Han-Latin; Latin-ASCII", UTRANS_FORWARD, status));
    if (U_FAILURE(status)) made.reset();
    return made;
  }();
  // A failed creation is not retried, since the static is initialised once. From then on texts
  // come back unchanged, and groupByPinyin puts names that begin with a Chinese character under
  // "#".
  if (!transform) return std::string(text);
  // The length is passed because a string_view need not end in a null byte. The converted text
  // belongs to this call alone, so only the shared transform needs the lock.
  icu::UnicodeString unicode =
      icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  {
    std::lock_guard lock(mutex);
    transform->transliterate(unicode);
  }
  std::string out;
  unicode.toUTF8String(out);
  return out;
}

// Computes each name's key once, sorts the keys, then collects indexes letter by letter, so each
// group inherits the sorted order. For {"Sun", "bay", "7th"} the result is ("B", {1}), ("S", {0}),
// ("#", {2}).
std::vector<std::pair<std::string, std::vector<size_t>>> GlobalUtils::groupByPinyin(const std::vector<std::string>& names) {
  struct Keyed {
    std::u16string key;
    // Position in `names`, carried through the sort because sortArray uses it to fetch the element
    // itself.
    size_t index;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(names.size());
  for (size_t i = 0; i < names.size(); ++i) {
    // Upper-casing comes before sorting and grouping: without it "bay" would miss the A to Z test
    // and land in "#", apart from "Bay".
    keyed.push_back({platform::utf::toUtf16(platform::utf::toUpper(zhTopinyin(names[i]))), i});
  }
  // Plain comparison of UTF-16 units, as the platform compared texts; equal
  // keys stay in list order so no community is lost.
  std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) { return a.key < b.key; });

  std::vector<std::pair<std::string, std::vector<size_t>>> groups;
  std::vector<size_t> others;
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    std::vector<size_t> members;
    for (const Keyed& entry : keyed) {
      if (!entry.key.empty() && entry.key.front() == static_cast<char16_t>(letter)) members.push_back(entry.index);
    }
    // Letters without members produce no group, so callers can't derive a group's position from
    // its letter.
    if (!members.empty()) groups.emplace_back(std::string(1, letter), std::move(members));
  }
  for (const Keyed& entry : keyed) {
    // An empty key has no first unit to read; the zero unit stands in and, being below 'A', sends
    // the name to "#". This test is the exact complement of the letter loop, so each index lands
    // in one group only.
    char16_t first = entry.key.empty() ? u'\0' : entry.key.front();
    if (first < u'A' || first > u'Z') others.push_back(entry.index);
  }
  if (!others.empty()) groups.emplace_back("#", std::move(others));
  return groups;
}

}  // namespace nuvrel
