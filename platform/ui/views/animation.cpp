/*
 * Keeps the timing of two kinds of animation and works out progress on demand from a given time,
 * with no per-frame step. Block calls and begin/commit pairs open a transaction; views that change
 * inside it join its AnimationRun, which startRun() times and finish() reports. Keyed animations
 * belong to a Layer under a key and run their own timer from Animation::start() to the timer's end
 * or stop(). The open transactions and running lists are function-level statics without locks, so
 * all calls must come from one thread.
 */
#include "platform/ui/views/animation.h"

#include "platform/ui/views/layer.h"
#include "platform/ui/views/view.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// An open animation scope. oldStyle marks those from beginAnimations(), so the setters and
// commitAnimations() leave block scopes alone.
struct Transaction {
  std::shared_ptr<AnimationRun> run;
  bool oldStyle = false;
  double repeatCount = 0;
};

// Used as a stack: the back is the innermost scope, and view changes go to that one only.
std::vector<Transaction>& openTransactions() {
  static std::vector<Transaction> t;
  return t;
}
// A depth and not a flag, so leaving a nested performWithoutAnimation() does not switch animation
// back on for the outer one.
int& withoutAnimationDepth() {
  static int d = 0;
  return d;
}
// Weak, so this list never keeps a run alive; the views taking part hold the owning references.
std::vector<std::weak_ptr<AnimationRun>>& runningRuns() {
  static std::vector<std::weak_ptr<AnimationRun>> r;
  return r;
}
// The platform's cubic timing curves from (0, 0) to (1, 1) through the
// control points (x1, y1) and (x2, y2): x is time, y progress.
double cubicCurve(double x1, double y1, double x2, double y2, double time) {
  // One coordinate of a cubic Bézier curve. The ends are fixed at 0 and 1, so the first term
  // vanishes and the last has factor 1.
  auto at = [](double a, double b, double t) {
    const double u = 1 - t;
    return 3 * u * u * t * a + 3 * u * t * t * b + t * t * t;
  };
  // Finds the curve parameter whose x equals time by bisection, which works because x rises with t
  // for the control points used here. Forty halvings narrow the interval to 2^-40, below 1e-12.
  double lo = 0, hi = 1, t = time;
  for (int i = 0; i < 40; ++i) {
    t = (lo + hi) / 2;
    if (at(x1, x2, t) < time) lo = t;
    else hi = t;
  }
  return at(y1, y2, t);
}

double curved(AnimationCurve curve, double time) {
  // The ends come back exactly, free of any bisection error.
  if (time <= 0 || time >= 1) return time;
  switch (curve) {
    case AnimationCurve::EaseInOut: return cubicCurve(0.42, 0, 0.58, 1, time);
    case AnimationCurve::EaseIn: return cubicCurve(0.42, 0, 1, 1, time);
    case AnimationCurve::EaseOut: return cubicCurve(0, 0, 0.58, 1, time);
    case AnimationCurve::Linear: break;
  }
  return time;
}

// Grows with each keyed animation started, so a higher number means a later one.
uint64_t& keyedAddedCount() {
  static uint64_t n = 0;
  return n;
}

std::vector<std::weak_ptr<Animation>>& runningKeyed() {
  static std::vector<std::weak_ptr<Animation>> r;
  return r;
}

template <class T>
void prune(std::vector<std::weak_ptr<T>>& v) {
  v.erase(std::remove_if(v.begin(), v.end(), [](auto& w) { return w.expired(); }), v.end());
}

// Takes the run off the list of each of its views. Those lists own the run, so the caller needs
// its own reference if it goes on using it.
void detachViews(AnimationRun& run) {
  for (View* v : run.views) {
    auto& list = const_cast<std::vector<std::shared_ptr<AnimationRun>>&>(v->runningAnimations());
    list.erase(std::remove_if(list.begin(), list.end(), [&](auto& r) { return r.get() == &run; }), list.end());
  }
  run.views.clear();
}

