#include "platform/ui/web/web_page_loader.h"

#include "platform/base/main_loop.h"
#include "platform/net/reachability.h"
#include "platform/ui/images/image_codec.h"
#include "platform/ui/images/remote_image.h"
#include "platform/ui/views/screen.h"
#include "platform/ui/web/web_view.h"

#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <functional>
#include <memory>

namespace ui {

namespace {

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

// Parsing and layout recurse once per level of the page's tree: a helper
// thread gets a stack that takes the nesting bound many times over (the
// pages are only touched).
constexpr size_t kPageThreadStack = 64u << 20;

std::atomic<size_t> pageJobsRunning{0};

struct PageJob {
  std::function<void()> work;
  std::function<void()> done;
  std::shared_ptr<const std::atomic<bool>> stop;
};

void* runPageJob(void* argument) {
  std::unique_ptr<PageJob> job(static_cast<PageJob*>(argument));
  if (!job->stop->load()) job->work();
  job->work = nullptr;  // what it held goes here, on the deep stack
  // A stopped page's loader waits for nothing more.
  if (!job->stop->load()) platform::post(std::move(job->done));
  job.reset();
  --pageJobsRunning;
  return nullptr;
}

// Runs `work` on a helper thread and `done` on the main loop after it,
// unless `stop` turns true first (the work reads it too, to end early). On
// a manual clock the loop waits for the helper within the turn.
void offMainThread(const std::shared_ptr<const std::atomic<bool>>& stop, std::function<void()> work,
                   std::function<void()> done) {
  ++pageJobsRunning;
  auto job = std::make_unique<PageJob>(PageJob{std::move(work), std::move(done), stop});
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, kPageThreadStack);
  pthread_t thread;
  const bool started = pthread_create(&thread, &attributes, runPageJob, job.get()) == 0;
  pthread_attr_destroy(&attributes);
  if (!started) {
    runPageJob(job.release());  // no thread to be had: here, on this stack
    return;
  }
  job.release();
  if (platform::MainLoop::main().manualClock()) pthread_join(thread, nullptr);
  else pthread_detach(thread);
}

// Pictures drawn smaller than they are get a copy of the pixels they are
// drawn at (at the screen's scale), made here once: a frame then draws a few
// kilobytes of pixels, which stay among the decoded pictures (a page's worth
// fits), rather than decoding the whole picture again for every frame.
void shrinkPictures(WebPage& page, double scale, const std::atomic<bool>& stop) {
  for (const auto& [url, box] : page.pictureBoxes()) {
    if (stop.load()) return;
    ImagePtr image = page.picture(url);
    if (!image || box.width <= 0 || box.height <= 0) continue;
    const Size pixels{std::ceil(box.width * scale), std::ceil(box.height * scale)};
    if (image->size().width * image->scale() <= pixels.width && image->size().height * image->scale() <= pixels.height)
      continue;  // no larger than it is drawn
    page.setPicture(url, shrunkImage(image, pixels));
  }
}

bool mayFetchFrom(bool secure, const std::string& url) {
  std::string scheme = lowerSchemeOf(url);
  return scheme == "https" || (scheme == "http" && !secure);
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
    case HttpError::Connection:
      return platform::Reachability::shared()->isReachable() ? kURLErrorCannotConnectToHost
                                                              : kURLErrorNotConnectedToInternet;
    case HttpError::Status:
    case HttpError::File: return kURLErrorBadServerResponse;
  }
  return kURLErrorBadServerResponse;
}

WebPageLoader::WebPageLoader(double timeout, double width, Done done)
    : timeout_(timeout), width_(width), done_(std::move(done)), stop_(std::make_shared<std::atomic<bool>>(false)) {}

size_t WebPageLoader::jobsRunning() { return pageJobsRunning.load(); }

WebPageLoader::~WebPageLoader() { cancel(); }

std::shared_ptr<WebPageLoader> WebPageLoader::fetch(const std::string& url, double timeout, double width, Done done) {
  std::shared_ptr<WebPageLoader> loader(new WebPageLoader(timeout, width, std::move(done)));
  loader->fetchPage(url, kMaxPageRedirects);
  return loader;
}

