/*
 * Builds the launch picture with the advertisement on it, and keeps the advertisement's path in
 * the settings store, from which build() reads it back. The device profile decides both the launch
 * picture's name, in pixels, and the advertisement's height, in points.
 */
#include "member/login/launch_picture.h"

#include "core/session/global_utils.h"
#include "core/store/settings_keys.h"
#include "platform/store/device_profile.h"
#include "platform/store/settings_store.h"
#include "platform/ui/images/image.h"
#include "platform/ui/images/remote_image.h"

#include <cmath>
#include <cstdio>

namespace nuvrel::launch_picture {

std::string launchImageName() {
  const auto& device = platform::DeviceProfile::current();
  char name[64];
  // Points times scale, printed without decimals: 375x667 at scale 2 gives "750-1334", 414x736 at
  // scale 3 "1242-2208".
  std::snprintf(name, sizeof name, "%.0f-%.0f", device.width * device.scale, device.height * device.scale);
  return name;
}

double advertisementHeight() {
  const auto& device = platform::DeviceProfile::current();
  if (!device.isPhoneLike()) return 0;
  if (device.height < 568) return 371;
  // The heights from here on must match exactly; 600, say, falls through to 0.
  if (device.height == 568) return 459;
  if (device.height == 667) return 538;
  if (device.height == 736) return 594;
  return 0;
}

std::string storedAdvUrl() {
  return platform::SettingsStore::standard().text(settings_keys::kStartAdvImgUrl).value_or("");
}

void storeAdvUrl(const std::optional<std::string>& path) {
  auto& settings = platform::SettingsStore::standard();
  // No path removes the entry, while an empty one is stored; storedAdvUrl() gives "" after either.
  if (path) {
    settings.setText(settings_keys::kStartAdvImgUrl, *path);
  } else {
    settings.remove(settings_keys::kStartAdvImgUrl);
  }
  settings.synchronize();
}

void loadAdvImage(ui::ImageView& view, const std::string& path) {
  if (path.empty()) return;
  ui::RemoteImageLoader::shared().setImageWithURL(view, GlobalUtils::addBaseUrl(path));
}

Views build(ui::Rect bounds, std::optional<ui::Color> advBackground) {
  Views views;
  views.launchImageView = std::make_shared<ui::ImageView>(bounds);
  views.launchImageView->setImage(ui::Image::named(launchImageName()));
  views.launchImageView->setUserInteractionEnabled(true);
  // The width follows `bounds` but the height follows the device, so the two agree only when
  // `bounds` is the current screen's.
  views.advImgView = std::make_shared<ui::ImageView>(ui::Rect{0, 0, bounds.width(), advertisementHeight()});
  views.advImgView->setUserInteractionEnabled(true);
  views.advImgView->setBackgroundColor(advBackground);
  views.launchImageView->addSubview(views.advImgView);
  loadAdvImage(*views.advImgView, storedAdvUrl());
  return views;
}

}  // namespace nuvrel::launch_picture
