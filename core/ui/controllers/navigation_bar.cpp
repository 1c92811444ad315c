/*
 * Gives screens a near-white bar and a back button, and decides who handles going back. A base
 * screen builds its own button; another screen gets one whose tap runs backAction, which prefers
 * the screen's own handler and otherwise pops the stack. Without a navigation controller, the
 * title colour change and the default pop do nothing.
 */
#include "core/ui/controllers/navigation_bar.h"

#include "core/ui/controllers/base_view_controller.h"
#include "core/model/weak_self.h"
#include "core/ui/helpers/theme.h"
#include "core/ui/helpers/view_helpers.h"
#include "platform/ui/controllers/application.h"
#include "platform/ui/controllers/bar_button_item.h"
#include "platform/ui/controllers/navigation_controller.h"

namespace nuvrel {

std::shared_ptr<ui::Button> makeBackButton(const std::string& text, ui::Color titleColor,
                                           std::function<void()> action) {
  auto button = systemButton({.title = text,
                              .font = theme::bodyFont(),
                              .titleColour = titleColor,
                              .frame = ui::Rect{0, 0, 80, 40},
                              .identifier = "back"});
  button->setImage(ui::Image::named("back"));
  button->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Left);
  // An empty action is allowed; the button then ignores taps.
  button->addTarget(nullptr, [action = std::move(action)](ui::Control&) {
    if (action) action();
  }, ui::kControlEventTouchUpInside);
  return button;
}

void installBackButton(ui::ViewController& screen, std::shared_ptr<ui::Button> button) {
  // The space must come first, since its negative width shifts the item that follows it.
  screen.navigationItem().setLeftBarButtonItems(
      {ui::BarButtonItem::fixedSpace(-10), ui::BarButtonItem::withCustomView(std::move(button))});
}

void loadNavigationBarLook(ui::ViewController& screen) { BarLook::nearWhite().applyTo(screen); }

void initNavigationBar(ui::ViewController& screen) {
  loadNavigationBarLook(screen);
  setBackView(screen, "返回");
}

void setNavigationBarColor(ui::ViewController& screen) {
  auto* nav = screen.navigationController();
  if (!nav) return;
  // Works on a copy of the current attributes, so only the colour changes and the other title
  // settings survive.
  auto attributes = nav->navigationBar().titleTextAttributes();
  attributes.foregroundColor = ui::Color::black();
  nav->navigationBar().setTitleTextAttributes(attributes);
}

void setBackView(ui::ViewController& screen, const std::string& text) {
  if (auto* base = dynamic_cast<BaseViewController*>(&screen)) {
    base->setBackView(text);
    return;
  }
  installBackButton(screen, makeBackButton(text, ui::Color::black(),
                                           guarded(&screen, [](ui::ViewController& self) { backAction(self); })));
}

void backAction(ui::ViewController& screen) {
  if (auto* handler = dynamic_cast<BackActionHandler*>(&screen)) {
    handler->backAction();
    // A handler replaces the pop entirely; if the screen should still close, its handler has to do
    // that.
    return;
  }
  if (auto* nav = screen.navigationController()) nav->popViewController(true);
}

void showPageBelowBar(ui::WebView& webView, double barBottom) {
  webView.scrollView()->setContentInset({barBottom, 0, 0, 0});
  // The inset only makes room above the page. The offset of -64, with the default bar, scrolls
  // into that room so the page's top starts at y 64.
  webView.scrollView()->setContentOffset({0, -barBottom});
}

}  // namespace nuvrel
