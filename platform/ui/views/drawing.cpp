/*
 * Builds paths as lists of elements and records drawing calls as a list of commands; no pixels are
 * made here. A path's own fill, stroke and addClip go to the current context, which a Scope sets
 * and puts back. Each command takes a copy of the graphics state at the moment of the call, so
 * state must be set before drawing. ImageContext makes its own context current and hands the
 * recorded commands to an Image.
 */
#include "platform/ui/views/drawing.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace ui {

// Gives the signed angle the arc covers, at most one full turn: positive when clockwise, negative
// otherwise. From 0 to pi/2 it is pi/2 clockwise, but the other way round it is -3pi/2.
double PathElement::sweep() const {
  constexpr double kTurn = 2 * kPi;
  double d = endAngle - startAngle;
  if (clockwise) {
    // The inner fmod leaves a value between minus one turn and one turn, adding a turn makes it
    // non-negative, and the outer fmod brings it below one turn. From 3pi/2 to 0, d = -3pi/2
    // becomes pi/2. Exactly one turn skips this and stays a full circle.
    if (d < 0 || d > kTurn) d = std::fmod(std::fmod(d, kTurn) + kTurn, kTurn);
    // Different angles that are whole turns apart, such as 0 and 4pi, fold to 0 above but mean a
    // full circle. Equal angles stay an empty arc.
    if (d == 0 && endAngle != startAngle) d = kTurn;
    return d;
  }
  // The same folding is done on the mirrored angle, and the sign is put back on return.
  d = -d;
  if (d < 0 || d > kTurn) d = std::fmod(std::fmod(d, kTurn) + kTurn, kTurn);
  if (d == 0 && endAngle != startAngle) d = kTurn;
  return -d;
}

// ---- BezierPath

BezierPath BezierPath::rect(Rect r) {
  BezierPath p;
  p.moveTo({r.minX(), r.minY()});
  p.lineTo({r.maxX(), r.minY()});
  p.lineTo({r.maxX(), r.maxY()});
  p.lineTo({r.minX(), r.maxY()});
  p.close();
  p.shape_ = Shape::Rect;
  p.shapeRect_ = r;
  return p;
}

// The ellipse is one element holding its rectangle, not a chain of curves.
BezierPath BezierPath::oval(Rect r) {
  BezierPath p;
  PathElement e;
  e.kind = PathElement::Kind::Ellipse;
  e.rect = r;
  p.elements_.push_back(e);
  p.shape_ = Shape::Oval;
  p.shapeRect_ = r;
  return p;
}

BezierPath BezierPath::roundedRect(Rect r, double radius) { return roundedRect(r, kCornerAll, {radius, radius}); }

BezierPath BezierPath::roundedRect(Rect r, unsigned corners, Size radii) {
  // Radii larger than half the side are clamped, as the platform does.
  double rx = std::clamp(radii.width, 0.0, r.width() / 2), ry = std::clamp(radii.height, 0.0, r.height() / 2);
  // Both axes share one radius, the smaller after clamping. A 100 x 40 rectangle with radii of 30
  // gives rx = 30 and ry = 20, so every rounded corner uses 20.
  double rad = std::min(rx, ry);
  // A corner that is not selected has radius 0: the side then runs right to the corner point and
  // its arc is left out.
  auto R = [&](unsigned c) { return (corners & c) ? rad : 0.0; };
  BezierPath p;
  double x0 = r.minX(), y0 = r.minY(), x1 = r.maxX(), y1 = r.maxY();
  p.moveTo({x0 + R(kCornerTopLeft), y0});
  p.lineTo({x1 - R(kCornerTopRight), y0});
  // Each arc starts where the side before it ended. With y growing downwards, -pi/2 points up, so
  // this one runs from the top edge to the right edge.
  if (R(kCornerTopRight) > 0) p.addArc({x1 - rad, y0 + rad}, rad, -kPi / 2, 0, true);
  p.lineTo({x1, y1 - R(kCornerBottomRight)});
  if (R(kCornerBottomRight) > 0) p.addArc({x1 - rad, y1 - rad}, rad, 0, kPi / 2, true);
  p.lineTo({x0 + R(kCornerBottomLeft), y1});
  if (R(kCornerBottomLeft) > 0) p.addArc({x0 + rad, y1 - rad}, rad, kPi / 2, kPi, true);
  p.lineTo({x0, y0 + R(kCornerTopLeft)});
  if (R(kCornerTopLeft) > 0) p.addArc({x0 + rad, y0 + rad}, rad, kPi, 3 * kPi / 2, true);
  p.close();
  p.shape_ = Shape::RoundedRect;
  p.shapeRect_ = r;
  p.corners_ = corners & kCornerAll;
  // Holds the radii as asked for, before clamping; the elements hold the clamped one.
  p.radii_ = radii;
  return p;
}

