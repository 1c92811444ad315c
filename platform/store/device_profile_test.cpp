/*
 * Checks the presets against written-out sizes, the parsing of the system version, and the scoped
 * swap of the current profile. The pixel numbers are spelled out instead of computed, so an error
 * in the derivation shows up here.
 */
#include "platform/store/device_profile.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(DeviceProfileTest, PresetsHaveTheirSizesScalesAndModes) {
  struct Case {
    DeviceProfile profile;
    double width, height, scale;
    int pixelWidth, pixelHeight;
  };
  const Case cases[] = {
      {DeviceProfile::phone320x480(), 320, 480, 2, 640, 960},
      {DeviceProfile::phone320x568(), 320, 568, 2, 640, 1136},
      {DeviceProfile::phone375x667(), 375, 667, 2, 750, 1334},
      {DeviceProfile::phone414x736(), 414, 736, 3, 1242, 2208},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.profile.width, c.width);
    EXPECT_EQ(c.profile.height, c.height);
    EXPECT_EQ(c.profile.scale, c.scale);
    EXPECT_TRUE(c.profile.hasPixelMode(c.pixelWidth, c.pixelHeight)) << c.width << "x" << c.height;
    EXPECT_TRUE(c.profile.isPhoneLike());
  }
  // The tablet is built by the same helper as the phones, so this catches a lost idiom.
  EXPECT_FALSE(DeviceProfile::tablet768x1024().isPhoneLike());
}

TEST(DeviceProfileTest, SystemVersionAndScopedProfiles) {
  DeviceProfile profile;
  // Covers a version with a dot, one without, and two without a leading number, which count as 0.
  for (auto [version, major] : std::vector<std::pair<std::string, int>>{{"9.3", 9}, {"10", 10}, {"", 0}, {"x", 0}}) {
    profile.systemVersion = version;
    EXPECT_EQ(profile.systemMajorVersion(), major) << version;
  }
  profile.pixelMode.reset();
  EXPECT_FALSE(profile.hasPixelMode(750, 1334));

  // Must be a copy: a reference would follow the slot and the last comparison would hold whatever
  // the scope left behind.
  const DeviceProfile before = DeviceProfile::current();
  {
    ScopedDeviceProfile scoped(DeviceProfile::phone320x480());
    EXPECT_EQ(DeviceProfile::current().height, 480);
  }
  EXPECT_EQ(DeviceProfile::current(), before);
}
