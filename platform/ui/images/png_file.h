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
    out.append(type, 4);
    out += data;
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type), 4);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size()));
    be32(out, static_cast<uint32_t>(crc));
  };
  std::string header;
  be32(header, width);
  be32(header, height);
  header += format;
  std::string png = "\x89PNG\r\n\x1a\n";
  png.reserve(png.size() + 3 * 12 + header.size() + idat.size());
  chunk(png, "IHDR", header);
  chunk(png, "IDAT", idat);
  chunk(png, "IEND", "");
  return png;
}

// An 8-bit PNG of `width` x `height`, RGB or with `alpha` RGBA (straight,
// not premultiplied), deflated at `level` row by row, `fillRow(y, pixels)`
// giving each row's pixels: the picture never sits in memory unpacked. A
// 4 KB window (deflate reaches the row above up to 1277 RGB or 958 RGBA
// pixels across) and a small hash: some 30 KB of deflate state in place of
// zlib's usual 270 KB, for each picture being made.
inline std::string pngByRows(uint32_t width, uint32_t height, bool alpha, int level,
                             const std::function<void(uint32_t y, unsigned char* pixels)>& fillRow) {
  z_stream zs{};
  if (deflateInit2(&zs, level, Z_DEFLATED, 12, 4, Z_DEFAULT_STRATEGY) != Z_OK) return {};
  std::string idat;
  std::string row(1 + (alpha ? 4 : 3) * static_cast<size_t>(width), '\0');  // no filter
  unsigned char out[16384];
  for (uint32_t y = 0; y < height; ++y) {
    fillRow(y, reinterpret_cast<unsigned char*>(row.data()) + 1);
    zs.next_in = reinterpret_cast<Bytef*>(row.data());
    zs.avail_in = static_cast<uInt>(row.size());
    const int flush = y + 1 == height ? Z_FINISH : Z_NO_FLUSH;
    int status = Z_OK;
    do {
      zs.next_out = out;
      zs.avail_out = sizeof out;
      status = deflate(&zs, flush);
      idat.append(reinterpret_cast<const char*>(out), sizeof out - zs.avail_out);
    } while (zs.avail_out == 0 || (flush == Z_FINISH && status == Z_OK));
  }
  deflateEnd(&zs);
  return pngFile(width, height, std::string(alpha ? "\x08\x06\x00\x00\x00" : "\x08\x02\x00\x00\x00", 5), idat);
}

// An 8-bit RGB PNG of `width` x `height` whose pixel (x, y) is 0xRRGGBB.
inline std::string rgbPng(uint32_t width, uint32_t height, const std::function<uint32_t(uint32_t, uint32_t)>& pixel) {
  return pngByRows(width, height, false, 6, [&](uint32_t y, unsigned char* rgb) {
    for (uint32_t x = 0; x < width; ++x, rgb += 3) {
      const uint32_t c = pixel(x, y);
      rgb[0] = static_cast<unsigned char>(c >> 16);
      rgb[1] = static_cast<unsigned char>((c >> 8) & 0xff);
      rgb[2] = static_cast<unsigned char>(c & 0xff);
    }
  });
}

}  // namespace ui