BezierPath BezierPath::arc(Point center, double radius, double startAngle, double endAngle, bool clockwise) {
  BezierPath p;
  p.addArc(center, radius, startAngle, endAngle, clockwise);
  return p;
}

void BezierPath::moveTo(Point pt) {
  PathElement e;
  e.kind = PathElement::Kind::MoveTo;
  e.point = pt;
  elements_.push_back(e);
  // The first move leaves the shape tag as it was; a later one starts another subpath, so the path
  // no longer counts as a plain shape.
  shape_ = elements_.size() == 1 ? shape_ : Shape::Custom;
}

void BezierPath::lineTo(Point pt) {
  PathElement e;
  e.kind = PathElement::Kind::LineTo;
  e.point = pt;
  elements_.push_back(e);
}

void BezierPath::quadCurveTo(Point end, Point control) {
  PathElement e;
  e.kind = PathElement::Kind::QuadCurveTo;
  e.point = end;
  e.control1 = control;
  elements_.push_back(e);
}

void BezierPath::curveTo(Point end, Point c1, Point c2) {
  PathElement e;
  e.kind = PathElement::Kind::CurveTo;
  e.point = end;
  e.control1 = c1;
  e.control2 = c2;
  elements_.push_back(e);
}

void BezierPath::addArc(Point center, double radius, double startAngle, double endAngle, bool clockwise) {
  PathElement e;
  e.kind = PathElement::Kind::Arc;
  e.center = center;
  e.radius = radius;
  e.startAngle = startAngle;
  e.endAngle = endAngle;
  e.clockwise = clockwise;
  // The end of the arc is worked out here so that point holds the element's end, as it does for
  // lines and curves.
  e.point = {center.x + radius * std::cos(endAngle), center.y + radius * std::sin(endAngle)};
  elements_.push_back(e);
}

void BezierPath::close() {
  PathElement e;
  e.kind = PathElement::Kind::Close;
  elements_.push_back(e);
}

void BezierPath::appendPath(const BezierPath& other) {
  // Must be read before the insert. An empty path takes over the other's shape tag and its
  // details, while joining onto existing elements makes the result Custom. Line width, caps, joins
  // and dashes of the other path are not taken over.
  bool wasEmpty = elements_.empty();
  elements_.insert(elements_.end(), other.elements_.begin(), other.elements_.end());
  if (wasEmpty) {
    shape_ = other.shape_;
    shapeRect_ = other.shapeRect_;
    corners_ = other.corners_;
    radii_ = other.radii_;
  } else {
    shape_ = Shape::Custom;
  }
}

// Forgets the outline and its shape details but keeps the line style, so the path can be filled
// again with the same settings.
void BezierPath::removeAllPoints() {
  elements_.clear();
  shape_ = Shape::Custom;
  corners_ = 0;
  radii_ = {};
  shapeRect_ = {};
}

