#pragma once
// An image view: one image (or its highlighted one), or a frame animation
// played on the main loop's clock. Interaction is off by default.
#include "platform/base/main_loop.h"
#include "platform/ui/images/image.h"
#include "platform/ui/views/view.h"

#include <vector>

namespace ui {

class ImageView : public View {
 public:
  ImageView();
  explicit ImageView(Rect frame);
  explicit ImageView(ImagePtr image);

  const ImagePtr& image() const { return image_; }
  void setImage(ImagePtr image);
  const ImagePtr& highlightedImage() const { return highlightedImage_; }
  void setHighlightedImage(ImagePtr image);
  bool isHighlighted() const { return highlighted_; }
  void setHighlighted(bool on);

  // Frame animation: the images shown in turn over animationDuration
  // (1/30 s per image when 0), animationRepeatCount times (0: forever).
  std::vector<ImagePtr> animationImages;
  double animationDuration = 0;
  int animationRepeatCount = 0;
  void startAnimating();
  void stopAnimating();
  bool isAnimating() const { return animating_; }

  // What shows now: the current animation frame, else the (highlighted) image.
  ImagePtr displayedImage() const;
  // Index of the animation frame showing (-1 when not animating).
  int currentFrameIndex() const;

  Size sizeThatFits(Size size) const override;
  Size intrinsicContentSize() const override;

 private:
  double cycleDuration() const;
  ImagePtr image_;
  ImagePtr highlightedImage_;
  bool highlighted_ = false;
  bool animating_ = false;
  double animationStart_ = 0;
  platform::TimerHandle stopTimer_;
};

}  // namespace ui
