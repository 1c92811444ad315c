/*
 * Provides a picture picker and a cropper as view controllers that report their results to a
 * delegate. The picker takes its pictures from a simulated device, one process-wide table of
 * sources and cameras that static methods fill and query. A tap goes by index through the checks
 * in pickImageAtIndex to the delegate. In the cropper, dragging and zooming both end in one method
 * that keeps the image over the crop frame, and confirming converts that placement into a crop of
 * the image. Both hold their delegate weakly and do nothing when it is gone.
 */
#include "platform/ui/images/image_picker.h"

#include "platform/ui/views/gesture.h"
#include "platform/ui/views/screen.h"
#include "platform/ui/views/view.h"

#include <algorithm>
#include <map>

namespace ui {

namespace {

struct Source {
  bool available = false;
  std::vector<ImagePtr> images;
  std::vector<std::string> mediaTypes;
};

// The starting state, to which resetDevice returns: both photo sources are available but hold no
// pictures, and the camera is off.
struct Device {
  std::map<ImagePickerSourceType, Source> sources;
  std::map<ImagePickerCameraDevice, bool> cameras;
  Device() {
    sources[ImagePickerSourceType::PhotoLibrary] = {true, {}, {kMediaTypeImage}};
    sources[ImagePickerSourceType::SavedPhotosAlbum] = {true, {}, {kMediaTypeImage}};
    sources[ImagePickerSourceType::Camera] = {false, {}, {}};
  }
};

Device& device() {
  static Device d;
  return d;
}

constexpr double kBarHeight = kStatusBarHeight + kNavigationBarHeight;
constexpr double kThumb = 75;
constexpr double kThumbGap = 4;
constexpr double kCropperBarHeight = 60;

}  // namespace

// ---- the device

bool ImagePickerController::isSourceTypeAvailable(ImagePickerSourceType type) {
  // Indexing adds a default entry for an unknown type, and that entry is unavailable.
  return device().sources[type].available;
}

std::vector<std::string> ImagePickerController::availableMediaTypesForSourceType(ImagePickerSourceType type) {
  auto& s = device().sources[type];
  return s.available ? s.mediaTypes : std::vector<std::string>{};
}

bool ImagePickerController::isCameraDeviceAvailable(ImagePickerCameraDevice d) {
  // The source is tested first, so a camera device counts only while the camera source is on. A
  // device that was not set reads as false.
  return isSourceTypeAvailable(ImagePickerSourceType::Camera) && device().cameras[d];
}

void ImagePickerController::setSource(ImagePickerSourceType type, bool available, std::vector<ImagePtr> images,
                                      std::vector<std::string> mediaTypes) {
  device().sources[type] = {available, std::move(images), std::move(mediaTypes)};
  // Turning the camera on without having named any device gives it a rear one. Devices already
  // set, even to false, are left alone.
  if (type == ImagePickerSourceType::Camera && available && device().cameras.empty())
    device().cameras[ImagePickerCameraDevice::Rear] = true;
}

void ImagePickerController::setCameraDeviceAvailable(ImagePickerCameraDevice d, bool available) {
  device().cameras[d] = available;
}

std::vector<ImagePtr> ImagePickerController::sourceImages(ImagePickerSourceType type) {
  auto& s = device().sources[type];
  // Pictures stored for an unavailable source stay hidden rather than being deleted.
  return s.available ? s.images : std::vector<ImagePtr>{};
}

void ImagePickerController::resetDevice() { device() = Device(); }

// ---- the picker

ImagePickerController::ImagePickerController() = default;

// Builds the screen once from the source as it is at load time; the camera gets a viewfinder and
// shutter, other sources a grid of thumbnails.
void ImagePickerController::viewDidLoad() {
  auto root = view();
  root->setBackgroundColor(Color::white());
  Rect b = root->bounds();
  bool camera = sourceType == ImagePickerSourceType::Camera;

  auto bar = std::make_shared<View>(Rect{0, 0, b.width(), kBarHeight});
  bar->setBackgroundColor(Color::rgb(247, 247, 247));
  bar->setAutoresizingMask(kAutoresizingFlexibleWidth);
  auto title = std::make_shared<Label>(Rect{80, kStatusBarHeight, b.width() - 160, kNavigationBarHeight});
  title->setText(camera ? "相机" : "照片");
  title->setTextAlignment(TextAlignment::Center);
  title->setFont(Font::boldSystem(17));
  bar->addSubview(title);
  auto cancelButton = std::make_shared<Button>(Rect{b.width() - 70, kStatusBarHeight, 60, kNavigationBarHeight});
  cancelButton->setTitle(kCancelTitle);
  cancelButton->setTitleColor(defaultTintColor());
  cancelButton->setAutoresizingMask(kAutoresizingFlexibleLeftMargin);
  cancelButton->addTarget(this, [this](Control&) { cancel(); }, kControlEventTouchUpInside);
  bar->addSubview(cancelButton);
  root->addSubview(bar);

  auto images = sourceImages(sourceType);
  if (camera) {
    // The viewfinder shows what the shutter would take.
    auto finder = std::make_shared<ImageView>(Rect{0, kBarHeight, b.width(), b.height() - kBarHeight - 100});
    finder->setBackgroundColor(Color::black());
    finder->setContentMode(ContentMode::ScaleAspectFit);
    // The first picture stands for the camera's view, and the shutter picks that same index 0.
    if (!images.empty()) finder->setImage(images.front());
    root->addSubview(finder);
    auto shutter = std::make_shared<Button>(Rect{(b.width() - 70) / 2, b.height() - 85, 70, 70});
    shutter->setTitle(kShutterTitle);
    shutter->setBackgroundColor(Color::rgb(230, 230, 230));
    shutter->layer().cornerRadius = 35;
    shutter->setTitleColor(Color::black());
    shutter->addTarget(this, [this](Control&) { pickImageAtIndex(0); }, kControlEventTouchUpInside);
    root->addSubview(shutter);
    return;
  }
  // As many pictures to a row as fit, sharing out the row's width.
  int perRow = std::max(1, static_cast<int>((b.width() - kThumbGap) / (kThumb + kThumbGap)));
  // The gaps on both edges and between pictures are taken off first. At width 375, four fit and
  // each side is (375 - 20) / 4 = 88.75.
  double side = (b.width() - kThumbGap * (perRow + 1)) / perRow;
  for (size_t i = 0; i < images.size(); ++i) {
    // With four to a row, index 5 lands in row 1, column 1.
    int row = static_cast<int>(i) / perRow, col = static_cast<int>(i) % perRow;
    auto thumb = std::make_shared<Button>(Rect{kThumbGap + col * (side + kThumbGap),
                                               kBarHeight + kThumbGap + row * (side + kThumbGap), side, side});
    thumb->setBackgroundImage(images[i]);
    // Tags start at 1, so the picture at index 0 has tag 1.
    thumb->setTag(static_cast<int>(i) + 1);
    // Copied for the lambda, which runs long after the loop variable is gone.
    int index = static_cast<int>(i);
    thumb->addTarget(this, [this, index](Control&) { pickImageAtIndex(index); }, kControlEventTouchUpInside);
    root->addSubview(thumb);
    pictures_.push_back(std::move(thumb));
  }
}

// Reads the source again and checks the index against its current list. True means that the
// picture passed the checks and was handed on, not that a delegate received it.
bool ImagePickerController::pickImageAtIndex(int index) {
  auto images = sourceImages(sourceType);
  if (index < 0 || static_cast<size_t>(index) >= images.size()) return false;
  // The picker's own mediaTypes must ask for images, whatever the source offers.
  if (std::find(mediaTypes.begin(), mediaTypes.end(), kMediaTypeImage) == mediaTypes.end()) return false;
  finishWith(images[static_cast<size_t>(index)]);
  return true;
}

void ImagePickerController::finishWith(ImagePtr image) {
  auto d = delegate.lock();
  if (!d) return;
  // With editing allowed, the picture is also passed as the edited one, unchanged.
  PickedMediaInfo info{kMediaTypeImage, image, allowsEditing ? image : nullptr};
  d->imagePickerController(*this, info);
}

void ImagePickerController::cancel() {
  if (auto d = delegate.lock()) d->imagePickerControllerDidCancel(*this);
}

// ---- the cropper

ImageCropperViewController::ImageCropperViewController(ImagePtr image, Rect cropFrame, double limitScaleRatio)
    : image_(std::move(image)), cropFrame_(cropFrame), limit_(std::max(1.0, limitScaleRatio)) {}

// The larger of the two ratios makes the image fill the frame both ways. A 400 x 200 image in a
// 300 x 300 frame has ratios 0.75 and 1.5; 1.5 shows it at 600 x 300, while 0.75 would leave half
// the height empty.
double ImageCropperViewController::coverScale() const {
  if (!image_ || image_->size().width <= 0 || image_->size().height <= 0) return 1;
  return std::max(cropFrame_.width() / image_->size().width, cropFrame_.height() / image_->size().height);
}

void ImageCropperViewController::viewDidLoad() {
  auto root = view();
  root->setBackgroundColor(Color::black());
  root->setClipsToBounds(true);
  Rect b = root->bounds();
  imageView_ = std::make_shared<ImageView>();
  imageView_->setImage(image_);
  root->addSubview(imageView_);
  // Shades over what lies outside the frame, and the frame's edge.
  Rect c = cropFrame_;
  // The top and bottom shades span the full width and the side ones only the frame's height, so
  // none overlap and darken a strip twice.
  for (Rect r : {Rect{0, 0, b.width(), c.minY()}, Rect{0, c.maxY(), b.width(), b.height() - c.maxY()},
                 Rect{0, c.minY(), c.minX(), c.height()}, Rect{c.maxX(), c.minY(), b.width() - c.maxX(), c.height()}}) {
    auto shade = std::make_shared<View>(r);
    shade->setBackgroundColor(Color::black().withAlpha(0.5));
    // The shades lie over the image and must not take the touches meant for moving it.
    shade->setUserInteractionEnabled(false);
    root->addSubview(shade);
    shades_.push_back(shade);
  }
  auto edge = std::make_shared<View>(c);
  // No fill, only a border, so the picture shows through.
  edge->setBackgroundColor(std::nullopt);
  edge->layer().borderColor = Color::white();
  edge->layer().borderWidth = 1;
  edge->setUserInteractionEnabled(false);
  root->addSubview(edge);

  auto bar = std::make_shared<View>(Rect{0, b.height() - kCropperBarHeight, b.width(), kCropperBarHeight});
  bar->setBackgroundColor(Color::black().withAlpha(0.7));
  auto back = std::make_shared<Button>(Rect{0, 0, 100, kCropperBarHeight});
  back->setTitle(cancelTitle);
  back->setTitleColor(Color::white());
  back->addTarget(this, [this](Control&) { cancel(); }, kControlEventTouchUpInside);
  auto done = std::make_shared<Button>(Rect{b.width() - 100, 0, 100, kCropperBarHeight});
  done->setTitle(confirmTitle);
  done->setTitleColor(Color::white());
  done->addTarget(this, [this](Control&) { confirm(); }, kControlEventTouchUpInside);
  bar->addSubview(back);
  bar->addSubview(done);
  root->addSubview(bar);

  auto pan = std::make_shared<PanGestureRecognizer>();
  pan->addTarget(this, [this](GestureRecognizer& g) {
    auto& p = static_cast<PanGestureRecognizer&>(g);
    // The translation is added to the origin saved at the start, not to the current one, which
    // would count the earlier movement again on each change.
    if (p.state() == GestureState::Began) panStart_ = imageFrame_.origin;
    if (p.state() != GestureState::Began && p.state() != GestureState::Changed) return;
    Point t = p.translationInView(nullptr);
    Rect f = imageFrame_;
    f.origin = {panStart_.x + t.x, panStart_.y + t.y};
    place(f);
  });
  root->addGestureRecognizer(pan);
  // Spreading the fingers zooms in, within 1..limitScaleRatio.
  auto pinch = std::make_shared<PinchGestureRecognizer>();
  pinch->addTarget(this, [this](GestureRecognizer& g) {
    auto& p = static_cast<PinchGestureRecognizer&>(g);
    // The pinch scale is relative to the start of the gesture, so it multiplies the zoom saved
    // then: from zoom 2, a spread of 1.5 asks for 3.
    if (p.state() == GestureState::Began) pinchStart_ = zoom_;
    if (p.state() == GestureState::Began || p.state() == GestureState::Changed) setZoomScale(pinchStart_ * p.scale());
  });
  root->addGestureRecognizer(pinch);

  Size s = image_ ? image_->size() : Size{};
  double k = coverScale();
  Size shown{s.width * k, s.height * k};
  // Starts centred on the frame at the smallest size that covers it.
  place({c.midX() - shown.width / 2, c.midY() - shown.height / 2, shown.width, shown.height});
}

// The one place that stores the image's position, used by loading, dragging and zooming alike. For
// a frame from x 10 to 310 and an image 600 wide, the origin may run from -290, where the right
// edges meet, to 10, where the left edges meet.
void ImageCropperViewController::place(Rect f) {
  // The image always covers the frame.
  Rect c = cropFrame_;
  f.origin.x = std::clamp(f.origin.x, c.maxX() - f.width(), c.minX());
  f.origin.y = std::clamp(f.origin.y, c.maxY() - f.height(), c.minY());
  imageFrame_ = f;
  if (imageView_) imageView_->setFrame(f);
}

void ImageCropperViewController::setZoomScale(double scale) {
  // Loading places the image at its starting position. Doing it first gives the zoom a frame to
  // work from and keeps a later load from undoing the change.
  loadViewIfNeeded();
  // The constructor raises the limit to at least 1, so the bounds are in order.
  zoom_ = std::clamp(scale, 1.0, limit_);
  Size s = image_ ? image_->size() : Size{};
  double k = coverScale() * zoom_;
  Rect old = imageFrame_;
  Size shown{s.width * k, s.height * k};
  // Keeps the point under the frame's centre where it is.
  Point c{cropFrame_.midX(), cropFrame_.midY()};
  // The frame's centre as a fraction of the image. With the centre at 160 and a 600 wide image at
  // x -290, it is 0.75; at 1200 wide the new x is 160 - 900 = -740. Near an edge, place may still
  // shift the result.
  double fx = old.width() > 0 ? (c.x - old.x()) / old.width() : 0.5;
  double fy = old.height() > 0 ? (c.y - old.y()) / old.height() : 0.5;
  place({c.x - fx * shown.width, c.y - fy * shown.height, shown.width, shown.height});
}

void ImageCropperViewController::moveImageBy(double dx, double dy) {
  loadViewIfNeeded();
  Rect f = imageFrame_;
  f.origin = {f.x() + dx, f.y() + dy};
  place(f);
}

// Converts the crop frame from view to image points. One factor serves both axes because the image
// is scaled evenly. A 400 x 200 image shown 600 x 300 at x -140 has factor 1.5, so a 300 x 300
// frame at x 10, level with the image's top, gives x 100, y 0 and 200 x 200.
Rect ImageCropperViewController::cropRectInImage() const {
  if (!image_ || imageFrame_.width() <= 0 || imageFrame_.height() <= 0) return {};
  double k = imageFrame_.width() / image_->size().width;
  Rect c = cropFrame_;
  return {(c.x() - imageFrame_.x()) / k, (c.y() - imageFrame_.y()) / k, c.width() / k, c.height() / k};
}

void ImageCropperViewController::confirm() {
  // The crop is computed from the image's placement, which exists only after loading.
  loadViewIfNeeded();
  auto d = delegate.lock();
  if (!d) return;
  // The crop is recorded on a new descriptor and the original stays as it was. The delegate gets
  // null when there is no image or nothing of it is left.
  ImagePtr edited = image_ ? image_->cropped(cropRectInImage()) : nullptr;
  d->imageCropper(*this, edited);
}

void ImageCropperViewController::cancel() {
  if (auto d = delegate.lock()) d->imageCropperDidCancel(*this);
}

}  // namespace ui
