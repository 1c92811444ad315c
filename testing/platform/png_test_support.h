#pragma once
// The start of a PNG file: signature and IHDR chunk (8-bit RGBA, CRC not
// filled in), enough for the size to be read without decoding.
#include <cstdint>
#include <string>

namespace ui {

inline std::string pngHeader(uint32_t w, uint32_t h) {
  std::string s = "\x89PNG\r\n\x1a\n";
  s += std::string("\0\0\0\x0dIHDR", 8);
  for (uint32_t v : {w, h})
    for (int i = 3; i >= 0; --i) s += static_cast<char>((v >> (8 * i)) & 0xff);
  s += std::string("\x08\x06\0\0\0", 5);
  s += std::string(4, '\0');
  return s;
}

}  // namespace ui
