/*
 * Checks that picture bytes become a cached file with the right size in points, and that encoding
 * depends on the installed encoder. The encoder is global, so the second test clears it before and
 * after use.
 */
#include "platform/ui/images/image_codec.h"

#include "platform/store/app_folders.h"
#include "testing/platform/png_test_support.h"

#include <gtest/gtest.h>

namespace ui {
namespace {

TEST(ImageCodecTest, DataBecomesAPictureOnlyWhenItIsOne) {
  platform::TempHome home;
  auto a = imageWithData(pngHeader(128, 64), 2);
  ASSERT_TRUE(a);
  // 128 x 64 pixels at scale 2.
  EXPECT_EQ(a->size(), (Size{64, 32}));
  EXPECT_TRUE(a->path().starts_with((platform::AppFolders::caches() / "ImageData").string()));
  EXPECT_EQ(imageWithData(pngHeader(128, 64), 2)->path(), a->path());  // the same bytes, the same file
  EXPECT_FALSE(imageWithData("<html>not a picture</html>"));
  EXPECT_FALSE(imageWithData(""));
}

TEST(ImageCodecTest, WithoutAnEncoderNothingIsEncoded) {
  // Starts from a known state, whatever encoder was installed before.
  setImageEncoder(nullptr);
  EXPECT_FALSE(imageJPEGRepresentation(Image::sized({10, 10}), 0.2));
  int calls = 0;
  setImageEncoder([&](const ImagePtr&, ImageFileType type, double quality) -> std::optional<std::string> {
    ++calls;
    EXPECT_EQ(type, ImageFileType::Jpeg);
    EXPECT_DOUBLE_EQ(quality, 1);  // clamped
    return std::string("bytes");
  });
  EXPECT_EQ(imageJPEGRepresentation(Image::sized({10, 10}), 7), "bytes");
  EXPECT_FALSE(imageJPEGRepresentation(nullptr, 0.2));
  // The null image was turned away before the encoder was called.
  EXPECT_EQ(calls, 1);
  // The installed lambda refers to the local counter, so it must not outlive this test.
  setImageEncoder(nullptr);
}

}  // namespace
}  // namespace ui
