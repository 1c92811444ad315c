/*
 * Shows a web page and steers it through its delegate callbacks. viewDidLoad builds the web view
 * and ends in loadContentView, which either loads an address at once or waits for the sign-on,
 * whose callback hands its three values to loadShopPage. The delegate methods then start and end
 * the loading display and catch bridge requests before they become page loads. backAction and
 * closeAction both end in leave(), which alone touches the navigation stack.
 */
#include "shopping/web/weixin_shop_web_controller.h"

#include "core/model/weak_self.h"
#include "core/ui/helpers/view_helpers.h"
#include "platform/ui/controllers/application.h"
#include "platform/ui/controllers/bar_button_item.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "shopping/sso/shop_address.h"
#include "shopping/sso/shop_login_manage.h"

namespace nuvrel {

void WeixinShopWebController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  setBackView(kBackTitle);
  setTitle(kTitle);
  navigationItem().setRightBarButtonItem(
      ui::BarButtonItem::withCustomView(ShopWebPage::makeCloseButton(guarded(this, [](WeixinShopWebController& self) {
        self.closeAction();
      }))));
  // The bar belongs to the navigation controller, not to this screen, so viewWillDisappear has to
  // show it again under the same clickType test.
  if (clickType == 1) {
    if (auto* nav = navigationController()) nav->setNavigationBarHidden(true, false);
  }
  view()->setBackgroundColor(kPageGrey);
  // The frame starts 20 down and is 20 shorter, so its bottom edge still meets the screen's: a
  // height of 667 gives 647. The web view must exist before loadContentView runs.
  view()->addSubview(page_.makeWebView({0, 20, screenWidth(), screenHeight() - 20}, weakFrom(this)));
  loadContentView();
}

void WeixinShopWebController::viewWillDisappear(bool animated) {
  BaseViewController::viewWillDisappear(animated);
  ui::Application::shared().setStatusBarStyle(ui::StatusBarStyle::LightContent, animated);
  if (clickType == 1) {
    if (auto* nav = navigationController()) nav->setNavigationBarHidden(false, true);
  }
  if (webView() && webView()->isLoading()) webView()->stopLoading();
}

void WeixinShopWebController::loadContentView() {
  page_.hideFailView();
  if (clickType == 0) {
    page_.load(searchUrl);
  } else if (clickType == 1) {
    // Covers the wait for the sign-on; loadShopPage ends it first thing, before it knows whether
    // there is an address to load.
    page_.showLoading(*this);
    auto manager = ShopLoginManage::create();
    manager->setSucessblock(guarded(this, [](WeixinShopWebController& self, const std::string& token,
                                             const std::string& key, const std::string& idx) {
      self.loadShopPage(token, key, idx);
    }));
    manager->goShopLogin();
  }
}

void WeixinShopWebController::loadShopPage(const std::string& token, const std::string& key, const std::string& idx) {
  page_.endLoading();
  const std::string pattern = shopTemplate(isHomeShop ? ShopTemplate::EcomMain : ShopTemplate::EcomWare);
  // The values go in by position, and idx comes before key here although the parameters run key,
  // idx. The goods page takes orderId as a fifth value.
  std::vector<std::string> values{shopUserName(), token, idx, key};
  if (!isHomeShop) values.push_back(orderId);
  auto address = pattern.empty() ? std::nullopt : fillShopTemplate(pattern, values);
  if (!address) {
    // No page to form: the member can only go back.
    page_.showFailView(kFailText, guarded(this, [](WeixinShopWebController& self) { self.backAction(); }));
    return;
  }
  page_.load(*address);
}

bool WeixinShopWebController::shouldStartLoadWithRequest(ui::WebView&, const ui::URLRequest& request,
                                                         ui::WebViewNavigationType) {
  // A bridge request is a message, not a page: false keeps the web view where it is. Returning
  // before takeFirstLoad also means such a request doesn't use up the first load.
  if (auto command = shopBridgeCommand(request.url)) {
    if (*command == ShopBridgeCommand::GetLoginUserAccount) page_.answerLoginUserAccount();
    if (*command == ShopBridgeCommand::BackNativeApp) backAction();
    return false;
  }
  if (page_.takeFirstLoad()) page_.showLoading(*this);
  return true;
}

void WeixinShopWebController::webViewDidFinishLoad(ui::WebView& webView) {
  if (!webView.isLoading()) page_.endLoading();
}

void WeixinShopWebController::didFailLoadWithError(ui::WebView&, const ui::WebError& error) {
  page_.endLoading();
  // A load cancelled by a newer one is no failure.
  if (error.code == ui::kURLErrorCancelled) return;
  page_.showFailView(kFailText, guarded(this, [](WeixinShopWebController& self) { self.backAction(); }));
}

void WeixinShopWebController::backAction() {
  // The page's backNativeApp and the fail view's button come through here too, so with clickType 0
  // they also step through the history before they leave the screen.
  if (clickType == 0 && webView() && webView()->canGoBack()) {
    webView()->goBack();
    return;
  }
  leave();
}

void WeixinShopWebController::closeAction() { leave(); }

void WeixinShopWebController::leave() {
  auto* nav = navigationController();
  if (!nav) return;
  if (notPopAll) {
    nav->popViewController(true);
  } else {
    nav->popToRootViewController(true);
  }
}

}  // namespace nuvrel
