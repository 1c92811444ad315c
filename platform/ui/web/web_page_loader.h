#pragma once
// Fetches what a web view shows: the page through the shared HTTP client,
// then the style sheets it links and those they import (three rounds at
// most), then its pictures through the remote-image loader, and lays it
// out. Everything goes the HTTP client's way: its trust rules, its size
// limits and its timeout. A page over HTTPS fetches nothing over plain
// HTTP, and a redirect from HTTPS to HTTP is refused, as the transport does.
// A style sheet or picture that fails is left out; the page still shows.
//
// A page past a bound of web_page_limits.h (nesting, elements, text, tables
// in tables, style bytes and rules, sheets, pictures) fails with
// kURLErrorDataLengthExceedsMaximum before it costs more. The page is parsed
// once, and once more when its sheets have come; parsing and laying out run
// on a helper thread with a deep stack of its own, so the main loop goes on
// meanwhile (on a manual clock the loop waits for it within the turn, so
// tests and scripted runs see the same order every time).
#include "platform/net/http_client.h"
#include "platform/ui/web/web_page.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace ui {

// The web view's error code (NSURLErrorDomain) of an HTTP client failure.
int webErrorCodeOf(platform::HttpError error);

class WebPageLoader : public std::enable_shared_from_this<WebPageLoader> {
 public:
  struct Result {
    std::shared_ptr<WebPage> page;  // laid out; nothing on failure
    int failCode = 0;
  };
  using Done = std::function<void(Result)>;

  // Fetches `url` (http or https); `timeout` seconds per exchange (<= 0: the client's default).
  static std::shared_ptr<WebPageLoader> fetch(const std::string& url, double timeout, double width, Done done);
  // Shows `html` as if it came from `baseURL`, fetching what it links.
  static std::shared_ptr<WebPageLoader> fromHTML(const std::string& html, const std::string& baseURL, double width,
                                                 Done done);
  ~WebPageLoader();
  // Stops everything: every exchange, the page's picture fetches, and its
  // parse and layout on the helper thread, which end early. `done` never
  // runs after this.
  void cancel();
  // Parses and layouts of pages on helper threads now, stopped ones
  // that have not ended yet included.
  static size_t jobsRunning();

 private:
  WebPageLoader(double timeout, double width, Done done);
  void fetchPage(const std::string& url, int redirectsLeft);
  // The first parse: the page's own bounds, then the sheets it links.
  void parse(const std::string& html, const std::string& baseURL);
  void fetchStyleSheets(const std::vector<std::string>& urls);
  // The parse with every sheet that came.
  void parseWithStyleSheets();
  void fetchPictures();
  void finish(Result result);
  void refuse() { finish({nullptr, kPageTooLarge}); }
  // Whether the page may fetch `url` (http(s), and no plain HTTP under HTTPS).
  bool mayFetch(const std::string& url) const;

  static constexpr int kPageTooLarge = -1103;  // kURLErrorDataLengthExceedsMaximum

  double timeout_;
  double width_;
  Done done_;
  bool cancelled_ = false;
  bool secure_ = false;
  std::string html_;
  std::string base_;
  int styleRounds_ = 0;
  size_t styleBytes_ = 0;  // of the page's own style and the sheets so far
  size_t styleRules_ = 0;
  WebPage::StyleSheets sheets_;
  std::set<std::string> tried_;
  std::vector<std::string> imported_;  // by the sheets of this round
  std::shared_ptr<WebPage> page_;
  std::vector<platform::HttpHandle> handles_;
  std::vector<uint64_t> pictures_;  // the fetches of the page's pictures
  size_t waiting_ = 0;
  // Read by the helper thread's work: true once nothing more is wanted.
  std::shared_ptr<std::atomic<bool>> stop_;
};

}  // namespace ui
