#pragma once
// PNG files made in code from raw rows, for pictures nobody drew: the
// stand-in's demo pictures and the tests' crafted files. Header only; who
// includes it links zlib.
#include <zlib.h>

#include <cstdint>
#include <functional>
#include <string>

namespace ui {

// A PNG of `width` x `height` with the IHDR's last five bytes `format` (bit
// depth, colour type, compression, filter, interlace) and `idat` the
// deflated rows.
inline std::string pngFile(uint32_t width, uint32_t height, const std::string& format, const std::string& idat) {
  auto be32 = [](std::string& out, uint32_t v) {
    for (int i = 3; i >= 0; --i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
  };
  auto chunk = [&](std::string& out, const char* type, const std::string& data) {
    be32(out, static_cast<uint32_t>(data.size()));
    std::string body = std::string(type, 4) + data;
    out += body;
    be32(out, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), body.size())));
  };
  std::string header;
  be32(header, width);
  be32(header, height);
  header += format;
  std::string png = "\x89PNG\r\n\x1a\n";
  chunk(png, "IHDR", header);
  chunk(png, "IDAT", idat);
  chunk(png, "IEND", "");
  return png;
}

// An 8-bit RGB PNG of `width` x `height` whose pixel (x, y) is 0xRRGGBB.
inline std::string rgbPng(uint32_t width, uint32_t height, const std::function<uint32_t(uint32_t, uint32_t)>& pixel) {
  std::string raw;
  raw.reserve((1 + 3 * static_cast<size_t>(width)) * height);
  for (uint32_t y = 0; y < height; ++y) {
    raw.push_back('\0');  // no filter
    for (uint32_t x = 0; x < width; ++x) {
      uint32_t c = pixel(x, y);
      raw.push_back(static_cast<char>(c >> 16));
      raw.push_back(static_cast<char>((c >> 8) & 0xff));
      raw.push_back(static_cast<char>(c & 0xff));
    }
  }
  uLongf size = compressBound(raw.size());
  std::string packed(size, '\0');
  compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(raw.data()), raw.size(), 6);
  packed.resize(size);
  return pngFile(width, height, std::string("\x08\x02\x00\x00\x00", 5), packed);
}

}  // namespace ui
