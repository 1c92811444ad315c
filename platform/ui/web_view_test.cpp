/*
 * Drives a WebView and compares what its delegate hears, in order, with what is expected. The
 * fixture gives the main loop a manual clock, so queued work runs only when a test calls turn().
 * In the first group of tests a load is ended by hand through finishLoad or failLoad, or by a page
 * set beforehand. The second group switches on the static page fetching, gives HTML to show(), and
 * then measures, draws or hit-tests the page that was laid out.
 */
#include "platform/ui/web_view.h"

#include "platform/base/main_loop.h"
#include "platform/ui/screen.h"
#include "platform/ui/test_root.h"
#include "platform/ui/web_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ui {
namespace {

// Writes each callback as one line of text in order of arrival, so a test can compare a whole
// sequence and not just counts.
struct WebLog : WebViewDelegate {
  std::vector<std::string> events;
  std::vector<int> failures;
  bool shouldStartLoadWithRequest(WebView&, const URLRequest& r, WebViewNavigationType type) override {
    events.push_back("ask " + r.url + (type == WebViewNavigationType::LinkClicked ? " link" : ""));
    return r.url.rfind("webactivity://", 0) != 0;
  }
  void webViewDidStartLoad(WebView&) override { events.push_back("start"); }
  void webViewDidFinishLoad(WebView& w) override { events.push_back("finish " + w.currentURL()); }
  void didFailLoadWithError(WebView&, const WebError& e) override {
    events.push_back("fail " + std::to_string(e.code) + " " + e.failingURL);
  }
};

class WebViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The main loop is one object shared by the whole process, so each test gives it a clock of
    // its own before the view is made.
    platform::MainLoop::main().reset(std::make_shared<platform::ManualClock>());
    web = std::make_shared<WebView>(Rect{0, 0, 320, 400});
    web->delegate = log;
    root->addSubview(web);
  }
  // The handler belongs to the class, not to one view. The first test's handler refers to a vector
  // on that test's stack, so it must be gone before the next test runs.
  void TearDown() override { WebView::setExternalURLHandler({}); }
  void turn() { platform::MainLoop::main().runPending(); }
  // GoogleTest builds a new fixture for each test and runs these initialisers before SetUp, so
  // root and log exist when SetUp uses them and the event list starts empty.
  std::shared_ptr<testing::TestRoot> root = std::make_shared<testing::TestRoot>(Rect{0, 0, 320, 480});
  std::shared_ptr<WebView> web;
  std::shared_ptr<WebLog> log = std::make_shared<WebLog>();
};

TEST_F(WebViewTest, RefusedLoadStartsNothingAndOtherSchemesGoOut) {
  std::vector<std::string> opened;
  WebView::setExternalURLHandler([&](const std::string& url) { opened.push_back(url); });
  web->loadRequest(URLRequest::requestWithURL("webactivity://x"));
  turn();
  EXPECT_EQ(log->events, (std::vector<std::string>{"ask webactivity://x"}));
  EXPECT_FALSE(web->isLoading());
  web->clickLink("tel:4001234567");
  turn();
  EXPECT_EQ(opened, (std::vector<std::string>{"tel:4001234567"}));
  EXPECT_FALSE(web->isLoading());
}

TEST_F(WebViewTest, LoadsStartOnALaterTurnAndFinishIntoTheHistory) {
  web->loadRequest(URLRequest::requestWithURL("http://a.test/1"));
  // The view counts as loading from the request on, but "start" is reported only on the next turn.
  EXPECT_TRUE(web->isLoading());
  EXPECT_EQ(log->events.size(), 1u);  // only the policy question so far
  turn();
  EXPECT_EQ(log->events.back(), "start");
  ASSERT_TRUE(web->finishLoad(900));
  EXPECT_EQ(log->events.back(), "finish http://a.test/1");
  EXPECT_EQ(web->scrollView()->contentSize().height, 900);

  WebView::Page shortPage;
  shortPage.contentHeight = 500;
  web->setPage("http://a.test/2", shortPage);
  web->clickLink("http://a.test/2");
  turn();
  // No finishLoad was needed for the second address: with a page set for it, one turn puts it in
  // the history.
  EXPECT_EQ(web->history(), (std::vector<std::string>{"http://a.test/1", "http://a.test/2"}));
  EXPECT_TRUE(web->canGoBack());
  web->goBack();
  web->finishLoad();
  EXPECT_EQ(web->currentURL(), "http://a.test/1");
  EXPECT_TRUE(web->canGoForward());
  // Going back moves the current position and does not shorten the list: both entries stay, and
  // the second is now the forward one.
  EXPECT_EQ(web->history().size(), 2u);
}

