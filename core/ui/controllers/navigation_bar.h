#pragma once
// The navigation-bar look for screens that do not derive from
// BaseViewController: a near-white opaque bar with black titles and the
// same back button as the base screen. These are free functions over any
// screen; a base screen's own setBackView and backAction win over them
// (the functions hand over to the base screen when they are given one).
//
// A screen outside the base that must do more when going back implements
// BackActionHandler; the back button then calls its backAction.
#include "platform/ui/controls/button.h"
#include "platform/ui/controllers/view_controller.h"
#include "platform/ui/web/web_view.h"

#include <functional>
#include <memory>
#include <string>

namespace nuvrel {

class BackActionHandler {
 public:
  virtual ~BackActionHandler() = default;
  virtual void backAction() = 0;
};

// The back button both looks share: 80 x 40 at the origin, image "back",
// the title in system font 15 and `titleColor`, content on the left; a tap
// runs `action`.
std::shared_ptr<ui::Button> makeBackButton(const std::string& text, ui::Color titleColor, std::function<void()> action);
// Puts `button` on the left of the screen's item: a fixed space of -10 (it
// pulls the button to the screen edge), then the button.
void installBackButton(ui::ViewController& screen, std::shared_ptr<ui::Button> button);

// Default status bar, bar tint RGB(253,254,255), opaque, layout under
// opaque bars, black titles.
void loadNavigationBarLook(ui::ViewController& screen);
// That look and the back button "返回".
void initNavigationBar(ui::ViewController& screen);
// Title text colour black.
void setNavigationBarColor(ui::ViewController& screen);
// The back button with black title (the base screen's own on a base screen).
void setBackView(ui::ViewController& screen, const std::string& text);
// Pops the top screen, animated (the screen's own backAction when it has one).
void backAction(ui::ViewController& screen);

// A web page filling a screen that runs under the opaque bar shows its top
// below the bar, as the platform insets a full-screen scroll view: call it
// when the web view is made and again when a page finishes (a new page
// resets the offset). `barBottom` is where the bar over the page ends: the
// status bar and navigation bar by default, or a strip of the screen's own.
void showPageBelowBar(ui::WebView& webView, double barBottom = 64);

}  // namespace nuvrel
