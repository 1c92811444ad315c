#include "member/login/login_flow.h"

#include "core/net/reply.h"
#include "core/ui/tab_shell.h"
#include "member/login/login_servers.h"

#include <memory>
#include <optional>
#include <utility>

namespace nuvrel::login_flow {
namespace {

// The steps shared by both requests' callbacks.
using SharedSteps = std::shared_ptr<const Steps>;
// What a step of LoginServers answered: nothing when accepted, else the
// message to show.
using Refusal = std::optional<std::string>;

// Runs one step of LoginServers through the screen's requests: the indicator
// while it runs, hidden when it answers, and `next(screen, refusal)` only
// while the screen lives. The service answers through two blocks; both hand
// the one indicated reply its outcome.
template <class Call, class Next>
void step(BaseViewController& screen, Call call, Next next) {
  auto answer = std::make_shared<ReplyBlock<Refusal>>(screen.requests().indicated<Refusal>(&screen, std::move(next)));
  call([answer] { (*answer)(Reply<Refusal>{}); },
       [answer](const std::string& message) { (*answer)(Reply<Refusal>{.data = message}); });
}

void fail(BaseViewController& screen, const Steps& steps, const std::string& message) {
  if (steps.fail) {
    steps.fail(screen, message);
  } else {
    screen.makeToast(message);
  }
}

void loadCommunities(BaseViewController& screen, SharedSteps steps) {
  step(
      screen,
      [](LoginServers::SuccessBlock success, LoginServers::FailBlock failure) {
        LoginServers::getAreaGroupSuccessBlock(std::move(success), std::move(failure));
      },
      [steps](BaseViewController& screen, const Reply<Refusal>& reply) {
        if (reply.data) return fail(screen, *steps, *reply.data);
        if (steps->present) {
          steps->present(screen);
        } else {
          presentShell(screen);
        }
      });
}

}  // namespace

void logIn(BaseViewController& screen, const std::string& phone, const std::string& password, Steps steps) {
  auto shared = std::make_shared<const Steps>(std::move(steps));
  step(
      screen,
      [&phone, &password](LoginServers::SuccessBlock success, LoginServers::FailBlock failure) {
        LoginServers::ToLoginPhone(phone, password, std::move(success), std::move(failure));
      },
      [shared](BaseViewController& screen, const Reply<Refusal>& reply) {
        if (reply.data) return fail(screen, *shared, *reply.data);
        loadCommunities(screen, shared);
      });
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
