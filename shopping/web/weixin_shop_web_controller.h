#pragma once
// The curated shop's web page ("Orvane优品"). With clickType 0 it loads
// searchUrl unchanged; with 1 it signs on to the shop system first and then
// loads the shop's home page (isHomeShop) or a goods page (orderId) from the
// page templates; any other clickType loads nothing. A page talks back
// through the "webactivity" bridge: "getLoginUserAccount" (answered only on
// the screen's own hosts) and "backNativeApp". Leaving pops this page
// (notPopAll) or returns to the root of the stack.
#include "core/ui/controllers/base_view_controller.h"
#include "shopping/web/shop_web_page.h"

#include <memory>
#include <string>

namespace nuvrel {

class WeixinShopWebController : public BaseViewController, public ui::WebViewDelegate {
 public:
  static constexpr const char* kTitle = ShopWebPage::kTitle;
  static constexpr const char* kBackTitle = "返回";
  static constexpr const char* kFailText = "网络不给力,请返回重试";

  std::string searchUrl;
  int clickType = 0;
  bool isHomeShop = false;
  std::string orderId;
  bool notPopAll = false;
  void setSearchUrl(std::string url) { searchUrl = std::move(url); }
  void setClickType(int type) { clickType = type; }
  void setIsHomeShop(bool home) { isHomeShop = home; }
  void setOrderId(std::string id) { orderId = std::move(id); }
  void setNotPopAll(bool one) { notPopAll = one; }

  void viewDidLoad() override;
  void viewWillDisappear(bool animated) override;

  void loadContentView();
  // Back in the page's history with clickType 0 when it can, else leaves.
  void backAction() override;
  // "关闭": leaves.
  void closeAction();

  bool shouldStartLoadWithRequest(ui::WebView& webView, const ui::URLRequest& request,
                                  ui::WebViewNavigationType type) override;
  void webViewDidFinishLoad(ui::WebView& webView) override;
  void didFailLoadWithError(ui::WebView& webView, const ui::WebError& error) override;

  const std::shared_ptr<ui::WebView>& webView() const { return page_.webView(); }
  const ShopWebPage& page() const { return page_; }

 private:
  void leave();
  // The page template filled with what the sign-on handed out.
  void loadShopPage(const std::string& token, const std::string& key, const std::string& idx);

  ShopWebPage page_;
};

}  // namespace nuvrel
