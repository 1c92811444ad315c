/*
 * Runs one page load as a chain of callbacks: fetch the page or take given HTML, parse it, fetch
 * missing style sheets and parse again, lay out, fetch pictures, lay out once more. A count of
 * outstanding answers holds each batch together, and the last answer moves the chain on. Callbacks
 * hold the loader weakly, so its owner keeps the load alive and dropping it ends the load. Results
 * leave through finish, at most once and on a later turn.
 */
#include "platform/ui/web_page_loader.h"

#include "platform/base/main_loop.h"
#include "platform/net/reachability.h"
#include "platform/ui/remote_image.h"
#include "platform/ui/web_view.h"

#include <algorithm>
#include <cctype>

namespace ui {

namespace {

// Five redirects are followed; a sixth fails the load.
constexpr int kMaxPageRedirects = 5;
// Imports inside imported sheets: each round parses the page again.
constexpr int kMaxStyleSheetRounds = 3;

std::string lowerSchemeOf(const std::string& url) {
  auto colon = url.find(':');
  if (colon == std::string::npos) return {};
  std::string scheme = url.substr(0, colon);
  std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
  return scheme;
}

// Makes plain text show literally as HTML: "a<b" becomes "a&lt;b". The input is walked once, so
// the & of an added entity is not escaped again.
std::string escapedAsText(const std::string& text) {
  std::string out = "<pre>";
  for (char c : text) {
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      default: out += c;
    }
  }
  return out + "</pre>";
}

}  // namespace

int webErrorCodeOf(platform::HttpError error) {
  using platform::HttpError;
  switch (error) {
    case HttpError::None: return 0;
    case HttpError::Timeout: return kURLErrorTimedOut;
    case HttpError::Tls: return kURLErrorServerCertificateUntrusted;
    case HttpError::Cancelled: return kURLErrorCancelled;
    case HttpError::BadRequest: return kURLErrorBadURL;
    case HttpError::TooLarge: return kURLErrorDataLengthExceedsMaximum;
    // Reachability is asked at the moment of failure: with a network the host is reported, without
    // one the missing connection is.
    case HttpError::Connection:
      return platform::Reachability::shared()->isReachable() ? kURLErrorCannotConnectToHost
                                                              : kURLErrorNotConnectedToInternet;
    case HttpError::Status:
    case HttpError::File: return kURLErrorBadServerResponse;
  }
  return kURLErrorBadServerResponse;
}

WebPageLoader::WebPageLoader(double timeout, double width, Done done)
    : timeout_(timeout), width_(width), done_(std::move(done)) {}

WebPageLoader::~WebPageLoader() { cancel(); }

std::shared_ptr<WebPageLoader> WebPageLoader::fetch(const std::string& url, double timeout, double width, Done done) {
  // The constructor is private, so make_shared cannot call it. fetchPage must wait until the
  // shared_ptr exists, because weak_from_this is empty before that.
  std::shared_ptr<WebPageLoader> loader(new WebPageLoader(timeout, width, std::move(done)));
  loader->fetchPage(url, kMaxPageRedirects);
  return loader;
}

std::shared_ptr<WebPageLoader> WebPageLoader::fromHTML(const std::string& html, const std::string& baseURL,
                                                       double width, Done done) {
  // A timeout of 0 leaves the linked sheets to the client's default.
  std::shared_ptr<WebPageLoader> loader(new WebPageLoader(0, width, std::move(done)));
  loader->secure_ = lowerSchemeOf(baseURL) == "https";
  // Parsed on a later turn, so the caller has its loader before anything ends.
  std::weak_ptr<WebPageLoader> weak = loader;
  platform::post([weak, html, baseURL] {
    if (auto self = weak.lock(); self && !self->cancelled_) self->parse(html, baseURL);
  });
  return loader;
}

void WebPageLoader::cancel() {
  // Set before the handles are cancelled, so a callback run by cancelling returns at once. Picture
  // loads have no handle here; their late answers are ignored.
  cancelled_ = true;
  for (auto& handle : handles_) handle.cancel();
  handles_.clear();
}

bool WebPageLoader::mayFetch(const std::string& url) const {
  std::string scheme = lowerSchemeOf(url);
  return scheme == "https" || (scheme == "http" && !secure_);
}

