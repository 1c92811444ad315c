#pragma once
// The remote-image loader's production fetcher: each address is downloaded
// through the HTTP client (outside the request queue, a status outside
// 200..299 is a failure) into a temporary file under Caches, whose bytes are
// handed to the loader, which keeps them in its own cache.
#include "platform/net/http_client.h"
#include "platform/ui/remote_image.h"

#include <cstdint>
#include <memory>

namespace ui {

class HttpImageFetcher : public ImageFetcher {
 public:
  // Without a client the process's shared client at the time of each fetch.
  explicit HttpImageFetcher(std::shared_ptr<platform::HttpClient> client = nullptr);
  // Replies larger than Config::maxPictureBytes are refused.
  void fetch(const std::string& url, Done done) override;

 private:
  std::shared_ptr<platform::HttpClient> client_;
};

}  // namespace ui
