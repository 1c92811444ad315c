#include "member/login/login_flow.h"

#include "core/ui/kit/weak_self.h"
#include "core/ui/tab_shell.h"
#include "member/login/login_servers.h"

#include <memory>
#include <utility>

namespace nuvrel::login_flow {
namespace {

// The steps shared by both requests' callbacks.
using SharedSteps = std::shared_ptr<const Steps>;

LoginServers::FailBlock failStep(std::weak_ptr<BaseViewController> weak, SharedSteps steps) {
  return [weak = std::move(weak), steps = std::move(steps)](const std::string& message) {
    auto screen = weak.lock();
    if (!screen) return;
    screen->hideHUD();
    if (steps->fail) {
      steps->fail(*screen, message);
    } else {
      screen->makeToast(message);
    }
  };
}

void loadCommunities(BaseViewController& screen, SharedSteps steps) {
  screen.showHUD();
  std::weak_ptr<BaseViewController> weak = weakFrom(&screen);
  LoginServers::getAreaGroupSuccessBlock(
      [weak, steps] {
        auto screen = weak.lock();
        if (!screen) return;
        screen->hideHUD();
        if (steps->present) {
          steps->present(*screen);
        } else {
          presentShell(*screen);
        }
      },
      failStep(weak, steps));
}

}  // namespace

void logIn(BaseViewController& screen, const std::string& phone, const std::string& password, Steps steps) {
  auto shared = std::make_shared<const Steps>(std::move(steps));
  screen.showHUD();
  std::weak_ptr<BaseViewController> weak = weakFrom(&screen);
  LoginServers::ToLoginPhone(
      phone, password,
      [weak, shared] {
        auto screen = weak.lock();
        if (!screen) return;
        screen->hideHUD();
        loadCommunities(*screen, shared);
      },
      failStep(weak, shared));
}

bool presentShell(ui::ViewController& screen) {
  std::shared_ptr<ui::TabBarController> shell = makeTabShell();
  if (!shell) return false;
  shell->modalTransitionStyle = ui::ModalTransitionStyle::FlipHorizontal;
  if (auto* tabShell = dynamic_cast<TabShell*>(shell.get())) tabShell->initViewControllers();
  screen.presentViewController(shell, true);
  return true;
}

}  // namespace nuvrel::login_flow
