#pragma once
// The device the client runs on: screen size in points, scale, display mode,
// idiom, system version and the app bundle's own texts. Tests pick one per
// case; screens read it instead of asking a real device.
#include <optional>
#include <string>

namespace platform {

enum class Idiom {
  Unspecified,  // the device does not tell its kind
  Phone,
  Tablet,
};

struct PixelSize {
  int width = 0;
  int height = 0;
  bool operator==(const PixelSize&) const = default;
};

struct DeviceProfile {
  double width = 375;   // points
  double height = 667;  // points
  double scale = 2;
  // The screen's current display mode in pixels; nothing when it can not be read.
  std::optional<PixelSize> pixelMode = PixelSize{750, 1334};
  Idiom idiom = Idiom::Phone;
  std::string systemVersion = "9.3";
  std::string appShortVersion = "3.2.0";
  std::string bundleIdentifier = "com.nuvrel.resident";

  // Presets (phones in points, with their usual scale and display mode).
  static DeviceProfile phone320x480();
  static DeviceProfile phone320x568();
  static DeviceProfile phone375x667();
  static DeviceProfile phone414x736();
  static DeviceProfile tablet768x1024();

  // The profile in force (phone375x667 until setCurrent).
  static const DeviceProfile& current();
  static void setCurrent(DeviceProfile profile);

  // A phone, or a device that does not tell its kind.
  bool isPhoneLike() const { return idiom != Idiom::Tablet; }
  // The leading whole number of the system version ("9.3" gives 9).
  int systemMajorVersion() const;
  // True when pixelMode is exactly width x height.
  bool hasPixelMode(int pixelWidth, int pixelHeight) const;

  bool operator==(const DeviceProfile&) const = default;
};

// Installs a profile for the life of a scope (tests), then puts the previous back.
class ScopedDeviceProfile {
 public:
  explicit ScopedDeviceProfile(DeviceProfile profile);
  ~ScopedDeviceProfile();
  ScopedDeviceProfile(const ScopedDeviceProfile&) = delete;
  ScopedDeviceProfile& operator=(const ScopedDeviceProfile&) = delete;

 private:
  DeviceProfile previous_;
};

}  // namespace platform
