/*
 * Answers a picture request from memory, then from the disk cache, then through the fetcher, in
 * that order. A fetched reply is checked, written to disk, read back as an image and put in memory
 * before the caller hears of it. The view and button setters note the wanted address before they
 * start, so a reply can be compared with the latest wish when it arrives. The recording fetcher
 * takes the place of the network by holding callbacks until a test answers or fails an address.
 */
#include "platform/ui/images/remote_image.h"

#include "platform/ui/images/http_image_fetcher.h"

#include "platform/base/main_loop.h"
#include "platform/store/app_folders.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace ui {

uint64_t RecordingImageFetcher::fetch(const std::string& url, PictureUse, Done done) {
  requested_.push_back(url);
  // The multimap lets one address wait several times, each time under its own number. Counting up
  // before use makes the first number 1, which leaves 0 free to mean that no fetch was started.
  pending_.emplace(url, Pending{++lastId_, std::move(done)});
  return lastId_;
}

void RecordingImageFetcher::cancel(uint64_t id) {
  // Entries are keyed by address, so the number is found by a scan; an unknown number removes
  // nothing.
  std::erase_if(pending_, [id](const auto& entry) { return entry.second.id == id; });
}

bool RecordingImageFetcher::deliver(const std::string& url, const std::string& bytes) {
  auto [a, b] = pending_.equal_range(url);
  if (a == b) return false;
  // The callbacks are moved out and their entries erased before one of them runs. A callback that
  // fetches the same address again therefore adds a new waiting entry instead of changing the
  // range being walked.
  std::vector<Done> waiting;
  for (auto it = a; it != b; ++it) waiting.push_back(std::move(it->second.done));
  pending_.erase(a, b);
  for (auto& d : waiting) platform::post([d, bytes] { d(bytes); });
  platform::MainLoop::main().runPending();
  return true;
}

bool RecordingImageFetcher::fail(const std::string& url) {
  auto [a, b] = pending_.equal_range(url);
  if (a == b) return false;
  std::vector<Done> waiting;
  for (auto it = a; it != b; ++it) waiting.push_back(std::move(it->second.done));
  pending_.erase(a, b);
  // Same order as in deliver(); an empty optional is how a failed fetch is reported.
  for (auto& d : waiting) platform::post([d] { d(std::nullopt); });
  platform::MainLoop::main().runPending();
  return true;
}

RemoteImageLoader& RemoteImageLoader::shared() {
  // The lambda runs once, on the first call, so later calls do not put the default fetcher back
  // over one set with setFetcher().
  static RemoteImageLoader& loader = [] () -> RemoteImageLoader& {
    static RemoteImageLoader l;
    l.useDefaultFetcher();
    return l;
  }();
  return loader;
}

void RemoteImageLoader::useDefaultFetcher() { fetcher_ = std::make_shared<HttpImageFetcher>(); }

std::string RemoteImageLoader::diskPath(const std::string& url) const {
  // FNV-1a of the address: a fixed-width name that no address can steer.
  uint64_t h = 1469598103934665603ull;
  // Reading the bytes as unsigned keeps values above 127 from being sign-extended into the upper
  // bits. The product wraps modulo 2^64, as unsigned arithmetic guarantees.
  for (unsigned char c : url) h = (h ^ c) * 1099511628211ull;
  char name[24];
  // Sixteen hex digits, padded with zeros, plus the terminator take 17 of the 24 bytes.
  std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(h));
  return (platform::AppFolders::caches() / "RemoteImages" / name).string();
}

ImagePtr RemoteImageLoader::cachedImage(const std::string& url) {
  if (auto it = memory_.find(url); it != memory_.end()) return it->second;
  auto image = Image::withContentsOfFile(diskPath(url));
  // A miss is not remembered, so the next call looks on the disk again.
  if (image) memory_[url] = image;
  return image;
}

std::optional<Size> RemoteImageLoader::cachedSize(const std::string& url) {
  // Going through cachedImage() means that asking for a size can read the disk and fill the memory
  // cache.
  if (auto image = cachedImage(url)) return image->size();
  return std::nullopt;
}

std::optional<Size> RemoteImageLoader::memorySize(const std::string& url) const {
  if (auto it = memory_.find(url); it != memory_.end() && it->second) return it->second->size();
  return std::nullopt;
}

