#pragma once
// A plain web page: the ads' pages and the pages other screens push (buy
// links, the coin rules). It loads searchUrl behind the API base (an
// absolute address unchanged; no address loads nothing), allows every
// navigation, stops a running load on leaving and shows an alert for a
// failed load other than a cancelled one. It sets no title.
#include "core/ui/controllers/base_view_controller.h"
#include "platform/ui/web/web_view.h"

#include <memory>
#include <string>

namespace nuvrel {

class AdvWebViewController : public BaseViewController, public ui::WebViewDelegate {
 public:
  static constexpr const char* kBackTitle = "返回";
  static constexpr const char* kAlertButton = "OK";

  std::string searchUrl;
  void setSearchUrl(std::string url) { searchUrl = std::move(url); }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  void didFailLoadWithError(ui::WebView& webView, const ui::WebError& error) override;

  const std::shared_ptr<ui::WebView>& webView() const { return webView_; }

 private:
  std::shared_ptr<ui::WebView> webView_;
};

}  // namespace nuvrel
