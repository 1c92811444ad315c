/*
 * Converts between yuan texts and whole fen with integer arithmetic only.
 */
#include "core/model/money.h"

#include <charconv>
#include <cstdio>
#include <limits>

namespace nuvrel {
namespace {

bool allDigits(std::string_view text) {
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

}  // namespace

std::optional<int64_t> yuanToFen(std::string_view yuan) {
  size_t point = yuan.find('.');
  std::string_view whole = yuan.substr(0, point);
  std::string_view cents = point == std::string_view::npos ? std::string_view() : yuan.substr(point + 1);
  // allDigits accepts an empty text, so "12." passes with no cents, while ".5" is refused by the
  // check on whole.
  if (whole.empty() || !allDigits(whole) || !allDigits(cents)) return std::nullopt;
  int64_t yuanPart = 0;
  auto [end, error] = std::from_chars(whole.data(), whole.data() + whole.size(), yuanPart);
  // The spare yuan leaves room for the cents and the round-up, so the final sum cannot overflow.
  if (error != std::errc() || yuanPart > std::numeric_limits<int64_t>::max() / 100 - 1) return std::nullopt;
  int64_t fen = 0;
  // Missing decimals count as zero: "12.5" gives 5, then 50.
  for (size_t i = 0; i < 2; ++i) fen = fen * 10 + (i < cents.size() ? cents[i] - '0' : 0);
  // Further decimals round to the nearest fen, half up.
  if (cents.size() > 2 && cents[2] >= '5') ++fen;
  // fen can be 100 here and carries over: "9.995" gives 900 + 100 = 1000.
  return yuanPart * 100 + fen;
}

std::string fenToYuanText(int64_t fen) {
  char text[32];
  const char* sign = fen < 0 ? "-" : "";
  // Unsigned subtraction also gives the magnitude of the smallest int64_t, whose signed negation
  // would overflow.
  uint64_t magnitude = fen < 0 ? 0 - static_cast<uint64_t>(fen) : static_cast<uint64_t>(fen);
  std::snprintf(text, sizeof text, "%s%llu.%02llu", sign, static_cast<unsigned long long>(magnitude / 100),
                static_cast<unsigned long long>(magnitude % 100));
  return text;
}

}  // namespace nuvrel
