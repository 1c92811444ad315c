#pragma once
// A shopping-area good's page ("商品介绍"): the good's web page over the
// whole view, the shared indicator while it loads, and one access report of
// the visit as the page opens. The opener sets the good and the request.
//
// A plain screen (not a base screen): the bar look comes from
// core/ui/controllers/navigation_bar.h.
#include "home/routes.h"
#include "platform/ui/controllers/view_controller.h"
#include "platform/ui/web/web_view.h"

#include <memory>

namespace nuvrel {

class ShoppingGoodDetailViewController : public ui::ViewController,
                                         public ShoppingGoodScreen,
                                         public ui::WebViewDelegate {
 public:
  static constexpr const char* kTitle = "商品介绍";
  // The action code of a visit to a shopping good's page.
  static constexpr const char* kVisitCode = "520";

  ShoppingGoodDetailViewController();

  std::shared_ptr<ShoppingGoods> shopGood;
  ui::URLRequest request;
  void setShopGood(std::shared_ptr<ShoppingGoods> good) override { shopGood = std::move(good); }
  void setRequest(ui::URLRequest page) override { request = std::move(page); }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  void webViewDidStartLoad(ui::WebView& webView) override;
  void webViewDidFinishLoad(ui::WebView& webView) override;
  void didFailLoadWithError(ui::WebView& webView, const ui::WebError& error) override;

  const std::shared_ptr<ui::WebView>& webView() const { return webView_; }

 private:
  std::shared_ptr<ui::WebView> webView_;
};

}  // namespace nuvrel
