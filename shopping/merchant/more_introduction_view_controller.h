#pragma once
// The goods-introduction page ("商品介绍"): a web view over the whole page
// loading the request its opener set, with the shared loading indicator
// while a load runs. A plain screen with the near-white bar look.
#include "platform/ui/controllers/view_controller.h"
#include "platform/ui/web/web_view.h"

#include <memory>

namespace nuvrel {

class MoreIntroductionViewController : public ui::ViewController, public ui::WebViewDelegate {
 public:
  static constexpr const char* kTitle = "商品介绍";

  ui::URLRequest request;
  void setRequest(ui::URLRequest value) { request = std::move(value); }
  std::shared_ptr<ui::WebView> webView;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  // Bar colour, titles and the back button "返回".
  void loadNavView();

  void webViewDidStartLoad(ui::WebView& webView) override;
  void webViewDidFinishLoad(ui::WebView& webView) override;
  void didFailLoadWithError(ui::WebView& webView, const ui::WebError& error) override;
};

}  // namespace nuvrel
