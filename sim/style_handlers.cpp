#include "sim/handlers.h"

#include "platform/base/value.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace sim {

using platform::Json;

namespace {

constexpr const char* kDemoStyleVersion = "2026.12";
constexpr const char* kDemoStylePath = "/download/style/Style-2026.12.zip";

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
  return crc ^ 0xFFFFFFFFu;
}

void put16(std::string& out, uint32_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
}
void put32(std::string& out, uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}
void putBig32(std::string& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
}

// A PNG of RGBA pixels, its image data in stored (uncompressed) deflate blocks.
std::string pngOf(int width, int height, const std::vector<uint8_t>& rgba) {
  std::string raw;
  for (int y = 0; y < height; ++y) {
    raw += '\0';  // no filter
    raw.append(reinterpret_cast<const char*>(rgba.data()) + static_cast<size_t>(y) * width * 4,
               static_cast<size_t>(width) * 4);
  }
  std::string zlib = "\x78\x01";
  for (size_t at = 0; at < raw.size() || at == 0;) {
    size_t len = std::min<size_t>(65535, raw.size() - at);
    bool last = at + len >= raw.size();
    zlib += static_cast<char>(last ? 1 : 0);
    put16(zlib, static_cast<uint32_t>(len));
    put16(zlib, static_cast<uint32_t>(~len & 0xFFFF));
    zlib.append(raw, at, len);
    at += len;
    if (last) break;
  }
  uint32_t a = 1, b = 0;
  for (unsigned char c : raw) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  putBig32(zlib, (b << 16) | a);

  auto chunk = [](std::string& out, const char* type, const std::string& data) {
    putBig32(out, static_cast<uint32_t>(data.size()));
    std::string typed = std::string(type) + data;
    out += typed;
    putBig32(out, crc32Of(typed));
  };
  std::string header;
  putBig32(header, static_cast<uint32_t>(width));
  putBig32(header, static_cast<uint32_t>(height));
  header += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA
  std::string png = "\x89PNG\r\n\x1a\n";
  chunk(png, "IHDR", header);
  chunk(png, "IDAT", zlib);
  chunk(png, "IEND", "");
  return png;
}

// A festive lantern: a round body in `body` colour with a gold cap and tassel.
std::string lanternIcon(int scale, std::array<uint8_t, 3> body) {
  const int w = 30 * scale, h = 28 * scale;
  std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4, 0);
  auto set = [&](int x, int y, std::array<uint8_t, 3> c) {
    size_t i = (static_cast<size_t>(y) * w + x) * 4;
    px[i] = c[0];
    px[i + 1] = c[1];
    px[i + 2] = c[2];
    px[i + 3] = 255;
  };
  const std::array<uint8_t, 3> gold = {240, 190, 40};
  double cx = w / 2.0, cy = h / 2.0 + scale, rx = 11.0 * scale, ry = 9.0 * scale;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
      if (dx * dx + dy * dy <= 1) set(x, y, body);
      bool cap = std::abs(x + 0.5 - cx) < 5 * scale && y >= 2 * scale && y < 5 * scale;
      bool tassel = std::abs(x + 0.5 - cx) < scale && y >= h - 4 * scale;
      if (cap || tassel) set(x, y, gold);
    }
  }
  return pngOf(w, h, px);
}

// A zip of stored entries, marked as made on a Unix host with plain files.
std::string zipOf(const std::vector<std::pair<std::string, std::string>>& entries) {
  std::string out, central;
  for (const auto& [name, data] : entries) {
    uint32_t offset = static_cast<uint32_t>(out.size());
    uint32_t crc = crc32Of(data);
    put32(out, 0x04034b50);
    put16(out, 20);
    put16(out, 0);       // flags
    put16(out, 0);       // stored
    put16(out, 0);       // time
    put16(out, 0x5D91);  // date: 2026-12-17
    put32(out, crc);
    put32(out, static_cast<uint32_t>(data.size()));
    put32(out, static_cast<uint32_t>(data.size()));
    put16(out, static_cast<uint32_t>(name.size()));
    put16(out, 0);
    out += name;
    out += data;

    put32(central, 0x02014b50);
    put16(central, (3u << 8) | 20);
    put16(central, 20);
    put16(central, 0);
    put16(central, 0);
    put16(central, 0);
    put16(central, 0x5D91);
    put32(central, crc);
    put32(central, static_cast<uint32_t>(data.size()));
    put32(central, static_cast<uint32_t>(data.size()));
    put16(central, static_cast<uint32_t>(name.size()));
    put16(central, 0);
    put16(central, 0);
    put16(central, 0);
    put16(central, 0);
    put32(central, 0100644u << 16);
    put32(central, offset);
    central += name;
  }
  uint32_t centralOffset = static_cast<uint32_t>(out.size());
  out += central;
  put32(out, 0x06054b50);
  put16(out, 0);
  put16(out, 0);
  put16(out, static_cast<uint32_t>(entries.size()));
  put16(out, static_cast<uint32_t>(entries.size()));
  put32(out, static_cast<uint32_t>(central.size()));
  put32(out, centralOffset);
  put16(out, 0);
  return out;
}

std::string demoStylePackage() {
  struct Icon {
    const char* name;
    std::array<uint8_t, 3> colour;
  };
  const std::array<uint8_t, 3> quiet = {170, 60, 60}, lit = {228, 32, 32};
  const Icon icons[] = {
      {"free", quiet},           {"kelobuy", quiet},           {"community", quiet},
      {"me", quiet},             {"kelocurrency", quiet},      {"luck_prize_entry", lit},
      {"free_highlight", lit},   {"kelobuy_highlight", lit},   {"community_highlight", lit},
      {"me_highlight", lit},     {"kelocurrency_highlight", lit},
  };
  std::vector<std::pair<std::string, std::string>> entries = {{"2x/", ""}, {"3x/", ""}};
  for (int scale : {2, 3}) {
    for (const Icon& icon : icons) {
      entries.emplace_back(std::to_string(scale) + "x/" + icon.name + ".png", lanternIcon(scale, icon.colour));
    }
  }
  return zipOf(entries);
}

}  // namespace

void installStyleHandlers(ApiServer& server) {
  // The package on offer: valid from 2025-12-01 to 2027-01-01 (UTC).
  server.withState([](State& state) {
    state.data["style"] = {{"newVersion", kDemoStyleVersion},
                           {"startTime", "1764547200000"},
                           {"endTime", "1798761600000"},
                           {"downloadUrl", kDemoStylePath}};
  });
  // The client sends the version it holds; the same version needs nothing.
  server.route(nuvrel::operation::styleVersion, [](const Call& call, State& state) {
    const Json& style = state.data["style"];
    if (!style.is_object()) return Answer::ok(Json{{"isNeedDownload", "0"}});
    Json data = style;
    bool current = call.param("version") == platform::Value::member(style, "newVersion").text();
    data["isNeedDownload"] = current ? "0" : "1";
    return Answer::ok(data);
  });
  auto package = std::make_shared<const std::string>(demoStylePackage());
  server.routeAll(kDemoStylePath, [package](const Call&, State&) {
    return Answer::raw(200, *package, "application/zip");
  });
}

}  // namespace sim
