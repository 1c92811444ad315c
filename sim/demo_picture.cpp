#include "sim/demo_picture.h"

#include "sim/crc32.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>

namespace sim {
namespace {

void putBigEndian(std::string& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

void putChunk(std::string& png, const char* type, const std::string& data) {
  putBigEndian(png, static_cast<uint32_t>(data.size()));
  std::string body = std::string(type, 4) + data;
  png += body;
  putBigEndian(png, crc32Of(body));
}

// A zlib stream of stored (uncompressed) blocks: no compressor needed.
std::string storedZlib(const std::string& raw) {
  std::string out = "\x78\x01";
  size_t at = 0;
  do {
    size_t n = std::min<size_t>(65535, raw.size() - at);
    bool last = at + n == raw.size();
    out.push_back(last ? 1 : 0);
    out.push_back(static_cast<char>(n & 0xFF));
    out.push_back(static_cast<char>(n >> 8));
    out.push_back(static_cast<char>(~n & 0xFF));
    out.push_back(static_cast<char>((~n >> 8) & 0xFF));
    out.append(raw, at, n);
    at += n;
  } while (at < raw.size());
  uint32_t a = 1, b = 0;
  for (unsigned char c : raw) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  putBigEndian(out, (b << 16) | a);
  return out;
}

}  // namespace

std::string demoPicturePng(const std::string& path) {
  const bool wide = path.find("/ads/") != std::string::npos || path.find("/start/") != std::string::npos;
  const int width = wide ? 320 : 160;
  const int height = wide ? 125 : 160;
  const size_t seed = std::hash<std::string>{}(path);
  // A soft colour per path and a lighter disc with stripes over it.
  const int r = 120 + static_cast<int>(seed % 100), g = 120 + static_cast<int>((seed >> 8) % 100),
            bl = 120 + static_cast<int>((seed >> 16) % 100);
  std::string raw;
  raw.reserve(static_cast<size_t>(height) * (1 + width * 3));
  const double cx = width / 2.0, cy = height / 2.0, radius = height * 0.32;
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);  // no filter
    for (int x = 0; x < width; ++x) {
      int pr = r, pg = g, pb = bl;
      if (((x + y) / 12) % 2 == 0) pr -= 14, pg -= 14, pb -= 14;
      if (std::hypot(x - cx, y - cy) < radius) pr = (pr + 255) / 2, pg = (pg + 255) / 2, pb = (pb + 255) / 2;
      raw.push_back(static_cast<char>(pr));
      raw.push_back(static_cast<char>(pg));
      raw.push_back(static_cast<char>(pb));
    }
  }
  std::string png = "\x89PNG\r\n\x1a\n";
  std::string header;
  putBigEndian(header, static_cast<uint32_t>(width));
  putBigEndian(header, static_cast<uint32_t>(height));
  header += std::string("\x08\x02\x00\x00\x00", 5);  // 8-bit RGB
  putChunk(png, "IHDR", header);
  putChunk(png, "IDAT", storedZlib(raw));
  putChunk(png, "IEND", "");
  return png;
}

}  // namespace sim
