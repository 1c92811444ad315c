/*
 * Keeps an image, an optional highlighted one and a frame animation, and works out which picture
 * shows at the moment it is asked. No timer steps the frames: the index is computed from the main
 * loop's clock and the start time, and the one timer only ends a run with a limited repeat count.
 */
#include "platform/ui/images/image_view.h"

#include <cmath>

namespace ui {

ImageView::ImageView() { setUserInteractionEnabled(false); }

ImageView::ImageView(Rect frame) : View(frame) { setUserInteractionEnabled(false); }

ImageView::ImageView(ImagePtr image) : image_(std::move(image)) {
  setUserInteractionEnabled(false);
  if (image_) setFrame({0, 0, image_->size().width, image_->size().height});
}

void ImageView::setImage(ImagePtr image) {
  image_ = std::move(image);
  setNeedsDisplay();
}

void ImageView::setHighlightedImage(ImagePtr image) {
  highlightedImage_ = std::move(image);
  setNeedsDisplay();
}

void ImageView::setHighlighted(bool on) {
  highlighted_ = on;
  setNeedsDisplay();
}

double ImageView::cycleDuration() const {
  // Without a set duration, three images take 3 / 30 = 0.1 s a cycle.
  return animationDuration > 0 ? animationDuration : animationImages.size() / 30.0;
}

void ImageView::startAnimating() {
  if (animationImages.empty()) return;
  auto& loop = platform::MainLoop::main();
  animating_ = true;
  animationStart_ = loop.now();
  // A timer left from an earlier run would otherwise end this one too soon.
  stopTimer_.cancel();
  if (animationRepeatCount > 0) {
    // The handle is ours, so the timer dies with the view.
    stopTimer_ = loop.after(cycleDuration() * animationRepeatCount, [this] { animating_ = false; });
  }
}

void ImageView::stopAnimating() {
  animating_ = false;
  stopTimer_.cancel();
}

int ImageView::currentFrameIndex() const {
  if (!animating_ || animationImages.empty()) return -1;
  double cycle = cycleDuration();
  double t = platform::MainLoop::main().now() - animationStart_;
  size_t n = animationImages.size();
  if (cycle <= 0) return 0;
  double within = std::fmod(t, cycle);
  // With four images over 1 s, 0.5 s in gives 0.5 / 0.25 = frame 2. The small addition stops
  // rounding from showing the previous frame at a boundary; it can also reach n, hence the min
  // below.
  size_t i = static_cast<size_t>(std::floor(within / (cycle / n) + 1e-9));
  return static_cast<int>(std::min(i, n - 1));
}

ImagePtr ImageView::displayedImage() const {
  int i = currentFrameIndex();
  if (i >= 0) return animationImages[static_cast<size_t>(i)];
  if (highlighted_ && highlightedImage_) return highlightedImage_;
  return image_;
}

Size ImageView::sizeThatFits(Size) const {
  auto img = image_ ? image_ : (animationImages.empty() ? nullptr : animationImages.front());
  return img ? img->size() : Size{};
}

Size ImageView::intrinsicContentSize() const {
  auto img = image_ ? image_ : (animationImages.empty() ? nullptr : animationImages.front());
  return img ? img->size() : Size{-1, -1};
}

}  // namespace ui
