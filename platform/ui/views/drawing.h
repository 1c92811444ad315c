#pragma once
// The 2D drawing API of custom views. Paths hold their elements as given
// (arcs keep centre, radius, angles and direction; rounded rects keep their
// corners), and a GraphicsContext records every fill, stroke, image and text
// with the drawing state in force. Tests read the record; the renderer
// replays it through Cairo.
//
// Angles are radians; with y pointing down, "clockwise" runs from +x towards
// +y, as on screen.
#include "platform/ui/text/attributed_string.h"
#include "platform/ui/views/color.h"
#include "platform/ui/text/font.h"
#include "platform/ui/views/geometry.h"
#include "platform/ui/images/image.h"

#include <optional>
#include <string>
#include <vector>

namespace ui {

enum class LineCap { Butt, Round, Square };
enum class LineJoin { Miter, Round, Bevel };
enum class PathDrawingMode { Fill, EvenOddFill, Stroke, FillStroke, EvenOddFillStroke };

struct PathElement {
  enum class Kind { MoveTo, LineTo, QuadCurveTo, CurveTo, Arc, Ellipse, Close };
  Kind kind = Kind::MoveTo;
  Point point;             // MoveTo, LineTo and the curves' end point
  Point control1, control2;
  Point center;            // Arc
  double radius = 0;
  double startAngle = 0;
  double endAngle = 0;
  bool clockwise = true;
  Rect rect;               // Ellipse

  // Signed angle the arc turns through (positive clockwise), within one turn.
  double sweep() const;
  bool operator==(const PathElement&) const = default;
};

class BezierPath {
 public:
  enum class Shape { Custom, Rect, Oval, RoundedRect };

  BezierPath() = default;
  static BezierPath rect(Rect r);
  static BezierPath oval(Rect r);
  static BezierPath roundedRect(Rect r, double radius);
  // Only `corners` (RectCorner bits) are rounded, with `radii`.
  static BezierPath roundedRect(Rect r, unsigned corners, Size radii);
  static BezierPath arc(Point center, double radius, double startAngle, double endAngle, bool clockwise);

  void moveTo(Point p);
  void lineTo(Point p);
  void quadCurveTo(Point end, Point control);
  void curveTo(Point end, Point control1, Point control2);
  void addArc(Point center, double radius, double startAngle, double endAngle, bool clockwise);
  void close();
  void appendPath(const BezierPath& other);
  void removeAllPoints();

  double lineWidth = 1;
  LineCap lineCapStyle = LineCap::Butt;
  LineJoin lineJoinStyle = LineJoin::Miter;
  std::vector<double> dashPattern;
  double dashPhase = 0;

  const std::vector<PathElement>& elements() const { return elements_; }
  bool isEmpty() const { return elements_.empty(); }
  // What the path was made as: rounded rects keep their rect, corners and radii.
  Shape shape() const { return shape_; }
  Rect shapeRect() const { return shapeRect_; }
  unsigned roundedCorners() const { return corners_; }
  Size cornerRadii() const { return radii_; }
  // A box holding every point, control point and arc of the path.
  Rect bounds() const;
  // The first arc element, or nullptr.
  const PathElement* firstArc() const;

  // Draw on the current context with this path's width, cap, join and dash.
  void fill() const;
  void stroke() const;
  void fill(BlendMode mode, double alpha) const;
  void stroke(BlendMode mode, double alpha) const;
  void addClip() const;

  bool operator==(const BezierPath&) const = default;

 private:
  std::vector<PathElement> elements_;
  Shape shape_ = Shape::Custom;
  Rect shapeRect_;
  unsigned corners_ = 0;
  Size radii_;
};

struct DrawState {
  Color fillColor = Color::black();
  Color strokeColor = Color::black();
  double lineWidth = 1;
  LineCap lineCap = LineCap::Butt;
  LineJoin lineJoin = LineJoin::Miter;
  std::vector<double> dashPattern;
  double dashPhase = 0;
  double alpha = 1;
  BlendMode blendMode = BlendMode::Normal;
  AffineTransform transform;      // current transform matrix
  std::vector<BezierPath> clips;  // in force, each under its own transform at the time
  bool operator==(const DrawState&) const = default;
};

struct DrawCommand {
  enum class Kind { Fill, Stroke, Clip, Image, Text, ClearRect };
  Kind kind = Kind::Fill;
  BezierPath path;          // Fill, Stroke, Clip
  bool evenOdd = false;     // Fill
  DrawState state;          // colours, width, cap, transform, alpha, blend
  ImagePtr image;           // Image
  Rect rect;                // Image, Text (the box), ClearRect
  AttributedString text;    // Text, with the font and colour as attributes
  TextAlignment alignment = TextAlignment::Left;
  LineBreakMode lineBreakMode = LineBreakMode::WordWrap;
  bool textAtPoint = false;  // drawn from rect.origin on one line, unbounded
};

class GraphicsContext {
 public:
  GraphicsContext() = default;
  explicit GraphicsContext(Size size) : size_(size) {}
  GraphicsContext(const GraphicsContext&) = delete;
  GraphicsContext& operator=(const GraphicsContext&) = delete;

