// Paints the app's image resources into a folder (the repository's assets/):
// simple line icons drawn here, at @2x and @3x. Run it again after changing
// a drawing: nuvrel_paint_assets <folder>.
#include "platform/render/canvas.h"

#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

namespace {

using platform::render::Canvas;
using Paint = std::function<void(cairo_t*)>;

const ui::Color kInk = ui::Color::rgb(80, 74, 77);
const ui::Color kBlue = ui::Color::rgb(87, 130, 243);
const ui::Color kGrey = ui::Color::rgb(183, 186, 191);
const ui::Color kRed = ui::Color::rgb(235, 77, 61);

void source(cairo_t* cr, ui::Color c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

// Colour, width, caps and joins stay on the context for later strokes. The current path is left
// alone, so this may be called before or after a shape is built.
void pen(cairo_t* cr, ui::Color c, double width) {
  source(cr, c);
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
}

// Adds a closed sub-path and leaves stroking or filling to the caller. The corners go clockwise
// from the top right, and cairo joins each arc to the one before with a straight line, which makes
// the sides. The radius is not limited here: keep it within half the shorter side.
void roundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Without this the first arc would be joined by a line to a current point left by an earlier
  // shape.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

// Strokes the whole current path, not only its own three points, so call it when no other shape is
// pending.
void chevron(cairo_t* cr, double x0, double y0, double x1, double y1, double x2, double y2, ui::Color c, double w) {
  pen(cr, c, w);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  cairo_line_to(cr, x2, y2);
  cairo_stroke(cr);
}

// A handset: a rounded slab with a speaker slot and a home dot.
Paint phone(ui::Color c) {
  // The colour is copied, because the closure runs only when main writes the icon, after phone()
  // has returned.
  return [c](cairo_t* cr) {
    pen(cr, c, 1.6);
    // The slab spans 5.5 to 16.5, centred on x = 11 of the 22-point square, where the slot and the
    // dot are centred too.
    roundRect(cr, 5.5, 1.5, 11, 19, 2.2);
    cairo_stroke(cr);
    cairo_move_to(cr, 9.5, 4.2);
    cairo_line_to(cr, 12.5, 4.2);
    cairo_stroke(cr);
    cairo_arc(cr, 11, 17.3, 1.1, 0, 2 * M_PI);
    source(cr, c);
    cairo_fill(cr);
  };
}

// A padlock: shackle over a body with a keyhole.
Paint lock(ui::Color c) {
  return [c](cairo_t* cr) {
    pen(cr, c, 1.6);
    cairo_new_path(cr);
    // With y down, angles grow clockwise, so this is the upper half circle from (6.8, 8) to (15.2,
    // 8). The lines then bring both ends down to the body at y = 10.
    cairo_arc(cr, 11, 8, 4.2, M_PI, 2 * M_PI);
    cairo_line_to(cr, 15.2, 10);
    cairo_move_to(cr, 6.8, 10);
    cairo_line_to(cr, 6.8, 8);
    cairo_stroke(cr);
    roundRect(cr, 4, 10, 14, 10.5, 2);
    cairo_stroke(cr);
    cairo_arc(cr, 11, 14.5, 1.4, 0, 2 * M_PI);
    source(cr, c);
    cairo_fill(cr);
    // The pen set at the top still holds, so the slot is 1.6 wide with round ends.
    cairo_move_to(cr, 11, 15);
    cairo_line_to(cr, 11, 17.5);
    cairo_stroke(cr);
  };
}

// Three dots, the `lit` one darker: the frames of the loading animation.
Paint loading(int lit) {
  return [lit](cairo_t* cr) {
    for (int i = 0; i < 3; ++i) {
      // The centres fall at x = 8, 20 and 32, which puts the row in the middle of the 40-point
      // square.
      cairo_arc(cr, 8 + i * 12, 20, i == lit ? 4.5 : 3.5, 0, 2 * M_PI);
      source(cr, i == lit ? kBlue : kGrey);
      cairo_fill(cr);
    }
  };
}

Paint checkbox(bool checked) {
  return [checked](cairo_t* cr) {
    roundRect(cr, 1, 1, 16, 16, 3);
    if (checked) {
      source(cr, kBlue);
      // Filling also empties the path. With the box still in it, the tick's stroke would outline
      // the box in white as well.
      cairo_fill(cr);
      chevron(cr, 4.5, 9, 7.8, 12.3, 13.5, 5.8, ui::Color::white(), 1.8);
    } else {
      pen(cr, kGrey, 1.2);
      cairo_stroke(cr);
    }
  };
}

// The launch picture: a calm blue field with a bank of lockers.
Paint launch(double w, double h) {
  return [w, h](cairo_t* cr) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.34, 0.51, 0.95);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.22, 0.36, 0.80);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    // Gives back this function's reference; the context keeps its own while the pattern is its
    // source.
    cairo_pattern_destroy(g);
    // A tenth of the width is the unit, so the three columns take 30% of any picture's width: at
    // 640, u is 64 and x0 is 320 - 96 = 224.
    const double u = w / 10;
    const double x0 = w / 2 - 1.5 * u, y0 = h * 0.34;
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) {
        // Each locker leaves 6% of the unit free on every side (0.06 + 0.88 + 0.06 = 1), so
        // neighbours stand 0.12 units apart.
        roundRect(cr, x0 + c * u + u * 0.06, y0 + r * u + u * 0.06, u * 0.88, u * 0.88, u * 0.08);
        cairo_set_source_rgba(cr, 1, 1, 1, r == 1 && c == 1 ? 0.95 : 0.55);
        cairo_fill(cr);
      }
  };
}

