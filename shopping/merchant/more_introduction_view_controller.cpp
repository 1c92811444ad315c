/*
 * Shows a web page under the navigation bar and runs the shared loading indicator from the web
 * view's callbacks. The request must be set before the view loads, because viewDidLoad reads it
 * once; a later setRequest does not start a load.
 */
#include "shopping/merchant/more_introduction_view_controller.h"

#include "core/model/weak_self.h"
#include "core/ui/controllers/navigation_bar.h"
#include "core/ui/feedback/nuvrel_indicator.h"
#include "core/ui/controllers/nuvrel_tab_bar.h"
#include "platform/ui/controllers/navigation_controller.h"

namespace nuvrel {

void MoreIntroductionViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  setTitle(kTitle);
  webView = std::make_shared<ui::WebView>(view()->bounds());
  showPageBelowBar(*webView);
  // Set ahead of loadRequest so that the start callback, which turns the indicator on, has a
  // receiver.
  webView->delegate = sharedFrom(this);
  view()->addSubview(webView);
  webView->loadRequest(request);
}

void MoreIntroductionViewController::viewWillAppear(bool animated) {
  ui::ViewController::viewWillAppear(animated);
  if (auto* navigation = navigationController()) navigation->setNavigationBarHidden(false, animated);
  hideTabBar(*this);
  loadNavView();
}

void MoreIntroductionViewController::loadNavView() { initNavigationBar(*this); }

void MoreIntroductionViewController::webViewDidStartLoad(ui::WebView&) {
  NuvrelIndicator::getInstance()->startAnimation(*view());
}

void MoreIntroductionViewController::webViewDidFinishLoad(ui::WebView& page) {
  NuvrelIndicator::getInstance()->stopAnimation();
  showPageBelowBar(page);
}

void MoreIntroductionViewController::didFailLoadWithError(ui::WebView&, const ui::WebError&) {
  // A failed load does not reach webViewDidFinishLoad, so the indicator has to be stopped here
  // too.
  NuvrelIndicator::getInstance()->stopAnimation();
}

}  // namespace nuvrel
