/*
 * Draws a star rating as two stacked layers of five image views and turns a position along the row
 * into whole stars. Taps and setScore both end in changeStarForegroundViewWithPoint, which narrows
 * the filled layer and then tells the delegate. Colour and picture changes go through onMain,
 * store the new value and let applyLayer push it to one layer's stars. The filled layer's width is
 * the only record of the rating, and shownStars reads it back.
 */
#include "core/ui/controls/rating_stars_view.h"

#include "core/model/weak_self.h"
#include "platform/base/main_loop.h"
#include "platform/ui/views/touch.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace nuvrel {

namespace {
constexpr int kStars = 5;

// The picture tinted as the stars are: the colour over the image, its shading kept.
ui::ImagePtr gradientTinted(const ui::ImagePtr& image, ui::Color tint) {
  return image ? image->tinted(tint, ui::BlendMode::Overlay) : nullptr;
}
}  // namespace

RatingStarsView::RatingStarsView(ui::Rect frame) : ui::View(frame) { commonInit(); }

RatingStarsView::RatingStarsView(ui::Rect frame, int64_t numberOfStar) : RatingStarsView(frame) {
  numberOfStar_ = numberOfStar;
}

void RatingStarsView::commonInit() {
  numberOfStar_ = kStars;
  // No name is set yet, so the stars start without pictures. The filled layer is added last to lie
  // on top, and it begins at full width, which reads as five stars in a non-empty frame.
  starBackgroundView_ = buidlStarViewWithImageName(backgroundImageName_, false);
  starForegroundView_ = buidlStarViewWithImageName(foregroundImageName_, true);
  addSubview(starBackgroundView_);
  addSubview(starForegroundView_);
}

std::shared_ptr<ui::View> RatingStarsView::buidlStarViewWithImageName(const std::string& name, bool isForeground) {
  ui::Rect b = bounds();
  auto layer = std::make_shared<ui::View>(b);
  // Clipping is what hides stars when the layer is narrowed, as the star frames inside it stay
  // put.
  layer->setClipsToBounds(true);
  layer->setBackgroundColor(std::nullopt);
  auto& list = isForeground ? foregroundImages_ : backgroundImages_;
  ui::Color tint = isForeground ? foregroundViewColor_ : backgroundViewColor_;
  for (int i = 0; i < kStars; ++i) {
    auto star = std::make_shared<ui::ImageView>(ui::Rect{b.width() * i / kStars, 0, b.width() / kStars, b.height()});
    star->setImage(gradientTinted(name.empty() ? nullptr : ui::Image::named(name), tint));
    layer->addSubview(star);
    list.push_back(star);
  }
  return layer;
}

void RatingStarsView::onMain(std::function<void(RatingStarsView&)> change) {
  if (platform::MainLoop::main().isMainThread()) {
    change(*this);
    return;
  }
  // The change is only posted, so a caller off the main thread can still read the old value until
  // the loop runs it.
  platform::MainLoop::main().post(
      guarded(this, [change = std::move(change)](RatingStarsView& self) { change(self); }));
}

// Reads the stored name and tint, so a setter must assign its field before calling. A colour
// change passes over stars without a picture; the stored tint is used once a name arrives.
void RatingStarsView::applyLayer(bool foreground, bool newImage) {
  auto& list = foreground ? foregroundImages_ : backgroundImages_;
  if (list.empty()) return;
  ui::Color tint = foreground ? foregroundViewColor_ : backgroundViewColor_;
  const std::string& name = foreground ? foregroundImageName_ : backgroundImageName_;
  for (auto& star : list) {
    if (newImage) {
      star->setImage(gradientTinted(ui::Image::named(name), tint));
    } else if (auto current = star->image()) {
      star->setImage(gradientTinted(current, tint));
    }
  }
  setNeedsLayout();
  setNeedsDisplay();
}

void RatingStarsView::setForegroundViewColor(ui::Color color) {
  onMain([color](RatingStarsView& v) {
    v.foregroundViewColor_ = color;
    v.applyLayer(true, false);
  });
}

void RatingStarsView::setBackgroundViewColor(ui::Color color) {
  onMain([color](RatingStarsView& v) {
    v.backgroundViewColor_ = color;
    v.applyLayer(false, false);
  });
}

void RatingStarsView::setForegroundImageName(const std::string& name) {
  // The name is captured by value because the caller's string may be gone when a posted change
  // runs.
  onMain([name](RatingStarsView& v) {
    v.foregroundImageName_ = name;
    v.applyLayer(true, true);
  });
}

void RatingStarsView::setBackgroundImageName(const std::string& name) {
  onMain([name](RatingStarsView& v) {
    v.backgroundImageName_ = name;
    v.applyLayer(false, true);
  });
}

// Clamps x to the row and rounds its fraction to two decimals before rounding to stars: at 41.6 of
// 140 the fraction 0.297 becomes 0.30, times five is 1.5, and two stars show. A result of zero is
// raised to one.
void RatingStarsView::changeStarForegroundViewWithPoint(ui::Point point) {
  double width = bounds().width();
  double x = std::clamp(point.x, 0.0, std::max(0.0, width));
  // Two decimals, as the rating was always written and read back.
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%0.2f", width > 0 ? x / width : 0.0);
  double fraction = std::strtod(buffer, nullptr);
  int stars = static_cast<int>(std::round(fraction * kStars));
  if (stars == 0) stars = 1;
  // The frame changes before the delegate is called, so a delegate that asks shownStars gets the
  // new count.
  starForegroundView_->setFrame({0, 0, stars * width / kStars, bounds().height()});
  if (auto d = delegate.lock()) d->starRatingView(*this, static_cast<float>(stars));
}

int RatingStarsView::shownStars() const {
  double width = bounds().width();
  // Rounds because the division can land just under a whole number, where truncation would lose a
  // star. A row without width gives 0.
  return width > 0 ? static_cast<int>(std::lround(starForegroundView_->frame().width() * kStars / width)) : 0;
}

void RatingStarsView::setScore(float score, bool animated) { setScore(score, animated, [](bool) {}); }

void RatingStarsView::setScore(float score, bool animated, std::function<void(bool)> completion) {
  double s = std::clamp(static_cast<double>(score), 0.0, 1.0);
  ui::Point point{s * bounds().width(), 0};
  if (!animated) {
    changeStarForegroundViewWithPoint(point);
    return;
  }
  View::animateWithDuration(
      kAnimationDuration,
      [this, point] { changeStarForegroundViewWithPoint(point); },
      [completion = std::move(completion)](bool finished) {
        if (completion) completion(finished);
      });
}

void RatingStarsView::touchesEnded(const ui::Touches& touches, const ui::Event&) {
  if (touches.empty()) return;
  ui::Point p = touches.front()->locationInView(this);
  // Lifting the finger outside the row rates nothing, and only the first touch is looked at.
  if (!pointInside(p, nullptr)) return;
  View::animateWithDuration(kAnimationDuration, [this, p] { changeStarForegroundViewWithPoint(p); });
}

}  // namespace nuvrel
