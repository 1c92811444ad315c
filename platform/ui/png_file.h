#pragma once
// PNG files made in code from raw rows, for pictures nobody drew: the
// stand-in's demo pictures and the tests' crafted files. Header only; who
// includes it links zlib.
#include <zlib.h>

#include <cstdint>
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

}  // namespace ui
