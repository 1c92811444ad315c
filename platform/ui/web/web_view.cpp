/*
 * Runs a web view's loads as a small state machine driven by main-loop timers. Public load calls
 * go through start(), which asks the delegate, drops the load in progress and records the new one
 * in loading_. A later turn announces it, then takes its outcome from the page map, hands it to a
 * WebPageLoader when fetching is on, or leaves it waiting for finishLoad() or failLoad(). These
 * paths meet in complete(), where history changes and the delegate hears the result. Deferred
 * callbacks compare the load's id with loading_, so a late answer to a replaced load does nothing.
 */
#include "platform/ui/web/web_view.h"

#include "platform/net/http_client.h"
#include "platform/ui/web/web_page.h"
#include "platform/ui/web/web_page_loader.h"

#include <algorithm>
#include <cctype>

namespace ui {

// Codes without their own text show the number: -1004 gives "(NSURLErrorDomain error -1004.)" at
// the end.
std::string WebError::localizedDescription() const {
  switch (code) {
    case kURLErrorCancelled: return "cancelled";
    case kURLErrorTimedOut: return "The request timed out.";
    case kURLErrorNotConnectedToInternet: return "The Internet connection appears to be offline.";
    default: return "The operation couldn’t be completed. (" + domain + " error " + std::to_string(code) + ".)";
  }
}

namespace {
std::function<void(const std::string&)>& externalHandler() {
  static std::function<void(const std::string&)> handler;
  return handler;
}

// Lowercased, so "TEL:123" gives "tel". A colon further into a relative address does not count:
// "a/b:c" gives an empty scheme because '/' is not allowed in one.
std::string schemeOf(const std::string& url) {
  auto colon = url.find(':');
  if (colon == std::string::npos) return {};
  std::string s = url.substr(0, colon);
  if (s.empty() || !std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isalnum(c) || c == '+' || c == '-' || c == '.'; }))
    return {};
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

bool& fetchingPages() {
  static bool on = false;
  return on;
}

bool showsInWebView(const std::string& scheme) {
  return scheme == "http" || scheme == "https" || scheme == "file" || scheme == "about" || scheme == "data";
}
}  // namespace

void WebView::setExternalURLHandler(std::function<void(const std::string&)> handler) {
  externalHandler() = std::move(handler);
}

WebView::WebView() : WebView(Rect{}) {}

WebView::WebView(Rect frame) : View(frame) {
  scrollView_ = std::make_shared<ScrollView>(bounds());
  scrollView_->setAutoresizingMask(kAutoresizingFlexibleWidth | kAutoresizingFlexibleHeight);
  addSubview(scrollView_);
}

void WebView::setFetchesPages(bool on) { fetchingPages() = on; }
bool WebView::fetchesPages() { return fetchingPages(); }

std::shared_ptr<WebPage> WebView::page() const { return pageView_ ? pageView_->page() : nullptr; }

void WebView::layoutSubviews() {
  scrollView_->setFrame(bounds());
  // A page laid out for another width flows again, and its height follows.
  if (pageView_ && pageView_->page()->width() != bounds().width()) {
    pageView_->layoutPage(bounds().width());
    setContentHeight(pageView_->page()->contentHeight());
  }
}

// The index is -1 until a first load commits, which gives an empty string here.
std::string WebView::currentURL() const {
  return historyIndex_ >= 0 && historyIndex_ < static_cast<int>(history_.size()) ? history_[historyIndex_] : std::string{};
}

void WebView::loadRequest(const URLRequest& request) { start(request, WebViewNavigationType::Other); }

void WebView::loadHTMLString(const std::string& html, const std::string& baseURL) {
  html_ = html;
  start(URLRequest::requestWithURL(baseURL.empty() ? "about:blank" : baseURL), WebViewNavigationType::Other, -1, true);
}

void WebView::clickLink(const std::string& url) { start(URLRequest::requestWithURL(url), WebViewNavigationType::LinkClicked); }

// Passing the current index as the target keeps a reload from adding a history entry.
void WebView::reload() {
  if (auto url = currentURL(); !url.empty()) start(URLRequest::requestWithURL(url), WebViewNavigationType::Reload, historyIndex_);
}

// The index moves only when the load completes, so a refused or failed step back leaves the view
// at its old place in history.
void WebView::goBack() {
  if (canGoBack()) start(URLRequest::requestWithURL(history_[historyIndex_ - 1]), WebViewNavigationType::BackForward, historyIndex_ - 1);
}

void WebView::goForward() {
  if (canGoForward()) start(URLRequest::requestWithURL(history_[historyIndex_ + 1]), WebViewNavigationType::BackForward, historyIndex_ + 1);
}