TEST_F(WebViewTest, ANewLoadFailsTheOneInProgressAsCancelled) {
  web->loadRequest(URLRequest::requestWithURL("http://a.test/slow"));
  turn();
  web->loadRequest(URLRequest::requestWithURL("http://a.test/next"));
  turn();
  // The delegate is asked about the new address before the old load is failed, and the old load's
  // failure comes before the new one's "start".
  EXPECT_EQ(log->events, (std::vector<std::string>{"ask http://a.test/slow", "start", "ask http://a.test/next",
                                                   "fail -999 http://a.test/slow", "start"}));
  EXPECT_EQ(web->loadingURL(), "http://a.test/next");
  web->failLoad(kURLErrorNotConnectedToInternet);
  EXPECT_EQ(log->events.back(), "fail -1009 http://a.test/next");
  // Neither load finished, and a failed load leaves no entry.
  EXPECT_TRUE(web->history().empty());
}

TEST_F(WebViewTest, ScriptsAreRecordedAndAnsweredFromTheTable) {
  web->setScriptResult("document.title", "商户");
  EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("document.title"), "商户");
  // A script without an entry in the table gives an empty string, and is still recorded.
  EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("backNativeApp()"), "");
  EXPECT_EQ(web->evaluatedScripts(), (std::vector<std::string>{"document.title", "backNativeApp()"}));
}

}  // namespace
}  // namespace ui

