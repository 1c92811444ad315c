#pragma once
// The one loading indicator of the whole app: a dark rounded box in the
// middle of the screen playing three frames. Screens move it to their own
// view while they wait; showing it on a second view takes it off the first,
// and one stop takes it away wherever it is.
#include "platform/ui/images/image_view.h"
#include "platform/ui/views/view.h"

#include <memory>

namespace nuvrel {

class NuvrelIndicator : public ui::View {
 public:
  // The shared indicator, made on first call (thread-safe).
  static std::shared_ptr<NuvrelIndicator> getInstance();

  // Puts the indicator into `view` (out of any other) and starts the frames.
  void startAnimation(ui::View& view);
  // Stops the frames and takes the indicator out of its view.
  void stopAnimation();
  bool isAnimating() const { return animating_; }

  // The dark box (76 x 76, centred on the main screen in the holder's
  // coordinates) and the image view playing the frames in it.
  std::shared_ptr<ui::View> box() const { return box_; }
  std::shared_ptr<ui::ImageView> frameView() const { return frames_; }

  static constexpr double kBoxSide = 76;
  static constexpr double kCycle = 0.5;

  // Use getInstance(); public only for std::make_shared.
  NuvrelIndicator();

 private:
  void placeBox();
  std::shared_ptr<ui::View> box_;
  std::shared_ptr<ui::ImageView> frames_;
  bool animating_ = false;
};

}  // namespace nuvrel