void startRun(const std::shared_ptr<AnimationRun>& run) {
  auto& loop = platform::MainLoop::main();
  // Set before the delegate is told, so progress asked for in that callback already has its
  // starting point.
  run->startedAt = loop.now();
  if (auto d = run->delegate.lock()) d->animationDidStart(run->animationID);
  bool inWindow = std::any_of(run->views.begin(), run->views.end(), [](View* v) { return v->window() != nullptr; });
  std::weak_ptr<AnimationRun> weak = run;
  if (!inWindow || run->duration <= 0) {
    // Nothing to animate on screen: done on the next turn.
    detachViews(*run);
    // Posted, so the completion comes after the animating call has returned and not inside it. The
    // lambda owns the run because the views have just let go of it. Any delay is skipped on this
    // path.
    loop.post([run] { run->finish(true); });
    return;
  }
  runningRuns().push_back(run);
  // A repeating run has no timer and goes on until cutShort().
  if (run->repeats()) return;  // until cut short
  // The weak reference keeps a pending timer from holding on to a run whose views have all dropped
  // it.
  run->timer = loop.after(run->delay + run->duration, [weak] {
    if (auto r = weak.lock()) r->finish(true);
  });
}

void runBlock(double duration, double delay, unsigned options, const std::function<void()>& animations,
              std::function<void(bool)> completion) {
  auto run = std::make_shared<AnimationRun>();
  run->duration = duration;
  run->delay = delay;
  run->options = options;
  // Bits 16 and 17 of the options select the curve, so 0x20000 gives curve value 2.
  run->curve = AnimationCurve((options >> 16) & 3);
  run->completion = std::move(completion);
  // The scope has to be open while the block runs, since viewChanged() finds the run through it.
  // The run starts only afterwards, when its list of views is complete and the window check can be
  // made.
  openTransactions().push_back({run, false, 0});
  if (animations) animations();
  openTransactions().pop_back();
  startRun(run);
}

}  // namespace

void AnimationRun::finish(bool finished) {
  // A timer and a posted cutShort() can both lead here; only the first call reports.
  if (done) return;
  done = true;
  timer.cancel();
  // Taken before detachViews(), which may drop the last other reference while this method is still
  // running.
  auto keep = shared_from_this();
  detachViews(*this);
  auto& all = runningRuns();
  all.erase(std::remove_if(all.begin(), all.end(),
                           [&](auto& w) {
                             auto p = w.lock();
                             return !p || p.get() == this;
                           }),
            all.end());
  if (completion) {
    // Moved to a local, so whatever the completion captured is released once it has run.
    auto c = std::move(completion);
    c(finished);
  }
  if (auto d = delegate.lock()) d->animationDidStop(animationID, finished);
  if (didStop) didStop(animationID, finished);
}

// The views are free at once, while the callbacks follow on the next turn with finished false.
// Cancelling the timer keeps finish(true) from getting in first. Until the posted call runs, done
// stays false.
void AnimationRun::cutShort() {
  if (done) return;
  timer.cancel();
  detachViews(*this);
  std::weak_ptr<AnimationRun> weak = weak_from_this();
  auto self = shared_from_this();
  platform::MainLoop::main().post([self] { self->finish(false); });
}

double AnimationRun::progressAt(double now) const {
  if (done) return 1;
  // cycle is one pass and duration all of them; a run whose cycle was never set has a single pass.
  const double period = cycle > 0 ? cycle : duration;
  const double t = now - startedAt - delay;
  if (t <= 0) return 0;
  if (period <= 0) return 1;
  // With a cycle of 0.2 and a duration of 0.6, t = 0.5 is 0.1 into the third pass, so within is
  // 0.5. From duration on, a run that does not repeat stays at 1.
  double within = repeats() || t < duration ? std::fmod(t, period) / period : 1;
  return curved(curve, within);
}

// views holds raw pointers, so a view has to be taken out before it is destroyed or detachViews()
// would follow a dead one.
void AnimationRun::forget(View* view) { views.erase(std::remove(views.begin(), views.end(), view), views.end()); }

void AnimationSupport::viewChanged(View& view) {
  auto& open = openTransactions();
  if (open.empty() || withoutAnimationDepth() > 0) return;
  auto& run = open.back().run;
  // A view changed several times in one scope joins only once.
  if (std::find(run->views.begin(), run->views.end(), &view) != run->views.end()) return;
  run->views.push_back(&view);
  // This shared reference on the view is what keeps the run alive until it is detached.
  const_cast<std::vector<std::shared_ptr<AnimationRun>>&>(view.runningAnimations()).push_back(run);
}