std::shared_ptr<WebPageLoader> WebPageLoader::fromHTML(const std::string& html, const std::string& baseURL,
                                                       double width, Done done) {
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
  cancelled_ = true;
  stop_->store(true);
  for (auto& handle : handles_) handle.cancel();
  handles_.clear();
  // The last asked first: none that waits starts as a running one stops.
  for (auto picture = pictures_.rbegin(); picture != pictures_.rend(); ++picture)
    RemoteImageLoader::shared().cancelLoad(*picture);
  pictures_.clear();
}

bool WebPageLoader::mayFetch(const std::string& url) const { return mayFetchFrom(secure_, url); }

void WebPageLoader::fetchPage(const std::string& url, int redirectsLeft) {
  const std::string scheme = lowerSchemeOf(url);
  if (scheme != "http" && scheme != "https") return finish({nullptr, kURLErrorUnsupportedURL});
  if (!mayFetch(url)) return finish({nullptr, kURLErrorCannotConnectToHost});  // a redirect down to HTTP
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
          if (auto location = reply.header("Location")) {
            if (redirectsLeft == 0) return self->finish({nullptr, kURLErrorHTTPTooManyRedirects});
            return self->fetchPage(resolveWebAddress(url, *location), redirectsLeft - 1);
          }
        }
        const std::string base = reply.url.empty() ? url : reply.url;
        self->secure_ = lowerSchemeOf(base) == "https";
        self->parse(reply.mimeType == "text/plain" ? escapedAsText(reply.body) : reply.body, base);
      },
      options));
}

void WebPageLoader::parse(const std::string& html, const std::string& baseURL) {
  html_ = html;
  base_ = baseURL;
  struct First {
    HtmlMeasure measure;
    WebPageLimit passed = WebPageLimit::None;
    std::shared_ptr<WebPage> page;
    std::vector<std::string> sheets;  // to fetch
  };
  auto first = std::make_shared<First>();
  const double width = width_;
  const bool secure = secure_;
  std::weak_ptr<WebPageLoader> weak = weak_from_this();
  offMainThread(
      stop_,
      [first, html, baseURL, width, secure, stop = stop_] {
        first->measure = measureHtml(html);
        if ((first->passed = first->measure.passed) != WebPageLimit::None) return;
        auto page = std::make_shared<WebPage>(html, baseURL, WebPage::StyleSheets{}, WebPage::Parse{stop.get()});
        if (page->stopped() || (first->passed = page->checkTree()) != WebPageLimit::None) return;  // the tree goes here
        for (const std::string& url : page->missingStyleSheets())
          if (mayFetchFrom(secure, url)) first->sheets.push_back(url);
        if (first->sheets.empty() && !stop->load()) page->layout(width);  // this is the page
        first->page = std::move(page);
      },
      [weak, first] {
        auto self = weak.lock();
        if (!self || self->cancelled_) return;
        if (first->passed != WebPageLimit::None) return self->refuse();
        self->styleBytes_ = first->measure.styleBytes;
        self->styleRules_ = first->measure.styleRules;
        if (first->sheets.empty()) {
          self->page_ = first->page;
          return self->fetchPictures();
        }
        self->fetchStyleSheets(first->sheets);
      });
}

