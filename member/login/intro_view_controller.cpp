#include "member/login/intro_view_controller.h"

#include "core/model/weak_self.h"
#include "member/login/login_view_controller.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/views/screen.h"
#include "platform/ui/controllers/window.h"

#include <cstdio>

namespace nuvrel {

std::string IntroViewController::introImageName() {
  char name[32];
  std::snprintf(name, sizeof name, "1-%d", static_cast<int>(ui::Screen::mainScreen().bounds().height()));
  return name;
}

void IntroViewController::viewDidAppear(bool animated) {
  ui::ViewController::viewDidAppear(animated);
  // Appearing again (after a modal screen) does not stack a second intro.
  if (introView && !introView->finished()) return;
  ui::IntroPage page;
  page.bgImage = ui::Image::named(introImageName());
  introView = std::make_shared<ui::IntroView>(view()->bounds(), std::vector<ui::IntroPage>{page});
  introView->setSkipButton(nullptr);
  introView->delegate = sharedFrom(this);
  introView->showInView(*view(), 0);
}

void IntroViewController::introDidFinish(ui::IntroView&) {
  ui::Window* window = view()->window();
  if (!window) return;
  // Replacing the root lets go of this screen: keep it until done.
  auto keep = shared_from_this();
  window->setRootViewController(std::make_shared<ui::NavigationController>(std::make_shared<LoginViewController>()));
}

}  // namespace nuvrel
