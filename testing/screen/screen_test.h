#pragma once
// The base screen tests derive from: the screen-test fixture as `f` and the
// steps nearly every screen test takes with it: the harness, a screen pushed
// over a placeholder root, pull-to-refresh, the last toast and a checked
// picture.
#include "core/ui/controllers/base_navigation_controller.h"
#include "core/ui/controllers/base_view_controller.h"
#include "testing/screen/screen_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ui {
class ScrollView;
}

namespace sim {

// The screen beneath the one under test: it stands for whatever screen opens
// it (the stack reads it as "RootScreen").
class RootScreen : public nuvrel::BaseViewController {};

class ScreenTest : public ::testing::Test {
 protected:
  explicit ScreenTest(platform::DeviceProfile profile = platform::DeviceProfile::phone375x667(),
                      ScreenBackend backend = ScreenBackend::StandIn)
      : f(std::move(profile), backend) {}
  explicit ScreenTest(ScreenBackend backend) : f(backend) {}

  static constexpr double kHeld = -1;

  ui::Harness& h() { return f.harness(); }
  bool shows(const std::string& text) const { return f.shows(text); }
  std::vector<std::string> stackNames() const { return f.stackNames(); }

  // Shows a new stack with a RootScreen at its bottom, pushes `screen` over
  // it without animation and lets `seconds` pass (0: runs what is due now;
  // kHeld: runs nothing, so a reply the screen asked for is still to come).
  template <class T>
  std::shared_ptr<T> push(std::shared_ptr<T> screen, double seconds = 0) {
    pushOverRoot(screen, seconds);
    return screen;
  }

  // Pull-to-refresh: drags `list` from its top down far enough to reload
  // (pullDown) or from its bottom up far enough to load the next page
  // (pullUp), lets go and lets `seconds` pass.
  void pullDown(ui::ScrollView& list, double seconds = 1);
  void pullUp(ui::ScrollView& list, double seconds = 1);

  // The text of the last toast `screen` showed; empty when none showed.
  static std::string lastToast(nuvrel::BaseViewController& screen);

  // Writes the picture `name` at `scale`, checking that the screen shows
  // `text` while it is taken and that the picture is not blank.
  void shoot(const std::string& name, const std::string& text, double scale = 2);

  ScreenFixture f;

 private:
  void pushOverRoot(std::shared_ptr<ui::ViewController> screen, double seconds);
  void settle(double seconds);
};

}  // namespace sim
