/*
 * Keeps a tree of views and works out its geometry, layout, hit testing and recorded drawing.
 * Setters of animatable values store the value, then report it to the animation code; a new size
 * also resizes subviews and asks for layout and drawing. Layout requests set a flag and, inside a
 * window, post one pass on the root, which walks down the tree. Changes of superview go through
 * insertSubview and detachSubview, which update superview_ before window_, because the pass is
 * posted on the root that superview_ leads to.
 */
#include "platform/ui/views/view.h"

#include "platform/base/main_loop.h"
#include "platform/ui/views/animation.h"
#include "platform/ui/views/gesture.h"

#include <algorithm>
#include <cmath>

namespace ui {

Color defaultTintColor() { return Color::rgb(0, 122, 255); }

void LayoutConstraint::setConstant(double c) {
  // An equal value returns early, so setting the same constant again costs no layout pass.
  if (c == constant_) return;
  constant_ = c;
  if (onChange) onChange();
}

void LayoutConstraint::setPriority(float p) {
  if (p == priority_) return;
  priority_ = p;
  if (onChange) onChange();
}

View::View() = default;

View::View(Rect frame) { setFrame(frame); }

// Subviews and recognizers are shared and can outlive this view, so their raw pointers back to it
// are cleared here. Surviving subviews also leave the window, which runs their window hooks.
View::~View() {
  for (auto& g : gestureRecognizers_) {
    g->view_.reset();
    g->rawView_ = nullptr;
  }
  for (auto& sub : subviews_) {
    sub->superview_ = nullptr;
    if (sub->window_) sub->moveToWindow(nullptr);
  }
  for (auto& run : animations_) run->forget(this);
}

// Empty while a constructor or destructor runs, since no shared_ptr owns the view then.
std::shared_ptr<View> View::shared() {
  return std::static_pointer_cast<View>(weak_from_this().lock());
}

// ---- Geometry

Point View::anchorInBounds() const {
  // Includes the bounds origin: bounds {0, 30, 100, 40} with the default anchor give (50, 50).
  return {bounds_.origin.x + bounds_.size.width * anchor_.x, bounds_.origin.y + bounds_.size.height * anchor_.y};
}

// Measures p from the anchor, transforms that offset and adds it to center_. With center (60, 40),
// bounds {0, 30, 100, 40} and no transform, (0, 30) lands at (60, 40) + (-50, -20) = (10, 20), so
// moving the bounds origin scrolls the content.
Point View::pointToSuperview(Point p) const {
  Point a = anchorInBounds();
  return center_ + transform_.apply(p - a);
}

Point View::pointFromSuperview(Point p) const {
  Point a = anchorInBounds();
  return a + transform_.inverted().apply(p - center_);
}

Rect View::frame() const {
  // The bounds are shifted to put the anchor at zero, so the transform turns and scales around the
  // anchor; the result then moves to center_.
  Point a = anchorInBounds();
  Rect local{bounds_.origin.x - a.x, bounds_.origin.y - a.y, bounds_.size.width, bounds_.size.height};
  return transform_.apply(local).offsetBy(center_.x, center_.y);
}

void View::setFrame(Rect f) {
  f = f.standardized();
  Size old = bounds_.size;
  // Frame {10, 20, 100, 40} with the middle anchor gives center (60, 40). The bounds origin is
  // kept, so a scrolled view stays scrolled.
  center_ = {f.origin.x + f.size.width * anchor_.x, f.origin.y + f.size.height * anchor_.y};
  bounds_.size = f.size;
  changedAnimatable();
  if (old != bounds_.size) {
    resizeSubviews(old);
    setNeedsLayout();
    setNeedsDisplay();  // a drawing is recorded for one size
  }
}

void View::setBounds(Rect b) {
  Size old = bounds_.size;
  bool changed = b != bounds_;
  bounds_ = b;
  changedAnimatable();
  if (old != b.size) {
    resizeSubviews(old);
    setNeedsDisplay();
  }
  // A change of origin alone still asks for layout, so layoutSubviews can react to scrolling, but
  // it neither resizes subviews nor records the drawing again.
  if (changed) setNeedsLayout();
}

void View::setCenter(Point c) {
  center_ = c;
  changedAnimatable();
}

void View::setTransform(const AffineTransform& t) {
  transform_ = t;
  changedAnimatable();
}

void View::setAnchorPoint(Point p) { anchor_ = p; }

// ---- Look

void View::setAlpha(double a) {
  alpha_ = std::clamp(a, 0.0, 1.0);
  changedAnimatable();
}

void View::setHidden(bool h) { hidden_ = h; }

void View::setBackgroundColor(std::optional<Color> c) {
  backgroundColor_ = c;
  changedAnimatable();
}

void View::setBackgroundPattern(ImagePtr image) {
  backgroundPattern_ = std::move(image);
  changedAnimatable();
}

void View::setContentMode(ContentMode m) {
  contentMode_ = m;
  setNeedsDisplay();
}

Color View::tintColor() const {
  for (const View* v = this; v; v = v->superview_)
    if (v->tintColor_) return *v->tintColor_;
  return defaultTintColor();
}

void View::setTintColor(std::optional<Color> c) {
  tintColor_ = c;
  // Tells this view and the descendants that inherit from it. A subview with its own tint is
  // skipped along with its subtree, as nothing changes for them.
  std::vector<View*> stack{this};
  while (!stack.empty()) {
    View* v = stack.back();
    stack.pop_back();
    v->tintColorDidChange();
    for (auto& s : v->subviews_)
      if (!s->tintColor_) stack.push_back(s.get());
  }
}

// ---- Identity

std::shared_ptr<View> View::viewWithTag(int tag) {
  // Tags start at 0, so a search for 0 finds the first view whose tag was left alone.
  if (tag_ == tag) return shared();
  for (auto& s : subviews_)
    if (auto v = s->viewWithTag(tag)) return v;
  return nullptr;
}

// ---- Hierarchy

View* View::rootView() {
  View* v = this;
  while (v->superview_) v = v->superview_;
  return v;
}

// Sets window_ directly, without hooks or a walk over subviews; later subviews get the window
// through insertSubview.
void View::attachAsWindow(Window* self) {
  isWindow_ = true;
  window_ = self;
}

void View::moveToWindow(Window* w) {
  if (isWindow_) return;  // a window is its own window
  if (window_ == w) return;
  willMoveToWindow(w);
  Window* old = window_;
  window_ = w;
  // A copy, because hooks of the subviews may change subviews_ during the walk.
  auto subs = subviews_;
  for (auto& s : subs) s->moveToWindow(w);
  if (old && !w) stopAnimations();
  didMoveToWindow();
  // Outside a window setNeedsLayout only sets the flag, so the request waiting there is posted on
  // entry.
  if (w && needsLayout_) scheduleLayoutPass();
}

void View::detachSubview(View* view, bool notify) {
  auto it = std::find_if(subviews_.begin(), subviews_.end(), [&](auto& s) { return s.get() == view; });
  if (it == subviews_.end()) return;
  auto keep = *it;  // alive through the hooks
  if (notify) willRemoveSubview(view);
  if (notify) view->willMoveToSuperview(nullptr);
  // Searched again because the hooks above may have changed the list and made the first iterator
  // invalid.
  subviews_.erase(std::find_if(subviews_.begin(), subviews_.end(), [&](auto& s) { return s.get() == view; }));
  view->superview_ = nullptr;
  if (window_) view->moveToWindow(nullptr);
  if (notify) view->didMoveToSuperview();
}

void View::insertSubview(std::shared_ptr<View> view, size_t index) {
  // Adding a view to itself or to its own descendant would make a cycle of owners and endless
  // walks up the tree.
  if (!view || view.get() == this || isDescendantOf(view.get())) return;
  if (view->superview_ == this) {
    // Reorder only: no superview or window hooks.
    auto it = std::find(subviews_.begin(), subviews_.end(), view);
    size_t from = static_cast<size_t>(it - subviews_.begin());
    subviews_.erase(it);
    // The index counts positions before the erase. Moving A to 2 in [A, B, C] leaves [B, C] and
    // index 1, giving [B, A, C].
    if (index > from) --index;
    subviews_.insert(subviews_.begin() + static_cast<long>(std::min(index, subviews_.size())), view);
    return;
  }
  view->willMoveToSuperview(this);
  // The old superview sends its own hooks with nullptr in between. A view moved within one window
  // thus leaves and re-enters it, which stops its animations.
  if (view->superview_) view->superview_->detachSubview(view.get(), true);
  subviews_.insert(subviews_.begin() + static_cast<long>(std::min(index, subviews_.size())), view);
  view->superview_ = this;
  // Needs superview_ set already: a layout pass scheduled in here looks for the root through it.
  if (window_ != view->window_) view->moveToWindow(window_);
  view->didMoveToSuperview();
  didAddSubview(view.get());
  setNeedsLayout();
}

void View::addSubview(std::shared_ptr<View> view) { insertSubview(std::move(view), subviews_.size()); }

void View::insertSubviewBelow(std::shared_ptr<View> view, const View* sibling) {
  auto it = std::find_if(subviews_.begin(), subviews_.end(), [&](auto& s) { return s.get() == sibling; });
  // An unknown sibling gives the end index, so the view goes to the front.
  insertSubview(std::move(view), static_cast<size_t>(it - subviews_.begin()));
}

void View::insertSubviewAbove(std::shared_ptr<View> view, const View* sibling) {
  auto it = std::find_if(subviews_.begin(), subviews_.end(), [&](auto& s) { return s.get() == sibling; });
  size_t index = it == subviews_.end() ? subviews_.size() : static_cast<size_t>(it - subviews_.begin()) + 1;
  insertSubview(std::move(view), index);
}

void View::bringSubviewToFront(const View* view) {
  auto it = std::find_if(subviews_.begin(), subviews_.end(), [&](auto& s) { return s.get() == view; });
  if (it == subviews_.end()) return;
  // Holds a reference across the erase, which might otherwise destroy the view. Reordering runs no
  // superview or window hooks.
  auto keep = *it;
  subviews_.erase(it);
  subviews_.push_back(keep);
}

void View::sendSubviewToBack(const View* view) {
  auto it = std::find_if(subviews_.begin(), subviews_.end(), [&](auto& s) { return s.get() == view; });
  if (it == subviews_.end()) return;
  auto keep = *it;
  subviews_.erase(it);
  subviews_.insert(subviews_.begin(), keep);
}

void View::exchangeSubviews(size_t a, size_t b) {
  if (a < subviews_.size() && b < subviews_.size()) std::swap(subviews_[a], subviews_[b]);
}

void View::removeFromSuperview() {
  if (!superview_) return;
  // The superview may hold the last reference; this one keeps the view alive until the call
  // returns.
  auto keep = shared();
  superview_->detachSubview(this, true);
}

bool View::isDescendantOf(const View* view) const {
  for (const View* v = this; v; v = v->superview_)
    if (v == view) return true;
  return false;
}

// ---- Layout

void View::setNeedsLayout() {
  needsLayout_ = true;
  if (window_) scheduleLayoutPass();
}

void View::scheduleLayoutPass() {
  // One pass per root per turn of the main loop, as the platform lays out
  // before drawing.
  View* root = rootView();
  if (root->layoutPassPending_) return;
  auto weakRoot = root->weak_from_this();
  // A root not owned by a shared_ptr cannot be posted safely by weak reference, so no pass is
  // queued and needsLayout_ stays set.
  if (weakRoot.expired()) return;
  root->layoutPassPending_ = true;
  platform::MainLoop::main().post([weakRoot] {
    if (auto r = std::static_pointer_cast<View>(weakRoot.lock())) {
      // Cleared before the layout, so a request made during it can post another pass.
      r->layoutPassPending_ = false;
      r->layoutIfNeeded();
    }
  });
}

void View::layoutIfNeeded() {
  auto keep = shared();
  if (needsLayout_) {
    // Cleared first, so setNeedsLayout called inside layoutSubviews survives for a later pass.
    needsLayout_ = false;
    layoutSubviews();
  }
  // Copied after layoutSubviews, so subviews it added are included; the superview check skips
  // those removed during the walk. Subviews are visited even when this view needed no layout
  // itself.
  auto subs = subviews_;
  for (auto& s : subs)
    if (s->superview_ == this) s->layoutIfNeeded();
}

void View::sizeToFit() {
  Size s = sizeThatFits(bounds_.size);
  Rect f = frame();
  setFrame({f.origin, s});
}

void View::resizeSubviews(Size old) {
  if (!autoresizesSubviews_) return;
  // Each axis shares out its change separately. Growing from 100 to 150 wide, a subview at x 20,
  // 60 wide, with flexible width and right margin (20) splits 50 over 80: the width gains 37.5,
  // the right margin the other 12.5, and x stays.
  double dw = bounds_.size.width - old.width, dh = bounds_.size.height - old.height;
  for (auto& s : subviews_) {
    unsigned m = s->autoresizingMask_;
    if (m == kAutoresizingNone) continue;
    Rect f = s->frame();
    auto share = [](double delta, bool a, bool b, bool c, double wa, double wb, double wc, double& outA,
                    double& outB) {
      // Flexible parts take the change in proportion to their size (equal
      // parts when all are zero); fixed parts keep theirs.
      double total = (a ? wa : 0) + (b ? wb : 0) + (c ? wc : 0);
      int n = int(a) + int(b) + int(c);
      outA = a ? (total > 0 ? delta * wa / total : delta / n) : 0;
      outB = b ? (total > 0 ? delta * wb / total : delta / n) : 0;
    };
    // Margins are measured against the old size, since bounds_ already holds the new one.
    double left = f.origin.x, right = old.width - f.maxX();
    double top = f.origin.y, bottom = old.height - f.maxY();
    if (m & (kAutoresizingFlexibleLeftMargin | kAutoresizingFlexibleWidth | kAutoresizingFlexibleRightMargin)) {
      double dl, dwid;
      share(dw, m & kAutoresizingFlexibleLeftMargin, m & kAutoresizingFlexibleWidth,
            m & kAutoresizingFlexibleRightMargin, left, f.size.width, right, dl, dwid);
      f.origin.x += dl;
      f.size.width += dwid;
    }
    if (m & (kAutoresizingFlexibleTopMargin | kAutoresizingFlexibleHeight | kAutoresizingFlexibleBottomMargin)) {
      double dt, dhei;
      share(dh, m & kAutoresizingFlexibleTopMargin, m & kAutoresizingFlexibleHeight,
            m & kAutoresizingFlexibleBottomMargin, top, f.size.height, bottom, dt, dhei);
      f.origin.y += dt;
      f.size.height += dhei;
    }
    // Going through setFrame lets the change pass down to the subview's own subviews.
    s->setFrame(f);
  }
}

std::shared_ptr<LayoutConstraint> View::constraint(const std::string& name, double initialConstant) {
  // The initial constant counts only when the handle is made; a later call with another value
  // returns the existing handle unchanged.
  auto& c = constraints_[name];
  if (!c) {
    c = std::make_shared<LayoutConstraint>(name, initialConstant);
    c->onChange = [this] { setNeedsLayout(); };
  }
  return c;
}

std::shared_ptr<LayoutConstraint> View::findConstraint(const std::string& name) const {
  auto it = constraints_.find(name);
  return it == constraints_.end() ? nullptr : it->second;
}

// ---- Coordinates

Point View::convertPoint(Point p, const View* to) const {
  // Climbs to the root, whose bounds are the window coordinates, then goes down to the target from
  // there. The root itself is not converted, as it has no superview.
  for (const View* v = this; v->superview_; v = v->superview_) p = v->pointToSuperview(p);
  if (!to) return p;
  return to->convertPointFrom(p, nullptr);
}

Point View::convertPointFrom(Point p, const View* from) const {
  if (from) p = from->convertPoint(p, nullptr);
  std::vector<const View*> chain;
  for (const View* v = this; v->superview_; v = v->superview_) chain.push_back(v);
  // The chain was gathered from this view upwards, so it is walked backwards to go from the root
  // down.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) p = (*it)->pointFromSuperview(p);
  return p;
}

static Rect boxOf(const Point (&p)[4]) {
  double x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
  for (auto& q : p) {
    x0 = std::min(x0, q.x), x1 = std::max(x1, q.x);
    y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

Rect View::convertRect(Rect r, const View* to) const {
  // All four corners are converted because a rotation can make any of them the outermost; the
  // result is their upright box, which may be larger than the rectangle itself.
  Point p[4] = {convertPoint({r.minX(), r.minY()}, to), convertPoint({r.maxX(), r.minY()}, to),
                convertPoint({r.minX(), r.maxY()}, to), convertPoint({r.maxX(), r.maxY()}, to)};
  return boxOf(p);
}

Rect View::convertRectFrom(Rect r, const View* from) const {
  Point p[4] = {convertPointFrom({r.minX(), r.minY()}, from), convertPointFrom({r.maxX(), r.minY()}, from),
                convertPointFrom({r.minX(), r.maxY()}, from), convertPointFrom({r.maxX(), r.maxY()}, from)};
  return boxOf(p);
}

// ---- Touches

bool View::pointInside(Point p, const Event*) const { return bounds_.contains(p); }

std::shared_ptr<View> View::hitTest(Point p, const Event* event) {
  if (hidden_ || !userInteractionEnabled_ || alpha_ < 0.01) return nullptr;
  // Checked before the subviews, so with the default pointInside a subview part sticking out of
  // these bounds gets no touches.
  if (!pointInside(p, event)) return nullptr;
  auto subs = subviews_;
  // The last subview is frontmost, so it is asked first. A subview that returns nothing lets the
  // touch through to those behind it.
  for (auto it = subs.rbegin(); it != subs.rend(); ++it)
    if (auto hit = (*it)->hitTest((*it)->pointFromSuperview(p), event)) return hit;
  return shared();
}

void View::addGestureRecognizer(std::shared_ptr<GestureRecognizer> g) {
  if (!g) return;
  // A recognizer belongs to one view at a time; adding it again to the same view moves it to the
  // end of the list.
  if (auto old = g->view()) old->removeGestureRecognizer(g.get());
  g->view_ = shared();
  g->rawView_ = this;
  gestureRecognizers_.push_back(std::move(g));
}

void View::removeGestureRecognizer(const GestureRecognizer* g) {
  auto it = std::find_if(gestureRecognizers_.begin(), gestureRecognizers_.end(), [&](auto& x) { return x.get() == g; });
  if (it == gestureRecognizers_.end()) return;
  (*it)->view_.reset();
  (*it)->rawView_ = nullptr;
  gestureRecognizers_.erase(it);
}

// ---- Responder chain

Responder* View::nextResponder() const {
  // An expired controller falls through to the superview, so the chain goes on without it.
  if (auto c = controller_.lock()) return c.get();
  return superview_;
}

// ---- Drawing

const std::vector<DrawCommand>& View::drawing() {
  if (needsDisplay_) {
    // Cleared before drawing, so a setNeedsDisplay made inside draw leads to a fresh recording at
    // the next call.
    needsDisplay_ = false;
    GraphicsContext ctx(bounds_.size);
    GraphicsContext::Scope scope(ctx);
    draw(ctx, bounds_);
    drawing_ = ctx.takeCommands();
  }
  return drawing_;
}

// ---- Animations

void View::changedAnimatable() { AnimationSupport::viewChanged(*this); }

void View::stopAnimations() {
  // The copy keeps the runs alive and the loop valid if animations_ changes while they are told.
  auto runs = animations_;
  for (auto& r : runs) r->viewLeftWindow(this);
  layer_.removeAllAnimations();
}

}  // namespace ui
