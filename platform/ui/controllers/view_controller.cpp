/*
 * Runs a screen's life: a view made on demand, appearance calls passed down to children, parent
 * links and modal presentation. Presentation state sits on the top-most parent, so a request from
 * a nested screen is redirected there first. Presenting and dismissing share one shape: begin the
 * appearance changes, store the remaining work in pendingFinish_, then run it from a timer or at
 * once. Before either starts, completePendingTransition runs the finish of a transition still
 * waiting on the clock. Ownership goes downwards through shared_ptr, while links back up are raw
 * or weak.
 */
#include "platform/ui/controllers/view_controller.h"

#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/views/screen.h"
#include "platform/ui/controllers/tab_bar_controller.h"
#include "platform/ui/views/view.h"
#include "platform/ui/controllers/window.h"

#include <algorithm>

namespace ui {

ViewController::ViewController() = default;

ViewController::~ViewController() {
  // A view that outlives its controller must not point back at it.
  if (view_) view_->setOwningController({});
  // Children may be held elsewhere and live on; parent_ is a raw pointer, so it would dangle if
  // left set.
  for (auto& child : children_) child->parent_ = nullptr;
}

// ---- the view ----

std::shared_ptr<View> ViewController::view() {
  // While loadView runs, a nested call gets whatever view_ holds, perhaps null, instead of
  // starting a second load.
  if (view_ || loadingView_) return view_;
  loadingView_ = true;
  loadView();
  // An overriding loadView may set no view; the hooks below still find one.
  if (!view_) setView(std::make_shared<View>(Screen::mainScreen().bounds()));
  loadingView_ = false;
  containerViewDidLoad();
  viewDidLoad();
  return view_;
}

void ViewController::setView(std::shared_ptr<View> view) {
  // Setting the same view again skips the detach; a replaced view must stop naming this controller
  // as its owner.
  if (view_ && view_ != view) view_->setOwningController({});
  view_ = std::move(view);
  if (view_) view_->setOwningController(weak_from_this());
}

void ViewController::loadView() {
  auto v = std::make_shared<View>(Screen::mainScreen().bounds());
  v->setAutoresizingMask(kAutoresizingFlexibleWidth | kAutoresizingFlexibleHeight);
  setView(std::move(v));
}

// ---- appearance ----

std::vector<ViewController*> ViewController::appearanceChildren() const {
  std::vector<ViewController*> shown;
  for (auto& child : children_) {
    // Reads view_ directly, because asking through view() would load the views of children that
    // were never shown.
    if (child->view_ && view_ && child->view_->isDescendantOf(view_.get())) shown.push_back(child.get());
  }
  return shown;
}

void ViewController::beginAppearanceTransition(bool appearing, bool animated) {
  if (appearing) {
    // A reversal passes this check: a screen in Disappearing can go straight to Appearing, and
    // then viewDidDisappear is not called for the broken-off direction.
    if (appearance_ == AppearanceState::Appearing || appearance_ == AppearanceState::Appeared) return;
    loadViewIfNeeded();
    appearance_ = AppearanceState::Appearing;
    appearanceAnimated_ = animated;
    viewWillAppear(animated);
  } else {
    if (appearance_ == AppearanceState::Disappearing || appearance_ == AppearanceState::Disappeared) return;
    appearance_ = AppearanceState::Disappearing;
    appearanceAnimated_ = animated;
    viewWillDisappear(animated);
  }
  // The list is built after this screen's own hook, so a child whose view was added in
  // viewWillAppear is included.
  for (auto* child : appearanceChildren()) child->beginAppearanceTransition(appearing, animated);
}

void ViewController::endAppearanceTransition() {
  if (appearance_ == AppearanceState::Appearing) {
    appearance_ = AppearanceState::Appeared;
    viewDidAppear(appearanceAnimated_);
  } else if (appearance_ == AppearanceState::Disappearing) {
    appearance_ = AppearanceState::Disappeared;
    viewDidDisappear(appearanceAnimated_);
  } else {
    return;
  }
  bool appeared = appearance_ == AppearanceState::Appeared;
  // A child that is in no transition returns early from its own call, so passing this on to it is
  // harmless.
  for (auto* child : appearanceChildren()) child->endAppearanceTransition();
  containerDidEndAppearance(appeared);
}

// ---- titles ----

void ViewController::setTitle(std::string title) {
  title_ = title;
  navigationItem_->setTitle(title);
  tabBarItem_.title = std::move(title);
}

// ---- containment ----

void ViewController::addChildViewController(std::shared_ptr<ViewController> child) {
  if (!child || child.get() == this) return;
  if (child->parent_ == this) return;
  // The old parent lets go first, so the child hears didMove with nullptr before willMove with the
  // new parent and is never in two lists.
  if (child->parent_) child->removeFromParentViewController();
  child->willMoveToParentViewController(this);
  child->parent_ = this;
  children_.push_back(std::move(child));
}

void ViewController::removeFromParentViewController() {
  ViewController* parent = parent_;
  if (!parent) return;
  // The parent's list may hold the last reference; without this one the erase could destroy the
  // object while its method is still running.
  auto keep = sharedFromThis();
  auto& siblings = parent->children_;
  siblings.erase(std::remove_if(siblings.begin(), siblings.end(), [&](auto& c) { return c.get() == this; }),
                 siblings.end());
  parent_ = nullptr;
  didMoveToParentViewController(nullptr);
}

NavigationController* ViewController::navigationController() const {
  for (const ViewController* c = this; c; c = c->parent_) {
    if (auto* nav = dynamic_cast<NavigationController*>(const_cast<ViewController*>(c))) {
      // A navigation controller's own navigationController is the one above it.
      if (c != this) return nav;
    }
  }
  return nullptr;
}

TabBarController* ViewController::tabBarController() const {
  for (const ViewController* c = parent_; c; c = c->parent_) {
    if (auto* tab = dynamic_cast<TabBarController*>(const_cast<ViewController*>(c))) return tab;
  }
  return nullptr;
}

// A login screen inside a navigation stack resolves to that stack, or to a tab controller above
// it, and that controller holds presented_ and pendingFinish_ for the whole tree.
ViewController* ViewController::topmostParent() {
  ViewController* c = this;
  while (c->parent_) c = c->parent_;
  return c;
}

const ViewController* ViewController::topmostParent() const {
  const ViewController* c = this;
  while (c->parent_) c = c->parent_;
  return c;
}

Responder* ViewController::nextResponder() const {
  // The view hierarchy comes first; the parent and then the presenter are asked only when the view
  // has no superview.
  if (view_ && view_->superview()) return view_->superview();
  if (parent_) return parent_;
  if (auto presenter = topmostParent()->presenting_.lock()) return presenter.get();
  return nullptr;
}

// ---- modal presentation ----

std::shared_ptr<ViewController> ViewController::presentedViewController() const {
  return topmostParent()->presented_;
}

ViewController* ViewController::presentingViewController() const {
  // The locked reference ends with this statement, so the returned pointer is valid only while
  // something else owns the presenter.
  return topmostParent()->presenting_.lock().get();
}

ViewController* ViewController::topPresentedController() {
  ViewController* c = topmostParent();
  while (c->presented_) c = c->presented_.get();
  return c;
}

void ViewController::completePendingTransition() {
  pendingTimer_.cancel();
  // The callback is moved out before it runs, so a hook or completion inside it can start a new
  // transition and store its own finish. A moved-from std::function has an unspecified value,
  // hence the explicit reset.
  if (auto finish = std::move(pendingFinish_)) {
    pendingFinish_ = nullptr;
    finish();
  }
}

bool ViewController::presentViewController(std::shared_ptr<ViewController> controller, bool animated,
                                           std::function<void()> completion) {
  ViewController* presenter = topmostParent();
  if (!controller || controller.get() == presenter || controller->parent_ || !controller->presenting_.expired()) {
    return false;
  }
  // Must precede the presented_ check: finishing a dismissal empties presented_ and lets this call
  // go on, while finishing a presentation leaves it set and the call is refused.
  presenter->completePendingTransition();
  if (presenter->presented_) return false;
  if (!presenter->view_ || !presenter->view_->window()) return false;
  Window* window = presenter->view_->window();

  auto self = presenter->sharedFromThis();
  // Both links are set before the view loads, so viewDidLoad can already see the presenter.
  presenter->presented_ = controller;
  controller->presenting_ = self;
  controller->beingPresented_ = true;

  auto shown = controller->view();
  shown->setFrame(window->bounds());
  window->addSubview(shown);

  bool covers = controller->modalPresentationStyle == ModalPresentationStyle::FullScreen;
  if (covers) presenter->beginAppearanceTransition(false, animated);
  controller->beginAppearanceTransition(true, animated);

  // The finish is stored in the presenter itself; a strong capture would form a cycle for as long
  // as it waits.
  std::weak_ptr<ViewController> weakPresenter = self;
  std::weak_ptr<ViewController> weakShown = controller;
  presenter->pendingFinish_ = [weakPresenter, weakShown, covers, completion = std::move(completion)] {
    auto presenter = weakPresenter.lock();
    auto shown = weakShown.lock();
    if (!presenter || !shown) return;
    if (covers && presenter->view_) {
      // A full-screen presentation takes the covered view out of the window
      // until the presentation is dismissed.
      if (auto* superview = presenter->view_->superview()) {
        // Place and index are kept for performDismissal. With window subviews [A, B] and A
        // covered, index 0 is stored and A goes back below B.
        presenter->coveredSuperview_ = superview->shared();
        auto& siblings = superview->subviews();
        auto it = std::find(siblings.begin(), siblings.end(), presenter->view_);
        presenter->coveredIndex_ = static_cast<size_t>(it - siblings.begin());
        presenter->view_->removeFromSuperview();
      }
      // Children still hear this after the view has left the window, since appearanceChildren
      // tests descent from view_ and not from the window.
      presenter->endAppearanceTransition();
    }
    shown->endAppearanceTransition();
    shown->beingPresented_ = false;
    if (completion) completion();
  };
  if (animated) {
    presenter->pendingTimer_ = platform::MainLoop::main().after(kModalTransitionDuration, [weakPresenter] {
      if (auto p = weakPresenter.lock()) p->completePendingTransition();
    });
  } else {
    presenter->completePendingTransition();
  }
  return true;
}

void ViewController::dismissViewController(bool animated, std::function<void()> completion) {
  ViewController* top = topmostParent();
  // Presenting something wins over being presented: with A showing B and B showing C, a call on B
  // removes C and a second call removes B.
  if (top->presented_) {
    top->performDismissal(animated, std::move(completion));
  } else if (auto presenter = top->presenting_.lock()) {
    presenter->performDismissal(animated, std::move(completion));
  }
}

void ViewController::performDismissal(bool animated, std::function<void()> completion) {
  completePendingTransition();
  if (!presented_) return;
  // The chain above this screen, bottom to top.
  std::vector<std::shared_ptr<ViewController>> chain;
  for (auto c = presented_; c; c = c->presented_) {
    // Must run before the loop reads c->presented_, because finishing a dismissal there clears
    // that link and shortens the chain.
    c->completePendingTransition();
    chain.push_back(c);
  }
  // Stops a second dismissal made from a hook such as viewWillDisappear, when the marks are set
  // but pendingFinish_ is not stored yet.
  if (chain.back()->beingDismissed_) return;
  for (auto& c : chain) c->beingDismissed_ = true;

  // Put this screen's view back where it stood, under the presented views.
  if (view_ && !view_->superview()) {
    if (auto superview = coveredSuperview_.lock()) {
      // The superview may have lost subviews meanwhile, so the index is capped at its size, then
      // lowered if needed to stay under the bottom presented view.
      size_t index = std::min(coveredIndex_, superview->subviews().size());
      if (auto& bottom = presented_->view_; bottom && bottom->superview() == superview.get()) {
        auto& siblings = superview->subviews();
        auto it = std::find(siblings.begin(), siblings.end(), bottom);
        index = std::min(index, static_cast<size_t>(it - siblings.begin()));
      }
      superview->insertSubview(view_, index);
    }
  }
  // Screens in sight go, top first; screens already covered hear nothing.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->beginAppearanceTransition(false, animated);
  // Does nothing for a presenter left in sight by OverFullScreen, as it is still Appeared.
  beginAppearanceTransition(true, animated);

  std::weak_ptr<ViewController> weakSelf = sharedFromThis();
  // The captured chain keeps the dismissed screens alive after their presented_ links are reset,
  // until their last calls are made.
  pendingFinish_ = [weakSelf, chain, completion = std::move(completion)] {
    auto self = weakSelf.lock();
    if (!self) return;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
      auto& c = *it;
      if (c->view_) c->view_->removeFromSuperview();
      c->presented_.reset();
      c->presenting_.reset();
      c->beingDismissed_ = false;
      c->endAppearanceTransition();
    }
    // Cleared before viewDidAppear and the completion run, so either of them may present again.
    self->presented_.reset();
    self->endAppearanceTransition();
    if (completion) completion();
  };
  if (animated) {
    pendingTimer_ = platform::MainLoop::main().after(kModalTransitionDuration, [weakSelf] {
      if (auto p = weakSelf.lock()) p->completePendingTransition();
    });
  } else {
    completePendingTransition();
  }
}

}  // namespace ui
