// The shop's web page as the prize screens open it through the route the
// shell fills: set through its face, it loads the buy address and leaves by
// popping only itself.
#include "core/session/global_utils.h"
#include "lucky/routes.h"
#include "shell/main_shell.h"
#include "shopping/web/weixin_shop_web_controller.h"
#include "testing/screen/screen_fixture.h"

#include <gtest/gtest.h>

namespace nuvrel {
namespace {

TEST(ShopRouteTest, ThePrizeScreensOpenTheCuratedShopThroughItsFace) {
  sim::ScreenFixture f;
  f.loginDemoMember();
  installMainShell();
  ASSERT_TRUE(luckyRoutes().makeWeixinShopWeb);
  auto made = luckyRoutes().makeWeixinShopWeb();
  auto shop = std::dynamic_pointer_cast<WeixinShopWebController>(made.screen);
  ASSERT_TRUE(shop);
  ASSERT_TRUE(made.face);
  const std::string buy = GlobalUtils::addBaseUrl("/web/buy.html?id=2006");
  made.face->setClickType(0);
  made.face->setSearchUrl(buy);
  made.face->setNotPopAll(true);
  made.face->setIsHomeShop(true);
  made.face->setOrderId("3001");
  EXPECT_EQ(shop->orderId, "3001");
  EXPECT_TRUE(shop->isHomeShop);

  f.showStack(std::make_shared<ui::ViewController>());
  f.stack()->pushViewController(std::make_shared<ui::ViewController>(), false);
  f.stack()->pushViewController(made.screen, false);
  f.harness().runPending();
  EXPECT_EQ(shop->webView()->loadingURL(), buy);
  ASSERT_TRUE(f.harness().tap("关闭"));
  f.harness().advance(1);
  EXPECT_EQ(f.stack()->viewControllers().size(), 2u);
  uninstallMainShell();
}

}  // namespace
}  // namespace nuvrel
