/*
 * Converts between UTF-8, UTF-16 and code points, and turns UTF-16 offsets into byte offsets.
 * decodeAt is the one strict UTF-8 reader: validation stops at its first refusal, while measuring
 * and conversion take the refused byte as one unit and go on from the next byte. Substrings and
 * cuts go through byteOffsetOfUtf16, so they share its rounding. encode is the common way back to
 * UTF-8.
 */
#include "platform/base/utf.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace platform::utf {
namespace {

// Picks the shortest form for the code point: the lead byte carries the length mark and the top
// bits, each following byte six more bits. U+4E2D gives E4 B8 AD.
void encode(char32_t cp, std::string& out) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Steps over one code point (an invalid byte counts as one unit of one byte).
size_t step(std::string_view s, size_t i, size_t& units) {
  char32_t cp;
  size_t len = decodeAt(s, i, cp);
  if (len == 0) {
    // One unit matches the single U+FFFD that toUtf16 writes for such a byte, so utf16Length
    // agrees with the size of the converted text.
    units = 1;
    return 1;
  }
  units = cp >= 0x10000 ? 2 : 1;
  return len;
}

}  // namespace

// Needs i < s.size(), because the lead byte is read before any bounds check. On a return of 0, cp
// may hold a partial value and must not be used.
size_t decodeAt(std::string_view s, size_t i, char32_t& cp) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = byte(i);
  if (c < 0x80) {
    cp = c;
    return 1;
  }
  size_t len;
  char32_t min;
  if ((c & 0xE0) == 0xC0) {
    len = 2, cp = c & 0x1F, min = 0x80;
  } else if ((c & 0xF0) == 0xE0) {
    len = 3, cp = c & 0x0F, min = 0x800;
  } else if ((c & 0xF8) == 0xF0) {
    len = 4, cp = c & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text is refused before its missing bytes are read.
  if (i + len > s.size()) return 0;
  for (size_t k = 1; k < len; ++k) {
    unsigned char cc = byte(i + k);
    if ((cc & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (cc & 0x3F);
  }
  // Well-formed bits can still be invalid. C0 AF decodes to 0x2F, below the two-byte minimum 0x80,
  // so it is overlong; ED A0 80 decodes to the surrogate 0xD800.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return len;
}


bool isValidUtf8(std::string_view text) {
  char32_t cp;
  for (size_t i = 0; i < text.size();) {
    size_t len = decodeAt(text, i, cp);
    if (len == 0) return false;
    i += len;
  }
  return true;
}

size_t utf16Length(std::string_view text) {
  size_t total = 0;
  for (size_t i = 0; i < text.size();) {
    size_t units;
    i += step(text, i, units);
    total += units;
  }
  return total;
}

size_t byteOffsetOfUtf16(std::string_view text, size_t target) {
  size_t units = 0;
  size_t i = 0;
  while (i < text.size()) {
    size_t u;
    size_t len = step(text, i, u);
    // Stops before a code point that would pass the target. In "ab😀" with target 3, two units are
    // used and the emoji needs two more, so the offset stays at byte 2.
    if (units + u > target) break;
    units += u;
    i += len;
  }
  return i;
}

// Both ends round down separately, so the result can exceed length: location 2, length 1 in "a😀b"
// starts at byte 1, ends at byte 5 and gives the whole emoji.
std::string utf16Substr(std::string_view text, size_t location, size_t length) {
  size_t begin = byteOffsetOfUtf16(text, location);
  // The sum would wrap for a huge length such as SIZE_MAX; that case simply means up to the end of
  // the text.
  size_t end = length > SIZE_MAX - location ? text.size() : byteOffsetOfUtf16(text, location + length);
  if (end < begin) end = begin;
  return std::string(text.substr(begin, end - begin));
}

std::string cutToUtf16(std::string_view text, size_t limit) {
  return std::string(text.substr(0, byteOffsetOfUtf16(text, limit)));
}

std::u32string toCodePoints(std::string_view text) {
  std::u32string out;
  for (size_t i = 0; i < text.size();) {
    char32_t cp;
    size_t len = decodeAt(text, i, cp);
    if (len == 0) {
      out += U'\uFFFD';
      // Moves one byte only, so a valid character right after a broken lead byte is still read.
      ++i;
    } else {
      out += cp;
      i += len;
    }
  }
  return out;
}

std::string fromCodePoints(std::u32string_view text) {
  std::string out;
  for (char32_t cp : text) encode(cp, out);
  return out;
}

std::u16string toUtf16(std::string_view text) {
  std::u16string out;
  for (char32_t cp : toCodePoints(text)) {
    if (cp >= 0x10000) {
      // The 20 bits left after the subtraction split into two halves of ten. U+1F600 leaves
      // 0xF600, giving D83D and DE00.
      cp -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (cp >> 10));
      out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
  }
  return out;
}

std::string fromUtf16(std::u16string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t cp = text[i];
    // A high surrogate joins only with a low one directly after it; one left alone, of either
    // kind, becomes U+FFFD below.
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = 0xFFFD;
    }
    encode(cp, out);
  }
  return out;
}

// Bytes of multi-byte characters lie outside a to z, so they pass through unchanged.
std::string toUpperAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

std::string toUpper(std::string_view text) {
  icu::UnicodeString s = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  // The root locale keeps the result independent of the device language. The text may grow, as "ß"
  // becomes "SS".
  s.toUpper(icu::Locale::getRoot());
  std::string out;
  s.toUTF8String(out);
  return out;
}

}  // namespace platform::utf
