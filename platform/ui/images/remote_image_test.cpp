/*
 * Drives the shared loader with a recording fetcher, so each test decides when and in what order
 * replies arrive. The fixture starts a view with an old image, which makes it visible whether a
 * request kept, replaced or ignored what was there. Since the loader is one object for the whole
 * process, its fetcher and memory cache are set up before each test and put back afterwards.
 */
#include "platform/ui/images/remote_image.h"

#include "platform/base/main_loop.h"
#include "platform/store/app_folders.h"
#include "testing/platform/png_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace ui {
namespace {

// The head of a PNG of `w` x `h` pixels: enough for the size reader.
class RemoteImageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::MainLoop::main().reset(std::make_shared<platform::ManualClock>());
    RemoteImageLoader::shared().setFetcher(fetcher);
    RemoteImageLoader::shared().clearMemory();
    view->setImage(old);
  }
  void TearDown() override {
    // Without this the shared loader would hold on to this test's fetcher, and later users would
    // wait for replies nobody gives.
    RemoteImageLoader::shared().useDefaultFetcher();
    RemoteImageLoader::shared().clearMemory();
  }
  platform::TempHome home;
  // Shared with the loader, so the test can answer the requests the loader makes.
  std::shared_ptr<RecordingImageFetcher> fetcher = std::make_shared<RecordingImageFetcher>();
  std::shared_ptr<ImageView> view = std::make_shared<ImageView>(Rect{0, 0, 100, 100});
  ImagePtr old = Image::sized({10, 10}, 1, "old");
  ImagePtr placeholder = Image::sized({10, 10}, 1, "placeholder");
};

TEST_F(RemoteImageTest, KeepsTheOldImageUntilTheNewOneArrivesAndCachesIt) {
  auto& loader = RemoteImageLoader::shared();
  loader.setImageWithURL(*view, "http://img.test/a.png", placeholder);
  EXPECT_EQ(fetcher->requested(), (std::vector<std::string>{"http://img.test/a.png"}));
  // The view already had an image, so the placeholder passed above is not used.
  EXPECT_EQ(view->image(), old);
  EXPECT_FALSE(loader.cachedSize("http://img.test/a.png"));
  ASSERT_TRUE(fetcher->deliver("http://img.test/a.png", pngHeader(200, 100)));
  ASSERT_TRUE(view->image());
  EXPECT_EQ(view->image()->size(), (Size{200, 100}));
  EXPECT_EQ(loader.cachedSize("http://img.test/a.png"), (Size{200, 100}));

  // From the disk cache after the memory is gone: no second fetch.
  loader.clearMemory();
  // A new view has no image of its own, so what it shows below must come from the cache.
  auto other = std::make_shared<ImageView>();
  loader.setImageWithURL(*other, "http://img.test/a.png");
  EXPECT_EQ(fetcher->requested().size(), 1u);
  EXPECT_EQ(other->image()->size(), (Size{200, 100}));
  // The file name is the hash written as 16 hex digits, whatever the length of the address.
  for (auto& e : std::filesystem::directory_iterator(platform::AppFolders::caches() / "RemoteImages"))
    EXPECT_EQ(e.path().filename().string().size(), 16u);
}

TEST_F(RemoteImageTest, FailuresAndNonPicturesLeaveTheImageAndPlaceholderOnlyFillsAnEmptyView) {
  auto& loader = RemoteImageLoader::shared();
  loader.setImageWithURL(*view, "http://img.test/b.png", placeholder);
  fetcher->fail("http://img.test/b.png");
  EXPECT_EQ(view->image(), old);
  loader.setImageWithURL(*view, "http://img.test/c.png", placeholder);
  // This fetch succeeds, but the bytes have no readable picture size, so they are refused before
  // anything is written.
  fetcher->deliver("http://img.test/c.png", "<html>not found</html>");
  EXPECT_EQ(view->image(), old);
  EXPECT_FALSE(loader.cachedSize("http://img.test/c.png"));

  auto empty = std::make_shared<ImageView>();
  // This request stays unanswered, so the placeholder is what remains in the view.
  loader.setImageWithURL(*empty, "http://img.test/d.png", placeholder);
  EXPECT_EQ(empty->image(), placeholder);
}

TEST_F(RemoteImageTest, ALateReplyForAnOldAddressIsIgnored) {
  auto& loader = RemoteImageLoader::shared();
  loader.setImageWithURL(*view, "http://img.test/1.png");
  loader.setImageWithURL(*view, "http://img.test/2.png");
  fetcher->deliver("http://img.test/2.png", pngHeader(20, 20));
  // The view now wants 2.png and ignores this image, but the loader still caches it. The button
  // below relies on that: it gets its 10 x 10 picture at once, without another delivery.
  fetcher->deliver("http://img.test/1.png", pngHeader(10, 10));
  EXPECT_EQ(view->image()->size(), (Size{20, 20}));

  auto button = std::make_shared<Button>();
  loader.setImageWithURL(*button, "http://img.test/1.png", kControlStateNormal);  // cached now
  EXPECT_EQ(button->imageForState(kControlStateNormal)->size(), (Size{10, 10}));
}

}  // namespace
}  // namespace ui
