#pragma once
// Text operations named after another language's string class, on UTF-8
// texts. Indexes, lengths and characters are UTF-16 code units, as the
// platform counted them; "int" results are 32-bit and −1 means "not found".
//
// Out-of-range arguments, which callers never pass, are answered safely:
// `charAt` outside the text gives 0; a negative start searches from 0; a
// start or limit past the end is clamped (`indexOfString` from beyond the
// end finds nothing); `substringFromIndex` clamps both indexes to the text.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nuvrel {

char16_t charAt(std::string_view text, int32_t index);
// −1, 0 or 1: canonically equivalent texts compare equal; no locale.
int32_t compareTo(std::string_view text, std::string_view other);
int32_t compareToIgnoreCase(std::string_view text, std::string_view other);
// An empty argument gives false for these three.
bool contains(std::string_view text, std::string_view part);
bool startsWith(std::string_view text, std::string_view prefix);
bool endsWith(std::string_view text, std::string_view suffix);
// The same code units; an absent argument gives false.
bool equals(std::string_view text, std::optional<std::string_view> other);
bool equalsIgnoreCase(std::string_view text, std::optional<std::string_view> other);

int32_t indexOfChar(std::string_view text, char16_t ch);
int32_t indexOfChar(std::string_view text, char16_t ch, int32_t fromIndex);
// −1 for an empty argument as well.
int32_t indexOfString(std::string_view text, std::string_view part);
int32_t indexOfString(std::string_view text, std::string_view part, int32_t fromIndex);
int32_t lastIndexOfChar(std::string_view text, char16_t ch);
int32_t lastIndexOfChar(std::string_view text, char16_t ch, int32_t fromIndex);
int32_t lastIndexOfString(std::string_view text, std::string_view part);
// The last occurrence lying wholly within the first `limit` code units.
int32_t lastIndexOfString(std::string_view text, std::string_view part, int32_t limit);

// [from, to); the empty text when `to` is not greater than `from`.
std::string substringFromIndex(std::string_view text, int32_t from, int32_t to);
std::string toLowerCase(std::string_view text);
std::string toUpperCase(std::string_view text);
// Blanks and line breaks removed at both ends.
std::string trim(std::string_view text);
// The text with every space removed (numbers typed with spaces in them).
std::string withoutSpaces(std::string text);
// Plain text, not a pattern; an empty target leaves the text as it is.
std::string replaceAll(std::string_view text, std::string_view target, std::string_view replacement);
// The pieces between separators, empty pieces kept.
std::vector<std::string> split(std::string_view text, std::string_view separator);

}  // namespace nuvrel
