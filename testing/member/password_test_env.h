#pragma once
// A fresh world for one case of a table in the password screens' tests (the
// test's own fixture stays as it is): the screen-test fixture and a screen
// pushed over a root screen.
#include "platform/testing/harness.h"
#include "testing/screen/screen_test.h"

#include <memory>
#include <string>
#include <vector>

namespace nuvrel::testing {

class PasswordEnv {
 public:
  ui::Harness& h() { return f.harness(); }

  template <class T>
  std::shared_ptr<T> push(std::shared_ptr<T> screen) {
    f.showStack(std::make_shared<sim::RootScreen>())->pushViewController(screen, false);
    h().runPending();
    return screen;
  }
  bool shows(const std::string& text) { return f.shows(text); }
  std::vector<std::string> stackNames() { return f.stackNames(); }

  sim::ScreenFixture f;
};

}  // namespace nuvrel::testing