  // The context a view's draw() or an image context draws into, if any.
  static GraphicsContext* current();
  // Makes `ctx` current for the life of the guard.
  class Scope {
   public:
    explicit Scope(GraphicsContext& ctx);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    GraphicsContext* previous_;
  };

  Size size() const { return size_; }
  const std::vector<DrawCommand>& commands() const { return commands_; }
  std::vector<DrawCommand> takeCommands() { return std::move(commands_); }
  const DrawState& state() const { return state_; }

  void saveState();
  void restoreState();
  void setFillColor(Color c) { state_.fillColor = c; }
  void setStrokeColor(Color c) { state_.strokeColor = c; }
  void setLineWidth(double w) { state_.lineWidth = w; }
  void setLineCap(LineCap c) { state_.lineCap = c; }
  void setLineJoin(LineJoin j) { state_.lineJoin = j; }
  void setLineDash(double phase, std::vector<double> pattern);
  void setAlpha(double a) { state_.alpha = a; }
  void setBlendMode(BlendMode m) { state_.blendMode = m; }
  void translate(double tx, double ty);
  void rotate(double radians);
  void scale(double sx, double sy);
  void concat(const AffineTransform& t);

  // The current path, built piece by piece.
  void beginPath() { path_.removeAllPoints(); }
  void moveTo(Point p) { path_.moveTo(p); }
  void addLineTo(Point p) { path_.lineTo(p); }
  void addArc(Point center, double radius, double startAngle, double endAngle, bool clockwise) {
    path_.addArc(center, radius, startAngle, endAngle, clockwise);
  }
  void addCurveTo(Point end, Point c1, Point c2) { path_.curveTo(end, c1, c2); }
  void addQuadCurveTo(Point end, Point c) { path_.quadCurveTo(end, c); }
  void addRect(Rect r) { path_.appendPath(BezierPath::rect(r)); }
  void addEllipseInRect(Rect r) { path_.appendPath(BezierPath::oval(r)); }
  void addPath(const BezierPath& p) { path_.appendPath(p); }
  void closePath() { path_.close(); }
  const BezierPath& currentPath() const { return path_; }
  // Draw the current path with the context's state, then clear it.
  void fillPath();
  void eoFillPath();
  void strokePath();
  void drawPath(PathDrawingMode mode);
  void clip();

  // Whole-shape shorthands.
  void fill(const BezierPath& path, bool evenOdd = false);
  void stroke(const BezierPath& path);
  void clipTo(const BezierPath& path);
  void fillRect(Rect r) { fill(BezierPath::rect(r)); }
  void strokeRect(Rect r) { stroke(BezierPath::rect(r)); }
  void fillEllipseInRect(Rect r) { fill(BezierPath::oval(r)); }
  void strokeEllipseInRect(Rect r) { stroke(BezierPath::oval(r)); }
  void clearRect(Rect r);

  void drawImage(const ImagePtr& image, Rect rect, BlendMode mode = BlendMode::Normal, double alpha = 1);
  // Text in a box (wrapped by the text metrics) or at a point on one line.
  void drawText(const AttributedString& text, Rect rect, TextAlignment alignment = TextAlignment::Left,
                LineBreakMode mode = LineBreakMode::WordWrap);
  void drawText(const std::string& text, Rect rect, const Font& font, Color color,
                TextAlignment alignment = TextAlignment::Left, LineBreakMode mode = LineBreakMode::WordWrap);
  void drawText(const std::string& text, Point at, const Font& font, Color color);

 private:
  DrawCommand command(DrawCommand::Kind kind) const;
  Size size_;
  DrawState state_;
  std::vector<DrawState> saved_;
  BezierPath path_;
  std::vector<DrawCommand> commands_;
};

// An offscreen drawing that becomes an image (current while alive).
class ImageContext {
 public:
  ImageContext(Size size, bool opaque, double scale);
  GraphicsContext& context() { return ctx_; }
  // The image of everything drawn so far.
  ImagePtr image() const;

 private:
  GraphicsContext ctx_;
  GraphicsContext::Scope scope_;
  double scale_;
};

}  // namespace ui
