// The stand-in's web pages as a web view fetches, lays out and draws them:
// text, style sheet and pictures, and a tapped link asking the delegate.
#include "platform/store/config.h"
#include "platform/ui/controllers/view_controller.h"
#include "platform/ui/web/web_page.h"
#include "platform/ui/web/web_view.h"
#include "sim/handlers.h"
#include "testing/screen/screen_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace sim {
namespace {

// Requests are noted in the order they arrive, with "link " in front when a tapped link caused
// them, so a test compares kind and address as one string. The two counts run over the delegate's
// whole life, not per page.
struct PageEvents : ui::WebViewDelegate {
  std::vector<std::string> asked;
  int finished = 0;
  int failed = 0;
  bool shouldStartLoadWithRequest(ui::WebView&, const ui::URLRequest& r, ui::WebViewNavigationType type) override {
    asked.push_back((type == ui::WebViewNavigationType::LinkClicked ? "link " : "") + r.url);
    return true;
  }
  void webViewDidFinishLoad(ui::WebView&) override { ++finished; }
  void didFailLoadWithError(ui::WebView&, const ui::WebError&) override { ++failed; }
};

// What the page draws: its texts run together, and its pictures' boxes.
struct Drawn {
  // Joined in drawing order with no separators, so a phrase split over several draw commands or
  // lines can still be found.
  std::string text;
  std::vector<ui::Rect> pictures;
  std::map<std::string, ui::Rect> boxes;  // where each word is first drawn
  // The word has to equal the whole text of one draw command. A part of one, or a phrase spread
  // over several, gives nullopt.
  std::optional<ui::Rect> textBox(const std::string& word) const {
    auto it = boxes.find(word);
    return it == boxes.end() ? std::nullopt : std::optional(it->second);
  }
};

// Draws into a recording context over the full content height, so what lies below the visible part
// counts too. emplace keeps the first box when the same text is drawn again.
Drawn drawnBy(const ui::WebPage& page) {
  ui::GraphicsContext ctx;
  page.draw(ctx, {0, 0, page.width(), page.contentHeight()});
  Drawn drawn;
  for (const auto& c : ctx.commands()) {
    if (c.kind == ui::DrawCommand::Kind::Text) {
      drawn.text += c.text.string();
      drawn.boxes.emplace(c.text.string(), c.rect);
    }
    if (c.kind == ui::DrawCommand::Kind::Image) drawn.pictures.push_back(c.rect);
  }
  return drawn;
}

class WebPagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    f.useWebPages();
    screen = std::make_shared<ui::ViewController>();
    f.showStack(screen);
    screen->view()->setBackgroundColor(ui::Color::white());
    // Below the navigation bar, as the screens place their web views.
    const ui::Rect bounds = screen->view()->bounds();
    web = std::make_shared<ui::WebView>(ui::Rect{0, 64, bounds.width(), bounds.height() - 64});
    // Set before any load, so the first request and its outcome are counted. The fixture keeps its
    // own reference to the delegate for the whole test.
    web->delegate = events;
    screen->view()->addSubview(web);
  }
  // Steps the harness clock by 0.1 up to 20 times and leaves as soon as loading ends. Running out
  // of steps is not reported here, so the caller has to check the page or the events.
  void open(const std::string& path) {
    web->loadRequest(ui::URLRequest::requestWithURL(platform::Config::current().apiBase + path));
    for (int i = 0; i < 20 && web->isLoading(); ++i) f.harness().advance(0.1);
  }

  ScreenFixture f;
  std::shared_ptr<ui::ViewController> screen;
  std::shared_ptr<ui::WebView> web;
  std::shared_ptr<PageEvents> events = std::make_shared<PageEvents>();
};

