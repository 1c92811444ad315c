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
#include "platform/base/main_loop.h"
#include "platform/ui/scroll_view.h"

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
};
inline constexpr int kURLErrorCancelled = -999;
inline constexpr int kURLErrorTimedOut = -1001;
inline constexpr int kURLErrorNotConnectedToInternet = -1009;

enum class WebViewNavigationType { LinkClicked, FormSubmitted, BackForward, Reload, FormResubmitted, Other };

class WebView;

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

  // Where addresses of other schemes go (the app connects its URL opener).
  static void setExternalURLHandler(std::function<void(const std::string& url)> handler);
  // When on (the desktop app), an http or https page the page map does not
  // know finishes by itself, one and a half screens tall; off in tests.
  static void setWebPagesFinishByThemselves(bool on);
  static bool webPagesFinishByThemselves();

  void layoutSubviews() override;

 private:
  struct Load {
    int id = 0;
    URLRequest request;
    WebViewNavigationType type = WebViewNavigationType::Other;
    int historyTarget = -1;  // for back and forward
    bool started = false;
  };
  void start(const URLRequest& request, WebViewNavigationType type, int historyTarget = -1);
  void complete(std::optional<int> failCode, double contentHeight);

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
};

}  // namespace ui
