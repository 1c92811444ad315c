#pragma once
// The web view stand-in: no pages are fetched or drawn. A load asks the
// delegate's policy first (with the address as given and how the navigation
// came about); a refused load starts nothing. An accepted load starts on the
// next turn of the main loop and finishes or fails when the test says so,
// or by itself when the page map knows the address. A load started while
// another is loading fails the old one with -999 (cancelled). Finished loads
// make the history that back and forward walk. Scripts are recorded and
// answered from a table the test fills. Addresses of schemes a web view
// does not show (tel:, sms:, ...) go to the external URL handler.
//
// With fetching on (the desktop app, and render tests that ask for it) a
// load the page map does not answer fetches its page, style sheets and
// pictures (web_page_loader.h) and shows it laid out by web_page.h in the
// scroll view, whose content height is the page's; a tap on a link is a
// "link clicked" navigation. No script ever runs: scripts still go to the
// recorded table.
#include "platform/base/main_loop.h"
#include "platform/ui/lists/scroll_view.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {

struct URLRequest {
  std::string url;
  std::string method = "GET";
  double timeoutInterval = 60;
  std::map<std::string, std::string> headers;
  std::string body;
  static URLRequest requestWithURL(std::string url) {
    URLRequest request;
    request.url = std::move(url);
    return request;
  }
};

struct WebError {
  int code = 0;
  std::string domain = "NSURLErrorDomain";
  std::string failingURL;
  // The platform's text for the code, as an alert shows it.
  std::string localizedDescription() const;
};
inline constexpr int kURLErrorCancelled = -999;
inline constexpr int kURLErrorTimedOut = -1001;
inline constexpr int kURLErrorNotConnectedToInternet = -1009;
inline constexpr int kURLErrorBadURL = -1000;
inline constexpr int kURLErrorUnsupportedURL = -1002;
inline constexpr int kURLErrorCannotConnectToHost = -1004;
inline constexpr int kURLErrorHTTPTooManyRedirects = -1007;
inline constexpr int kURLErrorBadServerResponse = -1011;
inline constexpr int kURLErrorDataLengthExceedsMaximum = -1103;
inline constexpr int kURLErrorServerCertificateUntrusted = -1202;

enum class WebViewNavigationType { LinkClicked, FormSubmitted, BackForward, Reload, FormResubmitted, Other };

class WebView;
class WebPage;
class WebPageLoader;
class WebPageView;

class WebViewDelegate {
 public:
  virtual ~WebViewDelegate() = default;
  virtual bool shouldStartLoadWithRequest(WebView& webView, const URLRequest& request, WebViewNavigationType type) {
    return true;
  }
  virtual void webViewDidStartLoad(WebView& webView) {}
  virtual void webViewDidFinishLoad(WebView& webView) {}
  virtual void didFailLoadWithError(WebView& webView, const WebError& error) {}
};

class WebView : public View {
 public:
  // What a scripted page does when loaded: finish (with a content height and
  // a title) or fail with an error code.
  struct Page {
    double contentHeight = 0;
    std::string title;
    std::optional<int> failCode;
  };

  WebView();
  explicit WebView(Rect frame);

  std::weak_ptr<WebViewDelegate> delegate;
  bool scalesPageToFit = false;
  const std::shared_ptr<ScrollView>& scrollView() const { return scrollView_; }

  void loadRequest(const URLRequest& request);
  void loadHTMLString(const std::string& html, const std::string& baseURL);
  // A link on the page followed by the reader.
  void clickLink(const std::string& url);
  void reload();
  void stopLoading();
  bool isLoading() const { return loading_.has_value(); }
  bool canGoBack() const { return historyIndex_ > 0; }
  bool canGoForward() const { return historyIndex_ + 1 < static_cast<int>(history_.size()); }
  void goBack();
  void goForward();
  // The committed history, oldest first, and the page shown.
  const std::vector<std::string>& history() const { return history_; }
  std::string currentURL() const;
  std::string loadingURL() const { return loading_ ? loading_->request.url : std::string{}; }
  const std::string& loadedHTML() const { return html_; }

  // Script evaluation: recorded; the result comes from the script table ("" when none).
  std::string stringByEvaluatingJavaScriptFromString(const std::string& script);
  const std::vector<std::string>& evaluatedScripts() const { return scripts_; }
  void setScriptResult(const std::string& script, std::string result) { scriptResults_[script] = std::move(result); }

  // ---- driven by tests
  // Pages that answer by themselves, by address.
  void setPage(const std::string& url, Page page) { pages_[url] = std::move(page); }
  // Finishes the load in progress (false when none); the height becomes the content height.
  bool finishLoad(double contentHeight = 0);
  bool failLoad(int code);
  void setContentHeight(double height);

  // Whether loads the page map does not answer are fetched and drawn (off
  // unless the app or a test turns it on; the harness turns it off again).
  static void setFetchesPages(bool on);
  static bool fetchesPages();
  // The page shown when fetching, or nothing.
  std::shared_ptr<WebPage> page() const;

  // Where addresses of other schemes go (the app connects its URL opener).
  static void setExternalURLHandler(std::function<void(const std::string& url)> handler);

  void layoutSubviews() override;

 private:
  struct Load {
    int id = 0;
    URLRequest request;
    WebViewNavigationType type = WebViewNavigationType::Other;
    int historyTarget = -1;  // for back and forward
    bool started = false;
    bool fromString = false;  // loadHTMLString: the page is html_, not fetched
  };
  void start(const URLRequest& request, WebViewNavigationType type, int historyTarget = -1, bool fromString = false);
  void complete(std::optional<int> failCode, double contentHeight);
  void fetch(int id);
  void show(const std::shared_ptr<WebPage>& page);

  std::shared_ptr<ScrollView> scrollView_;
  std::optional<Load> loading_;
  int nextId_ = 1;
  std::vector<std::string> history_;
  int historyIndex_ = -1;
  std::string html_;
  std::vector<std::string> scripts_;
  std::map<std::string, std::string> scriptResults_;
  std::map<std::string, Page> pages_;
  std::vector<platform::TimerHandle> timers_;
  std::shared_ptr<WebPageLoader> loader_;
  std::shared_ptr<WebPageView> pageView_;
};

}  // namespace ui
