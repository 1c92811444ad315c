/*
 * Implements the rectangle, transform and text-form helpers that views and drawing share. The
 * rectangle tests work on the min and max edges, so a rect with negative size behaves like its
 * standardized form, and the combining functions return rects with sizes that are not negative.
 * Nothing here keeps state.
 */
#include "platform/ui/views/geometry.h"

#include <algorithm>
#include <cstdio>

namespace ui {

bool Rect::contains(Point p) const {
  return p.x >= minX() && p.x < maxX() && p.y >= minY() && p.y < maxY();
}

// Unlike the point test, shared max edges are allowed here, so a rect contains itself.
bool Rect::contains(const Rect& r) const {
  return r.minX() >= minX() && r.maxX() <= maxX() && r.minY() >= minY() && r.maxY() <= maxY();
}

// The comparisons are strict: rects that only touch along an edge do not intersect.
bool Rect::intersects(const Rect& r) const {
  return !isEmpty() && !r.isEmpty() && r.minX() < maxX() && r.maxX() > minX() && r.minY() < maxY() &&
         r.maxY() > minY();
}

Rect Rect::intersection(const Rect& r) const {
  if (!intersects(r)) return {};
  double x0 = std::max(minX(), r.minX()), y0 = std::max(minY(), r.minY());
  double x1 = std::min(maxX(), r.maxX()), y1 = std::min(maxY(), r.maxY());
  return {x0, y0, x1 - x0, y1 - y0};
}

Rect Rect::unionWith(const Rect& r) const {
  // An empty rect adds nothing, wherever its origin lies, so a union can be gathered starting from
  // Rect{}.
  if (isEmpty()) return r;
  if (r.isEmpty()) return *this;
  double x0 = std::min(minX(), r.minX()), y0 = std::min(minY(), r.minY());
  double x1 = std::max(maxX(), r.maxX()), y1 = std::max(maxY(), r.maxY());
  return {x0, y0, x1 - x0, y1 - y0};
}

// The far edges are rounded up, not the size: {0.5, 0.5, 1, 1} ends at 1.5 and becomes {0, 0, 2,
// 2}.
Rect Rect::integral() const {
  double x0 = std::floor(minX()), y0 = std::floor(minY());
  double x1 = std::ceil(maxX()), y1 = std::ceil(maxY());
  return {x0, y0, x1 - x0, y1 - y0};
}

static std::string num(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v == 0 ? 0.0 : v);  // no "-0"
  return buf;
}

std::string toString(const Point& p) { return "(" + num(p.x) + ", " + num(p.y) + ")"; }
std::string toString(const Size& s) { return "(" + num(s.width) + ", " + num(s.height) + ")"; }
std::string toString(const Rect& r) {
  return "(" + num(r.origin.x) + ", " + num(r.origin.y) + ", " + num(r.size.width) + ", " + num(r.size.height) + ")";
}

AffineTransform AffineTransform::rotation(double radians) {
  double c = std::cos(radians), s = std::sin(radians);
  return {c, s, -s, c, 0, 0};
}

// Order matters. Scaling by 2 and then translating by 10 sends x = 1 to 12; the other way round it
// goes to 22.
AffineTransform AffineTransform::concat(const AffineTransform& n) const {
  return {a * n.a + b * n.c,         a * n.b + b * n.d,         c * n.a + d * n.c,
          c * n.b + d * n.d,         tx * n.a + ty * n.c + n.tx, tx * n.b + ty * n.d + n.ty};
}

AffineTransform AffineTransform::inverted() const {
  double det = a * d - b * c;
  // A zero determinant means the transform flattens the plane, and dividing by it would give
  // infinities or NaN.
  if (det == 0) return *this;
  return {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
}

Rect AffineTransform::apply(const Rect& r) const {
  // All four corners are needed, since a rotation can make any of them the extreme. A quarter turn
  // takes {0, 0, 10, 20} to about {-20, 0, 20, 10}.
  Point p[4] = {apply(Point{r.minX(), r.minY()}), apply(Point{r.maxX(), r.minY()}),
                apply(Point{r.minX(), r.maxY()}), apply(Point{r.maxX(), r.maxY()})};
  double x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
  for (auto& q : p) {
    x0 = std::min(x0, q.x);
    x1 = std::max(x1, q.x);
    y0 = std::min(y0, q.y);
    y1 = std::max(y1, q.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace ui
