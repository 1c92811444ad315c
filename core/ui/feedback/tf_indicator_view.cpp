/*
 * Animates a ring by changing the dots' alpha while their positions stay fixed. layoutDots places
 * them, and tick rotates the tags and derives alpha and colour from them, so a new colour shows
 * from the next tick.
 */
#include "core/ui/feedback/tf_indicator_view.h"

#include "core/model/weak_self.h"
#include <algorithm>
#include <cmath>
#include <numbers>

namespace nuvrel {

TFIndicatorView::TFIndicatorView(ui::Rect frame) : ui::View(frame) {
  setBackgroundColor(ui::Color::clear());
  makeDots();
}

void TFIndicatorView::makeDots() {
  // The superview also holds the old dots, so clearing the vector alone would leave them on
  // screen.
  for (auto& dot : dots_) dot->removeFromSuperview();
  dots_.clear();
  for (unsigned i = 0; i < numOfObjects_; ++i) {
    auto dot = std::make_shared<ui::View>();
    dot->setTag(static_cast<int>(i));
    dot->setUserInteractionEnabled(false);
    addSubview(dot);
    dots_.push_back(dot);
  }
  layoutDots();
}

void TFIndicatorView::layoutDots() {
  if (numOfObjects_ == 0) return;
  ui::Rect b = bounds();
  double cx = b.midX(), cy = b.midY();
  // Inset by half a dot so the dots stay inside: a 40 x 40 view with 3 x 3 dots gives 20 - 1.5 =
  // 18.5.
  double radius = std::min(b.width(), b.height()) / 2 - std::max(objectSize_.width, objectSize_.height) / 2;
  for (size_t i = 0; i < dots_.size(); ++i) {
    double angle = static_cast<double>(i) * 2 * std::numbers::pi / numOfObjects_ + std::numbers::pi / 4;
    dots_[i]->setBounds({0, 0, objectSize_.width, objectSize_.height});
    dots_[i]->setCenter({cx + radius * std::cos(angle), cy + radius * std::sin(angle)});
  }
}

void TFIndicatorView::setNumOfObjects(unsigned count) {
  numOfObjects_ = count;
  makeDots();
}

void TFIndicatorView::setObjectSize(ui::Size size) {
  objectSize_ = size;
  layoutDots();
}

void TFIndicatorView::startAnimating() {
  if (!timer_.active() && numOfObjects_ > 0) {
    // Ten dots tick every 0.1 seconds, one turn a second; zero dots would divide by zero.
    timer_ = platform::every(1.0 / numOfObjects_, memberAction(this, &TFIndicatorView::tick));
  }
  setHidden(false);
}

void TFIndicatorView::stopAnimating() {
  timer_.cancel();
  timer_ = platform::TimerHandle();
  setHidden(true);
}

void TFIndicatorView::tick() {
  const double n = numOfObjects_;
  const int quarter = static_cast<int>(numOfObjects_ / 4);
  for (auto& dot : dots_) {
    int tag = dot->tag() - 1;
    if (tag < 0) tag = static_cast<int>(numOfObjects_) - 1;
    dot->setTag(tag);
    // With ten dots quarter is 2: tag 9 gives 0.8, tag 2 gives 0.1, and tags 1 and 0 are
    // invisible.
    double alpha = (tag - quarter + 1) / n;
    dot->setAlpha(alpha > 0 ? alpha : 0);
    dot->setBackgroundColor(color_);
  }
}

}  // namespace nuvrel