// Declared ahead for write(), which stands before the definition. The parameter has the type that
// CanvasPaint names below, so both are the same function.
bool writeCanvas(const std::filesystem::path& folder, const std::string& name, double w, double h, int scale,
                 const std::function<void(Canvas&)>& paint);

// Pictures with words on them are painted on the canvas, whose text uses
// the renderer's fonts.
using CanvasPaint = std::function<void(Canvas&)>;

// The text is laid out to the width of the box and centred across it. The size is in points and
// grows with the canvas's scale.
void centredText(Canvas& canvas, const std::string& text, const ui::Rect& box, double size, ui::Color color,
                 bool bold = true) {
  platform::render::TextBlock block;
  block.font = bold ? ui::Font::boldSystem(size) : ui::Font::system(size);
  block.color = color;
  block.alignment = ui::TextAlignment::Center;
  canvas.drawText(text, box, block);
}

// A small rounded badge with a word, as the goods cells and the home tags show.
CanvasPaint badge(const std::string& word, ui::Color colour, double w, double h) {
  // The word is copied, as the closure outlives the caller's temporary string. w and h must repeat
  // the picture's size in main, or the badge does not fill its canvas. Half the height as radius
  // makes round ends: 36 by 16 gives a radius of 8 and text of 9.92 points.
  return [=](Canvas& canvas) {
    canvas.fill({0, 0, w, h}, colour, platform::render::CornerRadii::all(h / 2));
    centredText(canvas, word, {0, 0, w, h}, h * 0.62, ui::Color::white());
  };
}

// The lucky-draw entrance banner; the two frames swap the lit bulbs.
CanvasPaint luckyEntrance(int frame) {
  return [frame](Canvas& canvas) {
    // Must match the size main gives for both frames.
    const double w = 330, h = 100;
    cairo_t* cr = canvas.cairo();
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, w, 0);
    cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.55, 0.23);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.93, 0.25, 0.32);
    roundRect(cr, 0, 0, w, h, 12);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // The wheel: eight segments in two colours, bulbs round the rim.
    const double cx = 58, cy = 50, r = 38;
    for (int i = 0; i < 8; ++i) {
      // Starting at the centre makes the line to the arc one edge of the slice, and closing the
      // path makes the other.
      cairo_move_to(cr, cx, cy);
      cairo_arc(cr, cx, cy, r, i * M_PI / 4, (i + 1) * M_PI / 4);
      cairo_close_path(cr);
      if (i % 2 == 0) cairo_set_source_rgb(cr, 1, 0.87, 0.35);
      else cairo_set_source_rgb(cr, 1, 0.97, 0.9);
      cairo_fill(cr);
    }
    for (int i = 0; i < 12; ++i) {
      double a = i * M_PI / 6;
      // The bulbs sit 30 degrees apart on a circle of radius 43, five points outside the wheel.
      cairo_arc(cr, cx + (r + 5) * std::cos(a), cy + (r + 5) * std::sin(a), 2.6, 0, 2 * M_PI);
      // The frame flips the parity: bulb 0 is lit in frame 0 and dark in frame 1. Twelve is even,
      // so the alternation also holds between the last bulb and the first.
      bool lit = (i + frame) % 2 == 0;
      cairo_set_source_rgba(cr, 1, 1, lit ? 0.6 : 1, lit ? 1 : 0.45);
      cairo_fill(cr);
    }
    cairo_arc(cr, cx, cy, 7, 0, 2 * M_PI);
    cairo_set_source_rgb(cr, 0.93, 0.25, 0.32);
    cairo_fill(cr);
    // The bulbs reach x = 103.6, so the words start at 110; their box ends at 320, ten points
    // short of the right edge.
    centredText(canvas, "幸运大转盘", {110, 18, 210, 36}, 26, ui::Color::white());
    centredText(canvas, "天天抽好礼 · 点击参与", {110, 58, 210, 24}, 14, ui::Color::white(1, 0.9), false);
  };
}

