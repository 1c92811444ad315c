#include "core/ui/feedback/nuvrel_indicator.h"

#include "platform/ui/views/screen.h"

#include <mutex>

namespace nuvrel {

std::shared_ptr<NuvrelIndicator> NuvrelIndicator::getInstance() {
  static std::mutex lock;
  static std::shared_ptr<NuvrelIndicator> instance;
  std::lock_guard<std::mutex> guard(lock);
  if (!instance) instance = std::make_shared<NuvrelIndicator>();
  return instance;
}

NuvrelIndicator::NuvrelIndicator() : ui::View(ui::Rect{0, 0, 0, 0}) {
  // The holder sees only the box: the indicator itself has no size, so it
  // never takes a touch (hit testing stops at its empty bounds).
  setBackgroundColor(std::nullopt);
  setAccessibilityIdentifier("NuvrelIndicator");
  box_ = std::make_shared<ui::View>();
  box_->setBackgroundColor(ui::Color::black().withAlpha(0.8));
  box_->layer().cornerRadius = 10;
  box_->setClipsToBounds(true);
  frames_ = std::make_shared<ui::ImageView>(ui::Rect{5, 5, kBoxSide - 10, kBoxSide - 10});
  for (const char* name : {"loading1", "loading3", "loading2"}) {
    auto image = ui::Image::named(name);
    // Without the resource the frame still counts (and draws as a named box).
    frames_->animationImages.push_back(image ? image : ui::Image::sized({kBoxSide - 10, kBoxSide - 10}, 2, name));
  }
  frames_->animationDuration = kCycle;
  frames_->animationRepeatCount = 0;
  box_->addSubview(frames_);
  addSubview(box_);
  placeBox();
}

void NuvrelIndicator::placeBox() {
  ui::Rect screen = ui::Screen::mainScreen().bounds();
  box_->setFrame({screen.width() / 2 - kBoxSide / 2, screen.height() / 2 - kBoxSide / 2, kBoxSide, kBoxSide});
}

void NuvrelIndicator::startAnimation(ui::View& view) {
  animating_ = true;
  placeBox();
  frames_->startAnimating();
  auto self = shared();
  if (superview() != &view) {
    removeFromSuperview();
    view.addSubview(self);
  } else {
    view.bringSubviewToFront(this);
  }
}

void NuvrelIndicator::stopAnimation() {
  animating_ = false;
  frames_->stopAnimating();
  auto keep = shared();
  removeFromSuperview();
}

}  // namespace nuvrel