// Gives a box that holds the path but may be larger than its outline: control points count, and an
// arc counts as its whole circle. A quarter arc of radius 10 around the origin gives {-10, -10,
// 20, 20}. A path without points gives a zero rectangle.
Rect BezierPath::bounds() const {
  bool any = false;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  auto add = [&](Point p) {
    // The first point sets all four limits, so the initial zeros do not pull the box towards the
    // origin.
    if (!any) {
      x0 = x1 = p.x, y0 = y1 = p.y, any = true;
      return;
    }
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  };
  for (auto& e : elements_) {
    switch (e.kind) {
      case PathElement::Kind::MoveTo:
      case PathElement::Kind::LineTo: add(e.point); break;
      case PathElement::Kind::QuadCurveTo: add(e.point), add(e.control1); break;
      case PathElement::Kind::CurveTo: add(e.point), add(e.control1), add(e.control2); break;
      case PathElement::Kind::Arc:
        add({e.center.x - e.radius, e.center.y - e.radius});
        add({e.center.x + e.radius, e.center.y + e.radius});
        break;
      case PathElement::Kind::Ellipse: add({e.rect.minX(), e.rect.minY()}), add({e.rect.maxX(), e.rect.maxY()}); break;
      case PathElement::Kind::Close: break;
    }
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// The pointer leads into the element list, so adding or removing elements can leave it dangling.
const PathElement* BezierPath::firstArc() const {
  for (auto& e : elements_)
    if (e.kind == PathElement::Kind::Arc) return &e;
  return nullptr;
}

// Applies the path's line style, blend mode and alpha for one drawing call, between a save and a
// restore so that the caller's state comes back. Without a dash pattern on the path, the one
// already in the context stays in force.
static void withPathStyle(GraphicsContext& ctx, const BezierPath& p, BlendMode mode, double alpha,
                          const std::function<void()>& draw) {
  ctx.saveState();
  ctx.setLineWidth(p.lineWidth);
  ctx.setLineCap(p.lineCapStyle);
  ctx.setLineJoin(p.lineJoinStyle);
  if (!p.dashPattern.empty()) ctx.setLineDash(p.dashPhase, p.dashPattern);
  ctx.setBlendMode(mode);
  ctx.setAlpha(alpha);
  draw();
  ctx.restoreState();
}

void BezierPath::fill() const { fill(BlendMode::Normal, 1); }
void BezierPath::stroke() const { stroke(BlendMode::Normal, 1); }

void BezierPath::fill(BlendMode mode, double alpha) const {
  // With no current context, nothing is drawn.
  if (auto* ctx = GraphicsContext::current()) withPathStyle(*ctx, *this, mode, alpha, [&] { ctx->fill(*this); });
}

void BezierPath::stroke(BlendMode mode, double alpha) const {
  if (auto* ctx = GraphicsContext::current()) withPathStyle(*ctx, *this, mode, alpha, [&] { ctx->stroke(*this); });
}

void BezierPath::addClip() const {
  // There is no save and restore around this, so the clip stays until the caller restores an
  // earlier state.
  if (auto* ctx = GraphicsContext::current()) ctx->clipTo(*this);
}

// ---- GraphicsContext

namespace {
// Does not own the context; it is null outside any Scope.
GraphicsContext* gCurrent = nullptr;
}

GraphicsContext* GraphicsContext::current() { return gCurrent; }

// Remembering the previous context lets scopes nest. They must end in the reverse order of their
// start, or an older pointer is put back.
GraphicsContext::Scope::Scope(GraphicsContext& ctx) : previous_(gCurrent) { gCurrent = &ctx; }
GraphicsContext::Scope::~Scope() { gCurrent = previous_; }

void GraphicsContext::saveState() { saved_.push_back(state_); }

void GraphicsContext::restoreState() {
  // A restore without a matching save leaves the state alone.
  if (saved_.empty()) return;
  state_ = saved_.back();
  saved_.pop_back();
}

void GraphicsContext::setLineDash(double phase, std::vector<double> pattern) {
  state_.dashPhase = phase;
  state_.dashPattern = std::move(pattern);
}

// The order of calls matters: after translate(10, 0) and scale(2, 2), the point (1, 0) is first
// scaled to (2, 0), then moved to (12, 0).
void GraphicsContext::translate(double tx, double ty) { concat(AffineTransform::translation(tx, ty)); }
void GraphicsContext::rotate(double r) { concat(AffineTransform::rotation(r)); }
void GraphicsContext::scale(double sx, double sy) { concat(AffineTransform::scale(sx, sy)); }
// New user-space changes apply before the transform already in force.
void GraphicsContext::concat(const AffineTransform& t) { state_.transform = t.concat(state_.transform); }

DrawCommand GraphicsContext::command(DrawCommand::Kind kind) const {
  DrawCommand c;
  c.kind = kind;
  // Copying the state freezes transform, clips and style, so later changes do not reach commands
  // already recorded.
  c.state = state_;
  return c;
}

void GraphicsContext::fill(const BezierPath& path, bool evenOdd) {
  if (path.isEmpty()) return;
  DrawCommand c = command(DrawCommand::Kind::Fill);
  c.path = path;
  c.evenOdd = evenOdd;
  commands_.push_back(std::move(c));
}

void GraphicsContext::stroke(const BezierPath& path) {
  if (path.isEmpty()) return;
  DrawCommand c = command(DrawCommand::Kind::Stroke);
  c.path = path;
  commands_.push_back(std::move(c));
}

void GraphicsContext::clipTo(const BezierPath& path) {
  // The command is made before the clip joins the state, so it carries only the earlier clips and
  // the commands after it carry this one too. Unlike in fill and stroke, an empty path is
  // recorded.
  DrawCommand c = command(DrawCommand::Kind::Clip);
  c.path = path;
  commands_.push_back(std::move(c));
  state_.clips.push_back(path);
}

void GraphicsContext::fillPath() {
  fill(path_);
  // Drawing uses up the context's path, so the next shape starts from nothing.
  path_.removeAllPoints();
}

void GraphicsContext::eoFillPath() {
  fill(path_, true);
  path_.removeAllPoints();
}

void GraphicsContext::strokePath() {
  stroke(path_);
  path_.removeAllPoints();
}

void GraphicsContext::drawPath(PathDrawingMode mode) {
  switch (mode) {
    case PathDrawingMode::Fill: fill(path_); break;
    case PathDrawingMode::EvenOddFill: fill(path_, true); break;
    case PathDrawingMode::Stroke: stroke(path_); break;
    case PathDrawingMode::FillStroke: fill(path_), stroke(path_); break;
    case PathDrawingMode::EvenOddFillStroke: fill(path_, true), stroke(path_); break;
  }
  // Cleared only after the switch, since the combined modes need the same path for the fill and
  // then the stroke.
  path_.removeAllPoints();
}

void GraphicsContext::clip() {
  clipTo(path_);
  path_.removeAllPoints();
}

void GraphicsContext::clearRect(Rect r) {
  DrawCommand c = command(DrawCommand::Kind::ClearRect);
  c.rect = r;
  commands_.push_back(std::move(c));
}

void GraphicsContext::drawImage(const ImagePtr& image, Rect rect, BlendMode mode, double alpha) {
  if (!image) return;
  DrawCommand c = command(DrawCommand::Kind::Image);
  c.image = image;
  c.rect = rect;
  // Changes only the command's copy of the state. The given blend mode replaces the context's, but
  // alpha multiplies: 0.5 in the context and 0.5 here give 0.25.
  c.state.blendMode = mode;
  c.state.alpha = state_.alpha * alpha;
  commands_.push_back(std::move(c));
}

void GraphicsContext::drawText(const AttributedString& text, Rect rect, TextAlignment alignment, LineBreakMode mode) {
  DrawCommand c = command(DrawCommand::Kind::Text);
  c.text = text;
  c.rect = rect;
  c.alignment = alignment;
  c.lineBreakMode = mode;
  commands_.push_back(std::move(c));
}

void GraphicsContext::drawText(const std::string& text, Rect rect, const Font& font, Color color,
                               TextAlignment alignment, LineBreakMode mode) {
  TextAttributes a;
  a.font = font;
  a.foregroundColor = color;
  drawText(AttributedString(text, a), rect, alignment, mode);
}

void GraphicsContext::drawText(const std::string& text, Point at, const Font& font, Color color) {
  TextAttributes a;
  a.font = font;
  a.foregroundColor = color;
  AttributedString s(text, a);
  // A point has no width to lay out in, so the text is measured first and its size becomes the
  // rectangle.
  Size size = text::layout(text, font, {}).size;
  drawText(s, {at, size}, TextAlignment::Left, LineBreakMode::Clip);
  // Marks the command just recorded; this relies on drawText adding one for every call, even for
  // empty text.
  commands_.back().textAtPoint = true;
}

// ---- ImageContext

ImageContext::ImageContext(Size size, bool, double scale) : ctx_(size), scope_(ctx_), scale_(scale) {}

// Takes the commands recorded up to this call, so drawing must come first.
ImagePtr ImageContext::image() const { return Image::drawn(ctx_.size(), scale_, ctx_.commands()); }

}  // namespace ui