void WebView::start(const URLRequest& request, WebViewNavigationType type, int historyTarget, bool fromString) {
  if (auto d = delegate.lock(); d && !d->shouldStartLoadWithRequest(*this, request, type)) return;
  std::string scheme = schemeOf(request.url);
  // Returns before the load in progress is touched, so handing an address to the external handler
  // does not interrupt it. An address with no scheme goes on as an ordinary load.
  if (!scheme.empty() && !showsInWebView(scheme)) {
    if (auto& handler = externalHandler()) handler(request.url);
    return;
  }
  std::weak_ptr<View> weak = shared();
  if (loading_) {
    // The page being loaded gives way: it fails as cancelled.
    WebError cancelled{kURLErrorCancelled, "NSURLErrorDomain", loading_->request.url};
    // Read before the reset. A load replaced before its start was announced goes silently, so the
    // delegate gets no failure for a load it never saw begin.
    bool started = loading_->started;
    loading_.reset();
    loader_.reset();
    if (started)
      timers_.push_back(platform::after(0, [this, weak, cancelled] {
        if (!weak.lock()) return;
        if (auto d = delegate.lock()) d->didFailLoadWithError(*this, cancelled);
      }));
  }
  int id = nextId_++;
  loading_ = Load{id, request, type, historyTarget, false, fromString};
  timers_.push_back(platform::after(0, [this, weak, id] {
    if (!weak.lock() || !loading_ || loading_->id != id) return;
    loading_->started = true;
    if (auto d = delegate.lock()) d->webViewDidStartLoad(*this);
    auto page = pages_.find(loading_->request.url);
    if (page == pages_.end()) {
      if (fetchesPages()) fetch(id);
      return;
    }
    // Copied, because the map entry may be replaced before the next timer runs.
    Page p = page->second;
    timers_.push_back(platform::after(0, [this, weak, id, p] {
      if (!weak.lock() || !loading_ || loading_->id != id) return;
      complete(p.failCode, p.contentHeight);
    }));
  }));
}

bool WebView::finishLoad(double contentHeight) {
  if (!loading_) return false;
  platform::MainLoop::main().runPending();  // the start comes first
  // The pending turn may itself have ended the load, through the page map or a delegate that
  // stopped it.
  if (!loading_) return false;
  complete(std::nullopt, contentHeight);
  return true;
}

bool WebView::failLoad(int code) {
  if (!loading_) return false;
  platform::MainLoop::main().runPending();
  if (!loading_) return false;
  complete(code, 0);
  return true;
}

void WebView::fetch(int id) {
  const Load& load = *loading_;
  std::weak_ptr<View> weak = shared();
  // The id check matters as much as the weak one: the view may be alive but already on another
  // load. A failure returns before show(), so the previous page stays in place.
  auto done = [this, weak, id](WebPageLoader::Result result) {
    if (!weak.lock() || !loading_ || loading_->id != id) return;
    if (!result.page) return complete(result.failCode, 0);
    show(result.page);
    complete(std::nullopt, result.page->contentHeight());
  };
  const double width = bounds().width();
  const std::string& url = load.request.url;
  if (load.fromString || schemeOf(url) == "about") {
    loader_ = WebPageLoader::fromHTML(load.fromString ? html_ : std::string{}, url == "about:blank" ? "" : url, width,
                                      done);
  } else {
    // A request can shorten the client's default timeout but not lengthen it; zero or less means
    // the default.
    double timeout = load.request.timeoutInterval > 0
                         ? std::min(load.request.timeoutInterval, platform::HttpRequest::kDefaultTimeout)
                         : platform::HttpRequest::kDefaultTimeout;
    loader_ = WebPageLoader::fetch(url, timeout, width, done);
  }
}

void WebView::show(const std::shared_ptr<WebPage>& page) {
  if (pageView_) pageView_->removeFromSuperview();
  pageView_ = std::make_shared<WebPageView>(page);
  std::weak_ptr<View> weak = shared();
  // The page view is owned by this view, so a strong reference in its callback would keep both
  // alive in a cycle.
  pageView_->onLink = [this, weak](const std::string& url) {
    if (weak.lock()) clickLink(url);
  };
  scrollView_->addSubview(pageView_);
}

void WebView::complete(std::optional<int> failCode, double contentHeight) {
  // Copied out and cleared before the delegate is called, so the delegate can start another load
  // from its callback without that load being cancelled or overwritten here.
  Load load = *loading_;
  loading_.reset();
  loader_.reset();
  auto d = delegate.lock();
  if (failCode) {
    if (d) d->didFailLoadWithError(*this, WebError{*failCode, "NSURLErrorDomain", load.request.url});
    return;
  }
  if (load.historyTarget >= 0 && load.historyTarget < static_cast<int>(history_.size())) {
    historyIndex_ = load.historyTarget;
  } else {
    // A new address drops the forward entries: with A, B, C and the index at 1, loading D leaves
    // A, B, D and the index at 2. On the first load the index of -1 resizes to zero.
    history_.resize(historyIndex_ + 1);
    history_.push_back(load.request.url);
    historyIndex_ = static_cast<int>(history_.size()) - 1;
  }
  setContentHeight(contentHeight);
  scrollView_->setContentOffset({0, 0});
  if (d) d->webViewDidFinishLoad(*this);
}

// Tells the delegate nothing. Timers already queued for the load find it gone, and releasing the
// loader cancels its fetches.
void WebView::stopLoading() {
  loading_.reset();
  loader_.reset();
}

void WebView::setContentHeight(double height) { scrollView_->setContentSize({bounds().width(), height}); }

std::string WebView::stringByEvaluatingJavaScriptFromString(const std::string& script) {
  scripts_.push_back(script);
  // Looked up with find, so an unknown script does not add an empty entry to the table.
  auto it = scriptResults_.find(script);
  return it == scriptResults_.end() ? std::string{} : it->second;
}

}  // namespace ui
