#pragma once
// Gesture recognizers and the delivery of one finger's touches to a view
// tree. A touch goes to the hit view and to the enabled recognizers of the
// hit view and its ancestors (the hit view's first), recognizers first. When a
// recognizer begins (or recognizes a discrete gesture) the other recognizers
// of the touch fail unless one side's delegate lets them run together, and
// the view's touches are cancelled if the recognizer cancels touches in view.
// Before leaving "possible" a recognizer asks its delegate, its own view and
// the hit view (a control refuses single taps of recognizers on other views,
// so a button's action wins over a tap on its parent).
//
// Thresholds: a tap fails once the touch moves more than 10 points; a long
// press fires after minimumPressDuration (0.5 s) on the clock unless the touch
// moved more than allowableMovement (10) or ended first; a pan begins after 10
// points of movement; a swipe needs 50 points in its direction, with less than
// half as much sideways, within 0.5 s.
#include "platform/base/main_loop.h"
#include "platform/ui/views/geometry.h"
#include "platform/ui/views/touch.h"

#include <functional>
#include <memory>
#include <vector>

namespace ui {

class View;
class GestureRecognizer;
struct GestureArena;

enum class GestureState { Possible, Began, Changed, Ended, Cancelled, Failed };
inline constexpr GestureState kGestureRecognized = GestureState::Ended;

class GestureRecognizerDelegate {
 public:
  virtual ~GestureRecognizerDelegate() = default;
  virtual bool gestureRecognizerShouldBegin(GestureRecognizer& recognizer) { return true; }
  virtual bool gestureRecognizerShouldReceiveTouch(GestureRecognizer& recognizer, const Touch& touch) { return true; }
  virtual bool gestureRecognizerShouldRecognizeSimultaneously(GestureRecognizer& recognizer,
                                                              GestureRecognizer& other) {
    return false;
  }
};

class GestureRecognizer : public std::enable_shared_from_this<GestureRecognizer> {
 public:
  using Action = std::function<void(GestureRecognizer&)>;

  GestureRecognizer() = default;
  explicit GestureRecognizer(Action action) { addTarget(nullptr, std::move(action)); }
  virtual ~GestureRecognizer() = default;
  GestureRecognizer(const GestureRecognizer&) = delete;
  GestureRecognizer& operator=(const GestureRecognizer&) = delete;

  // Actions run when the state becomes began, changed, ended (recognized) or cancelled.
  void addTarget(const void* target, Action action);
  // Removes the target's actions (all actions for nullptr).
  void removeTarget(const void* target);

  GestureState state() const { return state_; }
  bool isEnabled() const { return enabled_; }
  // Turning a recognizer off mid-gesture cancels it.
  void setEnabled(bool on);
  bool cancelsTouchesInView = true;
  bool delaysTouchesBegan = false;
  std::weak_ptr<GestureRecognizerDelegate> delegate;

  // The view it is attached to. A recognizer added inside the view's
  // constructor could not take its owner yet, so it finds it now.
  std::shared_ptr<View> view() const;
  // Where the touch is now, in `v`'s coordinates (nullptr: window).
  Point locationInView(const View* v) const;
  size_t numberOfTouches() const { return touches_.size(); }

  // Driven by the touch delivery.
  virtual void touchesBegan(const Touches& touches, const Event& event);
  virtual void touchesMoved(const Touches& touches, const Event& event) {}
  virtual void touchesEnded(const Touches& touches, const Event& event) {}
  virtual void touchesCancelled(const Touches& touches, const Event& event);
  // Back to possible when the touch sequence is over.
  virtual void reset();

 protected:
  // Moves to `s`; leaving possible asks the delegate and the views first and
  // may fail instead. Runs the actions for began/changed/ended/cancelled.
  void setState(GestureState s);
  const Touches& touches() const { return touches_; }

 private:
  friend class View;
  friend class TouchSequence;
  friend class PinchSequence;
  friend struct GestureArena;
  bool allowedToBegin();
  void runActions();
  struct Target {
    const void* target;
    Action action;
  };
  std::vector<Target> targets_;
  GestureState state_ = GestureState::Possible;
  bool enabled_ = true;
  std::weak_ptr<View> view_;
  View* rawView_ = nullptr;
  Touches touches_;
  std::weak_ptr<GestureArena> arena_;
};

class TapGestureRecognizer : public GestureRecognizer {
 public:
  using GestureRecognizer::GestureRecognizer;
  int numberOfTapsRequired = 1;
  int numberOfTouchesRequired = 1;
  void touchesBegan(const Touches& touches, const Event& event) override;
  void touchesMoved(const Touches& touches, const Event& event) override;
  void touchesEnded(const Touches& touches, const Event& event) override;

