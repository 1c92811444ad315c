/*
 * Ties a root controller to the window: its view fills the bounds, and its appearance transitions
 * follow visible_. setRootViewController() swaps controllers, while makeKeyAndVisible() and hide()
 * turn visibility on and off and tell the application. A controller set while the window is not
 * visible gets its appearance transition later, from makeKeyAndVisible().
 */
#include "platform/ui/controllers/window.h"

#include "platform/ui/controllers/application.h"
#include "platform/ui/views/screen.h"
#include "platform/ui/controllers/view_controller.h"

namespace ui {

Window::Window() : Window(Screen::mainScreen().bounds()) {}

Window::Window(Rect frame) : View(frame) { attachAsWindow(this); }

Window::~Window() = default;

void Window::setRootViewController(std::shared_ptr<ViewController> controller) {
  if (controller == root_) return;
  // The local keeps the old controller alive until its disappearance has ended.
  auto old = std::move(root_);
  root_ = controller;
  if (old) {
    if (visible_) old->beginAppearanceTransition(false, false);
    // Whatever the old root presented leaves with it.
    for (auto* c = old->presented_.get(); c; c = c->presented_.get()) {
      if (c->viewIfLoaded()) c->viewIfLoaded()->removeFromSuperview();
    }
    // The view is left alone if another parent has taken it since.
    if (auto v = old->viewIfLoaded(); v && v->superview() == this) v->removeFromSuperview();
    if (visible_) old->endAppearanceTransition();
  }
  if (!controller) return;
  auto v = controller->view();
  v->setFrame(bounds());
  addSubview(v);
  if (visible_) {
    controller->beginAppearanceTransition(true, false);
    controller->endAppearanceTransition();
  }
}

void Window::makeKeyAndVisible() {
  setHidden(false);
  // A repeat call still registers the window and asks for key, but must not announce the root's
  // appearance twice.
  bool wasVisible = visible_;
  visible_ = true;
  Application::shared().windowBecameVisible(sharedWindow());
  makeKeyWindow();
  if (!wasVisible && root_) {
    root_->beginAppearanceTransition(true, false);
    root_->endAppearanceTransition();
  }
}

void Window::makeKeyWindow() {
  if (key_) return;
  key_ = true;
  Application::shared().windowBecameKey(this);
  becomeKeyWindow();
}

void Window::resignKeyWindow() { key_ = false; }

void Window::hide() {
  if (!visible_) return;
  visible_ = false;
  key_ = false;
  setHidden(true);
  if (root_) {
    root_->beginAppearanceTransition(false, false);
    root_->endAppearanceTransition();
  }
  Application::shared().windowHidden(this);
}

void Window::layoutSubviews() {
  if (root_ && root_->viewIfLoaded() && root_->viewIfLoaded()->superview() == this) {
    root_->viewIfLoaded()->setFrame(bounds());
  }
}

}  // namespace ui
