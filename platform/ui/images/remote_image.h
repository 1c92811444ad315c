#pragma once
// The remote-image loader of image views and buttons: fetches an address,
// keeps the bytes in a disk cache under Caches/RemoteImages (file names are
// hashes of the address, never the address itself) and the images in a
// memory cache. While a fetch runs the view keeps the image it has (the
// placeholder shows only when it has none); a failed fetch leaves it as it
// is; a reply for an address the view no longer wants is ignored.
// The fetching itself is a small interface: the app connects the HTTP
// client, tests a recording fetcher they answer by hand.
#include "platform/ui/controls/button.h"
#include "platform/ui/images/image_view.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {

// Whom a picture is fetched for: a web page's pictures never hold back the
// screens' own.
enum class PictureUse { Screen, WebPage };

class ImageFetcher {
 public:
  using Done = std::function<void(std::optional<std::string> bytes)>;
  virtual ~ImageFetcher() = default;
  // Calls `done` later on the main loop, with nothing on failure; gives
  // the fetch's number (never 0) for cancel().
  virtual uint64_t fetch(const std::string& url, PictureUse use, Done done) = 0;
  // Drops a fetch: waiting, it never starts; running, its exchange stops.
  // Its `done` never runs. A number that ended or never was does nothing.
  virtual void cancel(uint64_t id) = 0;
};

// The stand-in: records every address and answers when told.
class RecordingImageFetcher : public ImageFetcher {
 public:
  uint64_t fetch(const std::string& url, PictureUse use, Done done) override;
  void cancel(uint64_t id) override;
  const std::vector<std::string>& requested() const { return requested_; }
  // Fetches asked for and neither answered nor cancelled.
  size_t waiting() const { return pending_.size(); }
  // Answers every pending fetch of `url`; false when none waits.
  bool deliver(const std::string& url, const std::string& bytes);
  bool fail(const std::string& url);

 private:
  struct Pending {
    uint64_t id;
    Done done;
  };
  std::vector<std::string> requested_;
  std::multimap<std::string, Pending> pending_;
  uint64_t lastId_ = 0;
};

class RemoteImageLoader {
 public:
  static RemoteImageLoader& shared();
  // The fetcher is the HTTP client's (HttpImageFetcher) unless replaced.
  void setFetcher(std::shared_ptr<ImageFetcher> fetcher) { fetcher_ = std::move(fetcher); }
  const std::shared_ptr<ImageFetcher>& fetcher() const { return fetcher_; }
  void useDefaultFetcher();
  // Drops the memory cache (the disk cache stays).
  void clearMemory() { memory_.clear(); }

  using Completion = std::function<void(ImagePtr image, const std::string& url)>;
  void setImageWithURL(ImageView& view, const std::string& url, ImagePtr placeholder = nullptr,
                       Completion completion = {});
  void setImageWithURL(Button& button, const std::string& url, unsigned state, ImagePtr placeholder = nullptr,
                       Completion completion = {});
  // The same for the button's background picture (stretched over the button).
  void setBackgroundImageWithURL(Button& button, const std::string& url, unsigned state,
                                 ImagePtr placeholder = nullptr, Completion completion = {});
  // The image of `url` from the caches, else fetched for `use` and checked
  // like any other; `done` gets nothing on failure (at once when cached).
  // Gives the fetch's number for cancelLoad (0 when none was needed).
  uint64_t loadImage(const std::string& url, std::function<void(ImagePtr)> done, PictureUse use = PictureUse::Screen);
  // Stops a fetch loadImage started; its `done` never runs.
  void cancelLoad(uint64_t id);
  // The image of `url` from memory or disk; nothing when not cached.
  ImagePtr cachedImage(const std::string& url);
  // The size in points of the cached image of `url`.
  std::optional<Size> cachedSize(const std::string& url);
  // The size in points of the image of `url` held in memory; the disk is
  // not read.
  std::optional<Size> memorySize(const std::string& url) const;

 private:
  uint64_t load(const std::string& url, std::function<void(ImagePtr)> done, PictureUse use = PictureUse::Screen);
  void setButtonPicture(Button& button, const std::string& url, unsigned state, ImagePtr placeholder,
                        Completion completion, bool background);
  std::string diskPath(const std::string& url) const;
  std::shared_ptr<ImageFetcher> fetcher_;
  std::map<std::string, ImagePtr> memory_;
  // What each view last asked for, so late replies for old addresses drop.
  std::map<const void*, std::string> wanted_;
};

}  // namespace ui
