/*
 * Keeps a navigation stack with white titles and adds a right swipe that pops the top screen.
 * isGenBack_ is checked twice: at the delegate, which refuses the touch, and again in swipAction()
 * before the pop. The enabled flag of the platform's pop gesture doubles as the sign of a push
 * under way: pushViewController() clears it, didShowViewController() sets it, and swipAction()
 * reads it.
 */
#include "core/ui/controllers/base_navigation_controller.h"

#include "core/model/weak_self.h"
#include "platform/ui/views/view.h"

namespace nuvrel {

BaseNavigationController::BaseNavigationController() { whiteTitles(); }

BaseNavigationController::BaseNavigationController(std::shared_ptr<ui::ViewController> root)
    : ui::NavigationController(std::move(root)) {
  whiteTitles();
}

void BaseNavigationController::whiteTitles() {
  // Starts from the bar's current attributes so that only the colour changes.
  auto attributes = navigationBar().titleTextAttributes();
  attributes.foregroundColor = ui::Color::white();
  navigationBar().setTitleTextAttributes(attributes);
}

void BaseNavigationController::viewDidLoad() {
  ui::NavigationController::viewDidLoad();
  auto self = sharedFrom(this);
  // didShowViewController() arrives through this delegate; without it the pop gesture, and the
  // swipe that depends on it, would stay off after a push.
  if (interactivePopGestureRecognizer()) setDelegate(self);
  swipe_ = std::make_shared<ui::SwipeGestureRecognizer>();
  swipe_->direction = ui::kSwipeDirectionRight;
  swipe_->delegate = self;
  swipe_->addTarget(this, memberAction(this, &BaseNavigationController::swipAction));
  view()->addGestureRecognizer(swipe_);
}

bool BaseNavigationController::gestureRecognizerShouldReceiveTouch(ui::GestureRecognizer&, const ui::Touch&) {
  return !isGenBack_;
}

void BaseNavigationController::swipAction(ui::GestureRecognizer& recognizer) {
  auto* swipe = dynamic_cast<ui::SwipeGestureRecognizer*>(&recognizer);
  if (!swipe || recognizer.state() != ui::kGestureRecognized) return;
  auto* pop = interactivePopGestureRecognizer();
  if (viewControllers().size() >= 2 && !isGenBack_ && pop && pop->isEnabled() &&
      (swipe->direction & ui::kSwipeDirectionRight)) {
    popViewController(true);
  }
}

void BaseNavigationController::pushViewController(std::shared_ptr<ui::ViewController> controller, bool animated) {
  // No swipe goes back in the middle of a push.
  if (auto* pop = interactivePopGestureRecognizer()) pop->setEnabled(false);
  ui::NavigationController::pushViewController(std::move(controller), animated);
}

void BaseNavigationController::didShowViewController(ui::NavigationController&, ui::ViewController&, bool) {
  if (auto* pop = interactivePopGestureRecognizer()) pop->setEnabled(true);
}

}  // namespace nuvrel
