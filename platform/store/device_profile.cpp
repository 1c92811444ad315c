/*
 * Supplies the preset devices and holds the one profile in force. The presets are built by
 * phone(), which derives the display mode from points and scale. setCurrent assigns over a single
 * slot in place, so a reference from current() shows the new profile afterwards, and there is no
 * lock around the slot. ScopedDeviceProfile therefore saves a copy.
 */
#include "platform/store/device_profile.h"

#include "platform/base/value.h"

namespace platform {
namespace {

DeviceProfile phone(double width, double height, double scale) {
  DeviceProfile profile;
  profile.width = width;
  profile.height = height;
  profile.scale = scale;
  // Points times scale: 414 x 736 at 3 gives 1242 x 2208. The casts cut off any fraction; the
  // presets have none.
  profile.pixelMode = PixelSize{static_cast<int>(width * scale), static_cast<int>(height * scale)};
  profile.idiom = Idiom::Phone;
  return profile;
}

DeviceProfile& currentSlot() {
  static DeviceProfile profile = DeviceProfile::phone375x667();
  return profile;
}

}  // namespace

DeviceProfile DeviceProfile::phone320x480() { return phone(320, 480, 2); }
DeviceProfile DeviceProfile::phone320x568() { return phone(320, 568, 2); }
DeviceProfile DeviceProfile::phone375x667() { return phone(375, 667, 2); }
DeviceProfile DeviceProfile::phone414x736() { return phone(414, 736, 3); }

// Reuses phone() for the sizes (1536 x 2048 pixels), then corrects the idiom that phone() sets.
DeviceProfile DeviceProfile::tablet768x1024() {
  DeviceProfile profile = phone(768, 1024, 2);
  profile.idiom = Idiom::Tablet;
  return profile;
}

const DeviceProfile& DeviceProfile::current() { return currentSlot(); }

void DeviceProfile::setCurrent(DeviceProfile profile) { currentSlot() = std::move(profile); }

int DeviceProfile::systemMajorVersion() const { return static_cast<int>(leadingInteger(systemVersion)); }

bool DeviceProfile::hasPixelMode(int pixelWidth, int pixelHeight) const {
  // An unreadable mode matches no size, so the answer is false rather than a guess from points and
  // scale.
  return pixelMode && pixelMode->width == pixelWidth && pixelMode->height == pixelHeight;
}

// The copy is taken before the body overwrites the slot it comes from.
ScopedDeviceProfile::ScopedDeviceProfile(DeviceProfile profile) : previous_(DeviceProfile::current()) {
  DeviceProfile::setCurrent(std::move(profile));
}

ScopedDeviceProfile::~ScopedDeviceProfile() { DeviceProfile::setCurrent(std::move(previous_)); }

}  // namespace platform
