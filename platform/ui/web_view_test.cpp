#include "platform/ui/web_view.h"

#include "platform/base/main_loop.h"
#include "platform/ui/screen.h"
#include "platform/ui/test_root.h"

#include <gtest/gtest.h>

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
  void webViewDidFinishLoad(WebView& w) override { events.push_back("finish " + w.currentURL()); }
  void didFailLoadWithError(WebView&, const WebError& e) override {
    events.push_back("fail " + std::to_string(e.code) + " " + e.failingURL);
  }
};

class WebViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::MainLoop::main().reset(std::make_shared<platform::ManualClock>());
    web = std::make_shared<WebView>(Rect{0, 0, 320, 400});
    web->delegate = log;
    root->addSubview(web);
  }
  void TearDown() override { WebView::setExternalURLHandler({}); }
  void turn() { platform::MainLoop::main().runPending(); }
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
  EXPECT_EQ(web->history(), (std::vector<std::string>{"http://a.test/1", "http://a.test/2"}));
  EXPECT_TRUE(web->canGoBack());
  web->goBack();
  web->finishLoad();
  EXPECT_EQ(web->currentURL(), "http://a.test/1");
  EXPECT_TRUE(web->canGoForward());
  EXPECT_EQ(web->history().size(), 2u);
}

TEST_F(WebViewTest, WithTheSwitchOnWebPagesFinishByThemselvesOneAndAHalfScreensTall) {
  web->loadRequest(URLRequest::requestWithURL("https://a.test/page"));
  turn();
  turn();
  EXPECT_TRUE(web->isLoading());  // off: the test finishes pages

  WebView::setWebPagesFinishByThemselves(true);
  web->loadRequest(URLRequest::requestWithURL("https://a.test/page"));
  turn();
  turn();
  EXPECT_FALSE(web->isLoading());
  EXPECT_EQ(log->events.back(), "finish https://a.test/page");
  EXPECT_EQ(web->scrollView()->contentSize().height, Screen::mainScreen().bounds().height() * 1.5);
  // Other schemes still wait for the test.
  web->loadRequest(URLRequest::requestWithURL("file:///tmp/a.html"));
  turn();
  turn();
  EXPECT_TRUE(web->isLoading());
  WebView::setWebPagesFinishByThemselves(false);
}

TEST_F(WebViewTest, ANewLoadFailsTheOneInProgressAsCancelled) {
  web->loadRequest(URLRequest::requestWithURL("http://a.test/slow"));
  turn();
  web->loadRequest(URLRequest::requestWithURL("http://a.test/next"));
  turn();
  EXPECT_EQ(log->events, (std::vector<std::string>{"ask http://a.test/slow", "start", "ask http://a.test/next",
                                                   "fail -999 http://a.test/slow", "start"}));
  EXPECT_EQ(web->loadingURL(), "http://a.test/next");
  web->failLoad(kURLErrorNotConnectedToInternet);
  EXPECT_EQ(log->events.back(), "fail -1009 http://a.test/next");
  EXPECT_TRUE(web->history().empty());
}

TEST_F(WebViewTest, ScriptsAreRecordedAndAnsweredFromTheTable) {
  web->setScriptResult("document.title", "商户");
  EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("document.title"), "商户");
  EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("backNativeApp()"), "");
  EXPECT_EQ(web->evaluatedScripts(), (std::vector<std::string>{"document.title", "backNativeApp()"}));
}

}  // namespace
}  // namespace ui
