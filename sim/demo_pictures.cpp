/*
 * Builds a PNG in memory: the path's hash picks a ground colour, the pixels are written as raw
 * rows, zlib packs them, and length-prefixed, checksummed chunks wrap the result.
 */
#include "sim/demo_pictures.h"

#include <zlib.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace sim {
namespace {

constexpr int kPictureSide = 160;

void putBigEndian(std::string& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

// The length counts only data, but the CRC covers type and data, so both are joined first.
void putChunk(std::string& out, const char* type, const std::string& data) {
  putBigEndian(out, static_cast<uint32_t>(data.size()));
  std::string typed = std::string(type, 4) + data;
  out += typed;
  uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()));
  putBigEndian(out, static_cast<uint32_t>(crc));
}

}  // namespace

std::string demoPicturePng(const std::string& path) {
  size_t hash = std::hash<std::string>{}(path);
  // Soft colours: each channel between 140 and 235.
  const uint8_t ground[3] = {static_cast<uint8_t>(140 + hash % 96), static_cast<uint8_t>(140 + (hash >> 8) % 96),
                             static_cast<uint8_t>(140 + (hash >> 16) % 96)};
  std::string raw;
  raw.reserve(static_cast<size_t>(kPictureSide) * (kPictureSide * 3 + 1));
  for (int y = 0; y < kPictureSide; ++y) {
    raw.push_back(0);  // no filter
    for (int x = 0; x < kPictureSide; ++x) {
      bool box = x > 40 && x < 120 && y > 40 && y < 120;
      bool lid = box && y < 56;
      for (uint8_t channel : ground) {
        // With channels from 140 to 235, the lid spans 100 to 195 and the box 197 to 245, so no
        // value overflows a byte.
        int value = lid ? channel - 40 : box ? (channel + 255) / 2 : channel;
        raw.push_back(static_cast<char>(value));
      }
    }
  }
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<Bytef> packed(packedSize);
  // On return packedSize holds the compressed length, not the buffer's capacity, and the IDAT
  // chunk takes just that many bytes.
  compress(packed.data(), &packedSize, reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()));

  std::string png("\x89PNG\r\n\x1a\n", 8);
  std::string header;
  putBigEndian(header, kPictureSide);
  putBigEndian(header, kPictureSide);
  // The explicit length keeps the zero bytes, which would otherwise end the string.
  header += std::string("\x08\x02\x00\x00\x00", 5);  // 8-bit RGB, no interlace
  putChunk(png, "IHDR", header);
  putChunk(png, "IDAT", std::string(reinterpret_cast<const char*>(packed.data()), packedSize));
  putChunk(png, "IEND", "");
  return png;
}

}  // namespace sim
