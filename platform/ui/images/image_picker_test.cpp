/*
 * Drives the picker and the cropper with simulated touches in a window and checks what their
 * delegate hears. Each test puts a controller on screen with show, taps its buttons, and reads the
 * lists and counters of one recording delegate. The device's sources are class-level state, so the
 * fixture resets them around each test, and a test fills a source before showing its picker.
 */
#include "platform/ui/images/image_picker.h"

#include "platform/base/main_loop.h"
#include "platform/ui/controllers/application.h"
#include "platform/ui/views/touch_driver.h"
#include "platform/ui/controllers/window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ui {
namespace {

// Plays both delegate roles. Picker and cropper hold their delegate weakly, so the fixture's own
// pointer keeps this object alive through a test.
struct Heard : ImagePickerControllerDelegate, ImageCropperDelegate {
  std::vector<ImagePtr> picked;
  int cancels = 0;
  std::vector<ImagePtr> cropped;
  int cropCancels = 0;
  void imagePickerController(ImagePickerController&, const PickedMediaInfo& info) override {
    EXPECT_EQ(info.mediaType, kMediaTypeImage);
    picked.push_back(info.originalImage);
  }
  void imagePickerControllerDidCancel(ImagePickerController&) override { ++cancels; }
  void imageCropper(ImageCropperViewController&, ImagePtr edited) override { cropped.push_back(edited); }
  void imageCropperDidCancel(ImageCropperViewController&) override { ++cropCancels; }
};

class PickerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::MainLoop::main().reset(std::make_shared<platform::ManualClock>());
    Application::reset();
    ImagePickerController::resetDevice();
  }
  void TearDown() override {
    ImagePickerController::resetDevice();
    Application::reset();
  }
  // The layout pass at the end gives the views their frames, which tap needs to find a point to
  // touch.
  std::shared_ptr<Window> show(std::shared_ptr<ViewController> root) {
    auto w = std::make_shared<Window>();
    w->setFrame({0, 0, 375, 667});
    w->setRootViewController(std::move(root));
    w->makeKeyAndVisible();
    w->layoutIfNeeded();
    return w;
  }
  // Taps the first shown view with `text` (or `view`) through hit testing.
  void tap(const std::shared_ptr<Window>& w, const View& v) {
    TouchSequence touch(w, testing::visibleCenter(v));
    touch.end();
    // Runs what the touch left queued on the main loop, so the expectations after a tap see its
    // effect.
    platform::MainLoop::main().runPending();
  }
  // Searches depth first, a view before its subviews, and gives null when nothing matches. The
  // tests dereference the result at once, so the text must be in the tree.
  static View* findText(View& root, const std::string& text) {
    if (root.textContent() == text) return &root;
    for (auto& s : root.subviews())
      if (auto* f = findText(*s, text)) return f;
    return nullptr;
  }
  std::shared_ptr<Heard> heard = std::make_shared<Heard>();
};

TEST_F(PickerTest, SourcesAreWhatTheDeviceSaysTheyAre) {
  EXPECT_TRUE(ImagePickerController::isSourceTypeAvailable(ImagePickerSourceType::PhotoLibrary));
  EXPECT_FALSE(ImagePickerController::isSourceTypeAvailable(ImagePickerSourceType::Camera));
  EXPECT_TRUE(ImagePickerController::availableMediaTypesForSourceType(ImagePickerSourceType::Camera).empty());
  EXPECT_FALSE(ImagePickerController::isCameraDeviceAvailable(ImagePickerCameraDevice::Rear));

  ImagePickerController::setSource(ImagePickerSourceType::Camera, true, {Image::sized({800, 600})});
  EXPECT_TRUE(ImagePickerController::isSourceTypeAvailable(ImagePickerSourceType::Camera));
  EXPECT_EQ(ImagePickerController::availableMediaTypesForSourceType(ImagePickerSourceType::Camera),
            (std::vector<std::string>{kMediaTypeImage}));
  // Making the camera source available brings the rear camera with it, but not the front one.
  EXPECT_TRUE(ImagePickerController::isCameraDeviceAvailable(ImagePickerCameraDevice::Rear));
  EXPECT_FALSE(ImagePickerController::isCameraDeviceAvailable(ImagePickerCameraDevice::Front));
  ImagePickerController::setSource(ImagePickerSourceType::PhotoLibrary, false);
  EXPECT_FALSE(ImagePickerController::isSourceTypeAvailable(ImagePickerSourceType::PhotoLibrary));
}

