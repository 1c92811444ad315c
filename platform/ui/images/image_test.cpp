/*
 * Checks how images are found by name and how operations on them are recorded. The fixture writes
 * small files into a temporary folder and points the image lookup at it, then restores the old
 * folder, because that setting and the registered images are shared by the whole process. Lookups
 * run under a chosen screen scale, since the scale decides which file is picked.
 */
#include "platform/ui/images/image.h"

#include "platform/store/device_profile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace ui {
namespace {

namespace fs = std::filesystem;

// Just enough of a PNG for its header to give a pixel size.
void writePng(const fs::path& path, unsigned w, unsigned h) {
  unsigned char bytes[24] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  for (int i = 0; i < 4; ++i) {
    // PNG stores its sizes with the high byte first: a width of 50 becomes 0, 0, 0, 50 in bytes 16
    // to 19.
    bytes[16 + i] = static_cast<unsigned char>(w >> (24 - 8 * i));
    bytes[20 + i] = static_cast<unsigned char>(h >> (24 - 8 * i));
  }
  // The temporary stream closes at the end of this statement, so the file is complete before a
  // test reads it.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<char*>(bytes), sizeof bytes);
}

class ImageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folder.
    dir = fs::temp_directory_path() / ("ui_image_test_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    previous = Image::resourceFolder();
    Image::setResourceFolder(dir.string());
    // 50 x 40 at 2x and 75 x 60 at 3x are both 25 x 20 points, so only the file name tells which
    // was picked.
    writePng(dir / "tab_home@2x.png", 50, 40);
    writePng(dir / "tab_home@3x.png", 75, 60);
    writePng(dir / "only2x@2x.png", 40, 40);
    writePng(dir / "plain.png", 10, 12);
    std::ofstream(dir / "broken.png") << "not an image";
  }
  void TearDown() override {
    Image::setResourceFolder(previous);
    Image::clearRegistered();
    fs::remove_all(dir);
  }
  fs::path dir;
  std::string previous;
};

TEST_F(ImageTest, NamedImagesPickTheScreensScaleAndReportPointSizes) {
  struct Case {
    double screenScale;
    const char* name;
    const char* file;  // nullptr: nothing found
    Size size;
  };
  const Case cases[] = {
      {2, "tab_home", "tab_home@2x.png", {25, 20}},
      {3, "tab_home", "tab_home@3x.png", {25, 20}},
      {3, "only2x", "only2x@2x.png", {20, 20}},
      {2, "plain", "plain.png", {10, 12}},
      {2, "plain.png", "plain.png", {10, 12}},
      {3, "tab_home.png", "tab_home@3x.png", {25, 20}},
      {2, "missing", nullptr, {}},
      {2, "broken", nullptr, {}},
      {2, "../etc/passwd", nullptr, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " @" + std::to_string(c.screenScale));
    auto profile = platform::DeviceProfile::phone375x667();
    profile.scale = c.screenScale;
    // Must be in place before the lookup below, and lasts until the end of this pass of the loop.
    platform::ScopedDeviceProfile scoped(profile);
    auto img = Image::named(c.name);
    if (!c.file) {
      EXPECT_EQ(img, nullptr);
      continue;
    }
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(fs::path(img->path()).filename(), c.file);
    EXPECT_EQ(img->size(), c.size);
    EXPECT_EQ(img->name(), c.name);
  }
}

TEST_F(ImageTest, RegisteredImagesWinAndOperationsAreRecordedInOrder) {
  // The folder also has a tab_home, of 25 x 20 points, so a size of 30 x 30 proves that the
  // registered one won.
  Image::registerNamed("tab_home", {30, 30}, 2);
  auto img = Image::named("tab_home");
  ASSERT_TRUE(img);
  EXPECT_EQ(img->size(), (Size{30, 30}));
  auto done = img->resizable({5, 5, 5, 5})->blended(BlendMode::DestinationIn, Color::rgb(255, 0, 0));
  ASSERT_EQ(done->operations().size(), 2u);
  EXPECT_EQ(done->operations()[0].kind, ImageOperation::Kind::Resizable);
  EXPECT_EQ(done->operations()[1].blend, BlendMode::DestinationIn);
  EXPECT_EQ(done->capInsets(), (EdgeInsets{5, 5, 5, 5}));
  EXPECT_EQ(done->description(), "tab_home (30, 30) resizable blend destinationIn #FF0000");
  // Screens pass the platform's integers.
  EXPECT_EQ(blendModeFromInteger(22), BlendMode::DestinationIn);
  EXPECT_EQ(blendModeFromInteger(0), BlendMode::Normal);
  EXPECT_EQ(blendModeFromInteger(27), BlendMode::PlusLighter);
  // 27 is the last integer with a blend mode; values on either side of 0 to 27 give no mode.
  EXPECT_EQ(blendModeFromInteger(28), std::nullopt);
  EXPECT_EQ(blendModeFromInteger(-1), std::nullopt);
}

}  // namespace
}  // namespace ui
