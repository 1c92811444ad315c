/*
 * Keeps a stack of child controllers and shows the last one under a shared navigation bar. Each
 * push, pop or replacement first ends a running change, then edits the child list, then calls
 * transition, which updates the bar, installs the new top view and starts the appearance calls.
 * The closing half is stored in pendingFinish_ and run by finishTransition, either at once or from
 * a timer. So the stack is already new while the old view and the removed screens' parent links
 * remain until that closing step.
 */
#include "platform/ui/controllers/navigation_controller.h"

#include "platform/ui/views/gesture.h"
#include "platform/ui/views/screen.h"
#include "platform/ui/controllers/tab_bar_controller.h"
#include "platform/ui/views/view.h"

#include <algorithm>

namespace ui {

namespace {

// The navigation controller's own view: it lays the bar and the top screen out.
class NavigationTransitionView : public View {
 public:
  using View::View;
  // This is how a layout request on the view, such as the one from the bar's setTranslucent,
  // reaches the screens' frames. Without a navigation controller as owner the cast gives null and
  // nothing moves.
  void layoutSubviews() override {
    if (auto nav = std::dynamic_pointer_cast<NavigationController>(owningController())) nav->layoutContent();
  }
};

// The pop gesture: a pan that starts within kPopEdgeWidth of the left edge
// and pops once it ended at least kPopSwipeDistance to the right.
constexpr double kPopEdgeWidth = 20;
constexpr double kPopSwipeDistance = 50;

class EdgePopGestureRecognizer : public PanGestureRecognizer {
 public:
  void touchesBegan(const Touches& touches, const Event& event) override {
    PanGestureRecognizer::touchesBegan(touches, event);
    auto v = view();
    // The base class sees the touch first, then the gesture is failed if it began too far in: x =
    // 20 may still pop, x = 21 may not. Failing here leaves other pans in the screen undisturbed
    // by this one.
    if (!touches.empty() && v && touches.front()->locationInView(v.get()).x > kPopEdgeWidth) {
      setState(GestureState::Failed);
    }
  }
};

bool contains(const NavigationController::Controllers& list, const ViewController* c) {
  return std::any_of(list.begin(), list.end(), [&](auto& x) { return x.get() == c; });
}

}  // namespace

NavigationController::NavigationController() : bar_(std::make_shared<NavigationBar>()) {
  // The call is virtual, so a subclass that overrides popViewController also handles taps on the
  // back button.
  bar_->setBackAction([this] { popViewController(true); });
}

NavigationController::NavigationController(std::shared_ptr<ViewController> root) : NavigationController() {
  // A root that already has a parent is ignored and the stack stays empty. There is no view yet,
  // so the list is filled directly instead of through transition; containerViewDidLoad installs
  // the root's view later.
  if (root && !root->parentViewController()) {
    root->willMoveToParentViewController(this);
    setParent(*root, this);
    mutableChildren().push_back(root);
    root->didMoveToParentViewController(this);
    barItemsChanged();
  }
}

NavigationController::~NavigationController() = default;

std::shared_ptr<ViewController> NavigationController::topViewController() const {
  auto& stack = childViewControllers();
  return stack.empty() ? nullptr : stack.back();
}

std::shared_ptr<ViewController> NavigationController::visibleViewController() const {
  if (auto presented = presentedViewController()) {
    while (presented->presentedViewController()) presented = presented->presentedViewController();
    return presented;
  }
  return topViewController();
}

void NavigationController::loadView() {
  auto v = std::make_shared<NavigationTransitionView>(Screen::mainScreen().bounds());
  v->setAutoresizingMask(kAutoresizingFlexibleWidth | kAutoresizingFlexibleHeight);
  setView(v);
}

void NavigationController::containerViewDidLoad() {
  auto v = viewIfLoaded();
  // The bar goes in before the top screen, because installView places a screen's view relative to
  // the bar.
  v->addSubview(bar_);
  if (auto top = topViewController()) installView(*top, false);
  layoutContent();
  auto pop = std::make_shared<EdgePopGestureRecognizer>();
  std::weak_ptr<Responder> weakSelf = weak_from_this();
  pop->addTarget(this, [this, weakSelf](GestureRecognizer& g) {
    // The weak pointer stops a late gesture from using a destroyed controller. It is also expired
    // if the controller was never owned by a shared_ptr, and then the swipe would never pop.
    if (g.state() != GestureState::Ended || weakSelf.expired()) return;
    auto& pan = static_cast<PanGestureRecognizer&>(g);
    if (pan.translationInView(nullptr).x >= kPopSwipeDistance) handlePopSwipe();
  });
  popGesture_ = pop;
  v->addGestureRecognizer(popGesture_);
}

void NavigationController::handlePopSwipe() {
  if (childViewControllers().size() < 2) return;
  popViewController(true);
}

bool NavigationController::inSight() const {
  return appearanceState() == AppearanceState::Appeared || appearanceState() == AppearanceState::Appearing;
}

std::vector<ViewController*> NavigationController::appearanceChildren() const {
  if (auto top = topViewController()) return {top.get()};
  return {};
}

void NavigationController::containerDidEndAppearance(bool appeared) {
  if (!appeared) return;
  if (auto top = topViewController()) {
    // Covers the case where the whole stack came into sight, with no push or pop to report. A
    // change made while in sight reports through transition instead.
    if (auto d = delegate_.lock()) d->didShowViewController(*this, *top, false);
  }
}

Rect NavigationController::frameForController(const ViewController& controller) const {
  Rect b = viewIfLoaded() ? viewIfLoaded()->bounds() : Screen::mainScreen().bounds();
  double top = 0;
  if (!barHidden_) {
    // A screen reaches under the bar only if it asks for the top edge and the bar is translucent,
    // or it also accepts opaque bars. Otherwise its view starts below both bars and is shorter by
    // the same amount. With the bar hidden it takes the full height.
    bool extends = (controller.edgesForExtendedLayout & kRectEdgeTop) &&
                   (bar_->isTranslucent() || controller.extendedLayoutIncludesOpaqueBars);
    if (!extends) top = kStatusBarHeight + kNavigationBarHeight;
  }
  return {0, top, b.width(), b.height() - top};
}

void NavigationController::layoutContent() {
  auto v = viewIfLoaded();
  if (!v) return;
  bar_->setFrame({0, kStatusBarHeight, v->bounds().width(), kNavigationBarHeight});
  bar_->setHidden(barHidden_);
  for (auto& child : childViewControllers()) {
    // Only views directly inside this one are moved. Covered screens have had theirs taken out,
    // and installView gives them a new frame when they return.
    if (auto cv = child->viewIfLoaded(); cv && cv->superview() == v.get()) cv->setFrame(frameForController(*child));
  }
}

void NavigationController::installView(ViewController& controller, bool below) {
  auto v = viewIfLoaded();
  if (!v) return;
  auto cv = controller.view();
  cv->setFrame(frameForController(controller));
  // A view already in place keeps its position in the order and only gets the new frame.
  if (cv->superview() == v.get()) return;
  if (below) {
    // Under every screen view already shown.
    size_t index = 0;
    v->insertSubview(cv, index);
  } else {
    // Directly beneath the bar means above the other screens, while the bar stays on top.
    v->insertSubviewBelow(cv, bar_.get());
  }
}

void NavigationController::setNavigationBarHidden(bool hidden, bool animated) {
  barHidden_ = hidden;
  layoutContent();
}

void NavigationController::barItemsChanged() {
  auto& stack = childViewControllers();
  if (stack.empty()) {
    bar_->showItem(nullptr, std::nullopt);
    return;
  }
  auto& top = stack.back();
  std::optional<std::string> backTitle;
  if (stack.size() >= 2) {
    auto& below = stack[stack.size() - 2];
    // The back title comes from the screen below, not from the top one. An explicit back item wins
    // even with an empty title; without one, an empty screen title falls back to
    // kDefaultBackTitle.
    if (auto back = below->navigationItem().backBarButtonItem()) {
      backTitle = back->title();
    } else {
      backTitle = below->navigationItem().title().empty() ? std::string(kDefaultBackTitle) : below->navigationItem().title();
    }
  }
  bar_->showItem(top->sharedNavigationItem(), backTitle);
}

void NavigationController::finishTransition() {
  // Stops the old timer from ending the next change early, when a second push comes before the
  // first has run its 0.35 seconds.
  pendingTimer_.cancel();
  // The closure leaves the field before it runs, so a callback that pushes or pops again finds
  // nothing pending and cannot run it twice. A moved-from std::function has no guaranteed state,
  // hence the explicit null.
  if (auto finish = std::move(pendingFinish_)) {
    pendingFinish_ = nullptr;
    finish();
  }
}

void NavigationController::transition(std::shared_ptr<ViewController> from, std::shared_ptr<ViewController> to,
                                      bool animated, Controllers removed) {
  barItemsChanged();
  if (auto* tabs = tabBarController()) tabs->stackChanged(*this);
  // The caller has already edited the stack, so an old top that is missing from it is on its way
  // out. The new view then goes beneath it.
  bool popping = from && !contains(childViewControllers(), from.get());
  if (to) installView(*to, popping);
  // Out of sight, or with the same top screen, no appearance or show calls are made and the change
  // ends at once. Replacing A, B, C by B, C is such a case: only A leaves.
  bool shown = inSight() && from != to;
  bool animate = animated && shown;
  if (shown) {
    if (from) from->beginAppearanceTransition(false, animate);
    if (to) {
      to->beginAppearanceTransition(true, animate);
      if (auto d = delegate_.lock()) d->willShowViewController(*this, *to, animate);
    }
  }
  // Captures shared pointers, which keep the leaving screens alive until the change ends. The
  // order matters to listeners: views go first, then the appearance calls end, then the parent
  // links are cut, and the delegate hears last.
  pendingFinish_ = [this, from, to, removed, shown, animate] {
    auto v = viewIfLoaded();
    if (from && from != to) {
      if (auto fv = from->viewIfLoaded(); fv && v && fv->superview() == v.get()) fv->removeFromSuperview();
    }
    for (auto& r : removed) {
      if (auto rv = r->viewIfLoaded(); rv && v && rv->superview() == v.get()) rv->removeFromSuperview();
    }
    if (shown) {
      if (from) from->endAppearanceTransition();
      if (to) to->endAppearanceTransition();
    }
    for (auto& r : removed) {
      if (r->parentViewController() == this) setParent(*r, nullptr);
      r->didMoveToParentViewController(nullptr);
    }
    if (shown && to) {
      if (auto d = delegate_.lock()) d->didShowViewController(*this, *to, animate);
    }
  };
  if (animate) {
    pendingTimer_ = platform::MainLoop::main().after(kNavigationTransitionDuration, [this] { finishTransition(); });
  } else {
    finishTransition();
  }
}

void NavigationController::pushViewController(std::shared_ptr<ViewController> controller, bool animated) {
  // A screen can be in one container only. One that was just popped keeps its parent until the
  // change ends, so it is refused until then.
  if (!controller || controller.get() == this || controller->parentViewController()) return;
  if (controller->presentingViewController()) return;
  // Must come before the top is read, because the callbacks it runs may change the stack.
  finishTransition();
  auto from = topViewController();
  controller->willMoveToParentViewController(this);
  setParent(*controller, this);
  mutableChildren().push_back(controller);
  transition(from, controller, animated, {});
  controller->didMoveToParentViewController(this);
}

std::shared_ptr<ViewController> NavigationController::popViewController(bool animated) {
  finishTransition();
  auto& stack = mutableChildren();
  // The root is never popped; the caller gets null.
  if (stack.size() < 2) return nullptr;
  auto from = stack.back();
  from->willMoveToParentViewController(nullptr);
  stack.pop_back();
  transition(from, stack.back(), animated, {from});
  return from;
}

NavigationController::Controllers NavigationController::popToRootViewController(bool animated) {
  auto& stack = childViewControllers();
  if (stack.empty()) return {};
  return popToViewController(stack.front().get(), animated);
}

NavigationController::Controllers NavigationController::popToViewController(const ViewController* controller,
                                                                             bool animated) {
  finishTransition();
  auto& stack = mutableChildren();
  auto it = std::find_if(stack.begin(), stack.end(), [&](auto& c) { return c.get() == controller; });
  // An unknown controller and the current top both leave the stack as it is and return an empty
  // list.
  if (it == stack.end() || it + 1 == stack.end()) return {};
  // From A, B, C, D back to B this holds C and D. Only D gets disappear calls, since C was not
  // showing; both lose their parent.
  Controllers removed(it + 1, stack.end());
  auto from = stack.back();
  for (auto& r : removed) r->willMoveToParentViewController(nullptr);
  stack.erase(it + 1, stack.end());
  transition(from, stack.back(), animated, removed);
  return removed;
}

void NavigationController::setViewControllers(Controllers controllers, bool animated) {
  finishTransition();
  // Drop empties and repeats, keep the first of each.
  Controllers next;
  for (auto& c : controllers) {
    // With A, B, C on the stack and A, D, A passed in, next is A, D; then B and C are removed and
    // D is added.
    if (c && c.get() != this && !contains(next, c.get())) next.push_back(c);
  }
  auto& stack = mutableChildren();
  auto from = topViewController();
  Controllers removed;
  for (auto& c : stack) {
    if (!contains(next, c.get())) removed.push_back(c);
  }
  Controllers added;
  for (auto& c : next) {
    if (!contains(stack, c.get())) added.push_back(c);
  }
  for (auto& r : removed) r->willMoveToParentViewController(nullptr);
  for (auto& a : added) {
    // Takes the screen out of another container first, so that it never sits in two child lists.
    if (auto* old = a->parentViewController(); old && old != this) a->removeFromParentViewController();
    a->willMoveToParentViewController(this);
    setParent(*a, this);
  }
  stack = next;
  auto to = topViewController();
  if (from && !contains(stack, from.get()) && !contains(removed, from.get())) removed.push_back(from);
  transition(from, to, animated, removed);
  for (auto& a : added) a->didMoveToParentViewController(this);
}

}  // namespace ui
