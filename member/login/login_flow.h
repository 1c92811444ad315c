#pragma once
// The way into the app once a number and password are known, shared by the
// login, the automatic login and both registrations: log in, load the
// member's communities, present the tab shell. The screen's indicator shows
// during each of the two requests and is hidden when each answers; nothing
// runs once the screen is gone.
#include "core/ui/controllers/base_view_controller.h"

#include <functional>
#include <string>

namespace nuvrel::login_flow {

struct Steps {
  // Presents the shell once both requests are accepted; presentShell when
  // absent.
  std::function<void(BaseViewController& screen)> present;
  // A refusal or a lost reply at either step, after the indicator is
  // hidden; a toast of the message when absent.
  std::function<void(BaseViewController& screen, const std::string& message)> fail;
};

// Logs in with `phone` and `password` as given (see LoginServers::ToLoginPhone)
// and walks the rest of the way from `screen`.
void logIn(BaseViewController& screen, const std::string& phone, const std::string& password, Steps steps = {});

// A filled tab shell presented from `screen` with a flip; NO (and nothing
// shown) without a shell maker.
bool presentShell(ui::ViewController& screen);

}  // namespace nuvrel::login_flow
