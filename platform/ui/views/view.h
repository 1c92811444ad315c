#pragma once
// The view: a rectangle in its superview with its own bounds coordinates, a
// look (background, alpha, layer), subviews in back-to-front order, and a
// place in the responder chain. Views live in std::shared_ptr (make them
// with std::make_shared); a view does not own its superview, and a superview
// owns its subviews.
//
// Geometry: `center` is where the anchor point (default the middle) of the
// bounds sits in the superview; `frame` is the box of the transformed bounds
// there. Window coordinates are those of the root of the tree (the window).
//
// Window hook: a Window is a View that calls attachAsWindow(this) in its
// constructor. Every view below it then has window() set, and the
// willMoveToWindow / didMoveToWindow hooks run when a subtree enters or
// leaves a window. Leaving a window stops the subtree's running animations
// (their completions get finished = false).
#include "platform/ui/views/color.h"
#include "platform/ui/views/constraint.h"
#include "platform/ui/views/drawing.h"
#include "platform/ui/views/animation.h"
#include "platform/ui/views/geometry.h"
#include "platform/ui/views/layer.h"
#include "platform/ui/views/responder.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {

class Window;
class GestureRecognizer;

enum class ContentMode {
  ScaleToFill, ScaleAspectFit, ScaleAspectFill, Redraw, Center, Top, Bottom, Left, Right,
  TopLeft, TopRight, BottomLeft, BottomRight,
};

enum AutoresizingMask : unsigned {
  kAutoresizingNone = 0,
  kAutoresizingFlexibleLeftMargin = 1,
  kAutoresizingFlexibleWidth = 2,
  kAutoresizingFlexibleRightMargin = 4,
  kAutoresizingFlexibleTopMargin = 8,
  kAutoresizingFlexibleHeight = 16,
  kAutoresizingFlexibleBottomMargin = 32,
};

// The platform's default tint (a blue).
Color defaultTintColor();

class View : public Responder {
 public:
  View();
  explicit View(Rect frame);
  ~View() override;

  // This view as a shared_ptr (empty when it is not owned by one).
  std::shared_ptr<View> shared();

  // ---- Geometry
  Rect frame() const;
  void setFrame(Rect frame);
  Rect bounds() const { return bounds_; }
  void setBounds(Rect bounds);
  Point center() const { return center_; }
  void setCenter(Point center);
  const AffineTransform& transform() const { return transform_; }
  void setTransform(const AffineTransform& t);
  Point anchorPoint() const { return anchor_; }
  void setAnchorPoint(Point unitPoint);

  // ---- Look
  double alpha() const { return alpha_; }
  void setAlpha(double alpha);
  bool isHidden() const { return hidden_; }
  void setHidden(bool hidden);
  // Nothing means no background (drawn clear).
  const std::optional<Color>& backgroundColor() const { return backgroundColor_; }
  // A pattern colour: the image tiled from the top left over the background
  // colour (nullptr: none).
  const ImagePtr& backgroundPattern() const { return backgroundPattern_; }
  void setBackgroundPattern(ImagePtr image);
  void setBackgroundColor(std::optional<Color> color);
  bool isOpaque() const { return opaque_; }
  void setOpaque(bool opaque) { opaque_ = opaque; }
  bool clipsToBounds() const { return clipsToBounds_; }
  void setClipsToBounds(bool clip) { clipsToBounds_ = clip; }
  ContentMode contentMode() const { return contentMode_; }
  void setContentMode(ContentMode mode);
  // Inherited from the superview unless set; the default tint at the root.
  Color tintColor() const;
  void setTintColor(std::optional<Color> color);
  virtual void tintColorDidChange() {}
  Layer& layer() { return layer_; }
  const Layer& layer() const { return layer_; }

  // ---- Interaction
  bool isUserInteractionEnabled() const { return userInteractionEnabled_; }
  void setUserInteractionEnabled(bool on) { userInteractionEnabled_ = on; }
  bool isMultipleTouchEnabled() const { return multipleTouchEnabled_; }
  void setMultipleTouchEnabled(bool on) { multipleTouchEnabled_ = on; }
  bool isExclusiveTouch() const { return exclusiveTouch_; }
  void setExclusiveTouch(bool on) { exclusiveTouch_ = on; }

