/*
 * Chains two requests from one screen: an accepted login starts the communities request, and an
 * accepted answer to that presents the shell. A refusal at either point ends the chain in fail().
 * The steps sit behind a shared pointer that both completions hold, so they outlive the call to
 * logIn, while the screen comes back as an argument instead of being captured, which would keep it
 * alive.
 */
#include "member/login/login_flow.h"

#include "core/net/reply.h"
#include "core/ui/controllers/tab_shell.h"
#include "member/login/login_servers.h"

#include <memory>
#include <utility>

namespace nuvrel::login_flow {
namespace {

// The steps shared by both requests' completions.
using SharedSteps = std::shared_ptr<const Steps>;

// A refusal or a lost reply at either step, the indicator already gone.
void fail(BaseViewController& screen, const Steps& steps, const std::string& message) {
  // The caller's own step replaces the toast; it does not run in addition to it.
  if (steps.fail) {
    steps.fail(screen, message);
  } else {
    screen.makeToast(message);
  }
}

void loadCommunities(BaseViewController& screen, SharedSteps steps) {
  LoginServers::getAreaGroupSuccessBlock(screen.requests().indicated<platform::Json>(
      &screen, [steps](BaseViewController& screen, const Reply<>& reply) {
        if (!reply.isSuccessful()) return fail(screen, *steps, reply.status.errorMsg);
        if (steps->present) {
          steps->present(screen);
        } else {
          presentShell(screen);
        }
      }));
}

}  // namespace

void logIn(BaseViewController& screen, const std::string& phone, const std::string& password, Steps steps) {
  LoginServers::ToLoginPhone(
      phone, password,
      screen.requests().indicated<platform::Json>(
          &screen, [steps = std::make_shared<const Steps>(std::move(steps))](BaseViewController& screen,
                                                                             const Reply<>& reply) {
            if (!reply.isSuccessful()) return fail(screen, *steps, reply.status.errorMsg);
            loadCommunities(screen, steps);
          }));
}

bool presentShell(ui::ViewController& screen) {
  std::shared_ptr<ui::TabBarController> shell = makeTabShell();
  if (!shell) return false;
  shell->modalTransitionStyle = ui::ModalTransitionStyle::FlipHorizontal;
  // The tabs are filled before the shell is presented. A shell of another type is presented as the
  // maker built it.
  if (auto* tabShell = dynamic_cast<TabShell*>(shell.get())) tabShell->initViewControllers();
  screen.presentViewController(shell, true);
  return true;
}

}  // namespace nuvrel::login_flow