 private:
  Point start_;
};

class LongPressGestureRecognizer : public GestureRecognizer {
 public:
  using GestureRecognizer::GestureRecognizer;
  double minimumPressDuration = 0.5;
  double allowableMovement = 10;
  int numberOfTouchesRequired = 1;
  void touchesBegan(const Touches& touches, const Event& event) override;
  void touchesMoved(const Touches& touches, const Event& event) override;
  void touchesEnded(const Touches& touches, const Event& event) override;
  void touchesCancelled(const Touches& touches, const Event& event) override;
  void reset() override;

 private:
  Point start_;
  platform::TimerHandle timer_;
};

enum SwipeDirection : unsigned {
  kSwipeDirectionRight = 1,
  kSwipeDirectionLeft = 2,
  kSwipeDirectionUp = 4,
  kSwipeDirectionDown = 8,
};

class SwipeGestureRecognizer : public GestureRecognizer {
 public:
  using GestureRecognizer::GestureRecognizer;
  unsigned direction = kSwipeDirectionRight;
  int numberOfTouchesRequired = 1;
  static constexpr double kMinimumDistance = 50;
  static constexpr double kMaximumDuration = 0.5;
  void touchesBegan(const Touches& touches, const Event& event) override;
  void touchesMoved(const Touches& touches, const Event& event) override;
  void touchesEnded(const Touches& touches, const Event& event) override;

 private:
  bool check(const Touch& t, double now);
  Point start_;
  double startTime_ = 0;
};

class PanGestureRecognizer : public GestureRecognizer {
 public:
  using GestureRecognizer::GestureRecognizer;
  int minimumNumberOfTouches = 1;
  int maximumNumberOfTouches = 1 << 30;
  static constexpr double kHysteresis = 10;
  // Movement since the touch began (or since setTranslation), in `v`'s
  // coordinate scale (nullptr: window).
  Point translationInView(const View* v) const;
  void setTranslation(Point translation, const View* v);
  // Points per second over the last movement.
  Point velocityInView(const View* v) const;
  void touchesBegan(const Touches& touches, const Event& event) override;
  void touchesMoved(const Touches& touches, const Event& event) override;
  void touchesEnded(const Touches& touches, const Event& event) override;

 private:
  Point start_;
  Point current_;
  Point velocity_;
  double lastTime_ = 0;
};

// Two fingers moving apart or together. The toolkit's touches are one finger
// each, so a pinch comes whole from whoever stands for the fingers (a
// PinchSequence: the desktop window's two-finger pinch or Ctrl with the
// wheel, the app's scripts, tests); one-finger touches never begin it. It begins
// with the first change of the fingers' distance.
class PinchGestureRecognizer : public GestureRecognizer {
 public:
  using GestureRecognizer::GestureRecognizer;
  // The fingers' distance now over their distance when the pinch began (or
  // when the scale was last set); an action may set it back to 1 to read
  // each change on its own.
  double scale() const { return scale_; }
  void setScale(double scale) { scale_ = scale; }
  // Change of scale per second over the last move.
  double velocity() const { return velocity_; }
  void reset() override;

 private:
  friend class PinchSequence;
  double scale_ = 1;
  double velocity_ = 0;
};

// One pinch on a view tree, centred at `windowPoint` (root coordinates): the
// nearest enabled pinch recognizer of the hit view and its ancestors that
// takes the touch receives it. Ends when destroyed, unless ended before.
class PinchSequence {
 public:
  PinchSequence(std::shared_ptr<View> root, Point windowPoint);
  ~PinchSequence();
  PinchSequence(const PinchSequence&) = delete;
  PinchSequence& operator=(const PinchSequence&) = delete;

  // The recognizer the pinch goes to (nullptr: none under the point).
  const std::shared_ptr<PinchGestureRecognizer>& recognizer() const { return pinch_; }
  // The fingers are now `scale` times as far apart as they began.
  void scaleTo(double scale);
  void end();

 private:
  std::shared_ptr<PinchGestureRecognizer> pinch_;
  std::shared_ptr<Touch> touch_;
  double scale_ = 1;
  double time_ = 0;
  bool ended_ = false;
};

// One finger on a view tree, driven by the harness or the desktop window.
class TouchSequence {
 public:
  // Touch down at `windowPoint` (root coordinates); hit tests after laying
  // the tree out. Nothing receives it when no view is hit.
  TouchSequence(std::shared_ptr<View> root, Point windowPoint, int tapCount = 1);
  ~TouchSequence();
  TouchSequence(const TouchSequence&) = delete;
  TouchSequence& operator=(const TouchSequence&) = delete;

  std::shared_ptr<View> hitView() const;
  const std::shared_ptr<Touch>& touch() const { return touch_; }
  void moveTo(Point windowPoint);
  void end();
  void cancel();
  bool isActive() const { return active_; }

 private:
  void finish(TouchPhase phase);
  std::shared_ptr<Touch> touch_;
  std::shared_ptr<GestureArena> arena_;
  bool active_ = false;
};

}  // namespace ui
