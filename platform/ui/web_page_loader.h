#pragma once
// Fetches what a web view shows: the page through the shared HTTP client,
// then the style sheets it links (parsed again with them, three rounds at
// most for imports), then its pictures through the remote-image loader, and
// lays it out. Everything goes the HTTP client's way: its trust rules, its
// size limits and its timeout. A page over HTTPS fetches nothing over plain
// HTTP, and a redirect from HTTPS to HTTP is refused, as the transport does.
// A style sheet or picture that fails is left out; the page still shows.
#include "platform/net/http_client.h"
#include "platform/ui/web_page.h"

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
  // Stops every exchange; `done` never runs after this.
  void cancel();

 private:
  WebPageLoader(double timeout, double width, Done done);
  void fetchPage(const std::string& url, int redirectsLeft);
  void parse(const std::string& html, const std::string& baseURL);
  void fetchPictures();
  void finish(Result result);
  // Whether the page may fetch `url` (http(s), and no plain HTTP under HTTPS).
  bool mayFetch(const std::string& url) const;

  double timeout_;
  double width_;
  Done done_;
  bool cancelled_ = false;
  bool secure_ = false;
  std::string html_;
  std::string base_;
  int styleRounds_ = 0;
  WebPage::StyleSheets sheets_;
  std::set<std::string> tried_;
  std::shared_ptr<WebPage> page_;
  std::vector<platform::HttpHandle> handles_;
  size_t waiting_ = 0;
};

}  // namespace ui
