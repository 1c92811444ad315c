// Pictures from the network whose header asks for more pixels than the
// screens need: a few kilobytes of PNG that would decode to gigabytes. The
// whole road runs for real: the libcurl client on loopback, the remote-image
// loader with its disk cache, and the renderer painting the view.
#include "platform/base/main_loop.h"
#include "platform/net/curl_transport.h"
#include "platform/render/renderer.h"
#include "platform/store/app_folders.h"
#include "platform/ui/images/http_image_fetcher.h"
#include "platform/ui/images/image_view.h"
#include "platform/ui/images/png_file.h"
#include "platform/ui/images/remote_image.h"
#include "platform/ui/web/web_view.h"
#include "testing/platform/loopback_server.h"
#include "testing/platform/render_test_support.h"
#include "testing/platform/resident_memory.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <zlib.h>

#include <filesystem>

namespace platform::render {
namespace {

// A black-and-white PNG of w x h pixels, all zero: a row of w/8 bytes
// deflates to almost nothing, so 16384 x 16384 is some 33 kB.
std::string bilevelPng(uint32_t w, uint32_t h) {
  z_stream z{};
  deflateInit(&z, 9);
  const std::string row(1 + (w + 7) / 8, '\0');  // filter byte, then the pixels
  std::string idat;
  std::string buffer(1 << 16, '\0');
  for (uint32_t y = 0; y < h; ++y) {
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(row.data()));
    z.avail_in = static_cast<uInt>(row.size());
    const int flush = y + 1 == h ? Z_FINISH : Z_NO_FLUSH;
    do {
      z.next_out = reinterpret_cast<Bytef*>(buffer.data());
      z.avail_out = static_cast<uInt>(buffer.size());
      deflate(&z, flush);
      idat.append(buffer.data(), buffer.size() - z.avail_out);
    } while (z.avail_out == 0);
  }
  deflateEnd(&z);
  // 1 bit, grey, deflate, no filter, no interlace
  return ui::pngFile(w, h, std::string("\x01\x00\x00\x00\x00", 5), idat);
}

class RemotePictureLimitsTest : public ::testing::Test {
 protected:
  void SetUp() override { useRealNetwork(); }
  void TearDown() override {
    leaveRealNetwork();
    server.reset();
  }

  // Loads `url` into a fresh image view with a placeholder, paints it, and
  // says whether the loader handed over a picture.
  bool loadAndPaint(const std::string& url, std::shared_ptr<ui::ImageView>& view) {
    view = std::make_shared<ui::ImageView>(ui::Rect{0, 0, 120, 120});
    bool done = false, got = false;
    auto completion = [&](ui::ImagePtr image, const std::string&) {
      done = true;
      got = image != nullptr;
    };
    ui::RemoteImageLoader::shared().setImageWithURL(*view, url, placeholder, completion);
    EXPECT_TRUE(MainLoop::main().runUntil([&] { return done; }, 20)) << url;
    EXPECT_TRUE(renderView(*view, 2));
    return got;
  }

  size_t diskCacheFiles() {
    size_t files = 0;
    std::error_code ec;
    for (std::filesystem::recursive_directory_iterator it(AppFolders::caches() / "RemoteImages", ec), end;
         !ec && it != end; it.increment(ec))
      files += it->is_regular_file() ? 1 : 0;
    return files;
  }

  TempHome home;
  std::unique_ptr<testing::LoopbackServer> server = std::make_unique<testing::LoopbackServer>();
  ui::ImagePtr placeholder = ui::Image::sized({20, 20}, 1, "placeholder");
};

TEST_F(RemotePictureLimitsTest, GiantPngsKeepThePlaceholderCostNoMemoryAndAreNotCached) {
  const std::string huge = bilevelPng(16384, 16384);
  const std::string larger = bilevelPng(22000, 22000);
  const std::string small = bilevelPng(64, 48);
  ASSERT_LT(huge.size(), 64u * 1024);
  server->server().Get("/huge.png", [&](const httplib::Request&, httplib::Response& res) {
    res.set_content(huge, "image/png");
  });
  server->server().Get("/larger.png", [&](const httplib::Request&, httplib::Response& res) {
    res.set_content(larger, "image/png");
  });
  server->server().Get("/small.png", [&](const httplib::Request&, httplib::Response& res) {
    res.set_content(small, "image/png");
  });
  ASSERT_TRUE(server->start());

  testing::MemoryRise rise;
  for (const char* path : {"/huge.png", "/larger.png"}) {
    std::shared_ptr<ui::ImageView> view;
    EXPECT_FALSE(loadAndPaint(server->url(path), view)) << path;
    EXPECT_EQ(view->image(), placeholder) << path;
    EXPECT_FALSE(ui::RemoteImageLoader::shared().cachedImage(server->url(path))) << path;
    EXPECT_EQ(diskCacheFiles(), 0u) << path;
    rise.sample();
  }
  EXPECT_LT(rise.bytes(), 100 * 1024 * 1024);

  // The same road takes a picture of a sensible size, into both caches.
  std::shared_ptr<ui::ImageView> view;
  EXPECT_TRUE(loadAndPaint(server->url("/small.png"), view));
  ASSERT_TRUE(view->image());
  EXPECT_EQ(view->image()->size(), (ui::Size{64, 48}));
  EXPECT_EQ(diskCacheFiles(), 1u);
}

TEST(RemotePicturesOnAPageTest, ThirtyPicturesOfTheLargestSizeStayWithinTheBudget) {
  // Thirty pictures of 4096 x 4096, each within the picture limits, on one
  // page: 64 MB each once decoded. Drawing them used to keep every one.
  TempHome home;
  MainLoop::main().reset(std::make_shared<ManualClock>());
  auto fetcher = std::make_shared<ui::RecordingImageFetcher>();
  ui::RemoteImageLoader::shared().setFetcher(fetcher);
  ui::WebView::setFetchesPages(true);
  std::string html = "<body style='margin:0'>";
  for (int i = 0; i < 30; ++i) html += "<img src='/big/" + std::to_string(i) + ".png' width=60 height=60>";
  auto web = std::make_shared<ui::WebView>(ui::Rect{0, 0, 375, 667});
  web->loadHTMLString(html, "http://shop.test/page.html");
  for (int i = 0; i < 4; ++i) MainLoop::main().runPending();
  ASSERT_EQ(fetcher->requested().size(), 30u);
  const std::string picture = bilevelPng(4096, 4096);
  const std::vector<std::string> urls = fetcher->requested();
  for (const std::string& url : urls) fetcher->deliver(url, picture);
  for (int i = 0; i < 4 && web->isLoading(); ++i) MainLoop::main().runPending();
  ASSERT_FALSE(web->isLoading());
  ASSERT_TRUE(web->page());

  auto canvas = renderView(*web, 2);
  ASSERT_TRUE(canvas);
  EXPECT_LT(testing::ResidentMemory::peak(), 300 << 20);
  EXPECT_LE(decodedPictureBytes(), kDecodedPictureBudget);
  // The pictures are there (black), not their placeholders.
  EXPECT_TRUE(closeTo(canvas->pixel(2 * 30, 2 * 30), ui::Color::black(), 0.05));
  EXPECT_TRUE(closeTo(canvas->pixel(2 * (29 % 6 * 60 + 30), 2 * (29 / 6 * 60 + 30)), ui::Color::black(), 0.05));

  ui::WebView::setFetchesPages(false);
  ui::RemoteImageLoader::shared().useDefaultFetcher();
  ui::RemoteImageLoader::shared().clearMemory();
}

}  // namespace
}  // namespace platform::render