void AnimationSupport::cancelAll() {
  auto runs = runningRuns();
  for (auto& w : runs)
    if (auto r = w.lock()) r->cutShort();
  // The list can also hold finished animations still on their layer. Removing those ends their
  // held value without a second stop callback.
  auto keyed = runningKeyed();
  for (auto& w : keyed)
    if (auto a = w.lock()) {
      if (a->layer_) a->layer_->removeAnimation(a->key_);
    }
  prune(runningKeyed());
}

size_t AnimationSupport::runningCount() {
  prune(runningRuns());
  size_t n = 0;
  for (auto& w : runningRuns())
    if (auto r = w.lock(); r && !r->done) ++n;
  // A run cut short still counts until its posted finish() has set done. Runs that startRun()
  // passes straight to the next turn were never listed, and keyed animations are not counted.
  return n;
}

bool AnimationSupport::isAnimating() { return !openTransactions().empty() && withoutAnimationDepth() == 0; }

std::shared_ptr<AnimationRun> AnimationSupport::currentRun() {
  if (!isAnimating()) return nullptr;
  return openTransactions().back().run;
}

// ---- View's class-level animation calls

void View::animateWithDuration(double duration, std::function<void()> animations, std::function<void(bool)> completion) {
  runBlock(duration, 0, 0, animations, std::move(completion));
}

void View::animateWithDuration(double duration, double delay, unsigned options, std::function<void()> animations,
                               std::function<void(bool)> completion) {
  runBlock(duration, delay, options, animations, std::move(completion));
}

void View::animateWithDuration(double duration, double delay, double, double, unsigned options,
                               std::function<void()> animations, std::function<void(bool)> completion) {
  runBlock(duration, delay, options, animations, std::move(completion));
}

void View::transitionWithView(View& view, double duration, unsigned options, std::function<void()> animations,
                              std::function<void(bool)> completion) {
  auto run = std::make_shared<AnimationRun>();
  run->duration = duration;
  run->options = options;
  run->completion = std::move(completion);
  // The view is registered before the block runs, so it takes part even if the block changes
  // nothing.
  openTransactions().push_back({run, false, 0});
  AnimationSupport::viewChanged(view);  // the whole view transitions
  if (animations) animations();
  openTransactions().pop_back();
  startRun(run);
}

void View::performWithoutAnimation(const std::function<void()>& actions) {
  ++withoutAnimationDepth();
  if (actions) actions();
  --withoutAnimationDepth();
}

// Leaves the scope open on return. Until the matching commitAnimations(), view changes join this
// run unless a nested scope takes them.
void View::beginAnimations(std::string animationID) {
  auto run = std::make_shared<AnimationRun>();
  run->animationID = std::move(animationID);
  run->duration = 0.2;  // the platform's default for this style
  openTransactions().push_back({run, true, 0});
}

// Null when the innermost scope is a block or none is open, which makes the setters below do
// nothing.
static AnimationRun* openOldStyle() {
  auto& open = openTransactions();
  return !open.empty() && open.back().oldStyle ? open.back().run.get() : nullptr;
}

void View::setAnimationDuration(double s) {
  auto& open = openTransactions();
  if (open.empty() || !open.back().oldStyle) return;
  auto& run = *open.back().run;
  // The duration and the repeat count may be set in either order. 0.5 with a count of 3 gives a
  // cycle of 0.5 and a duration of 1.5 both ways, because the count is remembered in the
  // transaction. An infinite count is left to the repeat option.
  run.cycle = s;
  double count = open.back().repeatCount;
  run.duration = count > 1 && !std::isinf(count) ? s * count : s;
}
void View::setAnimationDelay(double s) {
  if (auto* r = openOldStyle()) r->delay = s;
}
void View::setAnimationCurve(AnimationCurve curve) {
  if (auto* r = openOldStyle()) r->curve = curve;
}
void View::setAnimationRepeatCount(double count) {
  auto& open = openTransactions();
  if (!open.empty() && open.back().oldStyle) {
    open.back().repeatCount = count;
    auto& run = *open.back().run;
    if (run.cycle <= 0) run.cycle = run.duration;
    if (std::isinf(count)) run.options |= kAnimationOptionRepeat;
    else if (count > 1) run.duration = run.cycle * count;
  }
}
void View::setAnimationDelegate(std::weak_ptr<AnimationDelegate> delegate) {
  if (auto* r = openOldStyle()) r->delegate = std::move(delegate);
}
void View::setAnimationDidStopSelector(std::function<void(const std::string&, bool)> didStop) {
  if (auto* r = openOldStyle()) r->didStop = std::move(didStop);
}

