/*
 * Blocks touches and runs the shared indicator around a screen's calls, and places its toasts.
 */
#include "core/ui/kit/screen_requests.h"

#include "core/ui/feedback/nuvrel_indicator.h"
#include "core/ui/feedback/nuvrel_toast.h"

namespace nuvrel {

void ScreenRequests::showIndicator() {
  auto view = screen_.view();
  view->setUserInteractionEnabled(false);
  NuvrelIndicator::getInstance()->startAnimation(*view);
}

void ScreenRequests::hideIndicator() {
  // viewIfLoaded() keeps hiding from loading a view just to turn its touches on.
  if (auto view = screen_.viewIfLoaded()) view->setUserInteractionEnabled(true);
  NuvrelIndicator::getInstance()->stopAnimation();
}

std::shared_ptr<NoticeHUD> ScreenRequests::toast(const std::string& text) {
  auto view = screen_.view();
  // The offset counts from the view's centre: a height of 667 gives 233.5.
  auto hud = NuvrelToast::showText(text, *view, view->bounds().height() / 2 - 100);
  huds_.push_back(hud);
  return hud;
}

}  // namespace nuvrel
