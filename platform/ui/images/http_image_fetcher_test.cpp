/*
 * Runs the fetcher against a fake transport, which holds the requests until a test answers or
 * fails them. The first tests go through the shared image loader and look at the view, the
 * loader's cache and the download folder. The later ones ask a fetcher directly and count which
 * requests are pending, to check the limits, the order and cancelling. After an answer the loop
 * has to be settled before results are checked, because what follows from it may take several
 * turns.
 */
#include "platform/ui/images/http_image_fetcher.h"

#include "platform/base/main_loop.h"
#include "platform/net/fake_transport.h"
#include "platform/store/app_folders.h"
#include "platform/store/config.h"
#include "testing/platform/png_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace ui {
namespace {

class HttpImageFetcherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::MainLoop::main().reset(std::make_shared<platform::ManualClock>());
    fake = platform::FakeTransport::installShared();
    // The loader is shared by the process, so pictures kept by an earlier test could otherwise be
    // served without a request.
    RemoteImageLoader::shared().clearMemory();
    view->setImage(old);
  }
  void TearDown() override {
    RemoteImageLoader::shared().useDefaultFetcher();
    RemoteImageLoader::shared().clearMemory();
    platform::HttpClient::setShared(nullptr);
  }
  void settle() {
    // Several rounds, so that work queued by earlier work also gets its turn.
    for (int i = 0; i < 5; ++i) platform::MainLoop::main().runPending();
  }
  size_t leftoverDownloads() {
    auto dir = platform::AppFolders::caches() / "RemoteImages" / "downloading";
    // The folder is made by the first fetch, so before that there is nothing to count.
    if (!std::filesystem::exists(dir)) return 0;
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(dir), {}));
  }
  platform::TempHome home;
  std::shared_ptr<platform::FakeTransport> fake;
  std::shared_ptr<ImageView> view = std::make_shared<ImageView>(Rect{0, 0, 100, 100});
  // The picture in the view beforehand. A failed download must leave exactly this one in place.
  ImagePtr old = Image::sized({10, 10}, 1, "old");
};

TEST_F(HttpImageFetcherTest, TheDefaultFetcherDownloadsThroughTheSharedClient) {
  auto& loader = RemoteImageLoader::shared();
  // Makes sure that the loader uses the fetcher under test and not one left by another test.
  ASSERT_TRUE(dynamic_cast<HttpImageFetcher*>(loader.fetcher().get()));
  loader.setImageWithURL(*view, "http://img.test/head.png");
  settle();
  ASSERT_EQ(fake->pending().size(), 1u);
  const auto& request = fake->pending()[0].request;
  EXPECT_EQ(request.method, "GET");
  EXPECT_EQ(request.url, "http://img.test/head.png");
  EXPECT_TRUE(request.isDownload());
  // The old picture stays while the download is under way.
  EXPECT_EQ(view->image(), old);

  // A header is enough here, since the size of the picture is read from it.
  ASSERT_TRUE(fake->answer(fake->pending()[0].id, 200, pngHeader(120, 80)));
  settle();
  ASSERT_TRUE(view->image());
  EXPECT_EQ(view->image()->size(), (Size{120, 80}));
  EXPECT_EQ(loader.cachedSize("http://img.test/head.png"), (Size{120, 80}));
  // The temporary file is removed after a success too, not just after a failure.
  EXPECT_EQ(leftoverDownloads(), 0u);
}

