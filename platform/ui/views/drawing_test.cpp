/*
 * Exercises the recording side of the drawing API without rendering a pixel: most tests draw and
 * then read the recorded commands back, while arc arithmetic is checked on bare path elements. A
 * path's own fill() and stroke() go to the current context, so a test that calls them first needs
 * a Scope, an ImageContext or a view's drawing() to set one. Drawing straight on a GraphicsContext
 * needs no such setup.
 */
#include "platform/ui/views/drawing.h"

#include "platform/ui/images/image.h"
#include "platform/ui/views/view.h"

#include <gtest/gtest.h>

namespace ui {
namespace {

// A progress ring as the screens draw it: a grey track and a red arc.
struct Ring : View {
  double progress = 0.25;
  void draw(GraphicsContext& ctx, Rect rect) override {
    ctx.setStrokeColor(Color::gray().withAlpha(0.3));
    ctx.setLineWidth(4);
    // The inset of 2 is half the line width of 4, so the outer edge of the stroke just meets the
    // view's edge.
    ctx.addEllipseInRect(rect.insetBy(2, 2));
    ctx.strokePath();
    // With y down, -pi/2 is the top of the ring. Progress 0.25 adds a quarter turn, so the arc
    // ends at angle 0, on the right.
    BezierPath arc = BezierPath::arc(rect.center(), 20, -kPi / 2, -kPi / 2 + 2 * kPi * progress, true);
    arc.lineWidth = 6;
    arc.lineCapStyle = LineCap::Round;
    // The path brings its own width and cap but has no colour, so the colour has to be set on the
    // context before stroke().
    ctx.setStrokeColor(Color::red());
    arc.stroke();
  }
};

TEST(DrawingTest, CustomDrawRecordsArcsWithTheirStrokeState) {
  auto ring = std::make_shared<Ring>();
  ring->setFrame({0, 0, 50, 50});
  const auto& cmds = ring->drawing();
  ASSERT_EQ(cmds.size(), 2u);
  EXPECT_EQ(cmds[0].kind, DrawCommand::Kind::Stroke);
  EXPECT_EQ(cmds[0].path.shape(), BezierPath::Shape::Oval);
  EXPECT_EQ(cmds[0].state.lineWidth, 4);
  const DrawCommand& c = cmds[1];
  EXPECT_EQ(c.kind, DrawCommand::Kind::Stroke);
  const PathElement* arc = c.path.firstArc();
  ASSERT_NE(arc, nullptr);
  EXPECT_EQ(arc->center, (Point{25, 25}));
  EXPECT_EQ(arc->radius, 20);
  EXPECT_DOUBLE_EQ(arc->startAngle, -kPi / 2);
  EXPECT_DOUBLE_EQ(arc->sweep(), kPi / 2);
  EXPECT_EQ(c.state.lineWidth, 6);
  EXPECT_EQ(c.state.lineCap, LineCap::Round);
  EXPECT_EQ(c.state.strokeColor, Color::red());
  // Recorded once until the view asks again.
  ring->progress = 0.5;
  // The progress is already 0.5, yet the old quarter turn comes back, because changing a plain
  // field does not discard the record.
  EXPECT_DOUBLE_EQ(ring->drawing()[1].path.firstArc()->sweep(), kPi / 2);
  ring->setNeedsDisplay();
  EXPECT_DOUBLE_EQ(ring->drawing()[1].path.firstArc()->sweep(), kPi);
  ring->setFrame({0, 0, 80, 80});  // a new size draws again
  EXPECT_EQ(ring->drawing()[1].path.firstArc()->center, (Point{40, 40}));
}

TEST(DrawingTest, ArcSweepFollowsDirection) {
  struct Case {
    double start, end;
    bool clockwise;
    double sweep;
  };
  // The second case goes the long way round: pi/2 less a full turn is -3pi/2. The last two guard
  // full circles, which must stay 2pi and not collapse to 0.
  const Case cases[] = {
      {0, kPi / 2, true, kPi / 2},
      {0, kPi / 2, false, -3 * kPi / 2},
      {kPi / 2, 0, true, 3 * kPi / 2},
      {0, 2 * kPi, true, 2 * kPi},
      {-kPi / 2, 3 * kPi / 2, true, 2 * kPi},
  };
  for (const auto& c : cases) {
    PathElement e;
    e.kind = PathElement::Kind::Arc;
    e.startAngle = c.start;
    e.endAngle = c.end;
    e.clockwise = c.clockwise;
    EXPECT_NEAR(e.sweep(), c.sweep, 1e-12) << c.start << " to " << c.end;
  }
}

TEST(DrawingTest, RoundedRectKeepsItsChosenCorners) {
  GraphicsContext ctx({100, 100});
  // path.fill() below finds its context through this guard.
  GraphicsContext::Scope scope(ctx);
  auto path = BezierPath::roundedRect({0, 0, 100, 40}, kCornerTopLeft | kCornerTopRight, {8, 8});
  ctx.setFillColor(Color::rgb(255, 102, 0));
  path.fill();
  ASSERT_EQ(ctx.commands().size(), 1u);
  const auto& p = ctx.commands()[0].path;
  EXPECT_EQ(p.shape(), BezierPath::Shape::RoundedRect);
  EXPECT_EQ(p.roundedCorners(), unsigned(kCornerTopLeft | kCornerTopRight));
  EXPECT_EQ(p.cornerRadii(), (Size{8, 8}));
  int arcs = 0;
  for (auto& e : p.elements()) arcs += e.kind == PathElement::Kind::Arc;
  EXPECT_EQ(arcs, 2);  // only the chosen corners are rounded
  EXPECT_EQ(ctx.commands()[0].state.fillColor, Color::rgb(255, 102, 0));
}

TEST(DrawingTest, StateSavesRestoresAndTransformsImagesAndText) {
  GraphicsContext ctx({100, 100});
  auto img = Image::sized({10, 10}, 2, "star");
  ctx.saveState();
  ctx.translate(10, 0);
  ctx.setAlpha(0.5);
  ctx.drawImage(img, {0, 0, 10, 10}, BlendMode::Multiply, 0.5);
  ctx.restoreState();
  ctx.drawText("奖", Point{5, 5}, Font::boldSystem(12), Color::white());
  ASSERT_EQ(ctx.commands().size(), 2u);
  const auto& image = ctx.commands()[0];
  EXPECT_EQ(image.kind, DrawCommand::Kind::Image);
  EXPECT_EQ(image.state.blendMode, BlendMode::Multiply);
  // The alpha passed to drawImage multiplies the context's alpha: 0.5 * 0.5 = 0.25.
  EXPECT_DOUBLE_EQ(image.state.alpha, 0.25);
  EXPECT_EQ(image.state.transform.apply(Point{0, 0}), (Point{10, 0}));
  const auto& text = ctx.commands()[1];
  EXPECT_EQ(text.kind, DrawCommand::Kind::Text);
  // The translation was undone by restoreState() before the text was drawn, while the image
  // command keeps its own copy of the earlier state.
  EXPECT_TRUE(text.state.transform.isIdentity());
  EXPECT_EQ(text.text.string(), "奖");
  EXPECT_EQ(text.rect, (Rect{5, 5, 12.75, 15}));
}

TEST(DrawingTest, ImageContextTurnsADrawingIntoAnImage) {
  ImagePtr img;
  {
    ImageContext ic({20, 20}, false, 2);
    GraphicsContext::current()->setFillColor(Color::blue());
    BezierPath::oval({0, 0, 20, 20}).fill();
    img = ic.image();
  }
  // The block matters: leaving it destroys the ImageContext, which puts back the previous current
  // context, here none.
  EXPECT_EQ(GraphicsContext::current(), nullptr);
  ASSERT_TRUE(img);
  EXPECT_EQ(img->size(), (Size{20, 20}));
  ASSERT_EQ(img->commands().size(), 1u);
  auto tinted = img->tinted(Color::red());
  ASSERT_EQ(tinted->operations().size(), 1u);
  EXPECT_EQ(tinted->operations()[0].kind, ImageOperation::Kind::Tint);
  EXPECT_TRUE(img->operations().empty());  // the original is unchanged
}

}  // namespace
}  // namespace ui
