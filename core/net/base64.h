#pragma once
// Standard Base64 (A-Z a-z 0-9 + /, "=" padding, no line breaks).
#include <optional>
#include <string>
#include <string_view>

namespace nuvrel::base64 {

std::string encode(std::string_view bytes);

// Strict: the length must be a multiple of 4, "=" may only close the text
// (at most two), the unused bits of a short last group must be zero (the
// canonical form an encoder writes), and any other character outside the
// alphabet, blanks and line breaks included, gives nothing. So decoding and
// encoding again always gives back the same text.
std::optional<std::string> decode(std::string_view text);

// Forgiving: white space and every "=" are skipped; any other character
// outside the alphabet, or a single dangling character at the end, gives
// nothing.
std::optional<std::string> decodeSkippingBlanks(std::string_view text);

}  // namespace nuvrel::base64