TEST_F(PickerTest, TappingAPictureHandsItOverAndCancelSaysSo) {
  auto a = Image::sized({1280, 960}, 1, "a");
  auto b = Image::sized({640, 640}, 1, "b");
  ImagePickerController::setSource(ImagePickerSourceType::PhotoLibrary, true, {a, b});
  auto picker = std::make_shared<ImagePickerController>();
  picker->delegate = heard;
  auto w = show(picker);
  ASSERT_EQ(picker->pictureButtons().size(), 2u);
  // Tapping the second button checks the order too: a picker that mixed up its indexes would hand
  // over a.
  tap(w, *picker->pictureButtons()[1]);
  ASSERT_EQ(heard->picked.size(), 1u);
  EXPECT_EQ(heard->picked[0], b);

  tap(w, *findText(*picker->view(), "取消"));
  EXPECT_EQ(heard->cancels, 1);
  EXPECT_EQ(heard->picked.size(), 1u);
  // The source holds two images, so index 5 is out of range and is refused with false.
  EXPECT_FALSE(picker->pickImageAtIndex(5));
}

TEST_F(PickerTest, TheCameraTakesItsPictureWithTheShutter) {
  auto shot = Image::sized({1000, 800}, 1, "shot");
  ImagePickerController::setSource(ImagePickerSourceType::Camera, true, {shot});
  auto picker = std::make_shared<ImagePickerController>();
  picker->sourceType = ImagePickerSourceType::Camera;
  picker->delegate = heard;
  auto w = show(picker);
  tap(w, *findText(*picker->view(), "拍照"));
  EXPECT_EQ(heard->picked, (std::vector<ImagePtr>{shot}));
}

TEST_F(PickerTest, CropperCoversTheFrameZoomsWithinItsLimitAndCropsWhatIsUnderTheFrame) {
  auto image = Image::sized({1280, 640}, 1, "wide");
  auto cropper = std::make_shared<ImageCropperViewController>(image, Rect{0, 100, 375, 375}, 3);
  cropper->delegate = heard;
  auto w = show(cropper);
  // Covering the square: 375 high, centred.
  EXPECT_DOUBLE_EQ(cropper->imageFrame().height(), 375);
  // The frame is 375 square, so the image's height decides the scale: 375 / 640 = 0.5859375. The
  // width becomes 1280 * 0.5859375 = 750, and centring puts x at (375 - 750) / 2 = -187.5.
  EXPECT_DOUBLE_EQ(cropper->imageFrame().width(), 750);
  EXPECT_DOUBLE_EQ(cropper->imageFrame().x(), -187.5);
  Rect part = cropper->cropRectInImage();
  // The 187.5 points hidden on the left are 187.5 / 0.5859375 = 320 in image points.
  EXPECT_DOUBLE_EQ(part.x(), 320);
  EXPECT_DOUBLE_EQ(part.width(), 640);

  cropper->setZoomScale(5);
  EXPECT_DOUBLE_EQ(cropper->zoomScale(), 3);
  EXPECT_NEAR(cropper->cropRectInImage().width(), 640.0 / 3, 1e-9);
  cropper->setZoomScale(0.2);
  EXPECT_DOUBLE_EQ(cropper->zoomScale(), 1);

  // A pinch zooms from where it began, about the frame's centre, within the limit.
  {
    PinchSequence pinch(w, {187.5, 287.5});
    pinch.scaleTo(2);
    EXPECT_DOUBLE_EQ(cropper->zoomScale(), 2);
    EXPECT_DOUBLE_EQ(cropper->imageFrame().midX(), 187.5);
    pinch.scaleTo(4);
    EXPECT_DOUBLE_EQ(cropper->zoomScale(), 3);
  }
  {
    // A pinch multiplies the zoom it began with, here 3: a scale of 0.5 gives 1.5, and 0.1 gives
    // 0.3, which is raised to 1.
    PinchSequence pinch(w, {187.5, 287.5});
    pinch.scaleTo(0.5);
    EXPECT_DOUBLE_EQ(cropper->zoomScale(), 1.5);
    pinch.scaleTo(0.1);
    EXPECT_DOUBLE_EQ(cropper->zoomScale(), 1);
  }

  // Dragging far to the right stops with the image's left edge at the frame's.
  testing::drag(*cropper->view(), 300, 0);
  // At zoom 1 only 187.5 points are hidden on the left, so the 300 point drag is cut short there.
  EXPECT_DOUBLE_EQ(cropper->imageFrame().x(), 0);

  tap(w, *findText(*cropper->view(), "确定"));
  ASSERT_EQ(heard->cropped.size(), 1u);
  ASSERT_TRUE(heard->cropped[0]);
  EXPECT_EQ(heard->cropped[0]->size(), (Size{640, 640}));
  ASSERT_EQ(heard->cropped[0]->operations().size(), 1u);
  // The crop is kept as a recorded operation in image points; x is 0 because the drag brought the
  // image's left edge to the frame's.
  EXPECT_EQ(heard->cropped[0]->operations()[0].rect, (Rect{0, 0, 640, 640}));

  tap(w, *findText(*cropper->view(), "返回"));
  EXPECT_EQ(heard->cropCancels, 1);
}

}  // namespace
}  // namespace ui