TEST_F(HttpImageFetcherTest, AFailedOrRefusedDownloadLeavesTheImageAndNoFile) {
  struct Case {
    const char* name;
    std::function<void(platform::FakeTransport&, uint64_t)> answer;
  };
  // The cases fail at different stages: the exchange itself, the check of the bytes as a picture,
  // and the limits. 4096 x 4097 is a single row more than the 4096 x 4096 that the next test
  // keeps.
  const Case cases[] = {
      {"status 404", [](platform::FakeTransport& f, uint64_t id) { f.answer(id, 404, "missing"); }},
      {"connection lost", [](platform::FakeTransport& f, uint64_t id) { f.fail(id, platform::HttpError::Connection); }},
      {"not a picture", [](platform::FakeTransport& f, uint64_t id) { f.answer(id, 200, "<html>"); }},
      // Pixel limits, read from the header before anything decodes.
      {"16384 x 16384", [](platform::FakeTransport& f, uint64_t id) { f.answer(id, 200, pngHeader(16384, 16384)); }},
      {"one side too long", [](platform::FakeTransport& f, uint64_t id) { f.answer(id, 200, pngHeader(8000, 10)); }},
      {"too many pixels", [](platform::FakeTransport& f, uint64_t id) { f.answer(id, 200, pngHeader(4096, 4097)); }},
      {"more bytes than the limit",
       [](platform::FakeTransport& f, uint64_t id) {
         // The header is followed by as many zero bytes as the limit allows, so the body is too
         // large by the length of the header.
         f.answer(id, 200, pngHeader(10, 10) + std::string(platform::Config::current().maxPictureBytes, '\0'));
       }},
  };
  int n = 0;
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new address for each case, so no result of an earlier case can stand in for a request.
    std::string url = "http://img.test/" + std::to_string(++n) + ".png";
    RemoteImageLoader::shared().setImageWithURL(*view, url);
    settle();
    ASSERT_FALSE(fake->pending().empty());
    c.answer(*fake, fake->pending().back().id);
    settle();
    EXPECT_EQ(view->image(), old);
    EXPECT_FALSE(RemoteImageLoader::shared().cachedSize(url));
    EXPECT_EQ(leftoverDownloads(), 0u);
  }
  // Nothing of them went into the disk cache either.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(platform::AppFolders::caches() / "RemoteImages"), {}), 1)
      << "only the downloading folder";
}

TEST_F(HttpImageFetcherTest, PicturesAtTheLimitsAreKept) {
  const platform::Config& config = platform::Config::current();
  const std::string url = "http://img.test/launch.png";
  RemoteImageLoader::shared().setImageWithURL(*view, url);
  settle();
  ASSERT_EQ(fake->pending().size(), 1u);
  // The limit travels with the request, so the transfer itself can stop early.
  EXPECT_EQ(fake->pending()[0].request.maxBodyBytes, config.maxPictureBytes);
  // Exactly at the limit of the pixels, where the picture must still be accepted.
  ASSERT_TRUE(fake->answer(fake->pending()[0].id, 200, pngHeader(4096, 4096)));
  settle();
  ASSERT_TRUE(view->image());
  EXPECT_EQ(view->image()->size(), (Size{4096, 4096}));
}

TEST_F(HttpImageFetcherTest, AFewPicturesAtATimeFromEachHostTheRestInTurn) {
  // Ten pictures from one host and two from another: four of the first and
  // both of the second go at once; each that ends lets the next of its host
  // go, in the order they were asked for.
  auto& loader = RemoteImageLoader::shared();
  std::vector<std::shared_ptr<ImageView>> views;
  auto ask = [&](const std::string& url) {
    // The views are kept in the order asked, so views[1] below belongs to "1.png".
    views.push_back(std::make_shared<ImageView>(Rect{0, 0, 10, 10}));
    loader.setImageWithURL(*views.back(), url);
  };
  for (int i = 0; i < 10; ++i) ask("http://a.test/" + std::to_string(i) + ".png");
  // The two spellings of this host differ in case, and the fetcher counts them as one.
  ask("http://B.test:81/x.png");
  ask("http://b.test:81/y.png");
  settle();
  auto running = [&] {
    std::vector<std::string> urls;
    for (const auto& p : fake->pending()) urls.push_back(p.request.url);
    return urls;
  };
  // The last two were asked for after ten others, yet they start ahead of the six that wait for
  // their own host.
  EXPECT_EQ(running(), (std::vector<std::string>{"http://a.test/0.png", "http://a.test/1.png", "http://a.test/2.png",
                                                 "http://a.test/3.png", "http://B.test:81/x.png",
                                                 "http://b.test:81/y.png"}));
  ASSERT_TRUE(fake->answer(fake->pending()[1].id, 200, pngHeader(8, 8)));
  // Once "1.png" is answered, the first pending one is still "0.png". Its failure frees a slot
  // just as a success does, so two more, 4 and 5, can start.
  ASSERT_TRUE(fake->fail(fake->pending()[0].id, platform::HttpError::Connection));
  settle();
  EXPECT_EQ(running(), (std::vector<std::string>{"http://a.test/2.png", "http://a.test/3.png", "http://B.test:81/x.png",
                                                 "http://b.test:81/y.png", "http://a.test/4.png",
                                                 "http://a.test/5.png"}));
  EXPECT_EQ(views[1]->image()->size(), (Size{8, 8}));
  while (!fake->pending().empty()) {
    ASSERT_TRUE(fake->answer(fake->pending()[0].id, 200, pngHeader(8, 8)));
    settle();
    // Up to four from the first host and the two from the second, whichever are still open.
    EXPECT_LE(fake->pending().size(), HttpImageFetcher::kPerHost + 2);
  }
  // Ten and two: each address was asked for once, with none lost in the queue.
  EXPECT_EQ(fake->requests().size(), 12u);
  EXPECT_EQ(leftoverDownloads(), 0u);
}

