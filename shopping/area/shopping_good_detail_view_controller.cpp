/*
 * Shows a good's web page over the whole view and reports the visit as the view loads. The opener
 * must have set the good and the request by then, since viewDidLoad uses both at once. After that
 * the web view's delegate calls drive the shared indicator: a start shows it, a finish or a
 * failure stops it.
 */
#include "shopping/area/shopping_good_detail_view_controller.h"

#include "core/net/data_service.h"
#include "core/model/weak_self.h"
#include "core/ui/controllers/navigation_bar.h"
#include "core/ui/feedback/nuvrel_indicator.h"
#include "core/ui/controllers/tab_shell.h"
#include "platform/ui/controllers/navigation_controller.h"

namespace nuvrel {

ShoppingGoodDetailViewController::ShoppingGoodDetailViewController() {
  setTitle(kTitle);
  extendedLayoutIncludesOpaqueBars = true;
}

void ShoppingGoodDetailViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  view()->setBackgroundColor(ui::Color::white());
  webView_ = std::make_shared<ui::WebView>(view()->bounds());
  showPageBelowBar(*webView_);
  // Set before loadRequest, so the start of the load is heard and the indicator appears.
  webView_->delegate = weakFrom(this);
  view()->addSubview(webView_);
  webView_->loadRequest(request);
  platform::Json params = DataService::createDefaultParams();
  params["code"] = kVisitCode;
  // Without a good the report still goes out, with an empty id.
  params["sampleId"] = shopGood ? shopGood->sampleId.text() : "";
  // No reply handler is given, so the outcome of the report does not affect the page. Sitting in
  // viewDidLoad, it is not sent again when the screen reappears.
  DataService::call(operation::userAction, params, nullptr);
}

void ShoppingGoodDetailViewController::viewWillAppear(bool animated) {
  ui::ViewController::viewWillAppear(animated);
  if (auto* navigation = navigationController()) navigation->setNavigationBarHidden(false, animated);
  if (TabShell* shell = tabShellOf(*this)) shell->hideTabView(true);
  initNavigationBar(*this);
}

void ShoppingGoodDetailViewController::webViewDidStartLoad(ui::WebView&) {
  NuvrelIndicator::getInstance()->startAnimation(*view());
}

void ShoppingGoodDetailViewController::webViewDidFinishLoad(ui::WebView& webView) {
  NuvrelIndicator::getInstance()->stopAnimation();
  // Applied again now that the page's content has loaded.
  showPageBelowBar(webView);
}

void ShoppingGoodDetailViewController::didFailLoadWithError(ui::WebView&, const ui::WebError&) {
  NuvrelIndicator::getInstance()->stopAnimation();
}

}  // namespace nuvrel