  // ---- Identity
  int tag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }
  // The first view with `tag` in this subtree, depth first, this view included.
  std::shared_ptr<View> viewWithTag(int tag);
  // A name tests find the view by.
  const std::string& accessibilityIdentifier() const { return identifier_; }
  void setAccessibilityIdentifier(std::string id) { identifier_ = std::move(id); }
  // The text the view shows (a label's text, a button's current title); empty when none.
  virtual std::string textContent() const { return {}; }

  // ---- Hierarchy
  View* superview() const { return superview_; }
  const std::vector<std::shared_ptr<View>>& subviews() const { return subviews_; }
  Window* window() const { return window_; }
  // The root of the tree this view is in (this view when it has no superview).
  View* rootView();
  void addSubview(std::shared_ptr<View> view);
  void insertSubview(std::shared_ptr<View> view, size_t index);
  void insertSubviewBelow(std::shared_ptr<View> view, const View* sibling);
  void insertSubviewAbove(std::shared_ptr<View> view, const View* sibling);
  void bringSubviewToFront(const View* view);
  void sendSubviewToBack(const View* view);
  void exchangeSubviews(size_t a, size_t b);
  void removeFromSuperview();
  bool isDescendantOf(const View* view) const;

  virtual void willMoveToSuperview(View* newSuperview) {}
  virtual void didMoveToSuperview() {}
  virtual void willMoveToWindow(Window* newWindow) {}
  virtual void didMoveToWindow() {}
  virtual void didAddSubview(View* subview) {}
  virtual void willRemoveSubview(View* subview) {}

  // Run by Builder once a built tree and its outlets are set.
  virtual void awakeFromNib() {}

  // ---- Layout
  void setNeedsLayout();
  bool needsLayout() const { return needsLayout_; }
  // Lays out this view when it needs it, then its subtree.
  void layoutIfNeeded();
  virtual void layoutSubviews() {}
  virtual Size sizeThatFits(Size size) const { return bounds_.size; }
  void sizeToFit();
  // The size the view's content asks for; -1 in a dimension that has none.
  virtual Size intrinsicContentSize() const { return {-1, -1}; }
  unsigned autoresizingMask() const { return autoresizingMask_; }
  void setAutoresizingMask(unsigned mask) { autoresizingMask_ = mask; }
  bool autoresizesSubviews() const { return autoresizesSubviews_; }
  void setAutoresizesSubviews(bool on) { autoresizesSubviews_ = on; }

  // Named constraint handles, made on first use with the given constant.
  std::shared_ptr<LayoutConstraint> constraint(const std::string& name, double initialConstant = 0);
  std::shared_ptr<LayoutConstraint> findConstraint(const std::string& name) const;
  const std::map<std::string, std::shared_ptr<LayoutConstraint>>& constraints() const { return constraints_; }

  // ---- Coordinates (nullptr: window coordinates)
  Point convertPoint(Point p, const View* to) const;
  Point convertPointFrom(Point p, const View* from) const;
  Rect convertRect(Rect r, const View* to) const;
  Rect convertRectFrom(Rect r, const View* from) const;
  // A point in this view's bounds to its superview's bounds, and back.
  Point pointToSuperview(Point p) const;
  Point pointFromSuperview(Point p) const;

  // ---- Touches
  // The deepest visible, interactive view (alpha at least 0.01) under `p`
  // (bounds coordinates), front to back; nullptr when none.
  virtual std::shared_ptr<View> hitTest(Point p, const Event* event);
  virtual bool pointInside(Point p, const Event* event) const;
  void addGestureRecognizer(std::shared_ptr<GestureRecognizer> recognizer);
  void removeGestureRecognizer(const GestureRecognizer* recognizer);
  const std::vector<std::shared_ptr<GestureRecognizer>>& gestureRecognizers() const { return gestureRecognizers_; }
  // Asked before a recognizer that would take this view's touch begins.
  virtual bool gestureRecognizerShouldBegin(GestureRecognizer& recognizer) { return true; }

  // ---- Responder chain
  // The controller whose view this is (set by the controller), else the superview.
  Responder* nextResponder() const override;
  std::shared_ptr<Responder> owningController() const { return controller_.lock(); }
  void setOwningController(std::weak_ptr<Responder> controller) { controller_ = std::move(controller); }

  // ---- Custom drawing
  // Override to draw the view's content; `rect` is the bounds.
  // The bounds a renderer shows at `now`: the model's, unless an animation
  // of them is running (a scroll view's animated content offset).
  virtual Rect presentedBounds(double now) const { return bounds(); }
  virtual void draw(GraphicsContext& context, Rect rect) {}
  void setNeedsDisplay() { needsDisplay_ = true; }
  bool needsDisplay() const { return needsDisplay_; }
  // The commands draw() recorded, recorded again first if the view asked.
  const std::vector<DrawCommand>& drawing();

  // ---- Block animations (animation.h): final values are set at once.
  static void animateWithDuration(double duration, std::function<void()> animations,
                                  std::function<void(bool finished)> completion = {});
  static void animateWithDuration(double duration, double delay, unsigned options, std::function<void()> animations,
                                  std::function<void(bool finished)> completion = {});
  // Spring form: damping and velocity only change the curve.
  static void animateWithDuration(double duration, double delay, double damping, double velocity, unsigned options,
                                  std::function<void()> animations, std::function<void(bool finished)> completion = {});
  static void transitionWithView(View& view, double duration, unsigned options, std::function<void()> animations,
                                 std::function<void(bool finished)> completion = {});
  static void performWithoutAnimation(const std::function<void()>& actions);
  // The old style: begin, set, change values, commit.
  static void beginAnimations(std::string animationID);
  static void setAnimationDuration(double seconds);
  static void setAnimationDelay(double seconds);
  static void setAnimationCurve(AnimationCurve curve);
  static void setAnimationRepeatCount(double count);
  static void setAnimationDelegate(std::weak_ptr<AnimationDelegate> delegate);
  static void setAnimationDidStopSelector(std::function<void(const std::string& animationID, bool finished)> didStop);
  static void commitAnimations();

  // Block animations running on this view.
  const std::vector<std::shared_ptr<AnimationRun>>& runningAnimations() const { return animations_; }

 protected:
  // Windows call this from their constructor (see the header note).
  void attachAsWindow(Window* self);

 private:
  friend struct AnimationRun;
  friend class AnimationSupport;
  void setSuperview(View* superview);
  void moveToWindow(Window* window);
  void resizeSubviews(Size oldSize);
  void scheduleLayoutPass();
  void changedAnimatable();
  void stopAnimations();
  void detachSubview(View* view, bool notify);
  Point anchorInBounds() const;

  Rect bounds_;
  Point center_;
  AffineTransform transform_;
  Point anchor_{0.5, 0.5};
  double alpha_ = 1;
  bool hidden_ = false;
  std::optional<Color> backgroundColor_;
  ImagePtr backgroundPattern_;
  bool opaque_ = true;
  bool clipsToBounds_ = false;
  ContentMode contentMode_ = ContentMode::ScaleToFill;
  std::optional<Color> tintColor_;
  Layer layer_{*this};
  bool userInteractionEnabled_ = true;
  bool multipleTouchEnabled_ = false;
  bool exclusiveTouch_ = false;
  int tag_ = 0;
  std::string identifier_;
  View* superview_ = nullptr;  // the superview owns us and clears this when it goes
  Window* window_ = nullptr;
  bool isWindow_ = false;
  std::vector<std::shared_ptr<View>> subviews_;
  bool needsLayout_ = true;
  bool layoutPassPending_ = false;
  unsigned autoresizingMask_ = kAutoresizingNone;
  bool autoresizesSubviews_ = true;
  std::map<std::string, std::shared_ptr<LayoutConstraint>> constraints_;
  std::vector<std::shared_ptr<GestureRecognizer>> gestureRecognizers_;
  std::weak_ptr<Responder> controller_;
  bool needsDisplay_ = true;
  std::vector<DrawCommand> drawing_;
  std::vector<std::shared_ptr<AnimationRun>> animations_;
};

}  // namespace ui
