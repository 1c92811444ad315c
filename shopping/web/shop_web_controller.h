#pragma once
// The shop's page of one address ("Orvane优品"): with clickType 0 shopUrl
// loads unchanged and the bar's left side offers "上一页" while the page has
// history; with 1 the screen signs on first and loads shopUrl as a template
// filled with the login name, token, key index and key. A page may ask for
// the login name through the "webactivity" bridge (answered only on the
// screen's own hosts). A failed load offers to load again.
#include "core/ui/controllers/base_view_controller.h"
#include "shopping/web/shop_web_page.h"

#include <memory>
#include <string>

namespace nuvrel {

class ShopLoginManage;

class ShopWebController : public BaseViewController, public ui::WebViewDelegate {
 public:
  static constexpr const char* kTitle = ShopWebPage::kTitle;
  static constexpr const char* kPreviousTitle = "上一页";
  static constexpr const char* kNoPreviousText = "没有更前了";
  static constexpr const char* kFailText = "网络不给力,请重试";

  std::string shopUrl;
  int clickType = 0;
  void setShopUrl(std::string url) { shopUrl = std::move(url); }
  void setClickType(int type) { clickType = type; }

  void viewDidLoad() override;
  void viewWillDisappear(bool animated) override;

  void loadContentView();
  // Back in the page's history, else the toast "没有更前了".
  void backAction() override;
  // Returns to the root of the stack ("关闭").
  void closeAction();

  bool shouldStartLoadWithRequest(ui::WebView& webView, const ui::URLRequest& request,
                                  ui::WebViewNavigationType type) override;
  void webViewDidFinishLoad(ui::WebView& webView) override;
  void didFailLoadWithError(ui::WebView& webView, const ui::WebError& error) override;

  const std::shared_ptr<ui::WebView>& webView() const { return page_.webView(); }
  const ShopWebPage& page() const { return page_; }
  // The sign-on of the last load with clickType 1.
  const std::shared_ptr<ShopLoginManage>& loginManage() const { return loginManage_; }

 private:
  void loadShopPage(const std::string& token, const std::string& key, const std::string& idx);

  ShopWebPage page_;
  std::shared_ptr<ShopLoginManage> loginManage_;
};

}  // namespace nuvrel
