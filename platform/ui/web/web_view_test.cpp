/*
 * Tests a web view through three fixtures, each built on the one before. The first drives loads by
 * hand and reads the delegate calls from a log, the second turns on page layout for HTML strings,
 * and the third adds a fake HTTP transport and a recording picture fetcher to test limits. A test
 * starts a load, runs turns of the main loop or ends the load itself, then looks at the last
 * logged event and the page. The URL handler, fetching switch, HTTP client and picture loader are
 * shared by the whole process, so TearDown puts them back.
 */
#include "platform/ui/web/web_view.h"

#include "platform/base/main_loop.h"
#include "platform/net/fake_transport.h"
#include "platform/ui/images/remote_image.h"
#include "platform/ui/views/screen.h"
#include "platform/ui/views/test_root.h"
#include "platform/ui/web/web_page.h"

#include "testing/platform/web_page_test_support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace ui {
namespace {

struct WebLog : WebViewDelegate {
  std::vector<std::string> events;
  std::vector<int> failures;
  bool shouldStartLoadWithRequest(WebView&, const URLRequest& r, WebViewNavigationType type) override {
    events.push_back("ask " + r.url + (type == WebViewNavigationType::LinkClicked ? " link" : ""));
    return r.url.rfind("webactivity://", 0) != 0;
  }
  void webViewDidStartLoad(WebView&) override { events.push_back("start"); }
  // The address is read from the view inside the callback, so the line also shows that the view
  // has already moved to the new page when the delegate hears of it.
  void webViewDidFinishLoad(WebView& w) override { events.push_back("finish " + w.currentURL()); }
  void didFailLoadWithError(WebView&, const WebError& e) override {
    events.push_back("fail " + std::to_string(e.code) + " " + e.failingURL);
  }
};

class WebViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The loop is reset before the view is created, so whatever the view schedules goes to the
    // loop this test runs.
    platform::MainLoop::main().reset(std::make_shared<platform::ManualClock>());
    web = std::make_shared<WebView>(Rect{0, 0, 320, 400});
    web->delegate = log;
    root->addSubview(web);
  }
  // The handler is static and a test's lambda may refer to that test's locals, so it must not
  // outlive the test.
  void TearDown() override { WebView::setExternalURLHandler({}); }
  void turn() { platform::MainLoop::main().runPending(); }
  std::shared_ptr<testing::TestRoot> root = std::make_shared<testing::TestRoot>(Rect{0, 0, 320, 480});
  std::shared_ptr<WebView> web;
  // The view holds its delegate weakly; the fixture has to own the log, or the callbacks would
  // have no receiver.
  std::shared_ptr<WebLog> log = std::make_shared<WebLog>();
};

TEST_F(WebViewTest, RefusedLoadStartsNothingAndOtherSchemesGoOut) {
  std::vector<std::string> opened;
  WebView::setExternalURLHandler([&](const std::string& url) { opened.push_back(url); });
  // The delegate refuses this address, so the question is the only event. The later check of
  // `opened` also shows that a refused address is not passed to the external handler.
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
  // The view counts as loading as soon as the request is accepted, a turn before the delegate gets
  // its start call.
  EXPECT_TRUE(web->isLoading());
  EXPECT_EQ(log->events.size(), 1u);  // only the policy question so far
  turn();
  EXPECT_EQ(log->events.back(), "start");
  // This address has no scripted page, so the test ends the load itself, and 900 becomes the
  // scroll view's content height.
  ASSERT_TRUE(web->finishLoad(900));
  EXPECT_EQ(log->events.back(), "finish http://a.test/1");
  EXPECT_EQ(web->scrollView()->contentSize().height, 900);

  // A scripted page finishes by itself, so one turn is enough to bring the second address into the
  // history.
  WebView::Page shortPage;
  shortPage.contentHeight = 500;
  web->setPage("http://a.test/2", shortPage);
  web->clickLink("http://a.test/2");
  turn();
  EXPECT_EQ(web->history(), (std::vector<std::string>{"http://a.test/1", "http://a.test/2"}));
  EXPECT_TRUE(web->canGoBack());
  // Going back moves the position in the history and adds no entry: two remain, and the second now
  // lies ahead.
  web->goBack();
  web->finishLoad();
  EXPECT_EQ(web->currentURL(), "http://a.test/1");
  EXPECT_TRUE(web->canGoForward());
  EXPECT_EQ(web->history().size(), 2u);
}

