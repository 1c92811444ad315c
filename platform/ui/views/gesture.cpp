/*
 * Delivers simulated touches to views and decides which gesture recognizers win them. A
 * TouchSequence hit-tests a point, gathers the enabled recognizers from the hit view up through
 * its ancestors into one GestureArena, and passes each phase to the recognizers first and the hit
 * view second. Recognizers report through setState(), which asks for permission, fails rivals in
 * the arena, runs the actions and may cancel the view's touches. A PinchSequence drives a single
 * pinch recognizer directly, with no arena. Both kinds of sequence reset their recognizers at the
 * end, as Failed and Ended are otherwise final.
 */
#include "platform/ui/views/gesture.h"

#include "platform/ui/views/view.h"

#include <algorithm>
#include <cmath>

namespace ui {

// The raw pointer is used only when the weak reference yields nothing, so it must be null or point
// to a live view.
std::shared_ptr<View> GestureRecognizer::view() const {
  if (auto attached = view_.lock()) return attached;
  return rawView_ ? rawView_->shared() : nullptr;
}


// The recognizers and the hit view of one touch sequence.
struct GestureArena {
  std::shared_ptr<View> hitView;
  std::shared_ptr<Touch> touch;
  std::vector<std::shared_ptr<GestureRecognizer>> recognizers;
  // True once the hit view has had its last call of the sequence, whether ended or cancelled.
  // After that it gets no more touches.
  bool viewCancelled = false;

  // One yes from either delegate is enough. Each delegate gets its own recognizer as the first
  // argument.
  static bool simultaneous(GestureRecognizer& a, GestureRecognizer& b) {
    if (auto d = a.delegate.lock(); d && d->gestureRecognizerShouldRecognizeSimultaneously(a, b)) return true;
    if (auto d = b.delegate.lock(); d && d->gestureRecognizerShouldRecognizeSimultaneously(b, a)) return true;
    return false;
  }

  // An Ended rival counts as a winner only while it still belongs to this arena. That is why
  // finish() resets recognizers after all of them have been served, not one by one.
  bool anotherWinnerExcludes(GestureRecognizer& g) {
    for (auto& o : recognizers) {
      if (o.get() == &g) continue;
      bool won = o->state_ == GestureState::Began || o->state_ == GestureState::Changed ||
                 (o->state_ == GestureState::Ended && o->arena_.lock().get() == this);
      if (won && !simultaneous(g, *o)) return true;
    }
    return false;
  }

  // The state is written directly, so the losers run no actions. A loser's long press timer may
  // still fire, but its callback then finds the state is no longer Possible.
  void failRivals(GestureRecognizer& winner) {
    for (auto& o : recognizers)
      if (o.get() != &winner && o->state_ == GestureState::Possible && !simultaneous(winner, *o))
        o->state_ = GestureState::Failed;
  }

