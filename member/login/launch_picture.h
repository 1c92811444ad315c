#pragma once
// The launch picture with the start advertisement over its upper part: the
// look of the launch-advertisement screen, which the automatic-login screen
// repeats so that the one seems to go on into the other.
#include "platform/ui/images/image_view.h"
#include "platform/ui/views/view.h"

#include <memory>
#include <optional>
#include <string>

namespace nuvrel::launch_picture {

// "<width>-<height>" of the screen in pixels ("750-1334").
std::string launchImageName();
// The advertisement's height for the screen's height in points on a phone:
// 371 below 568, 459 at 568, 538 at 667, 594 at 736, else (and on a tablet) 0.
double advertisementHeight();
// The stored path of the start advertisement ("STARTADVIMGURL"); "" when none.
std::string storedAdvUrl();
// Stores the path (nothing removes it) and flushes the settings store.
void storeAdvUrl(const std::optional<std::string>& path);
// Loads the picture at the API base followed by `path` into `view`, which
// keeps what it shows until the new picture arrives. An empty path loads
// nothing.
void loadAdvImage(ui::ImageView& view, const std::string& path);

// The two views both screens lay out over `bounds`.
struct Views {
  std::shared_ptr<ui::ImageView> launchImageView;  // full size, the launch picture
  std::shared_ptr<ui::ImageView> advImgView;       // on it, at the top
};
// Builds them, the advertisement with `advBackground` and the stored
// picture, if any, on its way.
Views build(ui::Rect bounds, std::optional<ui::Color> advBackground);

}  // namespace nuvrel::launch_picture