TEST_F(WebViewTest, ANewLoadFailsTheOneInProgressAsCancelled) {
  web->loadRequest(URLRequest::requestWithURL("http://a.test/slow"));
  turn();
  web->loadRequest(URLRequest::requestWithURL("http://a.test/next"));
  turn();
  // The delegate is asked about the new request while the old load is still running. The old load
  // fails once the new one has been accepted, and before the new one starts.
  EXPECT_EQ(log->events, (std::vector<std::string>{"ask http://a.test/slow", "start", "ask http://a.test/next",
                                                   "fail -999 http://a.test/slow", "start"}));
  EXPECT_EQ(web->loadingURL(), "http://a.test/next");
  // Neither load finished, and a failed load leaves no history entry.
  web->failLoad(kURLErrorNotConnectedToInternet);
  EXPECT_EQ(log->events.back(), "fail -1009 http://a.test/next");
  EXPECT_TRUE(web->history().empty());
}

TEST_F(WebViewTest, ScriptsAreRecordedAndAnsweredFromTheTable) {
  web->setScriptResult("document.title", "商户");
  EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("document.title"), "商户");
  // A script without a table entry gives an empty answer but is recorded all the same, in call
  // order.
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
    // The switch is static; left on, it would change how loads behave in tests that end them by
    // hand.
    WebView::setFetchesPages(false);
    WebViewTest::TearDown();
  }
  void show(const std::string& html, const std::string& base = "http://shop.test/a/page.html") {
    web->loadHTMLString(html, base);
    // A load needs several turns because its steps are posted to the loop. The cap keeps a load
    // that never ends from hanging the run; the test's own checks fail instead.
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
  // The two-character heading fits on one line at both widths, so only the paragraph grows: three
  // more lines of 20 points make 60, with 1 point of tolerance.
  EXPECT_NEAR(web->page()->contentHeight() - wide, 3 * 20, 1);
  EXPECT_EQ(web->scrollView()->contentSize().height, web->page()->contentHeight());
}

TEST_F(WebPageLayoutTest, CdataSectionsInForeignContentAreReadAsComments) {
  // The HTML parser aborts the process on the first of these unless the
  // section is read as a comment; outside foreign content it is one anyway.
  for (const std::string& html : {std::string("<table><svg><foreignObject><![CDATA[ ]]>\xC3\xA9"),
                                  std::string("<p>前<![CDATA[ 藏 ]]>后</p>"),
                                  std::string("<svg><![CDATA[<b>x</b>]]></svg><p>尾</p>")}) {
    show(html);
    EXPECT_EQ(log->events.back(), "finish http://shop.test/a/page.html") << html;
    ASSERT_TRUE(web->page());
    // Only a finished load and a sensible height are asked for here; the drawn text is not
    // compared.
    EXPECT_GE(web->page()->contentHeight(), 0);
  }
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
  // Puts the drawn words back into lines: a text command with the same y as the one before joins
  // its line, and a different y starts a new one.
  for (const auto& c : ctx.commands()) {
    if (c.kind != DrawCommand::Kind::Text) continue;
    if (lines.empty() || lines.back().second != c.rect.y()) lines.push_back({"", c.rect.y()});
    lines.back().first += c.text.string();
  }
  std::vector<std::string> texts;
  for (const auto& line : lines) texts.push_back(line.first);
  // A plain break after five would put "。" first on line two, so "五" moves down with it. "五。六七"
  // then has room for one more, but that would be "（", which moves on to line three.
  EXPECT_EQ(texts, (std::vector<std::string>{"一二三四", "五。六七", "（八）"}));
}

