/*
 * Creates a full-width web view once the screen's view loads, and starts the page request there if
 * an address was set beforehand. The appear and disappear hooks then show the navigation bar and
 * end a load still running. Load failures come back through the delegate and end up in an alert.
 */
#include "core/ui/widgets/adv_web_view_controller.h"

#include "core/session/global_utils.h"
#include "core/model/weak_self.h"
#include "core/ui/helpers/theme.h"
#include "core/ui/helpers/view_helpers.h"
#include "platform/ui/feedback/alert_view.h"
#include "platform/ui/controllers/navigation_controller.h"

namespace nuvrel {

void AdvWebViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  setBackView(kBackTitle);
  view()->setBackgroundColor(kPageGrey);
  webView_ = std::make_shared<ui::WebView>(ui::Rect{0, 0, screenWidth(), screenHeight() - 64});
  webView_->scrollView()->bounces = false;
  // The delegate is set before the request starts, so an early failure is reported too. searchUrl
  // is read just once, below; setting it later loads nothing.
  webView_->delegate = weakFrom(this);
  view()->addSubview(webView_);
  // The base alone is no page: without an address nothing loads.
  if (!searchUrl.empty()) webView_->loadRequest(ui::URLRequest::requestWithURL(GlobalUtils::addBaseUrl(searchUrl)));
}

void AdvWebViewController::viewWillAppear(bool animated) {
  BaseViewController::viewWillAppear(animated);
  if (auto* navigation = navigationController()) navigation->setNavigationBarHidden(false, animated);
}

void AdvWebViewController::viewWillDisappear(bool animated) {
  BaseViewController::viewWillDisappear(animated);
  // The web view is null until viewDidLoad has run.
  if (webView_ && webView_->isLoading()) webView_->stopLoading();
}

void AdvWebViewController::didFailLoadWithError(ui::WebView&, const ui::WebError& error) {
  if (error.code == ui::kURLErrorCancelled) return;
  ui::AlertView::create("", error.localizedDescription(), {}, std::string(kAlertButton))->show();
}

}  // namespace nuvrel