void WebPageLoader::fetchPage(const std::string& url, int redirectsLeft) {
  const std::string scheme = lowerSchemeOf(url);
  if (scheme != "http" && scheme != "https") return finish({nullptr, kURLErrorUnsupportedURL});
  if (!mayFetch(url)) return finish({nullptr, kURLErrorCannotConnectToHost});  // a redirect down to HTTP
  // Along redirects this can go from false to true but not back, since mayFetch has already
  // refused HTTP after HTTPS.
  secure_ = scheme == "https";
  platform::HttpOptions options;
  options.timeout = timeout_;
  std::weak_ptr<WebPageLoader> weak = weak_from_this();
  handles_.push_back(platform::HttpClient::shared()->get(
      url, {},
      [weak, url, redirectsLeft](const platform::HttpResult& result) {
        auto self = weak.lock();
        if (!self || self->cancelled_) return;
        if (!result.ok()) return self->finish({nullptr, webErrorCodeOf(result.error)});
        const platform::HttpReply& reply = result.reply;
        // The libcurl transport follows redirects itself; others hand them over.
        if (reply.status >= 300 && reply.status < 400) {
          // The new address may be relative, so it is resolved against the one just asked. A 3xx
          // reply without a Location falls through and its body is shown as the page.
          if (auto location = reply.header("Location")) {
            if (redirectsLeft == 0) return self->finish({nullptr, kURLErrorHTTPTooManyRedirects});
            return self->fetchPage(resolveWebAddress(url, *location), redirectsLeft - 1);
          }
        }
        // If the transport followed redirects, the final address decides how links resolve and
        // whether plain HTTP is allowed.
        const std::string base = reply.url.empty() ? url : reply.url;
        self->secure_ = lowerSchemeOf(base) == "https";
        self->parse(reply.mimeType == "text/plain" ? escapedAsText(reply.body) : reply.body, base);
      },
      options));
}

void WebPageLoader::parse(const std::string& html, const std::string& baseURL) {
  html_ = html;
  base_ = baseURL;
  page_ = std::make_shared<WebPage>(html_, base_, sheets_);
  std::vector<std::string> wanted;
  for (const std::string& url : page_->missingStyleSheets())
    if (!tried_.count(url) && mayFetch(url)) wanted.push_back(url);
  // Linked sheets come in round one, their imports in round two and the imports of those in round
  // three; anything deeper is left out.
  if (wanted.empty() || styleRounds_ >= kMaxStyleSheetRounds) return fetchPictures();
  ++styleRounds_;
  // Set for the whole batch before the first request: of three sheets, one answered inside get()
  // leaves 2, so the next parse still waits for the others.
  waiting_ = wanted.size();
  platform::HttpOptions options;
  options.timeout = timeout_;
  std::weak_ptr<WebPageLoader> weak = weak_from_this();
  for (const std::string& url : wanted) {
    // Marked whatever the outcome, or a sheet that failed would still be missing after the next
    // parse and be requested again.
    tried_.insert(url);
    handles_.push_back(platform::HttpClient::shared()->get(
        url, {},
        [weak, url](const platform::HttpResult& result) {
          auto self = weak.lock();
          if (!self || self->cancelled_) return;
          if (result.ok() && result.reply.status >= 200 && result.reply.status <= 299)
            self->sheets_[url] = result.reply.body;
          if (--self->waiting_ == 0) self->parse(self->html_, self->base_);
        },
        options));
  }
}

void WebPageLoader::fetchPictures() {
  page_->layout(width_);
  std::vector<std::string> wanted;
  for (const std::string& url : page_->pictureURLs())
    if (mayFetch(url)) wanted.push_back(url);
  if (wanted.empty()) return finish({page_, 0});
  waiting_ = wanted.size();
  std::weak_ptr<WebPageLoader> weak = weak_from_this();
  for (const std::string& url : wanted) {
    RemoteImageLoader::shared().loadImage(url, [weak, url](ImagePtr image) {
      auto self = weak.lock();
      if (!self || self->cancelled_) return;
      // A picture that failed is null and is skipped, but it still counts down, so it cannot hold
      // up the page.
      if (image) self->page_->setPicture(url, image);
      if (--self->waiting_ == 0) {
        self->page_->layout(self->width_);
        self->finish({self->page_, 0});
      }
    });
  }
}

void WebPageLoader::finish(Result result) {
  if (cancelled_) return;
  // The flag marks a normal end as well as a cancelled one, so a second finish or a late answer
  // does nothing.
  cancelled_ = true;  // nothing more happens
  handles_.clear();
  Done done = std::move(done_);
  std::weak_ptr<WebPageLoader> weak = weak_from_this();
  // Always on a later turn: a cached picture can answer inside the call.
  platform::post([weak, done, result] {
    auto self = weak.lock();  // the web view may drop its loader inside done
    if (self && done) done(result);
  });
}

}  // namespace ui
