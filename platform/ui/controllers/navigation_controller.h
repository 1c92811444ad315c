#pragma once
// A stack of screens under one navigation bar. Pushes and pops change the
// stack at once; an animated change lets the screens' did-appear and
// did-disappear calls (and the delegate's didShow) come on the clock after
// kNavigationTransitionDuration. A stack that is out of sight (covered by a
// modal screen, or not in a window) changes silently; its top screen hears
// will/did appear when the stack comes back into sight.
#include "platform/base/main_loop.h"
#include "platform/ui/controllers/navigation_bar.h"
#include "platform/ui/controllers/view_controller.h"

#include <memory>
#include <vector>

namespace ui {

class NavigationController;
class GestureRecognizer;

inline constexpr double kNavigationTransitionDuration = 0.35;

class NavigationControllerDelegate {
 public:
  virtual ~NavigationControllerDelegate() = default;
  virtual void willShowViewController(NavigationController& nav, ViewController& controller, bool animated) {}
  virtual void didShowViewController(NavigationController& nav, ViewController& controller, bool animated) {}
};

class NavigationController : public ViewController {
 public:
  using Controllers = std::vector<std::shared_ptr<ViewController>>;

  NavigationController();
  // A stack holding `root`. Subclasses that take part in shared_from_this must
  // be made with std::make_shared, as every controller.
  explicit NavigationController(std::shared_ptr<ViewController> root);
  ~NavigationController() override;

  const Controllers& viewControllers() const { return childViewControllers(); }
  std::shared_ptr<ViewController> topViewController() const;
  // The top screen, or what it presents.
  std::shared_ptr<ViewController> visibleViewController() const;

  virtual void pushViewController(std::shared_ptr<ViewController> controller, bool animated);
  virtual std::shared_ptr<ViewController> popViewController(bool animated);
  virtual Controllers popToRootViewController(bool animated);
  virtual Controllers popToViewController(const ViewController* controller, bool animated);
  virtual void setViewControllers(Controllers controllers, bool animated = false);

  NavigationBar& navigationBar() { return *bar_; }
  std::shared_ptr<NavigationBar> navigationBarView() const { return bar_; }
  bool isNavigationBarHidden() const { return barHidden_; }
  // The bar's model value changes at once; the layout follows.
  void setNavigationBarHidden(bool hidden, bool animated = false);

  // The edge swipe that pops the top screen. Its enabled flag and delegate
  // are what screens change; it pops only with two or more screens.
  GestureRecognizer* interactivePopGestureRecognizer() const { return popGesture_.get(); }

  void setDelegate(std::weak_ptr<NavigationControllerDelegate> delegate) { delegate_ = std::move(delegate); }
  NavigationControllerDelegate* delegate() const { return delegate_.lock().get(); }

  // True while an animated push or pop has not ended.
  bool isTransitioning() const { return static_cast<bool>(pendingFinish_); }
  // Ends a running animated change at once (its calls run now).
  void finishTransition();

  // Where a screen's view goes: under the bar unless it extends under it.
  Rect frameForController(const ViewController& controller) const;
  void layoutContent();

 protected:
  void loadView() override;
  void containerViewDidLoad() override;
  std::vector<ViewController*> appearanceChildren() const override;
  void containerDidEndAppearance(bool appeared) override;

 private:
  bool inSight() const;
  void transition(std::shared_ptr<ViewController> from, std::shared_ptr<ViewController> to, bool animated,
                  Controllers removed);
  void installView(ViewController& controller, bool below);
  void barItemsChanged();
  void handlePopSwipe();

  std::shared_ptr<NavigationBar> bar_;
  bool barHidden_ = false;
  std::shared_ptr<GestureRecognizer> popGesture_;
  std::weak_ptr<NavigationControllerDelegate> delegate_;
  std::function<void()> pendingFinish_;
  platform::TimerHandle pendingTimer_;
};

}  // namespace ui
