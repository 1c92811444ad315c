#pragma once
// Test world of the password screens: the harness with the stand-in, a
// navigation stack with a plain screen at its root, and small readers.
#include "core/ui/base_navigation_controller.h"
#include "core/ui/base_view_controller.h"
#include "platform/testing/harness.h"
#include "platform/ui/navigation_controller.h"
#include "testing/screen/screen_fixture.h"

#include <memory>
#include <string>
#include <vector>

namespace nuvrel::testing {

// The screen beneath the one under test (the login or personal-information screen).
class RootScreen : public BaseViewController {};

class PasswordEnv {
 public:
  explicit PasswordEnv(platform::DeviceProfile profile = platform::DeviceProfile::phone375x667())
      : f(std::move(profile)) {}

  ui::Harness& h() { return f.harness(); }

  // Shows the stack with a root screen and pushes `screen` over it.
  template <class T>
  std::shared_ptr<T> push(std::shared_ptr<T> screen) {
    stack = f.showStack(std::make_shared<RootScreen>());
    stack->pushViewController(screen, false);
    h().runPending();
    return screen;
  }
  bool shows(const std::string& text) { return f.shows(text); }
  std::vector<std::string> stackNames() { return f.stackNames(); }


  sim::ScreenFixture f;
  std::shared_ptr<BaseNavigationController> stack;
};

}  // namespace nuvrel::testing
