#pragma once
// UTF-8 text measured the way the phone platform measures it: in UTF-16 code
// units. Cuts never split a surrogate pair.
#include <cstddef>
#include <string>
#include <string_view>

namespace platform::utf {

bool isValidUtf8(std::string_view text);

// Length in UTF-16 code units (an emoji counts 2).
size_t utf16Length(std::string_view text);

// The UTF-8 text of UTF-16 range [location, location + length), clamped to the
// text. A boundary inside a surrogate pair moves down to the pair's start.
std::string utf16Substr(std::string_view text, size_t location, size_t length);

// The longest prefix of at most `limit` UTF-16 units that ends on a code point.
std::string cutToUtf16(std::string_view text, size_t limit);

// Byte offset in `text` of UTF-16 offset `units` (clamped, code-point aligned).
size_t byteOffsetOfUtf16(std::string_view text, size_t units);

std::u16string toUtf16(std::string_view text);
std::string fromUtf16(std::u16string_view text);

// Decodes the code point at byte `i` into `cp`; returns its byte length, or 0
// for an invalid sequence (which the readers here take as one U+FFFD byte).
size_t decodeAt(std::string_view text, size_t i, char32_t& cp);

// Code points of a UTF-8 text; invalid bytes become U+FFFD.
std::u32string toCodePoints(std::string_view text);
std::string fromCodePoints(std::u32string_view text);

std::string toUpperAscii(std::string_view text);
// Full Unicode upper-casing (ICU, root locale).
std::string toUpper(std::string_view text);

}  // namespace platform::utf