TEST_F(HttpImageFetcherTest, NoMoreThanSixteenAtOnceAndAFetcherThatGoesFailsThoseWaiting) {
  // Held by a shared pointer, since the fetcher's completions find it through a weak reference to
  // itself.
  auto fetcher = std::make_shared<HttpImageFetcher>();
  int failed = 0;
  // Every address has its own host, so the limit for one host never applies and only the total of
  // 16 does.
  for (int i = 0; i < 40; ++i)
    fetcher->fetch("http://h" + std::to_string(i) + ".test/p.png", PictureUse::Screen,
                   [&](std::optional<std::string> bytes) { failed += bytes ? 0 : 1; });
  settle();
  EXPECT_EQ(fake->pending().size(), HttpImageFetcher::kAtOnce);
  fetcher.reset();
  // The failures are posted by the destructor, so they arrive only once the loop has run.
  settle();
  // 40 asked less 16 running leaves 24 that were waiting.
  EXPECT_EQ(failed, 40 - static_cast<int>(HttpImageFetcher::kAtOnce));
  // The running ones still end as their exchanges do.
  while (!fake->pending().empty()) ASSERT_TRUE(fake->fail(fake->pending()[0].id, platform::HttpError::Connection));
  settle();
  // The 16 that were running still reached their callers after the fetcher had gone, which brings
  // the count to 40.
  EXPECT_EQ(failed, 40);
}

TEST_F(HttpImageFetcherTest, APagesPicturesHaveSlotsOfTheirOwnAndCancelledOnesEndQuietly) {
  auto fetcher = std::make_shared<HttpImageFetcher>();
  std::vector<std::string> ended;
  auto fetch = [&](const std::string& url, PictureUse use) {
    // The address is captured by value, because the completion runs after this helper has
    // returned.
    return fetcher->fetch(url, use, [&ended, url](std::optional<std::string>) { ended.push_back(url); });
  };
  // A page's hundred pictures on a slow host fill the page's slots for it...
  std::vector<uint64_t> page;
  for (int i = 0; i < 100; ++i) page.push_back(fetch("http://slow.test/p" + std::to_string(i) + ".png", PictureUse::WebPage));
  settle();
  // Four are running and 96 wait.
  EXPECT_EQ(fake->pending().size(), HttpImageFetcher::kPerHost);
  // ...and a screen's picture from the same host starts at once.
  fetch("http://slow.test/goods.png", PictureUse::Screen);
  settle();
  // The four of the page don't count against the screen's slots, so a fifth request is open to the
  // same host.
  ASSERT_EQ(fake->pending().size(), HttpImageFetcher::kPerHost + 1);
  EXPECT_EQ(fake->pending().back().request.url, "http://slow.test/goods.png");
  // The page is left (the last asked first, so that none that waits starts
  // as a running one stops): what waits never starts, what runs stops, and
  // no completion runs for any of them.
  for (auto id = page.rbegin(); id != page.rend(); ++id) fetcher->cancel(*id);
  settle();
  ASSERT_EQ(fake->pending().size(), 1u);
  EXPECT_EQ(fake->pending()[0].request.url, "http://slow.test/goods.png");
  // Four of the page and one of the screen were ever sent, so cancelling started none of the 96
  // that waited.
  EXPECT_EQ(fake->requests().size(), HttpImageFetcher::kPerHost + 1);
  EXPECT_TRUE(ended.empty());
  // The cancelled downloads leave no partial files behind, even though their callers hear nothing.
  EXPECT_EQ(leftoverDownloads(), 0u);
  ASSERT_TRUE(fake->answer(fake->pending()[0].id, 200, pngHeader(8, 8)));
  settle();
  // The screen's picture is untouched by the cancelling and is the one completion that runs.
  EXPECT_EQ(ended, (std::vector<std::string>{"http://slow.test/goods.png"}));
}

}  // namespace
}  // namespace ui