// A round stamp with a word, turned by the row that shows it.
CanvasPaint stamp(const std::string& word, ui::Color colour) {
  return [=](Canvas& canvas) {
    // Each radius is half the side of its box (37 of 74, 31 of 62), which turns the rounded boxes
    // into circles.
    canvas.border({3, 3, 74, 74}, colour, 3, platform::render::CornerRadii::all(37));
    canvas.border({9, 9, 62, 62}, colour, 1.2, platform::render::CornerRadii::all(31));
    centredText(canvas, word, {0, 26, 80, 28}, 18, colour);
  };
}

// A ranking place: a disc the row writes the number on.
CanvasPaint medal(ui::Color colour) {
  return [colour](Canvas& canvas) { canvas.fill({1, 1, 22, 22}, colour, platform::render::CornerRadii::all(11)); };
}

// An open box: nothing here (yet).
CanvasPaint emptyBox(ui::Color colour) {
  return [colour](Canvas& canvas) {
    // Taken from the canvas in points, since this drawing serves both 120 by 100 and 80 by 80.
    const ui::Size size = canvas.size();
    const double w = size.width, h = size.height;
    canvas.border({w * 0.2, h * 0.4, w * 0.6, h * 0.5}, colour, 2.5, platform::render::CornerRadii::all(3));
    // The flaps lean outwards from the upper corners: at 120 by 100 the left one runs from (24,
    // 40) to (12, 22).
    canvas.line({w * 0.2, h * 0.4}, {w * 0.1, h * 0.22}, colour, 2.5);
    canvas.line({w * 0.8, h * 0.4}, {w * 0.9, h * 0.22}, colour, 2.5);
    canvas.line({w * 0.38, h * 0.6}, {w * 0.62, h * 0.6}, colour, 2.5);
  };
}

// The goods placeholder: a pale square with a picture sign.
void defaultPicture(Canvas& canvas) {
  canvas.fill({0, 0, 160, 160}, ui::Color::rgb(238, 238, 238));
  canvas.border({50, 55, 60, 48}, ui::Color::rgb(200, 200, 200), 3, platform::render::CornerRadii::all(4));
  cairo_t* cr = canvas.cairo();
  // Two peaks, at (74, 76) and (94, 80), closed along y = 97 so that they stay inside the frame.
  cairo_move_to(cr, 56, 97);
  cairo_line_to(cr, 74, 76);
  cairo_line_to(cr, 86, 88);
  cairo_line_to(cr, 94, 80);
  cairo_line_to(cr, 104, 97);
  cairo_close_path(cr);
  source(cr, ui::Color::rgb(200, 200, 200));
  cairo_fill(cr);
}

// Adapts a drawing that needs only the cairo context. Capturing paint by reference works because
// writeCanvas calls the closure before it returns.
bool write(const std::filesystem::path& folder, const std::string& name, double w, double h, int scale,
           const Paint& paint) {
  return writeCanvas(folder, name, w, h, scale, [&paint](Canvas& canvas) { paint(canvas.cairo()); });
}