TEST_F(WebPagesTest, TheAdPageShowsItsHeadingParagraphsPictureAndLink) {
  open(kDemoAdPagePath);
  ASSERT_EQ(events->finished, 1);
  auto page = web->page();
  ASSERT_TRUE(page);
  EXPECT_EQ(page->title(), "邻里生鲜节");
  // The scroll view has to take over the page's laid-out height, or the end of the page could not
  // be scrolled to.
  EXPECT_EQ(web->scrollView()->contentSize().height, page->contentHeight());
  EXPECT_GT(page->contentHeight(), 300);

  Drawn drawn = drawnBy(*page);
  for (const char* text : {"邻里生鲜节", "活动时间：本周五至周日。", "本次活动由社区服务中心", "查看今日特价"})
    EXPECT_NE(drawn.text.find(text), std::string::npos) << text;
  // An ASSERT, because the first picture is read right below.
  ASSERT_EQ(drawn.pictures.size(), 1u);
  // The picture fills the text width at its own aspect (300 x 200).
  const ui::Rect picture = drawn.pictures[0];
  // The 30 is what the text width leaves free of the view's width. In a view 320 wide the picture
  // would be 290 wide and about 193 high.
  EXPECT_NEAR(picture.width(), web->bounds().width() - 30, 1);
  EXPECT_NEAR(picture.height(), picture.width() * 2 / 3, 1);
  // The last thing on the page ends where the layout says the page ends.
  ASSERT_TRUE(drawn.textBox("查"));
  EXPECT_LE(drawn.textBox("查")->maxY(), page->contentHeight());

  EXPECT_TRUE(f.shot("web-ad-page.png"));
  // The web view's corner in window coordinates. Page coordinates can be added to it directly
  // while the page is still scrolled to its top.
  const ui::Point origin = web->convertPoint({0, 0}, nullptr);
  // The fruit in the middle of the picture, drawn from the stand-in's PNG.
  ui::Color fruit = f.colourAt({origin.x + picture.midX(), origin.y + picture.y() + picture.height() * 0.55});
  // High red with low blue also rules out the white background, which would pass the red check
  // alone.
  EXPECT_GT(fruit.r, 0.85);
  EXPECT_LT(fruit.b, 0.45);

  // A tap on the link asks the delegate with "link clicked" and opens the goods page.
  ui::Rect link = *drawn.textBox("查");
  // Scrolls to the end so the link is in view; max keeps the offset at 0 for a page shorter than
  // the view. With a page of 700 in a view of 400 the offset is 300, and a link at 680 is tapped
  // 380 below the view's top.
  web->scrollView()->setContentOffset({0, std::max(0.0, page->contentHeight() - web->bounds().height())});
  const ui::Point offset = web->scrollView()->contentOffset();
  f.harness().tapAt({origin.x + link.midX(), origin.y + link.midY() - offset.y});
  const std::string goods = "http://127.0.0.1:18080/nuvrel/web/goods/1.html";
  // Checked before the clock moves on: the tap itself has to ask the delegate, with the link
  // already made absolute.
  ASSERT_EQ(events->asked.back(), "link " + goods);
  for (int i = 0; i < 20 && web->isLoading(); ++i) f.harness().advance(0.1);
  EXPECT_EQ(web->currentURL(), goods);
  // The ad page had one picture, so two show that the goods page has replaced it.
  EXPECT_EQ(drawnBy(*web->page()).pictures.size(), 2u);
}

// One web view loads all the cases in turn, so the event counts at the end cover the whole table.
// The two goods addresses written out here share a path and differ in their query, which has to
// change the text and the number of pictures.
TEST_F(WebPagesTest, EveryDemoPageShowsItsContent) {
  struct Case {
    const char* path;
    const char* shows;
    size_t pictures;
    const char* shot;
  } cases[] = {
      {kDemoAdPagePath, "满50减10", 1, "web-ad.png"},
      {kDemoGoodsPagePath, "精选红富士苹果", 2, "web-goods.png"},
      {"/web/goods/1.html?goodsId=2003", "维达抽纸", 1, "web-goods-cabinet.png"},
      {"/web/goods/1.html?exSampleId=6001", "1200云币", 1, "web-goods-coin-mall.png"},
      {kDemoAgreementPagePath, "服务协议", 0, "web-agreement.png"},
      {kDemoQuestionnairePagePath, "社区服务满意度调查", 0, "web-questionnaire.png"},
      {kDemoShopHomePagePath, "店铺首页", 1, "web-shop-home.png"},
      {kDemoBuyPagePath, "下单购买", 1, "web-buy.png"},
      {kDemoLuckyRulePagePath, "幸运抽奖活动规则", 0, "web-lucky-rule.png"},
      {kDemoGrandPrizePagePath, "本期幸运大奖", 1, "web-grand-prize.png"},
      {kDemoInvitePagePath, "邻居邀请你加入", 0, "web-invite.png"},
  };
  for (const Case& c : cases) {
    open(c.path);
    ASSERT_TRUE(web->page()) << c.path;
    // A page being there does not tell which case it belongs to; the address and the expected text
    // do.
    EXPECT_EQ(web->currentURL(), platform::Config::current().apiBase + c.path);
    Drawn drawn = drawnBy(*web->page());
    EXPECT_NE(drawn.text.find(c.shows), std::string::npos) << c.path;
    EXPECT_EQ(drawn.pictures.size(), c.pictures) << c.path;
    EXPECT_TRUE(f.shot(c.shot));
  }
  EXPECT_EQ(events->failed, 0);
  // One finish for each of the 11 cases: loading a page's pictures must not count as a further
  // finish.
  EXPECT_EQ(events->finished, int(std::size(cases)));
}

