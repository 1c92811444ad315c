#pragma once
// A ring of dots whose bright spot runs around once a second: dot i sits at
// angle i x 2pi / n + pi/4 on a circle inside the view; each tick every dot's
// tag steps down by one (wrapping to n - 1) and its alpha follows its tag.
#include "core/ui/helpers/theme.h"
#include "platform/base/main_loop.h"
#include "platform/ui/views/view.h"

#include <memory>
#include <vector>

namespace nuvrel {

class TFIndicatorView : public ui::View {
 public:
  explicit TFIndicatorView(ui::Rect frame = {});

  unsigned numOfObjects() const { return numOfObjects_; }
  // Makes that many new dots (tags 0 up) and lays them out again.
  void setNumOfObjects(unsigned count);
  ui::Size objectSize() const { return objectSize_; }
  void setObjectSize(ui::Size size);
  ui::Color color() const { return color_; }
  void setColor(ui::Color color) { color_ = color; }

  // Starts the ticks (one timer at most) and shows the view.
  void startAnimating();
  // Stops and drops the timer and hides the view.
  void stopAnimating();
  bool isAnimating() const { return timer_.active(); }

  const std::vector<std::shared_ptr<ui::View>>& dots() const { return dots_; }
  // One step of the ring (what each timer tick does).
  void tick();

  void layoutSubviews() override { layoutDots(); }

 private:
  void makeDots();
  void layoutDots();

  unsigned numOfObjects_ = 10;
  ui::Size objectSize_{3, 3};
  ui::Color color_ = kAccentBlue;
  std::vector<std::shared_ptr<ui::View>> dots_;
  platform::TimerHandle timer_;
};

}  // namespace nuvrel
