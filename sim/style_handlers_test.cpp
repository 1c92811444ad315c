#include "platform/net/http_client.h"
#include "sim/style_package.h"
#include "testing/sim/fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

namespace sim {
namespace {

// The entries of a zip of stored files, by name.
std::map<std::string, std::string> storedEntries(const std::string& zip) {
  std::map<std::string, std::string> out;
  auto le = [&](size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(zip[at + i]);
    return v;
  };
  for (size_t at = 0; at + 30 <= zip.size() && le(at, 4) == 0x04034b50;) {
    const uint32_t size = le(at + 18, 4);
    const uint32_t nameLength = le(at + 26, 2), extra = le(at + 28, 2);
    const std::string name = zip.substr(at + 30, nameLength);
    out[name] = zip.substr(at + 30 + nameLength + extra, size);
    at += 30 + nameLength + extra + size;
  }
  return out;
}

// The demo style package: five tab icons a member can tell apart, each with
// its lit form, and an entrance picture as large as the app's own banner.
TEST(StyleHandlers, ThePackageHoldsDistinctTabIconsAndABannerSizedEntrance) {
  Fixture fixture;
  platform::HttpResult result;
  platform::HttpClient::shared()->get(platform::Config::current().apiBase + "/download/style/Style-2026.12.zip", {},
                                      [&](const platform::HttpResult& r) { result = r; });
  fixture.settle();
  ASSERT_EQ(result.reply.status, 200);
  // What the build drew is what the drawing makes today.
  EXPECT_EQ(result.reply.body, drawDemoStylePackage());
  const auto entries = storedEntries(result.reply.body);
  const char* tabs[] = {"free", "kelobuy", "community", "me", "kelocurrency"};
  const char* shots = std::getenv("NUVREL_SHOTS");
  for (const char* folder : {"2x/", "3x/"}) {
    std::set<std::string> quiet, lit;
    for (const char* tab : tabs) {
      const auto plain = entries.find(folder + std::string(tab) + ".png");
      const auto highlight = entries.find(folder + std::string(tab) + "_highlight.png");
      ASSERT_NE(plain, entries.end()) << folder << tab;
      ASSERT_NE(highlight, entries.end()) << folder << tab;
      EXPECT_NE(plain->second, highlight->second) << folder << tab;
      quiet.insert(plain->second);
      lit.insert(highlight->second);
    }
    EXPECT_EQ(quiet.size(), 5u) << folder;
    EXPECT_EQ(lit.size(), 5u) << folder;
    const auto entrance = entries.find(folder + std::string("luck_prize_entry.png"));
    ASSERT_NE(entrance, entries.end());
    // The PNG header's width and height.
    ASSERT_GE(entrance->second.size(), 24u);
    auto be32 = [&](size_t at) {
      uint32_t v = 0;
      for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(entrance->second[at + i]);
      return static_cast<int>(v);
    };
    const int w = be32(16), h = be32(20);
    // 330 x 100 points: a 2x file is read at half its size, times 1.2 on a
    // 667-point phone; a 3x file at a third.
    if (std::string(folder) == "2x/") {
      EXPECT_EQ(w, 550);
      EXPECT_EQ(h, 167);
    } else {
      EXPECT_EQ(w, 990);
      EXPECT_EQ(h, 300);
    }
    if (shots && *shots) {
      for (const auto& [name, data] : entries)
        if (name.rfind(folder, 0) == 0 && name.size() > 3)
          std::ofstream(std::filesystem::path(shots) / ("style-" + name.substr(0, 2) + "-" + name.substr(3)),
                        std::ios::binary)
              << data;
    }
  }
}

}  // namespace
}  // namespace sim
