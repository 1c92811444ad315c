#pragma once
// The remote-image loader's production fetcher: each address is downloaded
// through the HTTP client (outside the request queue, a status outside
// 200..299 is a failure) into a temporary file under Caches, whose bytes are
// handed to the loader, which keeps them in its own cache.
//
// Pictures wait in a queue of their own: at most kPerHost are fetched from
// one host at a time and kAtOnce in all, the rest in the order they were
// asked for, so a page or a list of thousands of pictures does not open
// thousands of exchanges at once. A web page's pictures have slots of their
// own, as many again, so that a page's pictures on a slow host never hold
// back the screens' pictures from it.
#include "platform/net/http_client.h"
#include "platform/ui/images/remote_image.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>

namespace ui {

class HttpImageFetcher : public ImageFetcher, public std::enable_shared_from_this<HttpImageFetcher> {
 public:
  static constexpr size_t kPerHost = 4;
  static constexpr size_t kAtOnce = 16;

  // Without a client the process's shared client at the time of each fetch.
  explicit HttpImageFetcher(std::shared_ptr<platform::HttpClient> client = nullptr);
  // Fetches still waiting fail (on a later turn) when the fetcher goes.
  ~HttpImageFetcher() override;
  // Replies larger than Config::maxPictureBytes are refused.
  uint64_t fetch(const std::string& url, PictureUse use, Done done) override;
  void cancel(uint64_t id) override;

 private:
  struct Waiting {
    uint64_t id;
    std::string url;
    std::string host;
    PictureUse use;
    Done done;
  };
  struct Running {
    std::string host;
    PictureUse use;
    // A client that goes runs none of its completions: its exchanges stop counting.
    std::weak_ptr<platform::HttpClient> client;
    platform::HttpHandle handle;
  };
  void startWaiting();
  void start(Waiting waiting);

  std::shared_ptr<platform::HttpClient> client_;
  std::deque<Waiting> waiting_;
  std::map<uint64_t, Running> running_;  // by fetch number
  uint64_t lastId_ = 0;
};

}  // namespace ui
