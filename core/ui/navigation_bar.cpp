/*
 * Gives a screen its navigation bar look and a back button, and decides what a tap on that button
 * does. The initial set-up applies the colours first and then adds the button. Both the button
 * set-up and the back action first ask by cast whether the screen brings its own version, and use
 * the common one otherwise.
 */
#include "core/ui/navigation_bar.h"

#include "core/ui/base_view_controller.h"
#include "platform/ui/application.h"
#include "platform/ui/bar_button_item.h"
#include "platform/ui/navigation_controller.h"

namespace nuvrel {

std::shared_ptr<ui::Button> makeBackButton(const std::string& text, ui::Color titleColor,
                                           std::function<void()> action) {
  auto button = std::make_shared<ui::Button>(ui::Rect{0, 0, 80, 40});
  button->setImage(ui::Image::named("back"));
  button->setTitle(text);
  button->setTitleColor(titleColor);
  button->setFont(ui::Font::system(15));
  button->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Left);
  button->setAccessibilityIdentifier("back");
  // An empty action is allowed: the button then shows but a tap does nothing.
  button->addTarget(nullptr, [action = std::move(action)](ui::Control&) {
    if (action) action();
  }, ui::kControlEventTouchUpInside);
  return button;
}

void installBackButton(ui::ViewController& screen, std::shared_ptr<ui::Button> button) {
  // The negative space comes first in the row, so it draws the button 10 points closer to the left
  // edge.
  screen.navigationItem().setLeftBarButtonItems(
      {ui::BarButtonItem::fixedSpace(-10), ui::BarButtonItem::withCustomView(std::move(button))});
}

void loadNavigationBarLook(ui::ViewController& screen) {
  ui::Application::shared().setStatusBarStyle(ui::StatusBarStyle::Default, true);
  // A screen outside a navigation controller has no bar to colour; the status bar and layout flag
  // are set regardless. The bar belongs to the controller, so its colours also show on the other
  // screens there.
  if (auto* nav = screen.navigationController()) {
    nav->navigationBar().setBarTintColor(ui::Color::rgb(253, 254, 255));
    nav->navigationBar().setTranslucent(false);
  }
  screen.extendedLayoutIncludesOpaqueBars = true;
  setNavigationBarColor(screen);
}

void initNavigationBar(ui::ViewController& screen) {
  loadNavigationBarLook(screen);
  setBackView(screen, "返回");
}

void setNavigationBarColor(ui::ViewController& screen) {
  auto* nav = screen.navigationController();
  if (!nav) return;
  // Changes a copy of the present attributes and sets it back, so the title's other attributes
  // survive.
  auto attributes = nav->navigationBar().titleTextAttributes();
  attributes.foregroundColor = ui::Color::black();
  nav->navigationBar().setTitleTextAttributes(attributes);
}

void setBackView(ui::ViewController& screen, const std::string& text) {
  if (auto* base = dynamic_cast<BaseViewController*>(&screen)) {
    base->setBackView(text);
    return;
  }
  // The screen holds the button and the button holds this closure, so a strong pointer would keep
  // the screen alive for good. The raw pointer is used only once the weak one shows that the
  // screen still exists. A screen not owned by a shared pointer gives an empty weak one, and the
  // tap does nothing.
  std::weak_ptr<ui::Responder> weak = screen.weak_from_this();
  auto* raw = &screen;
  installBackButton(screen, makeBackButton(text, ui::Color::black(), [weak, raw] {
    if (weak.lock()) backAction(*raw);
  }));
}

void backAction(ui::ViewController& screen) {
  if (auto* handler = dynamic_cast<BackActionHandler*>(&screen)) {
    handler->backAction();
    return;
  }
  // Without a handler or a navigation controller, nothing happens.
  if (auto* nav = screen.navigationController()) nav->popViewController(true);
}

// For a bar ending at 64, the inset adds 64 points above the page and the offset of -64 scrolls to
// the start of that space, so the page's top appears just under the bar.
void showPageBelowBar(ui::WebView& webView, double barBottom) {
  webView.scrollView()->setContentInset({barBottom, 0, 0, 0});
  webView.scrollView()->setContentOffset({0, -barBottom});
}

}  // namespace nuvrel
