/*
 * Computes a CRC-32 with one table lookup per byte; the first call builds the table.
 */
#include "sim/crc32.h"

#include <array>

namespace sim {

uint32_t crc32Of(std::string_view bytes) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char b : bytes) crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
  // Empty input skips the loop, so the result is 0.
  return crc ^ 0xFFFFFFFFu;
}

}  // namespace sim
