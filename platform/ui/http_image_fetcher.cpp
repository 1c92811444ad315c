/*
 * Fetches a picture by downloading it to a numbered temporary file, reading that file into memory
 * and deleting it before the caller hears. The caller gets the bytes, or an empty optional when
 * the request fails, the file is too large or it can't be read.
 */
#include "platform/ui/http_image_fetcher.h"

#include "platform/store/app_folders.h"
#include "platform/store/config.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace ui {

HttpImageFetcher::HttpImageFetcher(std::shared_ptr<platform::HttpClient> client) : client_(std::move(client)) {}

void HttpImageFetcher::fetch(const std::string& url, Done done) {
  auto client = client_ ? client_ : platform::HttpClient::shared();
  namespace fs = std::filesystem;
  fs::path folder = platform::AppFolders::caches() / "RemoteImages" / "downloading";
  std::error_code ec;
  fs::create_directories(folder, ec);
  // Numbers the files across all fetchers, so two downloads under way at once never write to the
  // same path.
  static uint64_t serial = 0;  // main thread only
  fs::path path = folder / ("part-" + std::to_string(++serial));
  platform::HttpOptions options;
  options.mode = platform::HttpMode::Standalone;
  // The transfer stops as it passes the limit and leaves no file.
  const int64_t limit = platform::Config::current().maxPictureBytes;
  options.maxBodyBytes = limit;
  client->download(url, {}, path.string(), {}, [path, done, limit](const platform::HttpResult& result) {
    std::error_code ec;
    std::optional<std::string> bytes;
    // The size is checked again on the file itself, and a missing file sets ec and counts as a
    // failure.
    if (result.ok() && fs::file_size(path, ec) <= static_cast<uintmax_t>(limit) && !ec) {
      std::ifstream in(path, std::ios::binary);
      std::ostringstream out;
      out << in.rdbuf();
      if (in || in.eof()) bytes = out.str();
    }
    fs::remove(path, ec);
    done(std::move(bytes));
  }, options);
}

}  // namespace ui