void WebPageLoader::fetchStyleSheets(const std::vector<std::string>& urls) {
  std::vector<std::string> wanted;
  for (const std::string& url : urls)
    if (!tried_.count(url) && mayFetch(url) && std::find(wanted.begin(), wanted.end(), url) == wanted.end())
      wanted.push_back(url);
  if (wanted.empty() || styleRounds_ >= kMaxStyleSheetRounds) return parseWithStyleSheets();
  if (tried_.size() + wanted.size() > WebPageLimits::kMaxStyleSheets) return refuse();
  ++styleRounds_;
  waiting_ = wanted.size();
  imported_.clear();
  platform::HttpOptions options;
  options.timeout = timeout_;
  std::weak_ptr<WebPageLoader> weak = weak_from_this();
  for (const std::string& url : wanted) {
    tried_.insert(url);
    // A sheet may bring no more than the style the page has left.
    options.maxBodyBytes = std::max<int64_t>(1, static_cast<int64_t>(WebPageLimits::kMaxStyleBytes - styleBytes_));
    handles_.push_back(platform::HttpClient::shared()->get(
        url, {},
        [weak, url](const platform::HttpResult& result) {
          auto self = weak.lock();
          if (!self || self->cancelled_) return;
          if (result.error == platform::HttpError::TooLarge) return self->refuse();
          if (result.ok() && result.reply.status >= 200 && result.reply.status <= 299) {
            const std::string& css = result.reply.body;
            self->styleBytes_ += css.size();
            self->styleRules_ += countStyleRules(css);
            if (self->styleBytes_ > WebPageLimits::kMaxStyleBytes || self->styleRules_ > WebPageLimits::kMaxStyleRules ||
                mostSelectorCombinators(css) > WebPageLimits::kMaxSelectorCombinators)
              return self->refuse();
            self->sheets_[url] = css;
            for (const std::string& imported : styleImports(css))
              self->imported_.push_back(resolveWebAddress(url, imported));
          }
          if (--self->waiting_ == 0) self->fetchStyleSheets(self->imported_);
        },
        options));
  }
}

void WebPageLoader::parseWithStyleSheets() {
  struct Final {
    WebPageLimit passed = WebPageLimit::None;
    std::shared_ptr<WebPage> page;
  };
  auto final = std::make_shared<Final>();
  const double width = width_;
  std::weak_ptr<WebPageLoader> weak = weak_from_this();
  offMainThread(
      stop_,
      [final, html = html_, base = base_, sheets = sheets_, width, stop = stop_] {
        auto page = std::make_shared<WebPage>(html, base, sheets, WebPage::Parse{stop.get()});
        if (page->stopped() || (final->passed = page->checkTree()) != WebPageLimit::None) return;
        if (stop->load()) return;
        page->layout(width);
        final->page = std::move(page);
      },
      [weak, final] {
        auto self = weak.lock();
        if (!self || self->cancelled_) return;
        if (final->passed != WebPageLimit::None) return self->refuse();
        self->page_ = final->page;
        self->fetchPictures();
      });
}

void WebPageLoader::fetchPictures() {
  std::vector<std::string> wanted;
  for (const std::string& url : page_->pictureURLs())
    if (mayFetch(url)) wanted.push_back(url);
  if (wanted.size() > WebPageLimits::kMaxPictures) return refuse();
  if (wanted.empty()) return finish({page_, 0});
  waiting_ = wanted.size();
  std::weak_ptr<WebPageLoader> weak = weak_from_this();
  for (const std::string& url : wanted) {
    const uint64_t picture = RemoteImageLoader::shared().loadImage(
        url,
        [weak, url](ImagePtr image) {
          auto self = weak.lock();
          if (!self || self->cancelled_) return;
          if (image) self->page_->setPicture(url, image);
          if (--self->waiting_ > 0) return;
          self->pictures_.clear();
          // Laid out again with the pictures' sizes, and the pictures made
          // ready to draw; the page is the helper's meanwhile.
          auto page = self->page_;
          const double width = self->width_;
          const double scale = Screen::mainScreen().scale();
          offMainThread(self->stop_,
                        [page, width, scale, stop = self->stop_] {
                          page->layout(width);
                          shrinkPictures(*page, scale, *stop);
                        },
                        [weak, page] {
                          if (auto self = weak.lock()) self->finish({page, 0});
                        });
        },
        PictureUse::WebPage);
    if (cancelled_) return;  // a cached picture ended the load inside the call
    if (picture != 0) pictures_.push_back(picture);
  }
}

void WebPageLoader::finish(Result result) {
  if (cancelled_) return;
  cancelled_ = true;  // nothing more happens
  handles_.clear();
  pictures_.clear();
  Done done = std::move(done_);
  std::weak_ptr<WebPageLoader> weak = weak_from_this();
  // Always on a later turn: a cached picture can answer inside the call.
  platform::post([weak, done, result] {
    auto self = weak.lock();  // the web view may drop its loader inside done
    if (self && done) done(result);
  });
}

}  // namespace ui
