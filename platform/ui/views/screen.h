#pragma once
// The main screen as the screens see it: bounds in points and scale, read from
// the device profile in force (tests pick one per case).
#include "platform/store/device_profile.h"
#include "platform/ui/views/geometry.h"

namespace ui {

// Height of the status bar and of a navigation bar and a tab bar, in points.
inline constexpr double kStatusBarHeight = 20;
inline constexpr double kNavigationBarHeight = 44;
inline constexpr double kTabBarHeight = 49;

class Screen {
 public:
  // The main screen of the profile in force.
  static Screen mainScreen() { return Screen(platform::DeviceProfile::current()); }
  explicit Screen(platform::DeviceProfile profile) : profile_(std::move(profile)) {}

  Rect bounds() const { return {0, 0, profile_.width, profile_.height}; }
  double scale() const { return profile_.scale; }
  // Bounds in pixels (points times scale).
  Size pixelSize() const { return {profile_.width * profile_.scale, profile_.height * profile_.scale}; }
  const platform::DeviceProfile& profile() const { return profile_; }

 private:
  platform::DeviceProfile profile_;
};

}  // namespace ui
