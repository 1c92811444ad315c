/*
 * Drives screens for the tests by showing them over a root, moving the clock, pulling lists past
 * their ends and taking checked pictures.
 */
#include "testing/screen/screen_test.h"

#include "platform/ui/feedback/hud.h"
#include "platform/ui/lists/scroll_view.h"
#include "platform/ui/views/touch_driver.h"
#include "platform/ui/controllers/window.h"

#include <filesystem>

namespace sim {

void ScreenTest::pushOverRoot(std::shared_ptr<ui::ViewController> screen, double seconds) {
  f.showStack(std::make_shared<RootScreen>())->pushViewController(std::move(screen), false);
  settle(seconds);
}

// Above zero moves the clock, zero just runs pending work, and a negative value does neither.
void ScreenTest::settle(double seconds) {
  if (seconds > 0) {
    h().advance(seconds);
  } else if (seconds == 0) {
    h().runPending();
  }
}

void ScreenTest::pullDown(ui::ScrollView& list, double seconds) {
  if (auto window = h().window()) window->layoutIfNeeded();
  list.setContentOffset({0, 0});
  ui::testing::pull(list, 120);
  h().advance(seconds);
}

void ScreenTest::pullUp(ui::ScrollView& list, double seconds) {
  if (auto window = h().window()) window->layoutIfNeeded();
  // The end is read after layout, because it depends on the content and view sizes; the negative
  // pull then goes the opposite way from pullDown.
  list.setContentOffset({0, list.maximumContentOffset().y});
  ui::testing::pull(list, -80);
  h().advance(seconds);
}

std::string ScreenTest::lastToast(nuvrel::BaseViewController& screen) {
  auto& huds = screen.hudArrs();
  return huds.empty() ? "" : huds.back()->labelText;
}

void ScreenTest::shoot(const std::string& name, const std::string& text, double scale) {
  EXPECT_TRUE(shows(text)) << name << "\n" << h().dump();
  // Stops here on failure, since file_size throws for a missing file.
  ASSERT_TRUE(f.shot(name, scale));
  EXPECT_GT(std::filesystem::file_size(f.shotPath(name)), 1000u);
}

}  // namespace sim
