/*
 * Checks the goods-introduction page on a simulated screen, and the telephone route that
 * ShopCallSheet also uses. The first test pushes the page with a request, looks at title, bar,
 * address and indicator while the load runs, then ends the load by hand. The second loads a tel
 * address in a web view that belongs to no screen.
 */
#include "shopping/merchant/more_introduction_view_controller.h"

#include "core/ui/feedback/nuvrel_indicator.h"
#include "testing/screen/screen_fixture.h"
#include "platform/ui/controllers/navigation_bar.h"
#include "platform/ui/controllers/navigation_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nuvrel {
namespace {

ui::URLRequest requestFor(const std::string& url) {
  ui::URLRequest request;
  request.url = url;
  return request;
}

TEST(MoreIntroductionTest, LoadsItsRequestWithTheIndicatorUntilTheLoadEnds) {
  // Both endings run the same steps on a fresh fixture, since the indicator has to stop after a
  // failure as well as after a success.
  for (bool fails : {false, true}) {
    SCOPED_TRACE(fails ? "failed load" : "finished load");
    sim::ScreenFixture f;
    f.useFakeShell();
    auto root = std::make_shared<ui::ViewController>();
    f.showStack(root);
    auto page = std::make_shared<MoreIntroductionViewController>();
    page->setRequest(requestFor("https://shop.example.com/goods/1.html"));
    f.stack()->pushViewController(page, false);
    f.harness().advance(0.1);
    EXPECT_EQ(page->title(), "商品介绍");
    EXPECT_EQ(page->webView->loadingURL(), "https://shop.example.com/goods/1.html");
    EXPECT_TRUE(NuvrelIndicator::getInstance()->isAnimating());
    EXPECT_TRUE(f.shows("返回"));
    EXPECT_EQ(f.stack()->navigationBar().barTintColor(), ui::Color::rgb(253, 254, 255));
    if (fails) {
      page->webView->failLoad(-1001);
    } else {
      page->webView->finishLoad(800);
    }
    EXPECT_FALSE(NuvrelIndicator::getInstance()->isAnimating());
    EXPECT_EQ(page->webView->frame(), page->view()->bounds());
  }
}

TEST(MoreIntroductionTest, TelInAnOffScreenWebViewReachesTheDialler) {
  sim::ScreenFixture f;
  // Zero-sized and not added to any view, the way ShopCallSheet::dial makes its web view.
  ui::WebView dialler(ui::Rect{0, 0, 0, 0});
  dialler.loadRequest(requestFor("tel:021-1234567"));
  EXPECT_EQ(f.kits().urlOpener->opened(), std::vector<std::string>{"tel:021-1234567"});
}

}  // namespace
}  // namespace nuvrel