bool writeCanvas(const std::filesystem::path& folder, const std::string& name, double w, double h, int scale,
                 const CanvasPaint& paint) {
  // The canvas scales its context, so drawings keep to points: "back", 12 by 22, becomes 24 by 44
  // pixels at scale 2 and 36 by 66 at 3.
  Canvas canvas({w, h}, scale);
  paint(canvas);
  std::string file = name + (scale == 1 ? "" : "@" + std::to_string(scale) + "x") + ".png";
  bool ok = canvas.writePng((folder / file).string());
  std::printf("%s %s\n", ok ? "wrote" : "FAILED", file.c_str());
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <assets folder>\n", argv[0]);
    // Exit codes: 2 for wrong usage, 1 when a picture could not be written, 0 when all were.
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  // Creates missing parents too and accepts a folder that already exists; a failure throws.
  std::filesystem::create_directories(folder);
  struct Icon {
    std::string name;
    double w, h;
    Paint paint;
  };
  // Sizes are in points. The drawings use fixed coordinates made for them, so changing a size here
  // crops or pads the icon and does not scale it.
  const Icon icons[] = {
      {"back", 12, 22, [](cairo_t* cr) { chevron(cr, 9.5, 3, 2.5, 11, 9.5, 19, kInk, 2); }},
      {"rightArrows", 8, 14, [](cairo_t* cr) { chevron(cr, 1.5, 1.5, 6.5, 7, 1.5, 12.5, kGrey, 1.5); }},
      {"phone", 22, 22, phone(kBlue)},
      {"phone1", 22, 22, phone(kRed)},
      {"lock", 22, 22, lock(kBlue)},
      {"lock1", 22, 22, lock(kRed)},
      {"loading1", 40, 40, loading(0)},
      {"loading2", 40, 40, loading(1)},
      {"loading3", 40, 40, loading(2)},
      {"register_licent_check", 18, 18, checkbox(true)},
      {"register_licent_uncheck", 18, 18, checkbox(false)},
      {"nextReleaseSampletime", 18, 18, [](cairo_t* cr) {
         cairo_arc(cr, 9, 9, 7.5, 0, 2 * M_PI);
         pen(cr, ui::Color::rgb(253, 145, 58), 1.6);
         cairo_stroke(cr);
         // Both hands are one path that bends at the centre, (9, 9).
         cairo_move_to(cr, 9, 4.5);
         cairo_line_to(cr, 9, 9);
         cairo_line_to(cr, 12.5, 11);
         cairo_stroke(cr);
       }},
      {"金币", 18, 18, [](cairo_t* cr) {
         cairo_arc(cr, 9, 9, 8, 0, 2 * M_PI);
         source(cr, ui::Color::rgb(255, 190, 40));
         cairo_fill(cr);
         cairo_arc(cr, 9, 9, 5.2, 0, 2 * M_PI);
         pen(cr, ui::Color::rgb(232, 140, 20), 1.4);
         cairo_stroke(cr);
       }},
      {"more2", 8, 14, [](cairo_t* cr) { chevron(cr, 1.5, 1.5, 6.5, 7, 1.5, 12.5, ui::Color::rgb(153, 153, 153), 1.5); }},
      {"address", 14, 18, [](cairo_t* cr) {
         // The pin runs from its tip up the left side to (1, 6.5), over the upper half circle to
         // (13, 6.5) and back down, the two curves mirrored about x = 7.
         cairo_move_to(cr, 7, 17);
         cairo_curve_to(cr, 1, 10, 1, 7, 1, 6.5);
         cairo_arc(cr, 7, 6.5, 6, M_PI, 2 * M_PI);
         cairo_curve_to(cr, 13, 7, 13, 10, 7, 17);
         source(cr, kInk);
         cairo_fill(cr);
         // The hole is white paint and not transparent, so it stays white on any background.
         cairo_arc(cr, 7, 6.5, 2.2, 0, 2 * M_PI);
         source(cr, ui::Color::white());
         cairo_fill(cr);
       }},
  };
  // In the loops below the write stands before "&& ok", so one failure does not skip the pictures
  // after it, yet is remembered for the exit code.
  bool ok = true;
  for (const auto& icon : icons)
    for (int scale : {2, 3}) ok = write(folder, icon.name, icon.w, icon.h, scale, icon.paint) && ok;
  // Separate from Icon because these drawings take the Canvas itself, for its text, fills and
  // borders.
  struct Picture {
    std::string name;
    double w, h;
    CanvasPaint paint;
  };
  const Picture pictures[] = {
      {"转盘入口1", 330, 100, luckyEntrance(0)},
      {"转盘入口2", 330, 100, luckyEntrance(1)},
      {"活动计划中", 84, 22, badge("活动计划中", ui::Color::rgb(120, 117, 135), 84, 22)},
      {"新品icon", 36, 16, badge("新品", ui::Color::rgb(76, 187, 105), 36, 16)},
      {"推荐icon", 36, 16, badge("推荐", ui::Color::rgb(253, 145, 58), 36, 16)},
      {"hot标签", 36, 16, badge("HOT", ui::Color::rgb(235, 77, 61), 36, 16)},
      {"抢赢啦", 80, 80, stamp("抢赢啦", ui::Color::rgb(235, 77, 61))},
      {"抢输啦", 80, 80, stamp("抢输啦", ui::Color::rgb(153, 153, 153))},
      {"rank1", 24, 24, medal(ui::Color::rgb(245, 180, 40))},
      {"rank2", 24, 24, medal(ui::Color::rgb(170, 178, 189))},
      {"rank3", 24, 24, medal(ui::Color::rgb(205, 127, 70))},
      {"rank4", 24, 24, medal(ui::Color::rgb(232, 232, 232))},
      {"empty", 120, 100, emptyBox(ui::Color::rgb(200, 200, 200))},
      {"noDataCellImage", 80, 80, emptyBox(ui::Color::rgb(253, 145, 58))},
  };
  for (const auto& picture : pictures)
    for (int scale : {2, 3}) ok = writeCanvas(folder, picture.name, picture.w, picture.h, scale, picture.paint) && ok;
  // Named with its extension, so it is looked up at 1x only.
  ok = writeCanvas(folder, "defaultpic", 160, 160, 1, defaultPicture) && ok;
  // Launch pictures are named by their pixel size and drawn at 1x.
  for (auto [w, h] : {std::pair{640, 960}, {640, 1136}, {750, 1334}, {1242, 2208}})
    ok = write(folder, std::to_string(w) + "-" + std::to_string(h), w, h, 1, launch(w, h)) && ok;
  return ok ? 0 : 1;
}
