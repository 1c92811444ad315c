/*
 * Checks the bridge helpers with plain tables, then drives both shop screens through a simulated
 * app. The fixture logs in a demo member, pushes a screen as the third on a navigation stack and
 * steps the event loop by hand, so a test decides when a load starts, finishes or fails. Results
 * are read from the outside: the address being loaded, the scripts run in the page, the texts on
 * screen and the number of screens left. A load has to begin in a turn of the loop before it can
 * be finished or failed, hence the runPending() calls between steps.
 */
#include "core/model/shop_login_info.h"
#include "core/session/global_utils.h"
#include "core/store/settings_keys.h"
#include "platform/store/config.h"
#include "platform/store/credential_store.h"
#include "platform/store/settings_store.h"
#include "platform/ui/controllers/application.h"
#include "platform/ui/views/drawing.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/web/web_page.h"
#include "shopping/sso/shop_address.h"
#include "shopping/web/shop_web_controller.h"
#include "shopping/web/weixin_shop_web_controller.h"
#include "sim/handlers.h"
#include "testing/screen/screen_test.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace nuvrel {
namespace {

// Default address of both openers; pages with the same scheme, host and port count as the screen's
// own.
const std::string kOwnPage = "https://127.0.0.1:18443/shop/ecom/main?from=prize";

TEST(ShopBridgeTest, OnlyTheWebactivitySchemeIsABridgeCallAndItsCommandLeads) {
  using C = ShopBridgeCommand;
  // The cuts decide these rows: "x:/backNativeApp" ends at ":/" and leaves "x", so the command is
  // Other, while in the "?go=" row the first "://" belongs to https and the later one is not
  // looked at.
  struct Case {
    const char* url;
    std::optional<C> command;
  } cases[] = {
      {"webactivity://getLoginUserAccount", C::GetLoginUserAccount},
      {"webactivity://getLoginUserAccountNow:/x/y", C::GetLoginUserAccount},
      {"webactivity://backNativeApp:/home", C::BackNativeApp},
      {"webactivity://backNativeApp://getLoginUserAccount", C::BackNativeApp},
      {"webactivity://openShop", C::Other},
      {"webactivity://", C::Other},
      {"webactivity://x:/backNativeApp", C::Other},
      // Not the bridge: another scheme word, or the word in a path.
      {"WebActivity://backNativeApp", std::nullopt},
      {"https://shop.example/webactivity", std::nullopt},
      {"https://shop.example/?go=webactivity://backNativeApp", std::nullopt},
      {"webactivity:backNativeApp", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(shopBridgeCommand(c.url), c.command) << c.url;
}

TEST(ShopBridgeTest, TheLoginNameCanNotLeaveItsScriptString) {
  // In the third row the backslash and the quote are escaped one by one, which puts three
  // backslashes before the quote. Escaping the quote alone would put two there, and the quote
  // would then end the string.
  struct Case {
    std::string name, script;
  } cases[] = {
      {"13800138000", "setLoginUserAccount('13800138000');"},
      {"a'b", R"(setLoginUserAccount('a\'b');)"},
      {R"(a\'); alert(1); //)", R"(setLoginUserAccount('a\\\'); alert(1); //');)"},
      {"x\"\n\r</script>", R"(setLoginUserAccount('x\"\n\r\x3c/script>');)"},
      {"\x01z\xe2\x80\xa8", R"(setLoginUserAccount('\x01z\u2028');)"},
      {"张三", "setLoginUserAccount('张三');"},
  };
  for (const Case& c : cases) EXPECT_EQ(setLoginUserAccountScript(c.name), c.script) << c.name;
}

TEST(ShopBridgeTest, OriginsCompareSchemeHostAndPort) {
  // Letter case, default ports and user names are levelled out: the second address gains ":443",
  // the third loses "user@" and gains ":80". The last three give "" for a backslash, a missing
  // scheme and an empty host.
  EXPECT_EQ(shopAddressOrigin("https://127.0.0.1:18443/shop/ecom/main?x=1"), "https://127.0.0.1:18443");
  EXPECT_EQ(shopAddressOrigin("HTTPS://Shop.Example/a"), "https://shop.example:443");
  EXPECT_EQ(shopAddressOrigin("http://user@shop.example#x"), "http://shop.example:80");
  EXPECT_EQ(shopAddressOrigin("http://evil.example\\@shop.example/"), "");
  EXPECT_EQ(shopAddressOrigin("/shop/ecom/main"), "");
  EXPECT_EQ(shopAddressOrigin("https:///path"), "");
}

class ShopWebTest : public sim::ScreenTest {
 protected:
  ShopWebTest() {
    // Runs before each test body, so a screen opened with clickType 1 finds a login and a stored
    // password for its sign-on.
    f.loginDemoMember();
    platform::CredentialStore::standard().setItem(settings_keys::kPassWordItem, sim::kDemoPassword);
  }

  // Root, a screen in between, then `screen` on top; `run`: the turns of
  // the loop that follow (a sign-on's exchanges, a load's start) run too.
  void open(std::shared_ptr<ui::ViewController> screen, bool run = true) {
    // Whatever was shown before, the stack has three screens after this: a later count of 2 means
    // one was popped, 1 a return to the root.
    f.showStack(std::make_shared<ui::ViewController>());
    f.stack()->pushViewController(std::make_shared<ui::ViewController>(), false);
    screen->hidesBottomBarWhenPushed = true;
    f.stack()->pushViewController(std::move(screen), false);
    // With run false a test can look at the screen while the sign-on is still unanswered.
    if (run) h().runPending();
  }
  std::shared_ptr<WeixinShopWebController> weixin(int clickType, const std::string& url = kOwnPage,
                                                  bool notPopAll = true) {
    auto screen = std::make_shared<WeixinShopWebController>();
    screen->setClickType(clickType);
    screen->setSearchUrl(url);
    screen->setNotPopAll(notPopAll);
    open(screen);
    return screen;
  }
  std::shared_ptr<ShopWebController> shop(int clickType, const std::string& url = kOwnPage) {
    auto screen = std::make_shared<ShopWebController>();
    // Set before open(), because pushing the screen loads its view, and viewDidLoad takes the bar
    // and the first load from these.
    screen->setClickType(clickType);
    screen->setShopUrl(url);
    open(screen);
    return screen;
  }
  // Lets the load in progress start and finish.
  void finish(ui::WebView& web) {
    // finishLoad() needs a load that has begun, hence the turn before it; the turn after lets
    // follow-up work run. ASSERT_TRUE leaves this helper only, so the calling test goes on.
    h().runPending();
    ASSERT_TRUE(web.finishLoad());
    h().runPending();
  }
  void follow(ui::WebView& web, const std::string& url) {
    web.clickLink(url);
    // A bridge link is refused by the delegate and starts no load, so there is nothing to finish.
    if (web.isLoading()) finish(web);
  }
  size_t stackSize() const { return f.stack()->viewControllers().size(); }
  // Waits for the fetched page of `web` and gives the texts it draws.
  std::string shownPage(ui::WebView& web) {
    // Waits at most 30 steps of 0.2, six seconds of simulated time, and stops early once a page is
    // there and loading has ended.
    for (int i = 0; i < 30 && (web.isLoading() || !web.page()); ++i) h().advance(0.2);
    if (!web.page()) return {};
    ui::GraphicsContext ctx;
    web.page()->draw(ctx, {0, 0, web.page()->width(), web.page()->contentHeight()});
    std::string text;
    // Texts are joined without a gap, so a word drawn one character at a time can still be found
    // in the result.
    for (const auto& c : ctx.commands())
      if (c.kind == ui::DrawCommand::Kind::Text) text += c.text.string();
    return text;
  }
  // Taps the page where it first draws `word`.
  bool tapPageText(ui::WebView& web, const std::string& word) {
    ui::GraphicsContext ctx;
    web.page()->draw(ctx, {0, 0, web.page()->width(), web.page()->contentHeight()});
    for (const auto& c : ctx.commands()) {
      // Looks in one draw command at a time, unlike shownPage(), so a word split over several
      // commands is not found.
      if (c.kind != ui::DrawCommand::Kind::Text || c.text.string().find(word) == std::string::npos) continue;
      // The drawn rectangle is relative to the page, so the web view's own position is added
      // before tapping its middle.
      const ui::Point origin = web.convertPoint({0, 0}, nullptr);
      return h().tapAt({origin.x + c.rect.midX(), origin.y + c.rect.midY()}) != nullptr;
    }
    return false;
  }
  // One second of simulated time, enough here for a sign-on's exchanges and an animated pop.
  void settle() { h().advance(1); }
};

TEST_F(ShopWebTest, ClickTypeZeroLoadsTheAddressUnchangedInTheFramesOfEachScreen) {
  // The "%@" would be a place to fill in a template; with clickType 0 it must come through as it
  // is.
  const std::string address = "https://127.0.0.1:18443/shop/ecom/ware?wareId=3001&x=%@";
  auto first = weixin(0, address);
  EXPECT_EQ(first->webView()->loadingURL(), address);
  EXPECT_EQ(first->title(), "Orvane优品");
  // 20 + 647 = 667: this screen's web view starts 20 points down, while the other's fills the
  // whole height from 0.
  EXPECT_EQ(first->webView()->frame(), (ui::Rect{0, 20, 375, 647}));
  EXPECT_FALSE(first->webView()->scrollView()->bounces);
  EXPECT_FALSE(first->webView()->isOpaque());
  EXPECT_FALSE(f.stack()->isNavigationBarHidden());
  EXPECT_TRUE(f.shows("关闭"));

  auto second = shop(0, address);
  EXPECT_EQ(second->webView()->loadingURL(), address);
  EXPECT_EQ(second->title(), "Orvane优品");
  EXPECT_EQ(second->webView()->frame(), (ui::Rect{0, 0, 375, 667}));
  EXPECT_TRUE(second->navigationItem().leftBarButtonItems().empty());

  // Any clickType but 0 and 1 loads nothing and signs on nowhere.
  auto none = weixin(2);
  settle();
  EXPECT_TRUE(none->webView()->history().empty());
  EXPECT_FALSE(none->webView()->isLoading());
  EXPECT_TRUE(f.calls().empty() || f.calls().back().path.find("/shop/sas/") == std::string::npos);
}

TEST_F(ShopWebTest, ClickTypeOneSignsOnThenLoadsTheWarePageWithFiveEncodedValues) {
  auto screen = std::make_shared<WeixinShopWebController>();
  screen->setClickType(1);
  screen->setOrderId("30 02&x");
  // Not run on, so the checks below see the message up and no load yet.
  open(screen, false);
  EXPECT_TRUE(f.stack()->isNavigationBarHidden());
  EXPECT_TRUE(f.shows("正在加载，请稍等"));
  EXPECT_FALSE(screen->webView()->isLoading());
  EXPECT_TRUE(f.shot("weixin-shop-signing-on.png"));

  settle();
  auto record = GlobalUtils::getInstance().getShopLoginInfo();
  ASSERT_FALSE(record->tokenId.empty());
  EXPECT_EQ(record->keyDics.size(), 4u);  // one of five handed out
  const std::string url = screen->webView()->loadingURL();
  EXPECT_TRUE(url.starts_with("https://127.0.0.1:18443/shop/ecom/ware?userName=13800138000&token=" +
                              record->tokenId + "&idx="))
      << url;
  // The space becomes %20 and the & becomes %26, so the order id stays one value and cannot start
  // another parameter.
  EXPECT_TRUE(url.ends_with("&wareId=30%2002%26x")) << url;
  EXPECT_NE(url.find("&key="), std::string::npos);

  finish(*screen->webView());
  EXPECT_FALSE(f.shows("正在加载，请稍等"));
  f.stack()->popViewController(false);
  EXPECT_FALSE(f.stack()->isNavigationBarHidden());
}

TEST_F(ShopWebTest, AGivenUpSignOnStillLoadsTheTemplateWithEmptyValues) {
  // An answer with a code but no token ends the sign-on without values.
  f.override(sim::kShopLoginPath, "", sim::Answer::raw(200, R"({"code":1})", "text/html"));
  auto screen = shop(1, "https://127.0.0.1:18443/shop/ecom/orders?userName=%@&token=%@&idx=%@&key=%@");
  EXPECT_TRUE(f.stack()->isNavigationBarHidden());
  EXPECT_EQ(screen->webView()->frame(), (ui::Rect{0, 0, 375, 667}));
  ASSERT_TRUE(screen->loginManage());
  settle();
  // The name is still there because loadShopPage takes it from shopUserName(), not from the
  // sign-on, whose own three values are empty.
  EXPECT_EQ(screen->webView()->loadingURL(),
            "https://127.0.0.1:18443/shop/ecom/orders?userName=13800138000&token=&idx=&key=");
}

TEST_F(ShopWebTest, AMissingOrMismatchedPageTemplateLoadsNothingAndShowsTheFailureView) {
  struct Case {
    const char* name;
    std::string wareTemplate;
    // A function, so the screen is opened inside the loop, after the row's template is in force.
    std::function<std::shared_ptr<ui::WebView>()> open;
    const char* text;
  } cases[] = {
      {"ware template empty", "", [this] { return weixin(1)->webView(); }, "网络不给力,请返回重试"},
      {"ware template short of one value", "https://127.0.0.1:18443/shop/ecom/ware?u=%@&t=%@&i=%@&k=%@",
       [this] { return weixin(1)->webView(); }, "网络不给力,请返回重试"},
      {"shop address with two places", "", [this] { return shop(1, "https://127.0.0.1:18443/o?a=%@&b=%@")->webView(); },
       "网络不给力,请重试"},
      {"no shop address", "", [this] { return shop(1, "")->webView(); }, "网络不给力,请重试"},
  };
  // The number of "%@" places has to match the values: the ware page takes five and its short row
  // has four, while ShopWebController fills four and its address has two. Either way no address
  // comes out and nothing is loaded.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::Config config = platform::Config::current();
    config.expreEcomWare = c.wareTemplate;
    platform::ScopedConfig scoped(config);
    auto web = c.open();
    settle();
    EXPECT_FALSE(web->isLoading());
    EXPECT_TRUE(web->history().empty());
    EXPECT_TRUE(f.shows(c.text));
    // The sign-on put the message up, so its absence shows that the failure path ended it too.
    EXPECT_FALSE(f.shows("正在加载，请稍等"));
  }
}

TEST_F(ShopWebTest, TheLoginNameGoesOnlyToPagesOfTheScreensOwnHosts) {
  for (bool twin : {false, true}) {
    SCOPED_TRACE(twin ? "ShopWebController" : "WeixinShopWebController");
    auto web = twin ? shop(0)->webView() : weixin(0)->webView();
    // Before any page is shown there is no page to answer.
    web->clickLink("webactivity://getLoginUserAccount");
    finish(*web);
    const size_t pages = web->history().size();
    web->clickLink("webactivity://getLoginUserAccount");
    EXPECT_FALSE(web->isLoading());
    EXPECT_EQ(web->history().size(), pages);
    // Exactly one script shows that the request made before the first page was not answered.
    ASSERT_EQ(web->evaluatedScripts(), std::vector<std::string>{"setLoginUserAccount('13800138000');"});

    // A page of the API base may ask too; a page of another host may not.
    follow(*web, platform::Config::current().apiBase + sim::kDemoShopHomePagePath);
    web->clickLink("webactivity://getLoginUserAccount:/x");
    EXPECT_EQ(web->evaluatedScripts().size(), 2u);
    follow(*web, "https://shop.elsewhere.example/steal.html");
    web->clickLink("webactivity://getLoginUserAccount");
    // Still two: the link was taken as a bridge call, but the page's origin is not among the
    // screen's own.
    EXPECT_EQ(web->evaluatedScripts().size(), 2u);
  }
  platform::SettingsStore::standard().setText(settings_keys::kUserName, "o'neil");
  auto web = weixin(0)->webView();
  finish(*web);
  web->clickLink("webactivity://getLoginUserAccount");
  EXPECT_EQ(web->evaluatedScripts(), std::vector<std::string>{R"(setLoginUserAccount('o\'neil');)"});
}

TEST_F(ShopWebTest, BackNativeAppWalksBackThenLeavesTheCuratedShopOnly) {
  // With history: one page back, the bridge call itself never loaded.
  auto screen = weixin(0);
  auto web = screen->webView();
  finish(*web);
  follow(*web, "https://127.0.0.1:18443/shop/ecom/ware?wareId=3001");
  web->clickLink("webactivity://backNativeApp");
  h().runPending();
  // Going back starts a load of the earlier page, which the checks catch in progress.
  ASSERT_TRUE(web->isLoading());
  EXPECT_EQ(web->loadingURL(), kOwnPage);
  finish(*web);
  EXPECT_EQ(stackSize(), 3u);

  // Without history: one screen off (notPopAll) or back to the root.
  for (bool notPopAll : {true, false}) {
    SCOPED_TRACE(notPopAll);
    auto page = weixin(0, kOwnPage, notPopAll)->webView();
    finish(*page);
    page->clickLink("webactivity://backNativeApp");
    settle();
    EXPECT_EQ(stackSize(), notPopAll ? 2u : 1u);
  }

  // With clickType 1 it leaves even with history.
  auto signedOn = weixin(1);
  settle();
  finish(*signedOn->webView());
  follow(*signedOn->webView(), "https://127.0.0.1:18443/shop/ecom/orders");
  signedOn->webView()->clickLink("webactivity://backNativeApp");
  settle();
  EXPECT_EQ(stackSize(), 2u);

  // The twin ignores it.
  auto twin = shop(0)->webView();
  finish(*twin);
  twin->clickLink("webactivity://backNativeApp");
  settle();
  // ShopWebController refuses the address as a bridge call but acts on getLoginUserAccount alone.
  EXPECT_EQ(stackSize(), 3u);
  EXPECT_FALSE(twin->isLoading());

  // An HTTPS address whose path ends in the word is a page like any other.
  twin->clickLink("https://127.0.0.1:18443/shop/webactivity");
  // Here the scheme is https, so shopBridgeCommand() gives nothing and the load goes ahead.
  EXPECT_TRUE(twin->isLoading());
}

TEST_F(ShopWebTest, ACancelledLoadFailsOnlyTheTwinAndEachFailureViewDoesItsOwnThing) {
  // The curated shop ignores -999 and goes back from its failure view.
  auto screen = weixin(0);
  h().runPending();
  ASSERT_TRUE(screen->webView()->failLoad(ui::kURLErrorCancelled));
  EXPECT_FALSE(screen->page().failView());
  screen->loadContentView();
  h().runPending();
  ASSERT_TRUE(screen->webView()->failLoad(ui::kURLErrorTimedOut));
  auto failView = screen->page().failView();
  ASSERT_TRUE(failView);
  EXPECT_EQ(failView->frame(), screen->webView()->bounds());
  EXPECT_EQ(failView->backgroundColor(), ui::Color::rgb(242, 242, 242));
  EXPECT_TRUE(f.shows("网络不给力,请返回重试"));
  EXPECT_TRUE(f.shot("weixin-shop-failed.png"));
  h().tap(failView);
  settle();
  EXPECT_EQ(stackSize(), 2u);

  // The twin shows it for -999 too, and its tap loads again: the same view.
  auto twin = shop(0);
  h().runPending();
  ASSERT_TRUE(twin->webView()->failLoad(ui::kURLErrorCancelled));
  auto twinFail = twin->page().failView();
  ASSERT_TRUE(twinFail);
  EXPECT_TRUE(f.shows("网络不给力,请重试"));
  h().tap(twinFail);
  // loadContentView() takes the view down at once, before the new load has had a turn.
  EXPECT_FALSE(twinFail->superview());
  h().runPending();
  EXPECT_EQ(twin->webView()->loadingURL(), kOwnPage);
  ASSERT_TRUE(twin->webView()->failLoad(ui::kURLErrorNotConnectedToInternet));
  EXPECT_EQ(twin->page().failView(), twinFail);
  EXPECT_EQ(twinFail->superview(), twin->webView().get());
}

TEST_F(ShopWebTest, TheFirstLoadShowsTheMessageUntilItEnds) {
  // The curated shop: the first request it lets through, not a bridge call.
  auto screen = weixin(0);
  EXPECT_TRUE(f.shows("正在加载，请稍等"));
  finish(*screen->webView());
  EXPECT_FALSE(f.shows("正在加载，请稍等"));
  // The one-time mark is spent by now, so a later page brings no message.
  follow(*screen->webView(), "https://127.0.0.1:18443/shop/ecom/orders");
  EXPECT_FALSE(f.shows("正在加载，请稍等"));
  EXPECT_EQ(screen->page().loadingHud(), nullptr);

  // The twin with nothing to load: its first request is a bridge call.
  auto twin = shop(2);
  EXPECT_FALSE(f.shows("正在加载，请稍等"));
  // The mark is taken before the bridge check, so even this refused request puts the message up.
  twin->webView()->clickLink("webactivity://getLoginUserAccount");
  EXPECT_TRUE(f.shows("正在加载，请稍等"));
}

TEST_F(ShopWebTest, TheTwinOffersThePreviousPageAndClosesToTheRoot) {
  auto screen = shop(0);
  auto web = screen->webView();
  finish(*web);
  EXPECT_FALSE(f.shows("上一页"));
  // Called directly, as the bar offers no button to tap while there is no history.
  screen->backAction();
  EXPECT_TRUE(f.shows("没有更前了"));
  EXPECT_EQ(stackSize(), 3u);

  follow(*web, "https://127.0.0.1:18443/shop/ecom/ware?wareId=3001");
  EXPECT_TRUE(f.shows("上一页"));
  h().tap("上一页");
  // webViewDidFinishLoad() updates the left side of the bar, so the button goes away when this
  // load ends.
  finish(*web);
  EXPECT_EQ(web->currentURL(), kOwnPage);
  EXPECT_FALSE(f.shows("上一页"));

  h().tap("关闭");
  settle();
  EXPECT_EQ(stackSize(), 1u);
}

TEST_F(ShopWebTest, TheCuratedShopClosesAndSetsTheStatusBarAsItComesAndGoes) {
  auto screen = weixin(0, kOwnPage, false);
  EXPECT_EQ(ui::Application::shared().statusBarStyle(), ui::StatusBarStyle::Default);
  finish(*screen->webView());
  follow(*screen->webView(), "https://127.0.0.1:18443/shop/ecom/orders");
  // The back button walks the page's history first.
  h().tap("返回");
  h().runPending();
  EXPECT_EQ(screen->webView()->loadingURL(), kOwnPage);
  h().tap("关闭");
  settle();
  EXPECT_EQ(stackSize(), 1u);
  EXPECT_EQ(ui::Application::shared().statusBarStyle(), ui::StatusBarStyle::LightContent);
}

TEST_F(ShopWebTest, LeavingEitherScreenStopsTheLoadInProgress) {
  for (bool twin : {false, true}) {
    SCOPED_TRACE(twin ? "ShopWebController" : "WeixinShopWebController");
    // Holds the web view itself, so it can still be asked after the pop has let go of the screen.
    auto web = twin ? shop(0)->webView() : weixin(0)->webView();
    // Without a load in progress the last check would prove nothing.
    ASSERT_TRUE(web->isLoading());
    f.stack()->popViewController(false);
    EXPECT_FALSE(web->isLoading());
  }
}

// Nothing in the app opens the signed-on pages yet: pushed here as an opener
// would, over a plain screen whose bar must come back.
TEST_F(ShopWebTest, TheSignedOnShopAndOrdersOpenAndGiveTheBarBack) {
  f.useWebPages();
  f.useAssetImages();
  f.showStack(std::make_shared<ui::ViewController>());
  settle();

  auto home = std::make_shared<WeixinShopWebController>();
  home->setClickType(1);
  home->setIsHomeShop(true);
  home->setNotPopAll(true);
  home->hidesBottomBarWhenPushed = true;
  f.stack()->pushViewController(home, true);
  settle();
  std::string text = shownPage(*home->webView());
  EXPECT_NE(text.find("店铺首页"), std::string::npos) << text;
  EXPECT_NE(text.find("已为您自动登录"), std::string::npos) << text;
  EXPECT_TRUE(f.stack()->isNavigationBarHidden());
  EXPECT_TRUE(f.shot("weixin-shop-home.png"));
  // The page's own way back into the client.
  ASSERT_TRUE(tapPageText(*home->webView(), "返"));  // "返回应用", drawn a character at a time
  settle();
  EXPECT_EQ(f.stack()->viewControllers().size(), 1u);
  EXPECT_FALSE(f.stack()->isNavigationBarHidden());

  auto orders = std::make_shared<ShopWebController>();
  orders->setClickType(1);
  // This is a template, not a finished address; its places are filled after the sign-on.
  orders->setShopUrl(shopTemplate(ShopTemplate::EcomOrderList));
  orders->hidesBottomBarWhenPushed = true;
  f.stack()->pushViewController(orders, true);
  settle();
  text = shownPage(*orders->webView());
  EXPECT_NE(text.find("待取件"), std::string::npos) << text;
  EXPECT_NE(text.find("已为您自动登录"), std::string::npos) << text;
  EXPECT_TRUE(f.shot("shop-orders.png"));
  // Its bar, hidden for the signed-on page, is back for the screen beneath.
  EXPECT_TRUE(f.stack()->isNavigationBarHidden());
  f.stack()->popViewController(false);
  EXPECT_FALSE(f.stack()->isNavigationBarHidden());
}

}  // namespace
}  // namespace nuvrel