void View::commitAnimations() {
  auto& open = openTransactions();
  if (open.empty() || !open.back().oldStyle) return;
  // Copied before the pop, which drops the transaction's reference. The scope is closed before
  // startRun(), so changes made by the delegate's start callback do not join this run.
  auto run = open.back().run;
  open.pop_back();
  startRun(run);
}

// ---- Keyed animations

double Animation::totalDuration() const {
  // A repeat count of 0 or less means one pass. A begin time of 1, a duration of 2, three repeats
  // and autoreverse give 1 + 2 x 3 x 2 = 13.
  double cycles = repeatCount <= 0 ? 1 : repeatCount;
  if (std::isinf(cycles)) return kRepeatForever;
  return beginTime + duration * cycles * (autoreverses ? 2 : 1);
}

double Animation::progressAt(double now) const {
  if (finished_) return 1;
  double t = now - addedAt_ - beginTime;
  // Before the begin time progress is 0, but an animation without duration is at its end from the
  // start.
  if (t <= 0 || duration <= 0) return duration <= 0 ? 1 : 0;
  double cycle = duration * (autoreverses ? 2 : 1);
  double total = totalDuration() - beginTime;
  // After its last pass a reversing animation is back where it began.
  if (!std::isinf(total) && t >= total) return autoreverses ? 0 : 1;
  double within = std::fmod(t, cycle) / duration;
  // within runs from 0 to 2 when reversing, and the second half is mirrored. With a duration of 2,
  // t = 3 gives 1.5 and so 0.5 on the way back.
  return within <= 1 ? within : 2 - within;
}

double Animation::timedProgressAt(double now) const { return curved(timing, progressAt(now)); }

bool Animation::isPresented() const {
  if (running_) return true;
  // A finished animation holds its last value only while it is still on a layer, so
  // removedOnCompletion must be off for the fill mode to matter.
  return finished_ && layer_ && (fillMode == FillMode::Forwards || fillMode == FillMode::Both);
}

void Animation::start(Layer& layer, const std::string& key) {
  layer_ = &layer;
  key_ = key;
  addedOrder_ = ++keyedAddedCount();
  running_ = true;
  finished_ = false;
  addedAt_ = platform::MainLoop::main().now();
  runningKeyed().push_back(weak_from_this());
  if (auto d = delegate.lock()) d->animationDidStart(key);
  double total = totalDuration();
  // An endless animation gets no timer and runs until stop() or the end of its layer.
  if (std::isinf(total)) return;
  std::weak_ptr<Animation> weak = weak_from_this();
  timer_ = platform::MainLoop::main().after(total, [weak] {
    auto self = weak.lock();
    // A stop or the destruction of the layer clears running_, so a late timer does nothing.
    if (!self || !self->running_) return;
    Layer* l = self->layer_;
    self->running_ = false;
    self->finished_ = true;
    if (self->removedOnCompletion && l) {
      // May drop the layer's owning reference; self keeps the animation alive for the callbacks
      // below.
      l->animations_.erase(self->key_);
      self->layer_ = nullptr;
    }
    if (auto d = self->delegate.lock()) d->animationDidStop(self->key_, true);
    if (self->onStop) self->onStop(true);
  });
}

