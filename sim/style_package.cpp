#include "sim/style_package.h"

#include "sim/crc32.h"
#include "sim/raster.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace sim {
namespace {

void put16(std::string& out, uint32_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
}
void put32(std::string& out, uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}

// The package's pictures: festive red and gold, drawn at 2x and 3x.
const Rgba kGold = Rgba::of(240, 190, 40);

// One tab icon, 30 x 28 points: a house (home), a coin (earn coins), a bag
// (downstairs buy), a speech bubble (community chat), a person (me), each in
// `body` with gold details, so the five tabs tell themselves apart.
std::string styleTabIcon(const std::string& tab, double scale, Rgba body) {
  Raster r(30, 28, scale);
  if (tab == "free") {
    r.fill(2, 2, 28, 15, Raster::polygon({{15, 3}, {2.5, 14}, {27.5, 14}}), body);
    r.fill(5, 12, 25, 26, Raster::roundRect(6, 12, 24, 25.5, 1.5), body);
    r.fill(12, 16, 18, 26, Raster::roundRect(12.5, 16.5, 17.5, 25.5, 1.2), kGold);
  } else if (tab == "kelocurrency") {
    r.fill(3, 2, 27, 26, Raster::circle(15, 14, 11.5), body);
    r.fill(3, 2, 27, 26, Raster::ring(15, 14, 8.2, 1.4), kGold);
    r.fill(9, 7, 21, 21, Raster::segment(11.5, 9, 15, 13.5, 1.6), kGold);
    r.fill(9, 7, 21, 21, Raster::segment(18.5, 9, 15, 13.5, 1.6), kGold);
    r.fill(9, 7, 21, 21, Raster::segment(15, 13.5, 15, 19.5, 1.6), kGold);
    r.fill(9, 7, 21, 21, Raster::segment(12, 15, 18, 15, 1.4), kGold);
    r.fill(9, 7, 21, 21, Raster::segment(12, 17.5, 18, 17.5, 1.4), kGold);
  } else if (tab == "kelobuy") {
    r.fill(8, 2, 22, 12, Raster::ring(15, 10, 5, 1.8), [](double, double y) { return y < 10.5 ? kGold : Rgba{0, 0, 0, 0}; });
    r.fill(5, 9, 25, 27, Raster::roundRect(5.5, 9.5, 24.5, 26, 2.5), body);
    r.fill(9, 12, 21, 16, Raster::circle(10.5, 13.5, 1.3), kGold);
    r.fill(9, 12, 21, 16, Raster::circle(19.5, 13.5, 1.3), kGold);
  } else if (tab == "community") {
    r.fill(2, 3, 28, 24, Raster::ellipse(15, 12.5, 12.5, 9.5), body);
    r.fill(5, 17, 14, 27, Raster::polygon({{8, 18}, {6, 26}, {14, 20}}), body);
    for (double x : {10.0, 15.0, 20.0}) r.fill(x - 2, 10, x + 2, 15, Raster::circle(x, 12.5, 1.6), kGold);
  } else if (tab == "me") {
    r.fill(9, 2, 21, 15, Raster::circle(15, 8.5, 5.8), body);
    r.fill(4, 14, 26, 27, [](double x, double y) { return y <= 26 && Raster::ellipse(15, 26, 11, 10.5)(x, y); }, body);
    r.fill(12, 14, 18, 20, Raster::polygon({{12.5, 15.5}, {17.5, 15.5}, {15, 19.5}}), kGold);
  }
  return r.png();
}

// The lucky-draw entrance, as large as the app's own banner (330 x 100
// points on the screen): a red banner in a gold frame with lanterns along
// its top, a prize wheel, a gift and coins.
std::string styleEntrancePicture(double scale) {
  const double w = 330, h = 100;
  Raster r(w, h, scale);
  const Rgba top = Rgba::of(232, 40, 36), bottom = Rgba::of(176, 18, 30);
  r.fill(0, 0, w, h, Raster::roundRect(0, 0, w, h, 12), [&](double, double y) { return top.mixed(bottom, y / h); });
  // The gold frame, looked for along the four edges only.
  const auto outer = Raster::roundRect(2, 2, w - 2, h - 2, 10), inner = Raster::roundRect(4.5, 4.5, w - 4.5, h - 4.5, 8);
  const auto frame = [&](double x, double y) { return outer(x, y) && !inner(x, y); };
  r.fill(0, 0, w, 14, frame, kGold);
  r.fill(0, h - 14, w, h, frame, kGold);
  r.fill(0, 14, 14, h - 14, frame, kGold);
  r.fill(w - 14, 14, w, h - 14, frame, kGold);
  // Lanterns on cords along the top.
  for (double x : {118.0, 158.0, 198.0}) {
    r.fill(x - 1, 4, x + 1, 14, Raster::segment(x, 4, x, 13, 1.2), kGold);
    r.fill(x - 12, 12, x + 12, 34, Raster::ellipse(x, 23, 11, 9), Rgba::of(255, 176, 48));
    r.fill(x - 12, 12, x + 12, 34, [x](double px, double py) {
      return Raster::ellipse(x, 23, 11, 9)(px, py) && std::fabs(px - x) > 3.2 && std::fabs(px - x) < 4.6;
    }, Rgba::of(214, 70, 30));
    r.fill(x - 5, 12, x + 5, 16, Raster::roundRect(x - 4.5, 12.5, x + 4.5, 15.5, 1), Rgba::of(214, 70, 30));
    r.fill(x - 5, 30, x + 5, 40, Raster::segment(x, 31, x, 39, 1.6), kGold);
  }
  // The wheel: eight segments in two golds, a red hub and bulbs round the rim.
  const double cx = 56, cy = 50, radius = 36;
  r.fill(cx - radius - 6, cy - radius - 6, cx + radius + 6, cy + radius + 6, Raster::circle(cx, cy, radius + 4),
         Rgba::of(255, 214, 92));
  r.fill(cx - radius, cy - radius, cx + radius, cy + radius, Raster::circle(cx, cy, radius), [&](double x, double y) {
    const double a = std::atan2(y - cy, x - cx) + M_PI;
    return static_cast<int>(a / (M_PI / 4)) % 2 ? Rgba::of(255, 246, 222) : Rgba::of(255, 196, 60);
  });
  for (int i = 0; i < 12; ++i) {
    const double a = i * M_PI / 6;
    const double bx = cx + (radius + 2) * std::cos(a), by = cy + (radius + 2) * std::sin(a);
    r.fill(bx - 3, by - 3, bx + 3, by + 3, Raster::circle(bx, by, 2.2), i % 2 ? Rgba::of(255, 255, 255) : top);
  }
  r.fill(cx - 9, cy - 20, cx + 9, cy + 9, Raster::polygon({{cx, cy - 19}, {cx - 6, cy}, {cx + 6, cy}}), top);
  r.fill(cx - 8, cy - 8, cx + 8, cy + 8, Raster::circle(cx, cy, 7), top);
  r.fill(cx - 4, cy - 4, cx + 4, cy + 4, Raster::circle(cx, cy, 2.8), kGold);
  // A gift with a gold ribbon.
  r.fill(226, 44, 276, 90, Raster::roundRect(228, 52, 274, 88, 3), Rgba::of(255, 92, 80));
  r.fill(224, 44, 278, 56, Raster::roundRect(224, 44, 278, 55, 2.5), Rgba::of(255, 120, 96));
  r.fill(246, 44, 256, 90, Raster::roundRect(247, 44, 255, 88, 1), kGold);
  r.fill(236, 30, 266, 46, Raster::ring(244, 39, 5, 2.4), kGold);
  r.fill(236, 30, 266, 46, Raster::ring(258, 39, 5, 2.4), kGold);
  // Coins and sparkles about it.
  for (auto [x, y, rr] : {std::array<double, 3>{298, 74, 11}, {292, 56, 8}, {210, 76, 9}}) {
    r.fill(x - rr - 1, y - rr - 1, x + rr + 1, y + rr + 1, Raster::circle(x, y, rr), Rgba::of(255, 206, 64));
    r.fill(x - rr, y - rr, x + rr, y + rr, Raster::ring(x, y, rr * 0.62, 1.4), Rgba::of(226, 140, 24));
  }
  for (auto [x, y, s] : {std::array<double, 3>{300, 24, 6}, {180, 60, 4}, {108, 78, 5}, {318, 46, 3.5}}) {
    r.fill(x - s, y - s, x + s, y + s,
           Raster::polygon({{x, y - s}, {x + s * 0.3, y - s * 0.3}, {x + s, y}, {x + s * 0.3, y + s * 0.3},
                            {x, y + s}, {x - s * 0.3, y + s * 0.3}, {x - s, y}, {x - s * 0.3, y - s * 0.3}}),
           Rgba::of(255, 240, 170));
  }
  return r.png();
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

}  // namespace

std::string drawDemoStylePackage() {
  // The entrance is read one pixel per point and scaled by the screen (a 2x
  // file by 1.2 on a 667-point phone): 330 x 100 points either way.
  const std::string entrances[] = {styleEntrancePicture(2 / 1.2), styleEntrancePicture(3.0)};
  const Rgba quiet = Rgba::of(170, 60, 60), lit = Rgba::of(228, 32, 32);
  const char* tabs[] = {"free", "kelobuy", "community", "me", "kelocurrency"};
  std::vector<std::pair<std::string, std::string>> entries = {{"2x/", ""}, {"3x/", ""}};
  for (int scale : {2, 3}) {
    const std::string folder = std::to_string(scale) + "x/";
    for (const char* tab : tabs) {
      entries.emplace_back(folder + tab + ".png", styleTabIcon(tab, scale, quiet));
      entries.emplace_back(folder + tab + "_highlight.png", styleTabIcon(tab, scale, lit));
    }
    entries.emplace_back(folder + "luck_prize_entry.png", entrances[scale - 2]);
  }
  return zipOf(entries);
}

}  // namespace sim