uint64_t RemoteImageLoader::load(const std::string& url, std::function<void(ImagePtr)> done, PictureUse use) {
  // Here `done` runs before the call returns, unlike the reply to a real fetch, and the 0 given
  // back is one that cancelLoad() ignores.
  if (!fetcher_ || url.empty()) {
    done(nullptr);
    return 0;
  }
  // The callback holds a plain pointer to the loader, so the loader has to outlive its fetches.
  return fetcher_->fetch(url, use, [this, url, done](std::optional<std::string> bytes) {
    // The header says how many pixels decoding would take: a picture over
    // the limit is refused like undecodable bytes, before it reaches the
    // disk or the memory cache.
    int width = 0, height = 0;
    // The order matters: the bytes must exist before they are read, and the size reader must have
    // filled in width and height before the limit is tested.
    if (!bytes || !imagePixelSizeOfData(*bytes, width, height) || !isPicturePixelSizeAllowed(width, height))
      return done(nullptr);
    std::string path = diskPath(url);
    std::error_code ec;
    // With an error code the call does not throw for a folder it cannot make; the write below then
    // fails and reports the failure.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    if (!platform::writeFileAtomically(path, *bytes)) return done(nullptr);
    auto image = Image::withContentsOfFile(path);
    if (!image) {
      std::filesystem::remove(path, ec);  // not a picture: keep nothing
      return done(nullptr);
    }
    // Stored before `done` runs, so a callback that asks the cache finds the image.
    memory_[url] = image;
    done(image);
  });
}

uint64_t RemoteImageLoader::loadImage(const std::string& url, std::function<void(ImagePtr)> done, PictureUse use) {
  if (auto cached = cachedImage(url)) {
    done(cached);
    return 0;
  }
  return load(url, std::move(done), use);
}

void RemoteImageLoader::cancelLoad(uint64_t id) {
  if (id != 0 && fetcher_) fetcher_->cancel(id);
}

void RemoteImageLoader::setImageWithURL(ImageView& view, const std::string& url, ImagePtr placeholder,
                                        Completion completion) {
  // Noted even when the cache can answer. If A is still being fetched and B comes from the cache,
  // A's later reply no longer matches and cannot replace B.
  wanted_[&view] = url;
  if (auto cached = cachedImage(url)) {
    view.setImage(cached);
    if (completion) completion(cached, url);
    return;
  }
  if (!view.image() && placeholder) view.setImage(placeholder);
  // A weak reference, so a running fetch does not keep a view alive that the screen has dropped.
  std::weak_ptr<View> weak = view.shared();
  load(url, [this, weak, url, completion](ImagePtr image) {
    auto v = std::dynamic_pointer_cast<ImageView>(weak.lock());
    // For an outdated request the completion is skipped as well. A failed fetch that is still
    // wanted does reach the completion, with a null image.
    if (!v || wanted_[v.get()] != url) return;
    if (image) v->setImage(image);
    if (completion) completion(image, url);
  });
}

void RemoteImageLoader::setImageWithURL(Button& button, const std::string& url, unsigned state, ImagePtr placeholder,
                                        Completion completion) {
  setButtonPicture(button, url, state, std::move(placeholder), std::move(completion), false);
}

void RemoteImageLoader::setBackgroundImageWithURL(Button& button, const std::string& url, unsigned state,
                                                  ImagePtr placeholder, Completion completion) {
  setButtonPicture(button, url, state, std::move(placeholder), std::move(completion), true);
}

void RemoteImageLoader::setButtonPicture(Button& button, const std::string& url, unsigned state, ImagePtr placeholder,
                                         Completion completion, bool background) {
  // Captured by value in the reply below, so the picture lands in the same slot and state that the
  // request named.
  auto set = [background, state](Button& b, ImagePtr image) {
    if (background) b.setBackgroundImage(std::move(image), state);
    else b.setImage(std::move(image), state);
  };
  wanted_[&button] = url;
  if (auto cached = cachedImage(url)) {
    set(button, cached);
    if (completion) completion(cached, url);
    return;
  }
  // The placeholder test looks at the slot about to be filled: a button with a foreground image
  // but no background still gets a background placeholder.
  ImagePtr current = background ? button.backgroundImageForState(state) : button.imageForState(state);
  if (!current && placeholder) set(button, placeholder);
  std::weak_ptr<View> weak = button.shared();
  load(url, [this, weak, url, set, completion](ImagePtr image) {
    auto b = std::dynamic_pointer_cast<Button>(weak.lock());
    if (!b || wanted_[b.get()] != url) return;
    if (image) set(*b, image);
    if (completion) completion(image, url);
  });
}

}  // namespace ui
