#pragma once
// The navigation stack of each tab and of the login stack: white titles and a
// right swipe that goes back, which a screen can switch off for the whole
// stack with isGenBack. The controller is its own navigation delegate and the
// delegate of its swipe recognizer; the platform's edge-pan pop is off while
// a push is under way and on again once the pushed screen shows.
#include "platform/ui/views/gesture.h"
#include "platform/ui/controllers/navigation_controller.h"

#include <memory>

namespace nuvrel {

class BaseNavigationController : public ui::NavigationController,
                                 public ui::NavigationControllerDelegate,
                                 public ui::GestureRecognizerDelegate {
 public:
  BaseNavigationController();
  explicit BaseNavigationController(std::shared_ptr<ui::ViewController> root);

  bool isGenBack() const { return isGenBack_; }
  void setIsGenBack(bool off) { isGenBack_ = off; }

  void pushViewController(std::shared_ptr<ui::ViewController> controller, bool animated) override;
  // The swipe's target: pops when the stack holds two or more screens,
  // isGenBack is NO, the platform's pop gesture is on and the swipe went right.
  void swipAction(ui::GestureRecognizer& recognizer);
  // The right swipe (made at load).
  std::shared_ptr<ui::SwipeGestureRecognizer> swipeRecognizer() const { return swipe_; }

  bool gestureRecognizerShouldReceiveTouch(ui::GestureRecognizer& recognizer, const ui::Touch& touch) override;
  void didShowViewController(ui::NavigationController& nav, ui::ViewController& controller, bool animated) override;

  void viewDidLoad() override;

 private:
  void whiteTitles();
  bool isGenBack_ = false;
  std::shared_ptr<ui::SwipeGestureRecognizer> swipe_;
};

}  // namespace nuvrel
