/*
 * Lays a dimmed cover over the last window and slides a panel down under the anchor view. Closing
 * takes two steps: dismiss starts the fade and sets a timer, and the timer takes the menu off its
 * window. The handle removal_ links the two directions, since showFrom cancels through it a
 * removal still pending. Taps on the content and touches outside the panel both end in dismiss.
 */
#include "core/ui/controls/kvr_drop_down_menu.h"

#include "core/model/weak_self.h"
#include "platform/ui/controllers/application.h"
#include "platform/ui/views/touch.h"
#include "platform/ui/controllers/window.h"

namespace nuvrel {

KVRDropDownMenu::KVRDropDownMenu() {
  setBackgroundColor(ui::Color::black().withAlpha(static_cast<double>(0.3f)));
}

std::shared_ptr<KVRDropDownMenu> KVRDropDownMenu::menu() { return std::make_shared<KVRDropDownMenu>(); }

// The member is a weak pointer, so the subview list is what keeps the panel alive; if the panel is
// gone, a new one is made.
std::shared_ptr<ui::View> KVRDropDownMenu::containerView() {
  if (auto container = containerView_.lock()) return container;
  auto container = std::make_shared<ui::View>();
  container->setBackgroundColor(ui::Color::red());
  container->layer().cornerRadius = 5;
  container->setClipsToBounds(true);
  addSubview(container);
  containerView_ = container;
  return container;
}

void KVRDropDownMenu::setContent(std::shared_ptr<ui::View> content) {
  content_ = std::move(content);
  if (!content_) return;
  ui::Rect f = content_->frame();
  f.origin.y = 0;
  content_->setFrame(f);
  auto container = containerView();
  ui::Rect c = container->frame();
  // The size runs to the content's far edges, so its left inset counts: content at x 5 and 200
  // wide makes a panel 205 wide.
  c.size = {f.maxX(), f.maxY()};
  container->setFrame(c);
  container->addSubview(content_);
}

void KVRDropDownMenu::setContentController(std::shared_ptr<ui::ViewController> controller) {
  // The controller is held as well as its view, so that it lives as long as the menu shows that
  // view.
  contentController_ = std::move(controller);
  setContent(contentController_ ? contentController_->view() : nullptr);
}

void KVRDropDownMenu::showFrom(ui::View& from) {
  // Without a window nothing opens and the delegate is not told.
  auto window = ui::Application::shared().lastWindow();
  if (!window) return;
  // A menu opened again before its removal stays.
  removal_.cancel();
  // dismiss fades both the menu and the panel to 0, so reopening has to restore both alphas.
  setAlpha(1);
  setFrame(window->bounds());
  window->addSubview(shared());
  // A frame is in its superview's coordinates, so it is converted to the window's before the panel
  // is centred on it.
  const ui::Rect anchor = from.superview() ? from.superview()->convertRect(from.frame(), nullptr) : from.frame();
  auto container = containerView();
  container->setAlpha(1);
  // Moves the panel sideways only; the slide below changes its top.
  container->setCenter({anchor.midX(), container->center().y});
  ui::View::animateWithDuration(kAnimationDuration, [container] {
    ui::Rect f = container->frame();
    f.origin.y = kOpenTop;
    container->setFrame(f);
  });
  if (auto d = delegate.lock()) d->dropdownMenuDidShow(*this);
}

void KVRDropDownMenu::dismiss() {
  auto container = containerView();
  ui::View::animateWithDuration(kAnimationDuration, [this, container] {
    ui::Rect f = container->frame();
    f.origin.y = 0;
    container->setFrame(f);
    container->setAlpha(0);
    setAlpha(0);
  });
  // The delay of 0.4 outlasts the 0.3 fade, so the menu is invisible before it leaves the window.
  removal_ = platform::after(kRemoveDelay, memberAction(this, &KVRDropDownMenu::removeFromSuperview));
  if (auto d = delegate.lock()) d->dropdownMenuDidDismiss(*this);
}

void KVRDropDownMenu::contentDidClick() { dismiss(); }

void KVRDropDownMenu::touchesBegan(const ui::Touches& touches, const ui::Event& event) {
  // Touches on the panel travel up the chain to here; only those outside it close the menu.
  if (auto container = containerView_.lock(); container && !touches.empty()) {
    // The point is taken in the panel's own coordinates, to match bounds().
    const ui::Point p = touches.front()->locationInView(container.get());
    if (container->bounds().contains(p)) return;
  }
  dismiss();
}

}  // namespace nuvrel