void Animation::stop(bool finished) {
  // An animation that already ended has reported its stop, so only the link to the layer is
  // cleared.
  if (!running_) {
    layer_ = nullptr;
    return;
  }
  running_ = false;
  finished_ = finished;
  layer_ = nullptr;
  timer_.cancel();
  auto self = shared_from_this();
  // Callbacks come on the next turn, outside the caller's change to the layer. The lambda holds
  // the animation because the layer may have just dropped it.
  platform::MainLoop::main().post([self, finished] {
    if (auto d = self->delegate.lock()) d->animationDidStop(self->key_, finished);
    if (self->onStop) self->onStop(finished);
  });
}

double BasicAnimation::valueAt(double now) const {
  double from = fromValue.value_or(0);
  // An end value wins over a relative one. From 10 by 5 ends at 15, which is 12.5 at half
  // progress.
  double to = toValue ? *toValue : from + byValue.value_or(0);
  return from + (to - from) * timedProgressAt(now);
}

double KeyframeAnimation::valueAt(double now) const {
  if (values.empty()) return 0;
  double p = progressAt(now);
  size_t n = values.size();
  // Key times count only if there is one for each value; otherwise the values are spread evenly,
  // three of them at 0, 0.5 and 1.
  auto timeOf = [&](size_t i) { return keyTimes.size() == n ? keyTimes[i] : n == 1 ? 0 : double(i) / (n - 1); };
  for (size_t i = 0; i + 1 < n; ++i) {
    double a = timeOf(i), b = timeOf(i + 1);
    // Values 0, 10 and 4 at progress 0.75 give 10 - 6 x 0.25 / 0.5 = 7. Two equal key times make a
    // jump to the later value and avoid a division by zero.
    if (p <= b) return b > a ? values[i] + (values[i + 1] - values[i]) * (p - a) / (b - a) : values[i + 1];
  }
  return values.back();
}

// ---- Layer

Layer::~Layer() {
  // Others may still own these animations, so their raw pointer to this layer is cleared and their
  // timers stopped. No stop callbacks are sent.
  for (auto& [key, a] : animations_) {
    a->running_ = false;
    a->layer_ = nullptr;
    a->timer_.cancel();
  }
}

bool Layer::masksToBounds() const { return owner_.clipsToBounds(); }
void Layer::setMasksToBounds(bool clip) { owner_.setClipsToBounds(clip); }

void Layer::addAnimation(std::shared_ptr<Animation> animation, const std::string& key) {
  if (!animation) return;
  // An empty key gets a fresh name such as "#1", so unnamed animations do not replace one another.
  std::string k = key.empty() ? "#" + std::to_string(++unnamed_) : key;
  // An animation already under this key is stopped with finished false before the new one takes
  // its place.
  removeAnimation(k);
  // Stored before start(), so the delegate's start callback can already find it by key.
  animations_[k] = animation;
  animation->start(*this, k);
}

std::shared_ptr<Animation> Layer::animationForKey(const std::string& key) const {
  auto it = animations_.find(key);
  return it == animations_.end() ? nullptr : it->second;
}

std::optional<double> Layer::presentedValue(const std::string& keyPath, double now) const {
  const BasicAnimation* shown = nullptr;
  for (const auto& [key, animation] : animations_) {
    const auto* basic = dynamic_cast<const BasicAnimation*>(animation.get());
    if (!basic || basic->keyPath != keyPath || !basic->isPresented()) continue;
    // When several animations drive the same key path, the one added last is shown, whatever its
    // position in the map.
    if (!shown || basic->addedOrder() > shown->addedOrder()) shown = basic;
  }
  if (!shown) return std::nullopt;
  return shown->valueAt(now);
}

std::vector<std::string> Layer::animationKeys() const {
  std::vector<std::string> keys;
  for (auto& [k, a] : animations_) keys.push_back(k);
  return keys;
}

void Layer::removeAnimation(const std::string& key) {
  auto it = animations_.find(key);
  if (it == animations_.end()) return;
  // Holds the animation past the erase so that stop() still has an object to work on.
  auto a = it->second;
  animations_.erase(it);
  a->stop(false);
}

void Layer::removeAllAnimations() {
  // Moved out first, so the layer is already empty while the animations are being stopped. The
  // clear() is needed because a moved-from map is not guaranteed to be empty.
  auto all = std::move(animations_);
  animations_.clear();
  for (auto& [k, a] : all) a->stop(false);
}

}  // namespace ui
