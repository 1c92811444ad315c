/*
 * Turns pan gestures and programmatic calls into changes of the bounds origin, and tells observers
 * and the delegate about them. Drags, deceleration steps and animated moves all end in the
 * one-argument setContentOffset, which does not clamp, so callers that need a resting position
 * pass through clampedOffset first. A release goes from handlePan to endDrag, which picks a
 * target, and on to startDeceleration, which walks there on a repeating timer. A new drag or a
 * call to the animated setter stops that timer first, since its next step would overwrite the new
 * offset.
 */
#include "platform/ui/lists/scroll_view.h"

#include <algorithm>
#include <cmath>

namespace ui {

ScrollView::ScrollView() : ScrollView(Rect{}) {}

ScrollView::ScrollView(Rect frame) : View(frame) {
  setClipsToBounds(true);
  pan_ = std::make_shared<PanGestureRecognizer>();
  // The recognizer lives in this view; it reaches back through a raw pointer.
  pan_->addTarget(this, [this](GestureRecognizer& g) { handlePan(static_cast<PanGestureRecognizer&>(g)); });
  pan_->cancelsTouchesInView = true;
  addGestureRecognizer(pan_);
}

ScrollView::~ScrollView() = default;

// Null when no delegate is set or it has gone. The raw pointer does not keep the delegate alive.
ScrollViewDelegate* ScrollView::scrollDelegate() const { return delegate.lock().get(); }

template <class F>
void ScrollView::notifyObservers(F f) {
  // Iterating over a copy lets a callback add or remove observers without upsetting the loop. One
  // added during the round is first called in the next round; one removed during it is still
  // called if it is alive. Expired entries are dropped afterwards.
  auto list = observers_;
  for (auto& w : list)
    if (auto o = w.lock()) f(*o);
  std::erase_if(observers_, [](const auto& w) { return w.expired(); });
}

void ScrollView::addScrollObserver(std::weak_ptr<ScrollObserver> observer) { observers_.push_back(std::move(observer)); }

void ScrollView::removeScrollObserver(const ScrollObserver* observer) {
  std::erase_if(observers_, [&](const auto& w) {
    auto o = w.lock();
    return !o || o.get() == observer;
  });
}

void ScrollView::setContentSize(Size size) {
  // An unchanged size stops here, which keeps observers that set the size themselves from looping.
  // The offset is left alone even if the content shrinks below it.
  if (size == contentSize_) return;
  contentSize_ = size;
  contentSizeDidChange();
  notifyObservers([&](ScrollObserver& o) { o.scrollViewContentSizeDidChange(*this); });
}

void ScrollView::setContentOffset(Point offset) {
  Rect b = bounds();
  // This comes before the equality check, so setting the same offset outside an animation block
  // still ends the presentation of an earlier animated change.
  if (auto run = AnimationSupport::currentRun()) offsetAnimation_ = OffsetAnimation{b.origin, offset, run};
  else offsetAnimation_.reset();
  if (b.origin == offset) return;
  b.origin = offset;
  // The bounds change before anyone is told, so the subclass hook, the observers and the delegate,
  // called in that order, read the new offset.
  setBounds(b);
  contentOffsetDidChange();
  notifyObservers([&](ScrollObserver& o) { o.scrollViewContentOffsetDidChange(*this); });
  if (auto* d = scrollDelegate()) d->scrollViewDidScroll(*this);
}

Rect ScrollView::presentedBounds(double now) const {
  Rect b = bounds();
  if (!offsetAnimation_) return b;
  auto run = offsetAnimation_->run.lock();
  // The real bounds are used once the run is gone or done, or when the origin no longer matches
  // the animation's end because something else moved it. Otherwise the origin is interpolated:
  // from 0 to 300 at progress 0.25 gives 75.
  if (!run || run->done || b.origin != offsetAnimation_->to) return b;
  const double p = run->progressAt(now);
  const Point& from = offsetAnimation_->from;
  const Point& to = offsetAnimation_->to;
  b.origin = {from.x + (to.x - from.x) * p, from.y + (to.y - from.y) * p};
  return b;
}

void ScrollView::setContentOffset(Point offset, bool animated, std::function<void(bool)> completion) {
  stopDecelerating();
  setContentOffset(offset);
  // Without animation the completion runs before this call returns, and the delegate gets no
  // end-of-animation event.
  if (!animated) {
    if (completion) completion(true);
    return;
  }
  auto weak = std::weak_ptr<View>(shared());
  animationTimer_ = platform::after(kScrollAnimationDuration, [this, weak, completion = std::move(completion)] {
    // The timer can fire after the view has been destroyed, so the weak pointer is checked before
    // anything is reached through this.
    if (weak.expired()) return;
    if (auto* d = scrollDelegate()) d->scrollViewDidEndScrollingAnimation(*this);
    if (completion) completion(true);
  });
}

void ScrollView::setContentInset(EdgeInsets inset) {
  if (inset == contentInset_) return;
  // Only the allowed range changes here. The offset stays put, so a caller that wants the content
  // to move must set it as well.
  contentInset_ = inset;
  notifyObservers([&](ScrollObserver& o) { o.scrollViewContentInsetDidChange(*this); });
}

void ScrollView::setContentInset(EdgeInsets inset, bool animated, std::function<void(bool)> completion) {
  setContentInset(inset);
  if (!completion) return;
  if (!animated) {
    completion(true);
    return;
  }
  insetTimer_ = platform::after(kScrollAnimationDuration, [completion = std::move(completion)] { completion(true); });
}

Point ScrollView::minimumContentOffset() const { return {-contentInset_.left, -contentInset_.top}; }

Point ScrollView::maximumContentOffset() const {
  Point lo = minimumContentOffset();
  double maxX = contentSize_.width + contentInset_.right - bounds().width();
  double maxY = contentSize_.height + contentInset_.bottom - bounds().height();
  // Content smaller than the view would give a maximum below the minimum: 200 points in a 400
  // point view give -200. Raising it to the minimum leaves one resting offset and keeps the bounds
  // in the order std::clamp requires.
  return {std::max(lo.x, maxX), std::max(lo.y, maxY)};
}

Point ScrollView::clampedOffset(Point p) const {
  Point lo = minimumContentOffset(), hi = maximumContentOffset();
  return {std::clamp(p.x, lo.x, hi.x), std::clamp(p.y, lo.y, hi.y)};
}

void ScrollView::scrollRectToVisible(Rect rect, bool animated) {
  Point o = contentOffset();
  Rect b = bounds();
  if (rect.minY() < o.y) o.y = rect.minY();
  else if (rect.maxY() > o.y + b.height()) o.y = rect.maxY() - b.height();
  if (rect.minX() < o.x) o.x = rect.minX();
  else if (rect.maxX() > o.x + b.width()) o.x = rect.maxX() - b.width();
  setContentOffset(clampedOffset(o), animated);
}

bool ScrollView::scrollToTop() {
  if (!scrollsToTop) return false;
  if (auto* d = scrollDelegate(); d && !d->scrollViewShouldScrollToTop(*this)) return false;
  auto weak = std::weak_ptr<View>(shared());
  // The target includes the top inset, so an inset of 64 scrolls to -64. The delegate hears of the
  // arrival only when the animation time is over, even if the content was already at the top.
  setContentOffset({contentOffset().x, -contentInset_.top}, true, [this, weak](bool) {
    if (weak.expired()) return;
    if (auto* d = scrollDelegate()) d->scrollViewDidScrollToTop(*this);
  });
  return true;
}

void ScrollView::setScrollEnabled(bool on) {
  scrollEnabled_ = on;
  pan_->setEnabled(on);
}

bool ScrollView::canScrollVertically() const {
  return alwaysBounceVertical || contentSize_.height + contentInset_.top + contentInset_.bottom > bounds().height();
}

bool ScrollView::canScrollHorizontally() const {
  return alwaysBounceHorizontal || contentSize_.width + contentInset_.left + contentInset_.right > bounds().width();
}

bool ScrollView::gestureRecognizerShouldBegin(GestureRecognizer& recognizer) {
  if (&recognizer == pan_.get()) {
    const Point t = pan_->translationInView(nullptr);
    // Equal sideways and vertical movement does not count as sideways. The search goes through all
    // ancestors, so the outer scroll view need not be the direct parent.
    if (std::fabs(t.x) > std::fabs(t.y) && !canScrollHorizontally()) {
      for (View* outer = superview(); outer; outer = outer->superview()) {
        auto* scroller = dynamic_cast<ScrollView*>(outer);
        if (scroller && scroller->isScrollEnabled() && scroller->canScrollHorizontally()) return false;
      }
    }
  }
  return View::gestureRecognizerShouldBegin(recognizer);
}

void ScrollView::handlePan(PanGestureRecognizer& pan) {
  switch (pan.state()) {
    case GestureState::Began: {
      stopDecelerating();
      // A drag that interrupts an animated move also cancels its timer, and with it the end event
      // and the completion.
      animationTimer_.cancel();
      tracking_ = dragging_ = true;
      dragStartOffset_ = contentOffset();
      if (auto* d = scrollDelegate()) d->scrollViewWillBeginDragging(*this);
      notifyObservers([&](ScrollObserver& o) { o.scrollViewPanStateDidChange(*this, GestureState::Began); });
      // Falling through applies the movement that made the gesture begin. The state check below
      // then keeps this first event from also being reported as Changed.
      [[fallthrough]];
    }
    case GestureState::Changed: {
      Point t = pan.translationInView(this);
      // Each offset is the drag's start minus the whole translation, so clamped steps leave no
      // error behind. A finger moving up has a negative y, which raises the offset.
      Point o = dragStartOffset_;
      if (canScrollHorizontally()) o.x -= t.x;
      if (canScrollVertically()) o.y -= t.y;
      if (!bounces) o = clampedOffset(o);
      setContentOffset(o);
      if (pan.state() == GestureState::Changed)
        notifyObservers([&](ScrollObserver& o) { o.scrollViewPanStateDidChange(*this, GestureState::Changed); });
      break;
    }
    case GestureState::Ended:
    case GestureState::Cancelled:
      // A cancelled drag gets zero velocity: it carries no flick but still springs back when out
      // of range. Observers see it as Ended.
      endDrag(pan.state() == GestureState::Ended ? pan.velocityInView(this) : Point{});
      break;
    default:
      break;
  }
}

void ScrollView::endDrag(Point velocity) {
  tracking_ = dragging_ = false;
  // Observers first: a refresh header that starts refreshing changes the
  // inset, and the content must come to rest inside the new one.
  notifyObservers([&](ScrollObserver& o) { o.scrollViewPanStateDidChange(*this, GestureState::Ended); });
  if (!canScrollHorizontally()) velocity.x = 0;
  if (!canScrollVertically()) velocity.y = 0;
  // Distance a flick carries: v * r / (1 - r) per millisecond of decay.
  double carry = decelerationRate / (1 - decelerationRate) / 1000;
  Point target = contentOffset();
  target.x -= velocity.x * carry;
  target.y -= velocity.y * carry;
  if (pagingEnabled_) {
    Size page = bounds().size;
    auto snap = [](double start, double now, double v, double pageLen) {
      if (pageLen <= 0) return now;
      // Counting from the page where the drag began limits a swipe to one page. With 320 point
      // pages and a start at 0, stopping at 200 passes the 160 mark and goes to 320, while a slow
      // stop at 100 returns to 0. A speed above 50 turns the page whatever the distance.
      double base = std::round(start / pageLen);
      if (v < -50 || now > start + pageLen / 2) return (base + 1) * pageLen;
      if (v > 50 || now < start - pageLen / 2) return (base - 1) * pageLen;
      return base * pageLen;
    };
    target.x = snap(dragStartOffset_.x, contentOffset().x, velocity.x, page.width);
    target.y = snap(dragStartOffset_.y, contentOffset().y, velocity.y, page.height);
  }
  target = clampedOffset(target);
  if (auto* d = scrollDelegate()) {
    d->scrollViewWillEndDragging(*this, velocity, target);
    // The delegate may have moved the target anywhere, so it is brought back into range.
    target = clampedOffset(target);
  }
  bool decelerate = target != contentOffset();
  if (auto* d = scrollDelegate()) d->scrollViewDidEndDragging(*this, decelerate);
  if (!decelerate) return;
  if (auto* d = scrollDelegate()) d->scrollViewWillBeginDecelerating(*this);
  startDeceleration(target);
}

void ScrollView::startDeceleration(Point target) {
  decelerating_ = true;
  Point from = contentOffset();
  double dist = std::hypot(target.x - from.x, target.y - from.y);
  // Longer flicks take longer to settle, within bounds.
  double duration = std::clamp(dist / 1000.0, 0.2, 1.5);
  int steps = std::max(1, static_cast<int>(std::ceil(duration / kScrollStepInterval)));
  // The counter is shared so that copies of the callback go on counting together.
  auto step = std::make_shared<int>(0);
  auto weak = std::weak_ptr<View>(shared());
  decelerationTimer_ = platform::every(kScrollStepInterval, [this, weak, from, target, steps, step] {
    if (weak.expired()) return;
    int i = ++*step;
    double t = static_cast<double>(i) / steps;
    double e = 1 - (1 - t) * (1 - t);  // ease out
    // The last step uses the target itself, so rounding can not leave the content slightly off.
    // Halfway through the steps the ease-out has covered 75 percent of the way.
    Point p = i >= steps ? target : Point{from.x + (target.x - from.x) * e, from.y + (target.y - from.y) * e};
    setContentOffset(p);
    if (i >= steps) {
      // The flag is cleared before the delegate is called, so the delegate sees the view at rest.
      decelerating_ = false;
      decelerationTimer_.cancel();
      if (auto* d = scrollDelegate()) d->scrollViewDidEndDecelerating(*this);
    }
  });
}

void ScrollView::stopDecelerating() {
  // The delegate gets no didEndDecelerating for a deceleration stopped this way.
  decelerationTimer_.cancel();
  decelerating_ = false;
}

}  // namespace ui
