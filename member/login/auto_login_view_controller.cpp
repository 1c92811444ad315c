/*
 * Starts the login as soon as the view loads and lays the launch pictures under it when the view
 * first appears. The flow comes back through two steps: present leads to the shell and a timer
 * that pushes a login screen, fail to a toast and a login screen in this one's place.
 */
#include "member/login/auto_login_view_controller.h"

#include "core/store/settings_keys.h"
#include "core/model/weak_self.h"
#include "member/login/launch_picture.h"
#include "member/login/login_flow.h"
#include "member/login/login_view_controller.h"
#include "platform/store/credential_store.h"
#include "platform/store/settings_store.h"
#include "platform/ui/controllers/navigation_controller.h"

namespace nuvrel {

void AutoLoginViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  if (auto* nav = navigationController()) nav->setNavigationBarHidden(true);
  edgesForExtendedLayout = ui::kRectEdgeNone;
  startLogin();
}

void AutoLoginViewController::viewWillAppear(bool animated) {
  BaseViewController::viewWillAppear(animated);
  // Later appearances stop here, so a second set of pictures is not stacked on the first.
  if (launchImageView) return;
  auto root = view();
  launch_picture::Views views = launch_picture::build(root->bounds(), ui::Color::clear());
  launchImageView = views.launchImageView;
  advImgView = views.advImgView;
  root->addSubview(launchImageView);
  root->sendSubviewToBack(launchImageView.get());
}

void AutoLoginViewController::startLogin() {
  // A missing entry becomes "", and the login is attempted with it all the same.
  std::string phone = platform::SettingsStore::standard().text(settings_keys::kUserName).value_or("");
  std::string password = platform::CredentialStore::standard().item(settings_keys::kPassWordItem).value_or("");
  login_flow::Steps steps;
  // The flow hands back this screen.
  steps.present = [](BaseViewController& screen) { static_cast<AutoLoginViewController&>(screen).toMainViewCtl(); };
  steps.fail = [](BaseViewController& screen, const std::string& message) {
    static_cast<AutoLoginViewController&>(screen).fail(message);
  };
  login_flow::logIn(*this, phone, password, std::move(steps));
}

void AutoLoginViewController::fail(const std::string& message) {
  makeToast(message);
  toLoginViewCtl();
}

void AutoLoginViewController::toMainViewCtl() {
  // Without a shell the timer does not start, so no login screen is pushed.
  if (!login_flow::presentShell(*this)) return;
  addLoginTimer_ = platform::after(kAddLoginDelay, memberAction(this, &AutoLoginViewController::addLoginIndex));
}

void AutoLoginViewController::addLoginIndex() {
  auto* nav = navigationController();
  if (!nav) return;
  auto login = std::make_shared<LoginViewController>();
  // Contrary to its name, true makes the login screen keep the session.
  login->isRemoveMemberInfo = true;
  nav->pushViewController(login, false);
}

void AutoLoginViewController::toLoginViewCtl() {
  auto* nav = navigationController();
  if (!nav) return;
  // Keeps this screen alive until the stack no longer holds it.
  auto self = sharedFromThis();
  // Pushing comes first so that the stack is not empty when this screen leaves it: [this] becomes
  // [this, login], then [login].
  nav->pushViewController(std::make_shared<LoginViewController>(), false);
  auto stack = nav->viewControllers();
  if (!stack.empty() && stack.front() == self) {
    stack.erase(stack.begin());
    nav->setViewControllers(stack, false);
  }
}

}  // namespace nuvrel
