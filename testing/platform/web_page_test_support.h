#pragma once
// Helpers shared by the web page tests (one unity batch holds them all).
#include <string>

namespace ui::testing {

// `piece` `times` over: the pages of megabytes the bounds tests need.
inline std::string repeated(const std::string& piece, size_t times) {
  std::string out;
  out.reserve(piece.size() * times);
  for (size_t i = 0; i < times; ++i) out += piece;
  return out;
}

}  // namespace ui::testing