namespace ui {
namespace {

// Pages laid out by the toolkit: no network, the HTML given by hand.
class WebPageLayoutTest : public WebViewTest {
 protected:
  void SetUp() override {
    WebViewTest::SetUp();
    WebView::setFetchesPages(true);
  }
  void TearDown() override {
    // The switch is static like the link handler, so leaving it on would change how views behave
    // in later tests.
    WebView::setFetchesPages(false);
    WebViewTest::TearDown();
  }
  void show(const std::string& html, const std::string& base = "http://shop.test/a/page.html") {
    web->loadHTMLString(html, base);
    // The number of turns is bounded, so a load that never ends shows up as a failed expectation
    // and not as a hang.
    for (int i = 0; i < 4 && web->isLoading(); ++i) turn();
  }
};

TEST_F(WebPageLayoutTest, AGivenPageIsLaidOutAndItsHeightIsTheContentHeight) {
  std::string chinese;
  for (int i = 0; i < 60; ++i) chinese += "邻";
  show("<body style='margin:0'><h1>标题</h1><p style='font-size:16px'>" + chinese + "</p></body>");
  ASSERT_EQ(log->events.back(), "finish http://shop.test/a/page.html");
  ASSERT_TRUE(web->page());
  const double wide = web->page()->contentHeight();
  EXPECT_GT(wide, 0);
  EXPECT_EQ(web->scrollView()->contentSize().height, wide);
  // Chinese text wraps between any two characters: 60 of them at 16 points
  // take three lines of 320 and six of 160.
  web->setFrame({0, 0, 160, 400});
  web->layoutIfNeeded();
  // The paragraph grows from three lines to six, and three more lines of 20 points make 60. The
  // two-character heading fits on one line at either width and adds nothing to the difference.
  EXPECT_NEAR(web->page()->contentHeight() - wide, 3 * 20, 1);
  EXPECT_EQ(web->scrollView()->contentSize().height, web->page()->contentHeight());
}

TEST_F(WebPageLayoutTest, ClosingPunctuationNeverStartsALineNorOpeningEndsOne) {
  // Five characters of 20 points fill a line of 100: "。" and "（" would fall
  // at a line's start and end.
  web->setFrame({0, 0, 100, 400});
  show("<body style='margin:0;font-size:20px'><p>一二三四五。六七（八）</p></body>");
  ASSERT_TRUE(web->page());
  GraphicsContext ctx;
  web->page()->draw(ctx, {0, 0, 100, web->page()->contentHeight()});
  std::vector<std::pair<std::string, double>> lines;  // words and where their line starts
  for (const auto& c : ctx.commands()) {
    if (c.kind != DrawCommand::Kind::Text) continue;
    // Text commands with the same y belong to one line, and a new y opens the next. This relies on
    // the commands coming line by line, with exactly equal y within a line.
    if (lines.empty() || lines.back().second != c.rect.y()) lines.push_back({"", c.rect.y()});
    lines.back().first += c.text.string();
  }
  std::vector<std::string> texts;
  for (const auto& line : lines) texts.push_back(line.first);
  // Filling the first line with five characters would put "。" at the head of the second, so "五"
  // moves down with it and four remain. The second line has room for "（" as its fifth character,
  // but it would end the line, so it moves down to join "八）".
  EXPECT_EQ(texts, (std::vector<std::string>{"一二三四", "五。六七", "（八）"}));
}

TEST_F(WebPageLayoutTest, BlankPagesFinishEmptyAndOtherSchemesFail) {
  show("", "");
  EXPECT_EQ(log->events.back(), "finish about:blank");
  ASSERT_TRUE(web->page());
  EXPECT_EQ(web->scrollView()->contentSize().height, web->page()->contentHeight());
  web->loadRequest(URLRequest::requestWithURL("file:///etc/passwd"));
  for (int i = 0; i < 4 && web->isLoading(); ++i) turn();
  EXPECT_EQ(log->events.back(), "fail -1002 file:///etc/passwd");
}

TEST_F(WebPageLayoutTest, LinksAreReadAgainstThePageAndScriptLinksLeadNowhere) {
  show("<body style='margin:0;font-size:20px'>"
       "<div><a href='../b/next.html?x=1'>下一页</a></div>"
       "<div><a href='javascript:backNativeApp()'>返回</a></div>"
       "<div><a href='/root.html'>首页</a></div>"
       "<div><a href='//cdn.test/p.html'>其他</a></div>"
       "<div>没有链接</div></body>");
  ASSERT_TRUE(web->page());
  // Each div is one row of 25 points, and the y values fall inside rows one to five. From
  // /a/page.html, "../b/next.html" climbs to /b/, "/root.html" keeps only scheme and host, and
  // "//cdn.test/p.html" keeps only the scheme. The script link gives the same empty answer as the
  // row without a link.
  struct Case {
    double y;
    std::optional<std::string> link;
  } cases[] = {{10, "http://shop.test/b/next.html?x=1"},
               {35, std::nullopt},
               {60, "http://shop.test/root.html"},
               {85, "http://cdn.test/p.html"},
               {110, std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(web->page()->linkAt({10, c.y}), c.link) << c.y;
}

TEST_F(WebPageLayoutTest, ScriptsOnThePageNeverRunAndScriptCallsStayRecorded) {
  show("<body><script>document.write('<h1>写入</h1>')</script><p>正文</p></body>");
  ASSERT_TRUE(web->page());
  ui::GraphicsContext ctx;
  web->page()->draw(ctx, {0, 0, 320, web->page()->contentHeight()});
  std::string drawn;
  for (const auto& c : ctx.commands())
    if (c.kind == DrawCommand::Kind::Text) drawn += c.text.string();
  // Neither the heading the script would write nor the script's own source is drawn.
  EXPECT_EQ(drawn, "正文");
  EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("document.title"), "");
  EXPECT_EQ(web->evaluatedScripts(), (std::vector<std::string>{"document.title"}));
}

}  // namespace
}  // namespace ui
