#pragma once
// A scroll view: a window onto content larger than itself. The content offset
// is the origin of the bounds; a pan recognizer drags it. Dragging past an
// edge is allowed when the view bounces (and follows the finger one to one);
// on release the content decelerates along the finger's velocity and, when
// out of range, springs back, in steps on the main loop's clock. Animated
// offset changes set the final offset at once and report the end of the
// scrolling animation after kScrollAnimationDuration.
#include "platform/base/main_loop.h"
#include "platform/ui/views/animation.h"
#include "platform/ui/views/gesture.h"
#include "platform/ui/views/view.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace ui {

class ScrollView;

class ScrollViewDelegate {
 public:
  virtual ~ScrollViewDelegate() = default;
  virtual void scrollViewDidScroll(ScrollView& scrollView) {}
  virtual void scrollViewWillBeginDragging(ScrollView& scrollView) {}
  // On release: where the content will come to rest, which the delegate may move.
  virtual void scrollViewWillEndDragging(ScrollView& scrollView, Point velocity, Point& targetContentOffset) {}
  virtual void scrollViewDidEndDragging(ScrollView& scrollView, bool willDecelerate) {}
  virtual void scrollViewWillBeginDecelerating(ScrollView& scrollView) {}
  virtual void scrollViewDidEndDecelerating(ScrollView& scrollView) {}
  virtual void scrollViewDidEndScrollingAnimation(ScrollView& scrollView) {}
  virtual bool scrollViewShouldScrollToTop(ScrollView& scrollView) { return true; }
  virtual void scrollViewDidScrollToTop(ScrollView& scrollView) {}
};

// What the refresh kit watches (the platform's key-value observing of
// contentOffset, contentSize, contentInset and the pan state).
class ScrollObserver {
 public:
  virtual ~ScrollObserver() = default;
  virtual void scrollViewContentOffsetDidChange(ScrollView& scrollView) {}
  virtual void scrollViewContentSizeDidChange(ScrollView& scrollView) {}
  virtual void scrollViewContentInsetDidChange(ScrollView& scrollView) {}
  virtual void scrollViewPanStateDidChange(ScrollView& scrollView, GestureState state) {}
};

inline constexpr double kScrollAnimationDuration = 0.3;
// Seconds between the steps of a deceleration.
inline constexpr double kScrollStepInterval = 1.0 / 30;

class ScrollView : public View {
 public:
  ScrollView();
  explicit ScrollView(Rect frame);
  ~ScrollView() override;

  Size contentSize() const { return contentSize_; }
  void setContentSize(Size size);
  Point contentOffset() const { return bounds().origin; }
  void setContentOffset(Point offset);
  void setContentOffset(Point offset, bool animated, std::function<void(bool finished)> completion = {});
  EdgeInsets contentInset() const { return contentInset_; }
  void setContentInset(EdgeInsets inset);
  // Sets the inset at once; `completion` runs after the animation's duration.
  void setContentInset(EdgeInsets inset, bool animated, std::function<void(bool finished)> completion = {});
  EdgeInsets scrollIndicatorInsets;

  // Offsets the content can rest at (ignoring bounces).
  Point minimumContentOffset() const;
  Point maximumContentOffset() const;
  // Moves the offset the least so that `rect` (content coordinates) shows.
  void scrollRectToVisible(Rect rect, bool animated);
  // A tap on the status bar: to the top when scrollsToTop and the delegate agree.
  bool scrollToTop();

  bool isPagingEnabled() const { return pagingEnabled_; }
  void setPagingEnabled(bool on) { pagingEnabled_ = on; }
  bool isScrollEnabled() const { return scrollEnabled_; }
  void setScrollEnabled(bool on);
  bool bounces = true;
  bool alwaysBounceVertical = false;
  bool alwaysBounceHorizontal = false;
  bool showsVerticalScrollIndicator = true;
  bool showsHorizontalScrollIndicator = true;
  bool scrollsToTop = true;
  bool directionalLockEnabled = false;
  bool delaysContentTouches = true;
  bool canCancelContentTouches = true;
  // Fraction of velocity kept per millisecond (normal 0.998, fast 0.99).
  double decelerationRate = 0.998;

  bool isTracking() const { return tracking_; }
  bool isDragging() const { return dragging_; }
  bool isDecelerating() const { return decelerating_; }
  // Stops a deceleration or spring-back where it is.
  void stopDecelerating();

  std::weak_ptr<ScrollViewDelegate> delegate;
  std::shared_ptr<ScrollViewDelegate> delegateLocked() const { return delegate.lock(); }
  const std::shared_ptr<PanGestureRecognizer>& panGestureRecognizer() const { return pan_; }


  // An offset set inside an animation block keeps where it started, so the
  // renderer can show the offset of the clock's now (by the block's curve,
  // each repetition from the start) until the block ends.
  Rect presentedBounds(double now) const override;

  // The own pan does not begin on a sideways move this view can not follow
  // while a scroll view around it can: that one takes the move (pages of
  // lists side by side).
  bool gestureRecognizerShouldBegin(GestureRecognizer& recognizer) override;

  void addScrollObserver(std::weak_ptr<ScrollObserver> observer);
  void removeScrollObserver(const ScrollObserver* observer);

 protected:
  // After the offset changed, before the delegate hears of it.
  virtual void contentOffsetDidChange() {}
  virtual void contentSizeDidChange() {}
  // The delegate that hears scroll events (subclasses keep their own).
  virtual ScrollViewDelegate* scrollDelegate() const;

 private:
  void handlePan(PanGestureRecognizer& pan);
  void endDrag(Point velocity);
  bool canScrollVertically() const;
  bool canScrollHorizontally() const;
  Point clampedOffset(Point p) const;
  void startDeceleration(Point target);
  template <class F>
  void notifyObservers(F f);

  Size contentSize_;
  EdgeInsets contentInset_;
  bool pagingEnabled_ = false;
  bool scrollEnabled_ = true;
  bool tracking_ = false;
  bool dragging_ = false;
  bool decelerating_ = false;
  Point dragStartOffset_;
  std::shared_ptr<PanGestureRecognizer> pan_;
  std::vector<std::weak_ptr<ScrollObserver>> observers_;
  platform::TimerHandle decelerationTimer_;
  platform::TimerHandle animationTimer_;
  platform::TimerHandle insetTimer_;
  struct OffsetAnimation {
    Point from, to;
    std::weak_ptr<AnimationRun> run;
  };
  std::optional<OffsetAnimation> offsetAnimation_;
};

}  // namespace ui
