#pragma once
// Money moves as yuan texts and is counted in whole fen, never through
// floating point: "9.90" is 990 fen, "12.5" 1250, "0.01" 1.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace nuvrel {

// A yuan text as fen by decimal parsing: digits, then optionally "." and
// digits ("12." counts as 12 yuan), rounded to the nearest fen ("0.295" is
// 30, "1.994" 199). Nothing for anything else (signs, blanks, letters, an
// empty text).
std::optional<int64_t> yuanToFen(std::string_view yuan);
// Fen as a yuan text with two decimals: 990 gives "9.90".
std::string fenToYuanText(int64_t fen);

}  // namespace nuvrel