  void cancelView() {
    if (viewCancelled || !hitView) return;
    // Set before the call, so that a view whose handler leads back here is not cancelled twice.
    viewCancelled = true;
    Event event(Event::Type::Touches, platform::MainLoop::main().now(), {touch});
    // The touch is shared with recognizers that are still tracking it, so the Cancelled phase
    // lasts only for the view's call.
    auto phase = touch->phase;
    touch->phase = TouchPhase::Cancelled;
    hitView->touchesCancelled({touch}, event);
    touch->phase = phase;
  }
};

// ---- Touch

Point Touch::locationInView(const View* v) const {
  return v ? v->convertPointFrom(windowLocation, nullptr) : windowLocation;
}

Point Touch::previousLocationInView(const View* v) const {
  return v ? v->convertPointFrom(previousWindowLocation, nullptr) : previousWindowLocation;
}

// ---- GestureRecognizer

void GestureRecognizer::addTarget(const void* target, Action action) {
  if (action) targets_.push_back({target, std::move(action)});
}

void GestureRecognizer::removeTarget(const void* target) {
  // A null target removes every action, not just those registered with null.
  if (!target) {
    targets_.clear();
    return;
  }
  targets_.erase(std::remove_if(targets_.begin(), targets_.end(), [&](auto& t) { return t.target == target; }),
                 targets_.end());
}

void GestureRecognizer::setEnabled(bool on) {
  enabled_ = on;
  // A gesture under way is cancelled and its actions hear of it. One still Possible is left alone
  // here, and setState() refuses it later.
  if (!on && (state_ == GestureState::Began || state_ == GestureState::Changed)) setState(GestureState::Cancelled);
}

Point GestureRecognizer::locationInView(const View* v) const {
  if (touches_.empty()) return {};
  return touches_.front()->locationInView(v);
}

void GestureRecognizer::touchesBegan(const Touches& touches, const Event&) {
  for (auto& t : touches) touches_.push_back(t);
}

// Only a gesture that had begun reports the cancel to its actions; one still Possible fails
// silently.
void GestureRecognizer::touchesCancelled(const Touches&, const Event&) {
  if (state_ == GestureState::Began || state_ == GestureState::Changed)
    setState(GestureState::Cancelled);
  else if (state_ == GestureState::Possible)
    state_ = GestureState::Failed;
}

// Assigns the state directly, because setState() would not let a Failed recognizer return to
// Possible.
void GestureRecognizer::reset() {
  state_ = GestureState::Possible;
  touches_.clear();
  arena_.reset();
}

bool GestureRecognizer::allowedToBegin() {
  auto arena = arena_.lock();
  if (arena && arena->anotherWinnerExcludes(*this)) return false;
  if (auto d = delegate.lock(); d && !d->gestureRecognizerShouldBegin(*this)) return false;
  auto v = view();
  if (v && !v->gestureRecognizerShouldBegin(*this)) return false;
  // A recognizer on an ancestor also needs the consent of the view that was actually hit, so a
  // child can refuse its parent's gesture.
  if (arena && arena->hitView && arena->hitView != v && !arena->hitView->gestureRecognizerShouldBegin(*this))
    return false;
  return true;
}

void GestureRecognizer::setState(GestureState s) {
  // Late events after a failure or an end are dropped here, so handlers may call setState()
  // without checking for them.
  if (state_ == GestureState::Failed || (state_ == GestureState::Ended && s != GestureState::Possible)) return;
  if (state_ == GestureState::Possible && (s == GestureState::Began || s == GestureState::Ended)) {
    // Permission is asked once, on leaving Possible. A refusal becomes Failed and no action runs.
    if (!enabled_ || !allowedToBegin()) {
      state_ = GestureState::Failed;
      return;
    }
    state_ = s;
    // An action may release the last outside reference to this recognizer; this one keeps it alive
    // until the function returns.
    auto keep = shared_from_this();
    // Locked before the actions run, so the arena is still there for cancelView() even if an
    // action destroys the touch sequence.
    auto arena = arena_.lock();
    // Rivals fail before the action runs; the view hears of the cancel after it.
    if (arena) arena->failRivals(*this);
    runActions();
    if (arena && cancelsTouchesInView) arena->cancelView();
    return;
  }
  state_ = s;
  if (s == GestureState::Failed || s == GestureState::Possible) return;
  auto keep = shared_from_this();
  runActions();
}

void GestureRecognizer::runActions() {
  // Works on a copy, so actions can add or remove targets during the loop. A target removed
  // meanwhile is still called this round.
  auto targets = targets_;
  for (auto& t : targets) t.action(*this);
}

// ---- Tap

static double distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

void TapGestureRecognizer::touchesBegan(const Touches& touches, const Event& e) {
  GestureRecognizer::touchesBegan(touches, e);
  start_ = touches.front()->windowLocation;
}

void TapGestureRecognizer::touchesMoved(const Touches& touches, const Event&) {
  // Exactly 10 points of drift from the start is still a tap; anything beyond fails it for the
  // rest of the sequence.
  if (state() == GestureState::Possible && distance(touches.front()->windowLocation, start_) > 10)
    setState(GestureState::Failed);
}

void TapGestureRecognizer::touchesEnded(const Touches& touches, const Event&) {
  if (state() != GestureState::Possible) return;
  // Both are minimums: a third tap also satisfies a recognizer that asks for two.
  if (touches.front()->tapCount >= numberOfTapsRequired && static_cast<int>(numberOfTouches()) >= numberOfTouchesRequired)
    setState(kGestureRecognized);
  else
    setState(GestureState::Failed);
}

// ---- Long press

void LongPressGestureRecognizer::touchesBegan(const Touches& touches, const Event& e) {
  GestureRecognizer::touchesBegan(touches, e);
  start_ = touches.front()->windowLocation;
  // The timer holds only a weak reference, so a pending press does not keep its recognizer alive.
  std::weak_ptr<GestureRecognizer> weak = weak_from_this();
  timer_ = platform::MainLoop::main().after(minimumPressDuration, [weak] {
    auto self = std::static_pointer_cast<LongPressGestureRecognizer>(weak.lock());
    // The press begins from the timer, with no touch event needed. The checks cover a recognizer
    // that lost to a rival, or was reset, while the timer was pending.
    if (self && self->state() == GestureState::Possible && !self->touches().empty()) self->setState(GestureState::Began);
  });
}

// The movement limit applies only until the press begins; afterwards any move, however long, is
// reported as Changed.
void LongPressGestureRecognizer::touchesMoved(const Touches& touches, const Event&) {
  if (state() == GestureState::Possible) {
    if (distance(touches.front()->windowLocation, start_) > allowableMovement) {
      timer_.cancel();
      setState(GestureState::Failed);
    }
  } else if (state() == GestureState::Began || state() == GestureState::Changed) {
    setState(GestureState::Changed);
  }
}

void LongPressGestureRecognizer::touchesEnded(const Touches&, const Event&) {
  // Stopped first, so a finger lifted before the duration is up ends in Failed and cannot begin
  // later.
  timer_.cancel();
  if (state() == GestureState::Possible)
    setState(GestureState::Failed);
  else if (state() == GestureState::Began || state() == GestureState::Changed)
    setState(GestureState::Ended);
}

void LongPressGestureRecognizer::touchesCancelled(const Touches& t, const Event& e) {
  timer_.cancel();
  GestureRecognizer::touchesCancelled(t, e);
}

void LongPressGestureRecognizer::reset() {
  timer_.cancel();
  GestureRecognizer::reset();
}

// ---- Swipe

void SwipeGestureRecognizer::touchesBegan(const Touches& touches, const Event& e) {
  GestureRecognizer::touchesBegan(touches, e);
  start_ = touches.front()->windowLocation;
  startTime_ = e.timestamp();
}

// Tests each direction set in the mask, negating the axis for left and up. The sideways drift must
// stay under half the main distance: at 100 along, 49 across passes and 50 does not, provided 100
// reaches the minimum distance.
bool SwipeGestureRecognizer::check(const Touch& t, double now) {
  if (now - startTime_ > kMaximumDuration) return false;
  double dx = t.windowLocation.x - start_.x, dy = t.windowLocation.y - start_.y;
  auto along = [&](double main, double side) { return main >= kMinimumDistance && std::fabs(side) < main / 2; };
  return ((direction & kSwipeDirectionRight) && along(dx, dy)) || ((direction & kSwipeDirectionLeft) && along(-dx, dy)) ||
         ((direction & kSwipeDirectionDown) && along(dy, dx)) || ((direction & kSwipeDirectionUp) && along(-dy, dx));
}

void SwipeGestureRecognizer::touchesMoved(const Touches& touches, const Event& e) {
  if (state() != GestureState::Possible) return;
  // Fails as soon as time runs out, without waiting for the finger to lift. A swipe that qualifies
  // is likewise recognized in mid-move.
  if (e.timestamp() - startTime_ > kMaximumDuration)
    setState(GestureState::Failed);
  else if (check(*touches.front(), e.timestamp()))
    setState(kGestureRecognized);
}

void SwipeGestureRecognizer::touchesEnded(const Touches& touches, const Event& e) {
  if (state() != GestureState::Possible) return;
  setState(check(*touches.front(), e.timestamp()) ? kGestureRecognized : GestureState::Failed);
}

// ---- Pan

static Point scaleInto(Point p, const View* v) {
  if (!v) return p;
  // A vector from window coordinates into v's (translation dropped).
  Point o = v->convertPointFrom({0, 0}, nullptr);
  // For a view placed at (30, 0) without scaling, (5, 0) maps to (-25, 0) and the origin to (-30,
  // 0); their difference is the vector (5, 0) again.
  Point q = v->convertPointFrom(p, nullptr);
  return q - o;
}

Point PanGestureRecognizer::translationInView(const View* v) const { return scaleInto(current_ - start_, v); }

// No translation is stored: the start point is shifted so that current_ - start_ measures t in v,
// and later moves add to that. Say one window unit measures 0.5 in v and the finger has moved 100.
// The translation is then 50, and setting it to 0 moves start_ by 50 / 0.5 = 100.
void PanGestureRecognizer::setTranslation(Point t, const View* v) {
  Point now = scaleInto(current_ - start_, v);
  Point diff = now - t;
  // Back to window scale: solve by measuring one unit in each axis.
  Point ux = scaleInto({1, 0}, v), uy = scaleInto({0, 1}, v);
  double det = ux.x * uy.y - uy.x * ux.y;
  // v flattens an axis, so no window vector can be solved for and the translation stays as it was.
  if (det == 0) return;
  Point w{(diff.x * uy.y - uy.x * diff.y) / det, (ux.x * diff.y - diff.x * ux.y) / det};
  start_ = start_ + w;
}

Point PanGestureRecognizer::velocityInView(const View* v) const { return scaleInto(velocity_, v); }

void PanGestureRecognizer::touchesBegan(const Touches& touches, const Event& e) {
  GestureRecognizer::touchesBegan(touches, e);
  start_ = current_ = touches.front()->windowLocation;
  velocity_ = {};
  lastTime_ = e.timestamp();
}

void PanGestureRecognizer::touchesMoved(const Touches& touches, const Event& e) {
  Point p = touches.front()->windowLocation;
  double dt = e.timestamp() - lastTime_;
  // Uses the last step only: 10 points in 0.05 s is 200 points per second. Two moves with the same
  // timestamp give zero instead of a division by zero. current_ must still hold the previous
  // position here.
  velocity_ = dt > 0 ? Point{(p.x - current_.x) / dt, (p.y - current_.y) / dt} : Point{};
  lastTime_ = e.timestamp();
  current_ = p;
  if (state() == GestureState::Possible) {
    // start_ is not moved when the pan begins, so the distance covered before recognition is part
    // of the first translation reported.
    if (distance(p, start_) >= kHysteresis && static_cast<int>(numberOfTouches()) >= minimumNumberOfTouches)
      setState(GestureState::Began);
  } else if (state() == GestureState::Began || state() == GestureState::Changed) {
    setState(GestureState::Changed);
  }
}

void PanGestureRecognizer::touchesEnded(const Touches&, const Event&) {
  if (state() == GestureState::Possible)
    setState(GestureState::Failed);
  else if (state() == GestureState::Began || state() == GestureState::Changed)
    setState(GestureState::Ended);
}

// ---- pinch

void PinchGestureRecognizer::reset() {
  GestureRecognizer::reset();
  scale_ = 1;
  velocity_ = 0;
}

PinchSequence::PinchSequence(std::shared_ptr<View> root, Point windowPoint) {
  if (!root) return;
  // Layout comes first so the hit test sees up-to-date frames.
  root->layoutIfNeeded();
  auto hit = root->hitTest(windowPoint, nullptr);
  if (!hit) return;
  time_ = platform::MainLoop::main().now();
  touch_ = std::make_shared<Touch>();
  touch_->timestamp = time_;
  touch_->view = hit;
  touch_->window = root;
  touch_->windowLocation = touch_->previousWindowLocation = windowPoint;
  // Stops at the nearest enabled pinch recognizer whose delegate accepts the touch. Without one,
  // pinch_ stays null and the other methods do nothing.
  for (View* v = hit.get(); v && !pinch_; v = v->superview())
    for (auto& g : v->gestureRecognizers()) {
      auto pinch = std::dynamic_pointer_cast<PinchGestureRecognizer>(g);
      if (!pinch || !pinch->isEnabled()) continue;
      if (auto d = pinch->delegate.lock(); d && !d->gestureRecognizerShouldReceiveTouch(*pinch, *touch_)) continue;
      pinch_ = pinch;
      break;
    }
  if (!pinch_) return;
  // Must come before the touch is added, since reset() clears the touches. It also drops any old
  // arena, so no rivals are consulted for this pinch.
  pinch_->reset();
  pinch_->touches_.push_back(touch_);
}

PinchSequence::~PinchSequence() { end(); }

void PinchSequence::scaleTo(double scale) {
  // Written as !(scale > 0) so that NaN is rejected along with zero and negative scales.
  if (!pinch_ || ended_ || !(scale > 0) || scale == scale_) return;
  const GestureState state = pinch_->state();
  if (state != GestureState::Possible && state != GestureState::Began && state != GestureState::Changed) return;
  const double now = platform::MainLoop::main().now();
  // Multiplied by the ratio, not assigned, so a recognizer whose scale was changed in between
  // carries on from there: put back to 1 when the sequence is at 2, it reads 1.5 when the sequence
  // reaches 3.
  pinch_->scale_ *= scale / scale_;
  pinch_->velocity_ = now > time_ ? (scale - scale_) / (now - time_) : 0;
  scale_ = scale;
  time_ = now;
  // Everything in the sequence is up to date by now, and the local reference keeps the recognizer
  // alive through its actions.
  auto keep = pinch_;
  keep->setState(state == GestureState::Possible ? GestureState::Began : GestureState::Changed);
}

void PinchSequence::end() {
  if (!pinch_ || ended_) return;
  // Set before the actions run, so a nested call to end() does nothing.
  ended_ = true;
  auto keep = pinch_;
  if (keep->state() == GestureState::Began || keep->state() == GestureState::Changed) keep->setState(GestureState::Ended);
  keep->reset();
}

// ---- TouchSequence

TouchSequence::TouchSequence(std::shared_ptr<View> root, Point windowPoint, int tapCount) {
  // Without a root or a hit the sequence stays inactive: moves, end and cancel are ignored and
  // hitView() is null.
  if (!root) return;
  root->layoutIfNeeded();
  auto hit = root->hitTest(windowPoint, nullptr);
  if (!hit) return;
  auto& loop = platform::MainLoop::main();
  touch_ = std::make_shared<Touch>();
  touch_->phase = TouchPhase::Began;
  touch_->timestamp = loop.now();
  touch_->tapCount = tapCount;
  touch_->view = hit;
  touch_->window = root;
  touch_->windowLocation = touch_->previousWindowLocation = windowPoint;
  arena_ = std::make_shared<GestureArena>();
  arena_->hitView = hit;
  arena_->touch = touch_;
  // The walk goes from the hit view outwards, so when two recognizers could win on the same event,
  // the inner one is served first.
  for (View* v = hit.get(); v; v = v->superview())
    for (auto& g : v->gestureRecognizers()) {
      if (!g->isEnabled()) continue;
      if (auto d = g->delegate.lock(); d && !d->gestureRecognizerShouldReceiveTouch(*g, *touch_)) continue;
      // Reset first, because it clears the arena link that the next line sets.
      g->reset();
      g->arena_ = arena_;
      arena_->recognizers.push_back(g);
      touch_->gestureRecognizers.push_back(g);
    }
  active_ = true;
  Event event(Event::Type::Touches, touch_->timestamp, {touch_});
  auto recognizers = arena_->recognizers;
  for (auto& g : recognizers)
    if (g->state() != GestureState::Failed) g->touchesBegan({touch_}, event);
  // The view comes last, and is skipped if a recognizer won during this pass and cancelled its
  // touches.
  if (!arena_->viewCancelled) hit->touchesBegan({touch_}, event);
}

// A sequence dropped halfway counts as cancelled, so the recognizers and the view are not left
// waiting for an end.
TouchSequence::~TouchSequence() {
  if (active_) cancel();
}

std::shared_ptr<View> TouchSequence::hitView() const { return arena_ ? arena_->hitView : nullptr; }

void TouchSequence::moveTo(Point p) {
  if (!active_) return;
  touch_->previousWindowLocation = touch_->windowLocation;
  touch_->windowLocation = p;
  touch_->phase = TouchPhase::Moved;
  touch_->timestamp = platform::MainLoop::main().now();
  Event event(Event::Type::Touches, touch_->timestamp, {touch_});
  auto recognizers = arena_->recognizers;
  for (auto& g : recognizers)
    if (g->state() != GestureState::Failed && g->state() != GestureState::Ended && g->isEnabled())
      g->touchesMoved({touch_}, event);
  if (!arena_->viewCancelled) arena_->hitView->touchesMoved({touch_}, event);
}

void TouchSequence::end() { finish(TouchPhase::Ended); }
void TouchSequence::cancel() { finish(TouchPhase::Cancelled); }

void TouchSequence::finish(TouchPhase phase) {
  if (!active_) return;
  // Cleared first, so an action that calls end() or cancel() again has no effect.
  active_ = false;
  touch_->phase = phase;
  touch_->previousWindowLocation = touch_->windowLocation;
  touch_->timestamp = platform::MainLoop::main().now();
  Event event(Event::Type::Touches, touch_->timestamp, {touch_});
  auto recognizers = arena_->recognizers;
  for (auto& g : recognizers) {
    if (g->state() == GestureState::Failed || g->state() == GestureState::Ended || !g->isEnabled()) continue;
    if (phase == TouchPhase::Ended)
      g->touchesEnded({touch_}, event);
    else
      g->touchesCancelled({touch_}, event);
  }
  // A recognizer that wins on this very lift, such as a tap, may already have cancelled the view,
  // which then does not get touchesEnded.
  if (!arena_->viewCancelled) {
    arena_->viewCancelled = true;
    if (phase == TouchPhase::Ended)
      arena_->hitView->touchesEnded({touch_}, event);
    else
      arena_->hitView->touchesCancelled({touch_}, event);
  }
  // An action may have started another sequence that took over a recognizer. Its arena then
  // differs, and resetting it here would break the newer gesture.
  for (auto& g : recognizers)
    if (g->arena_.lock() == arena_) g->reset();
}

}  // namespace ui
