/*
 * Queues picture downloads and runs a limited number at once, counted separately for each use and,
 * within it, for each host. A fetch joins the waiting list and moves to the running map when a
 * slot is free; its completion or its cancelling takes it out of the map and starts others. The
 * running map also decides who still wants an answer: a completion that finds its number gone
 * stays silent. The state has no lock, so calls belong on the main thread.
 */
#include "platform/ui/images/http_image_fetcher.h"

#include "platform/base/main_loop.h"
#include "platform/store/app_folders.h"
#include "platform/store/config.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace ui {

namespace {

// "scheme://host:port" of an address, lower case; the address itself when
// it has no authority (it fails in the client anyway).
std::string hostOf(const std::string& url) {
  const size_t authority = url.find("://");
  if (authority == std::string::npos) return url;
  const size_t end = url.find_first_of("/?#", authority + 3);
  std::string host = url.substr(0, end);
  // Taken as unsigned char, because tolower is undefined for negative values.
  std::transform(host.begin(), host.end(), host.begin(), [](unsigned char c) { return std::tolower(c); });
  return host;
}

}  // namespace

HttpImageFetcher::HttpImageFetcher(std::shared_ptr<platform::HttpClient> client) : client_(std::move(client)) {}

HttpImageFetcher::~HttpImageFetcher() {
  // Posted rather than called, so no caller's code runs inside the destructor.
  for (Waiting& w : waiting_) platform::post([done = std::move(w.done)] { done(std::nullopt); });
}

uint64_t HttpImageFetcher::fetch(const std::string& url, PictureUse use, Done done) {
  const uint64_t id = ++lastId_;
  waiting_.push_back({id, url, hostOf(url), use, std::move(done)});
  startWaiting();
  return id;
}

void HttpImageFetcher::cancel(uint64_t id) {
  // One that was still waiting held no slot, so nothing else can start in its place.
  if (std::erase_if(waiting_, [id](const Waiting& w) { return w.id == id; }) > 0) return;
  auto it = running_.find(id);
  if (it == running_.end()) return;
  // Copied out first, since erasing the entry destroys the handle stored in it.
  platform::HttpHandle handle = it->second.handle;
  running_.erase(it);  // its completion now only removes its file
  handle.cancel();
  startWaiting();
}

void HttpImageFetcher::startWaiting() {
  std::erase_if(running_, [](const auto& entry) { return entry.second.client.expired(); });
  // Goes through the whole queue, not just its front, so a picture from a busy host doesn't hold
  // up later ones from other hosts. The counts are taken anew for each entry because every start
  // adds to the running map.
  for (auto it = waiting_.begin(); it != waiting_.end();) {
    size_t ofUse = 0, fromHost = 0;
    for (const auto& [id, running] : running_) {
      if (running.use != it->use) continue;
      ++ofUse;
      if (running.host == it->host) ++fromHost;
    }
    if (ofUse >= kAtOnce || fromHost >= kPerHost) {
      ++it;
      continue;
    }
    Waiting next = std::move(*it);
    it = waiting_.erase(it);
    start(std::move(next));
  }
}

void HttpImageFetcher::start(Waiting waiting) {
  auto client = client_ ? client_ : platform::HttpClient::shared();
  const uint64_t serial = waiting.id;
  // Entered before the download begins, so a completion that runs within that call still finds its
  // number.
  running_[serial] = {waiting.host, waiting.use, client, {}};
  namespace fs = std::filesystem;
  fs::path folder = platform::AppFolders::caches() / "RemoteImages" / "downloading";
  std::error_code ec;
  fs::create_directories(folder, ec);
  static uint64_t files = 0;  // main thread only; shared by every fetcher
  fs::path path = folder / ("part-" + std::to_string(++files));
  platform::HttpOptions options;
  options.mode = platform::HttpMode::Standalone;
  // The transfer stops as it passes the limit and leaves no file.
  const int64_t limit = platform::Config::current().maxPictureBytes;
  options.maxBodyBytes = limit;
  std::weak_ptr<HttpImageFetcher> weak = weak_from_this();
  platform::HttpHandle handle = client->download(waiting.url, {}, path.string(), {},
                   [weak, serial, path, done = std::move(waiting.done), limit](const platform::HttpResult& result) {
    std::error_code ec;
    std::optional<std::string> bytes;
    if (result.ok() && fs::file_size(path, ec) <= static_cast<uintmax_t>(limit) && !ec) {
      std::ifstream in(path, std::ios::binary);
      std::ostringstream out;
      out << in.rdbuf();
      if (in || in.eof()) bytes = out.str();
    }
    fs::remove(path, ec);
    // When the fetcher has gone this is null and the caller still gets its result.
    auto self = weak.lock();
    // Cancelled: nobody waits for it any more.
    if (self && self->running_.erase(serial) == 0) return;
    done(std::move(bytes));
    if ((self = weak.lock())) self->startWaiting();
  }, options);
  // The entry may already be gone if the download ended within the call, and then there is no
  // handle to keep.
  if (auto it = running_.find(serial); it != running_.end()) it->second.handle = handle;
}

}  // namespace ui