// The tracking page at the tracking site's address, as the prize detail
// opens it for the shipped demo prize.
TEST_F(WebPagesTest, TheTrackingPageShowsTheCourierTheWaybillAndItsLines) {
  // Built by hand because open() puts the API base in front, while this page lives under the
  // tracking base. The courier code in the query has to come out as the courier's name, and the
  // waybill number unchanged.
  const std::string address =
      platform::Config::current().expressTrackingBase + kDemoTrackingPagePath + "?type=zhongtong&postid=ZT7310452896";
  web->loadRequest(ui::URLRequest::requestWithURL(address));
  for (int i = 0; i < 20 && web->isLoading(); ++i) f.harness().advance(0.1);
  ASSERT_TRUE(web->page());
  EXPECT_EQ(events->failed, 0);
  const Drawn drawn = drawnBy(*web->page());
  for (const char* text : {"快递公司：中通快递", "运单号：ZT7310452896", "快件已到达【上海浦东转运中心】", "已揽收"})
    EXPECT_NE(drawn.text.find(text), std::string::npos) << text;
  EXPECT_TRUE(f.shot("web-tracking.png"));
}

TEST_F(WebPagesTest, RedirectsStayOnTheirSchemeOrGoUpToHttps) {
  const std::string agreement = platform::Config::current().apiBase + kDemoAgreementPagePath;
  const std::string& plainAgreement = agreement;
  // Relies on the API base starting with plain "http": dropping those four letters leaves "://..."
  // to follow "https".
  const std::string secureAgreement = "https" + agreement.substr(4);
  f.override("/web/moved.html", "", Answer::redirect(302, kDemoAgreementPagePath));
  f.override("/web/up.html", "", Answer::redirect(301, secureAgreement));
  f.override("/web/down.html", "", Answer::redirect(302, plainAgreement));
  // A relative target that resolves to the page itself, so following it can end only by the
  // redirect limit.
  f.override("/web/loop.html", "", Answer::redirect(302, "loop.html"));
  struct Case {
    std::string url;
    bool shows;
    // 0 stands for no failure expected.
    int failCode;
  } cases[] = {
      {platform::Config::current().apiBase + "/web/moved.html", true, 0},
      {platform::Config::current().apiBase + "/web/up.html", true, 0},
      {secureAgreement.substr(0, secureAgreement.rfind('/')) + "/down.html", false,
       ui::kURLErrorCannotConnectToHost},
      {platform::Config::current().apiBase + "/web/loop.html", false, ui::kURLErrorHTTPTooManyRedirects},
  };
  // Replaces the counting override, so failed stays 0 here and the codes are kept in order
  // instead.
  struct Failures : PageEvents {
    std::vector<int> codes;
    void didFailLoadWithError(ui::WebView&, const ui::WebError& e) override { codes.push_back(e.code); }
  };
  for (const Case& c : cases) {
    auto failures = std::make_shared<Failures>();
    // A new view for each case starts without a page, so a page left by an earlier case cannot
    // pass for this one's.
    auto fresh = std::make_shared<ui::WebView>(web->frame());
    fresh->delegate = failures;
    screen->view()->addSubview(fresh);
    fresh->loadRequest(ui::URLRequest::requestWithURL(c.url));
    for (int i = 0; i < 20 && fresh->isLoading(); ++i) f.harness().advance(0.1);
    EXPECT_EQ(fresh->page() != nullptr, c.shows) << c.url;
    if (c.shows) {
      EXPECT_NE(drawnBy(*fresh->page()).text.find("服务内容"), std::string::npos) << c.url;
    }
    // Compares the whole list: a second failure report, or one beside a page that loaded, fails
    // the case as well.
    EXPECT_EQ(failures->codes, c.failCode ? std::vector<int>{c.failCode} : std::vector<int>{}) << c.url;
    fresh->removeFromSuperview();
  }
}

}  // namespace
}  // namespace sim