TEST_F(WebPageLayoutTest, BlankPagesFinishEmptyAndOtherSchemesFail) {
  // Without a base address the page is reported as about:blank, and even empty HTML yields a page
  // object.
  show("", "");
  EXPECT_EQ(log->events.back(), "finish about:blank");
  ASSERT_TRUE(web->page());
  EXPECT_EQ(web->scrollView()->contentSize().height, web->page()->contentHeight());
  // The delegate accepts this address, so the refusal comes from the load itself: -1002 is the
  // code for an unsupported URL.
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
  // Had the script run, "写入" would be here too; had its source been taken for text, that would be.
  EXPECT_EQ(drawn, "正文");
  EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("document.title"), "");
  EXPECT_EQ(web->evaluatedScripts(), (std::vector<std::string>{"document.title"}));
}

using testing::repeated;

// Pages that ask too much of the client, with their sheets and pictures
// served by a fake transport and a recording picture fetcher.
class WebPageBoundsTest : public WebPageLayoutTest {
 protected:
  void SetUp() override {
    WebPageLayoutTest::SetUp();
    // The map is read when a request arrives, so a test can add or replace sheets after SetUp.
    // Addresses not in it get a 404.
    fake->setHandler([this](const platform::HttpRequest& r) -> std::optional<platform::FakeReply> {
      auto it = files.find(r.url);
      if (it == files.end()) return platform::FakeReply::withStatus(404);
      return platform::FakeReply::ok(it->second, "text/css");
    });
    RemoteImageLoader::shared().setFetcher(pictures);
  }
  void TearDown() override {
    // Takes things down in the reverse order of SetUp. Clearing the memory keeps a later test from
    // being answered with a picture loaded in this one.
    RemoteImageLoader::shared().useDefaultFetcher();
    RemoteImageLoader::shared().clearMemory();
    platform::HttpClient::setShared(nullptr);
    WebPageLayoutTest::TearDown();
  }
  // Shows `html` and runs the loop until the load ends; the wall-clock seconds it took.
  double showTimed(const std::string& html) {
    // Real time is measured, since the loop's manual clock does not show how long parsing takes.
    const auto start = std::chrono::steady_clock::now();
    web->loadHTMLString(html, "http://shop.test/a/page.html");
    // More turns than show() allows, because sheets, their imports and pictures can each add some.
    for (int i = 0; i < 20 && web->isLoading(); ++i) turn();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  // Installed while the fixture is constructed, and so before SetUp creates the view.
  std::shared_ptr<platform::FakeTransport> fake = platform::FakeTransport::installShared();
  std::shared_ptr<RecordingImageFetcher> pictures = std::make_shared<RecordingImageFetcher>();
  std::map<std::string, std::string> files;  // by address
};

TEST_F(WebPageBoundsTest, APageTooDeepFailsAsALoadErrorAtOnceAndThePageBeforeStays) {
  showTimed("<p>前一页</p>");
  ASSERT_TRUE(web->page());
  // Keeping the pointer lets the loop check that a failed load leaves the very same page object in
  // place.
  const auto before = web->page();
  // The second input nests three tags 20000 times, 60000 deep. The time limit holds because the
  // depth is found without building the tree.
  for (const std::string& html : {repeated("<div>", 100000) + "x", repeated("<table><tr><td>", 20000) + "x",
                                  repeated("<span>", 100000)}) {
    const size_t parses = WebPage::parseCount();
    EXPECT_LT(showTimed(html), 1.0);
    EXPECT_EQ(log->events.back(), "fail -1103 http://shop.test/a/page.html");
    EXPECT_EQ(WebPage::parseCount(), parses);  // refused from its bytes
    EXPECT_EQ(web->page(), before);
  }
  // Within the bound it shows.
  showTimed(repeated("<div>", 500) + "深处");
  EXPECT_EQ(log->events.back(), "finish http://shop.test/a/page.html");
  EXPECT_NE(web->page(), before);
}

TEST_F(WebPageBoundsTest, StyleSheetsAreParsedOnceWhenAllHaveComeAndHeldToTheirBounds) {
  // A links B, B imports C (relative to B), C imports B again: two parses,
  // the page's own and the one with every sheet.
  files["http://shop.test/css/a.css"] = "p { color: red }";
  // "../c.css" read against /css/b/b.css is /css/c.css, and "b/b.css" read against that leads back
  // to /css/b/b.css. The circle ends because a known sheet is not requested again, which leaves
  // three requests.
  files["http://shop.test/css/b/b.css"] = "@import url(../c.css); p { margin: 0 }";
  files["http://shop.test/css/c.css"] = "@import 'b/b.css'; body { margin: 0 }";
  size_t parses = WebPage::parseCount();
  showTimed("<link rel=stylesheet href='../css/a.css'><link rel=stylesheet href='/css/b/b.css'><p>正文</p>");
  EXPECT_EQ(log->events.back(), "finish http://shop.test/a/page.html");
  EXPECT_EQ(WebPage::parseCount() - parses, 2u);
  std::vector<std::string> fetched;
  for (const auto& r : fake->requests()) fetched.push_back(r.url);
  EXPECT_EQ(fetched, (std::vector<std::string>{"http://shop.test/css/a.css", "http://shop.test/css/b/b.css",
                                               "http://shop.test/css/c.css"}));

  std::string links;
  for (int i = 0; i < 17; ++i) links += "<link rel=stylesheet href='/s" + std::to_string(i) + ".css'>";
  // Each page parses once by itself and must fail before a second parse with its sheets. In the
  // last case the page's own 360,000 or so bytes of style pass, and the sheet's 200,000 on top are
  // what goes over.
  struct Case {
    const char* name;
    std::string html;
    std::string sheet;  // served as big.css
  } cases[] = {
      {"too many sheets", links, ""},
      {"a sheet of 7.5 MB", "<link rel=stylesheet href='/big.css'>", repeated(".r{color:red}\n", 600000)},
      {"too many rules", "<link rel=stylesheet href='/big.css'>", repeated(".r{}", 2049)},
      {"too much style with the page's own",
       "<style>a{" + repeated("color:red;", 36000) + "}</style><link rel=stylesheet href='/big.css'>",
       "b{" + repeated("color:red;", 20000) + "}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    files["http://shop.test/big.css"] = c.sheet;
    // Emptied for each case so that the request count below is this case's own. It also shows that
    // the page with 17 links is refused without fetching them all.
    fake->clearRequests();
    parses = WebPage::parseCount();
    showTimed(c.html);
    EXPECT_EQ(log->events.back(), "fail -1103 http://shop.test/a/page.html");
    EXPECT_EQ(WebPage::parseCount() - parses, 1u);  // never parsed with the sheets
    EXPECT_LE(fake->requests().size(), 1u);
  }
}

TEST_F(WebPageBoundsTest, APageWithTooManyPicturesFetchesNoneOfThem) {
  std::string many;
  for (int i = 0; i < 129; ++i) many += "<img src='/p/" + std::to_string(i) + ".png' width=10 height=10>";
  showTimed(many);
  EXPECT_EQ(log->events.back(), "fail -1103 http://shop.test/a/page.html");
  // The pictures are counted before the first is requested, so going over the limit fails the
  // whole page instead of showing part of it.
  EXPECT_TRUE(pictures->requested().empty());
  // 128 (the same one twice counts once) are fetched.
  showTimed(many.substr(0, many.rfind("<img")) + "<img src='/p/0.png'>");
  // Cutting at the last image tag leaves pictures 0 to 127, and the repeated 0.png adds no new
  // address. The first page requested nothing, so the count belongs to the second alone.
  EXPECT_EQ(pictures->requested().size(), 128u);
}

}  // namespace
}  // namespace ui
