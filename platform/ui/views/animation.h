#pragma once
// Animations on the main loop's clock. Block animations (View::animateWithDuration
// and the old begin/commit style) set the final model values at once and run
// their completion once their delay and duration have passed on the clock,
// with finished = true. A running animation is cut short, with finished =
// false on the next turn of the loop, when one of its views leaves its window
// or when AnimationSupport::cancelAll() runs (the application resigning
// active). Keyed animations (BasicAnimation, KeyframeAnimation) run on a
// view's layer for duration x repeat count (forever for kRepeatForever) and
// tell their delegate when they stop.
#include "platform/base/main_loop.h"
#include "platform/ui/views/geometry.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {

class View;
class Layer;

enum AnimationOptions : unsigned {
  kAnimationOptionNone = 0,
  kAnimationOptionLayoutSubviews = 1 << 0,
  kAnimationOptionAllowUserInteraction = 1 << 1,
  kAnimationOptionBeginFromCurrentState = 1 << 2,
  kAnimationOptionRepeat = 1 << 3,
  kAnimationOptionAutoreverse = 1 << 4,
  kAnimationOptionCurveEaseInOut = 0 << 16,
  kAnimationOptionCurveEaseIn = 1 << 16,
  kAnimationOptionCurveEaseOut = 2 << 16,
  kAnimationOptionCurveLinear = 3 << 16,
  kAnimationOptionTransitionNone = 0 << 20,
  kAnimationOptionTransitionFlipFromLeft = 1 << 20,
  kAnimationOptionTransitionFlipFromRight = 2 << 20,
  kAnimationOptionTransitionCurlUp = 3 << 20,
  kAnimationOptionTransitionCurlDown = 4 << 20,
  kAnimationOptionTransitionCrossDissolve = 5 << 20,
  kAnimationOptionTransitionFlipFromTop = 6 << 20,
  kAnimationOptionTransitionFlipFromBottom = 7 << 20,
};

enum class AnimationCurve { EaseInOut, EaseIn, EaseOut, Linear };

// The stop delegate of old-style and keyed animations.
class AnimationDelegate {
 public:
  virtual ~AnimationDelegate() = default;
  virtual void animationDidStart(const std::string& animationID) {}
  virtual void animationDidStop(const std::string& animationID, bool finished) {}
};

// One block or old-style animation and the views it changed.
struct AnimationRun : std::enable_shared_from_this<AnimationRun> {
  std::string animationID;  // old style: the name given to beginAnimations
  double duration = 0;  // all repetitions
  double cycle = 0;  // one repetition (the duration when 0)
  AnimationCurve curve = AnimationCurve::EaseInOut;
  double delay = 0;
  unsigned options = 0;
  double startedAt = 0;
  std::vector<View*> views;  // each view drops itself when it goes
  std::function<void(bool)> completion;
  std::weak_ptr<AnimationDelegate> delegate;
  std::function<void(const std::string&, bool)> didStop;
  bool done = false;
  platform::TimerHandle timer;

  bool repeats() const { return options & kAnimationOptionRepeat; }
  // Progress 0..1 through the current repetition at `now`, along the curve
  // (each repetition from the start; 1 once done).
  double progressAt(double now) const;
  // Runs the completion once and lets go of the views.
  void finish(bool finished);
  // Cut short: finished = false on the next turn of the loop.
  void cutShort();
  void viewLeftWindow(View* view) { cutShort(); }
  void forget(View* view);
};

class AnimationSupport {
 public:
  // Called by views when an animatable value changes.
  static void viewChanged(View& view);
  // Cuts every running block and keyed animation short (finished = false).
  static void cancelAll();
  // Block animations that have not finished yet.
  static size_t runningCount();
  // True inside an animation block (values set now are animated).
  static bool isAnimating();
  // The block or old-style animation being set up (nothing outside one).
  static std::shared_ptr<AnimationRun> currentRun();
};

inline constexpr double kRepeatForever = std::numeric_limits<double>::infinity();

// A keyed layer animation.
class Animation : public std::enable_shared_from_this<Animation> {
 public:
  virtual ~Animation() = default;

  double duration = 0.25;
  double beginTime = 0;    // delay after being added
  double repeatCount = 0;  // 0 and 1 both mean once
  bool autoreverses = false;
  bool removedOnCompletion = true;
  enum class FillMode { Removed, Forwards, Backwards, Both } fillMode = FillMode::Removed;
  AnimationCurve timing = AnimationCurve::Linear;
  std::weak_ptr<AnimationDelegate> delegate;
  std::function<void(bool finished)> onStop;

  // Seconds from being added to stopping (infinite when it repeats forever).
  double totalDuration() const;
  bool isRunning() const { return running_; }
  bool isFinished() const { return finished_; }
  double addedAt() const { return addedAt_; }
  // Progress 0..1 through the current cycle at `now` (1 once finished).
  double progressAt(double now) const;
  // The same progress through the timing curve.
  double timedProgressAt(double now) const;
  // Whether a layer shows its value at `now`: while it runs, and once it has
  // finished when it stays on the layer and fills forwards.
  bool isPresented() const;
  // Increases with each animation added to any layer: the later one shows.
  uint64_t addedOrder() const { return addedOrder_; }
  // The layer it runs on (nullptr when not added or removed).
  Layer* layer() const { return layer_; }
  const std::string& key() const { return key_; }

 protected:
  friend class Layer;
  friend class AnimationSupport;
  void start(Layer& layer, const std::string& key);
  // Stops it; finished = false tells the delegate on the next turn.
  void stop(bool finished);

 private:
  Layer* layer_ = nullptr;
  std::string key_;
  bool running_ = false;
  bool finished_ = false;
  double addedAt_ = 0;
  uint64_t addedOrder_ = 0;
  platform::TimerHandle timer_;
};

// From one value to another along a key path ("transform.rotation.z",
// "opacity", "position", "transform.scale").
class BasicAnimation : public Animation {
 public:
  explicit BasicAnimation(std::string keyPath) : keyPath(std::move(keyPath)) {}
  std::string keyPath;
  std::optional<double> fromValue;
  std::optional<double> toValue;
  std::optional<double> byValue;
  std::optional<Point> fromPoint;
  std::optional<Point> toPoint;
  bool cumulative = false;
  // The animated number at `now` (from + (to - from) x the timed progress).
  double valueAt(double now) const;
};

// A transition of a layer's whole look (a fade by default).
class Transition : public Animation {
 public:
  std::string type = "fade";  // "fade", "push", "moveIn", "reveal"
  std::string subtype;        // "fromLeft", "fromRight", "fromTop", "fromBottom"
};

class KeyframeAnimation : public Animation {
 public:
  explicit KeyframeAnimation(std::string keyPath) : keyPath(std::move(keyPath)) {}
  std::string keyPath;
  std::vector<double> values;
  std::vector<double> keyTimes;  // 0..1, one per value; evenly spaced when empty
  double valueAt(double now) const;
};

}  // namespace ui
