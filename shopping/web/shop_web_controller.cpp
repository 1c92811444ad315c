/*
 * Turns one screen's settings into a web page load and answers the web view's callbacks.
 * viewDidLoad sets up the bar and the web view, then loadContentView either loads at once or
 * starts a sign-on whose callback reaches loadShopPage. From there the delegate methods take over:
 * they filter requests, end the loading message and put up the failure view, whose tap runs
 * loadContentView again. shopUrl and clickType must be set before the view loads, as viewDidLoad
 * picks the bar and the load from them.
 */
#include "shopping/web/shop_web_controller.h"

#include "core/model/weak_self.h"
#include "core/ui/helpers/view_helpers.h"
#include "platform/ui/controllers/bar_button_item.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "shopping/sso/shop_address.h"
#include "shopping/sso/shop_login_manage.h"

namespace nuvrel {

void ShopWebController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  if (clickType == 0) {
    setTitle(kTitle);
    navigationItem().setRightBarButtonItem(
        ui::BarButtonItem::withCustomView(ShopWebPage::makeCloseButton(guarded(this, [](ShopWebController& self) {
          self.closeAction();
        }))));
  } else if (auto* nav = navigationController()) {
    nav->setNavigationBarHidden(true, false);
  }
  view()->setBackgroundColor(kPageGrey);
  view()->addSubview(page_.makeWebView({0, 0, screenWidth(), screenHeight()}, weakFrom(this)));
  loadContentView();
}

void ShopWebController::viewWillDisappear(bool animated) {
  BaseViewController::viewWillDisappear(animated);
  // The screen below expects its bar back.
  if (clickType != 0) {
    if (auto* nav = navigationController()) nav->setNavigationBarHidden(false, true);
  }
  if (webView() && webView()->isLoading()) webView()->stopLoading();
}

// Also the retry of a failed load, so it first clears what the last attempt left on screen; with
// clickType 1 a retry signs on anew.
void ShopWebController::loadContentView() {
  page_.hideFailView();
  page_.endLoading();
  if (clickType == 0) {
    page_.load(shopUrl);
  } else if (clickType == 1) {
    page_.showLoading(*this);
    loginManage_ = ShopLoginManage::create();
    loginManage_->setSucessblock(guarded(this, [](ShopWebController& self, const std::string& token,
                                                  const std::string& key, const std::string& idx) {
      self.loadShopPage(token, key, idx);
    }));
    loginManage_->goShopLogin();
  }
}

void ShopWebController::loadShopPage(const std::string& token, const std::string& key, const std::string& idx) {
  page_.endLoading();
  // The callback hands over token, key, idx, but the template's places take name, token, idx, key,
  // so the order here matters. An empty shopUrl counts as a failed fill.
  auto address = shopUrl.empty() ? std::nullopt : fillShopTemplate(shopUrl, {shopUserName(), token, idx, key});
  if (!address) {
    page_.showFailView(kFailText, guarded(this, [](ShopWebController& self) { self.loadContentView(); }));
    return;
  }
  page_.load(*address);
}

bool ShopWebController::shouldStartLoadWithRequest(ui::WebView&, const ui::URLRequest& request,
                                                   ui::WebViewNavigationType) {
  // Asked before the bridge check, so a bridge call that comes first also uses up the one-time
  // message.
  if (page_.takeFirstLoad()) page_.showLoading(*this);
  if (auto command = shopBridgeCommand(request.url)) {
    if (*command == ShopBridgeCommand::GetLoginUserAccount) page_.answerLoginUserAccount();
    return false;
  }
  return true;
}

void ShopWebController::webViewDidFinishLoad(ui::WebView& webView) {
  // A finish can arrive while the view is still loading; the message then stays.
  if (!webView.isLoading()) page_.endLoading();
  if (clickType != 0) return;
  if (webView.canGoBack()) {
    setBackView(kPreviousTitle);
  } else {
    navigationItem().setLeftBarButtonItems({});
  }
}

void ShopWebController::didFailLoadWithError(ui::WebView&, const ui::WebError&) {
  page_.endLoading();
  page_.showFailView(kFailText, guarded(this, [](ShopWebController& self) { self.loadContentView(); }));
}

void ShopWebController::backAction() {
  if (webView() && webView()->canGoBack()) {
    webView()->goBack();
    return;
  }
  makeToast(kNoPreviousText);
}

void ShopWebController::closeAction() {
  if (auto* nav = navigationController()) nav->popToRootViewController(true);
}

}  // namespace nuvrel
