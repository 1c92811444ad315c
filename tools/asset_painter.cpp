// Paints the app's image resources into a folder (the repository's assets/):
// simple line icons drawn here, at @2x and @3x. Run it again after changing
// a drawing: nuvrel_paint_assets <folder>.
#include "platform/render/canvas.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

namespace {

using platform::render::Canvas;
using Paint = std::function<void(cairo_t*)>;

// Colours shared by several drawings. rgb() takes channels from 0 to 255, while the Color fields
// are handed to cairo unscaled as fractions from 0 to 1, so a raw cairo call in this code needs
// fractions such as 0.34.
const ui::Color kInk = ui::Color::rgb(80, 74, 77);
const ui::Color kBlue = ui::Color::rgb(87, 130, 243);
const ui::Color kGrey = ui::Color::rgb(183, 186, 191);
const ui::Color kRed = ui::Color::rgb(235, 77, 61);

// Sets the colour for whatever is filled or stroked next. It stays in force until another source
// is set, so several shapes in a row can share one call, and it leaves the current path alone.
void source(cairo_t* cr, ui::Color c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

// Sets colour, width, caps and joins together, so no stroke inherits the line style of an earlier
// drawing; the dash pattern is the one thing it leaves as it was. Round caps reach half the width
// past each end: a line of width 2 that ends at x 2.5 paints as far as 1.5, so end points must
// stay that far inside the picture.
void pen(cairo_t* cr, ui::Color c, double width) {
  source(cr, c);
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
}

// Adds a closed rounded rectangle to the path without painting it; the caller fills, strokes or
// clips. The four quarter arcs run clockwise from the top right corner, cairo joins them with the
// straight sides, and closing the path draws the top edge. The radius must not exceed half the
// shorter side, or the arcs would overlap; exactly half gives a pill.
void roundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Forgets the current point while keeping the path. Without it cairo would draw a line from the
  // last point to the first arc.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

// Strokes an open line through three points and leaves an empty path behind. With the middle point
// to one side it makes an arrow; with the middle point lowest it makes the tick of the check boxes
// and badges.
void chevron(cairo_t* cr, double x0, double y0, double x1, double y1, double x2, double y2, ui::Color c, double w) {
  pen(cr, c, w);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  cairo_line_to(cr, x2, y2);
  cairo_stroke(cr);
}

// A handset: a rounded slab with a speaker slot and a home dot.
Paint phone(ui::Color c) {
  // Drawn for a 22 by 22 picture: the slab spans x 5.5 to 16.5, so slot and dot are centred on x
  // 11. Each stroke or fill empties the path, which is why the dot's arc starts clean and is not
  // tied to the speaker slot by a line.
  return [c](cairo_t* cr) {
    pen(cr, c, 1.6);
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
    // Starts from an empty path, since an arc is joined by a line to any current point that is
    // left over.
    cairo_new_path(cr);
    // Angles grow clockwise here because y points down, so the arc from pi to 2 pi passes over the
    // top, from (6.8, 8) to (15.2, 8). The line after it brings the right leg down to the body's
    // top at y 10; the left leg is a separate piece of the same stroke.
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
    // The slot below the keyhole still uses the 1.6 width set by pen() at the start; source()
    // changed only the colour.
    cairo_move_to(cr, 11, 15);
    cairo_line_to(cr, 11, 17.5);
    cairo_stroke(cr);
  };
}

// Three dots, the `lit` one darker: the frames of the loading animation.
Paint loading(int lit) {
  return [lit](cairo_t* cr) {
    for (int i = 0; i < 3; ++i) {
      // The centres fall at x 8, 20 and 32 in a 40-point picture, so the row is centred. The lit
      // dot is also one point larger in radius, 4.5 against 3.5. A `lit` outside 0 to 2 would
      // leave all three dots grey.
      cairo_arc(cr, 8 + i * 12, 20, i == lit ? 4.5 : 3.5, 0, 2 * M_PI);
      source(cr, i == lit ? kBlue : kGrey);
      cairo_fill(cr);
    }
  };
}

// Both states start from the same square path, so they line up when one replaces the other. The
// checked one fills it and lays a white tick over the fill; the unchecked one strokes only the
// outline and leaves the inside transparent.
Paint checkbox(bool checked) {
  return [checked](cairo_t* cr) {
    roundRect(cr, 1, 1, 16, 16, 3);
    if (checked) {
      source(cr, kBlue);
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
  // Keeps the size by value, because the painter is run after launch() has returned. The drawing
  // is in proportion to width and height, so it serves the tall launch pictures as well as the
  // square app icon.
  return [w, h](cairo_t* cr) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.34, 0.51, 0.95);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.22, 0.36, 0.80);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    // One locker cell is a tenth of the width, and the block of three by three is centred across.
    // For 640 by 960, u is 64, the block starts at x 224 (320 - 96) and y 326.4, and it is 192
    // wide.
    const double u = w / 10;
    const double x0 = w / 2 - 1.5 * u, y0 = h * 0.34;
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) {
        // Each door is inset by 6% of the cell on every side, which leaves 88% for the door and a
        // gap of 12% between neighbours. The door in the middle of the block is the only one
        // painted nearly opaque.
        roundRect(cr, x0 + c * u + u * 0.06, y0 + r * u + u * 0.06, u * 0.88, u * 0.88, u * 0.08);
        cairo_set_source_rgba(cr, 1, 1, 1, r == 1 && c == 1 ? 0.95 : 0.55);
        cairo_fill(cr);
      }
  };
}

using CanvasPaint = std::function<void(Canvas&)>;

// A line of text centred in `box`, both ways.
void centredText(Canvas& canvas, const std::string& text, const ui::Rect& box, double size, ui::Color color,
                 bool bold = true) {
  platform::render::TextBlock block;
  block.font = bold ? ui::Font::boldSystem(size) : ui::Font::system(size);
  block.color = color;
  block.alignment = ui::TextAlignment::Center;
  // The text gets a box 1.25 times its font size high, centred in the given box. Size 18 in a box
  // 28 high at y 26 gives a line of 22.5, placed at 26 + 2.75 = 28.75. A box lower than the line
  // makes the offset negative, so the text spreads evenly past both edges.
  const double line = size * 1.25;
  canvas.drawText(text, {box.x(), box.y() + (box.height() - line) / 2, box.width(), line}, block);
}

// The sign-in slot machine's pictures, drawn for a 414-point-wide screen.
void signGradient(cairo_t* cr, double h, ui::Color top, ui::Color bottom) {
  // Makes a vertical gradient the current source and paints nothing; the caller fills or paints
  // after it. The gradient runs from y 0 to h of the picture, not of the shape, so a shape that is
  // inset shows slightly less than the full range. The colours' alpha is ignored.
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
  cairo_set_source(cr, g);
  cairo_pattern_destroy(g);  // the context keeps its own reference
}

// Paints the whole field first, then the coins on top. The size passed in should be the size of
// the canvas, since the gradient and the coins' places are worked out from it.
CanvasPaint signBackground(double w, double h) {
  return [w, h](Canvas& canvas) {
    cairo_t* cr = canvas.cairo();
    signGradient(cr, h, ui::Color::rgb(150, 34, 40), ui::Color::rgb(236, 100, 62));
    cairo_paint(cr);
    // A few coins floating over the field.
    const double coins[][3] = {{0.08, 0.62, 9}, {0.9, 0.55, 12}, {0.2, 0.85, 6}, {0.78, 0.88, 8}, {0.5, 0.7, 5}};
    for (const auto& c : coins) {
      // The first two numbers of a coin are fractions of width and height, the third is a radius
      // in points. The first coin of a 414 by 267 picture is therefore centred at about (33, 166)
      // with radius 9.
      cairo_arc(cr, w * c[0], h * c[1], c[2], 0, 2 * M_PI);
      source(cr, ui::Color::rgb(255, 214, 102, 0.9));
      // Keeps the disc's path so the stroke below can draw its rim; a plain fill would empty the
      // path and the rim would vanish.
      cairo_fill_preserve(cr);
      pen(cr, ui::Color::rgb(232, 150, 40), 1.2);
      cairo_stroke(cr);
    }
  };
}

// Layers the machine from back to front: body with gold rim, dark panel, bulbs, then the bar under
// the panel. Side margins are fixed in points and only the widths follow `w`, so the panel is 326
// wide for 414. The panel's and the bar's heights are fixed and do not follow `h`.
CanvasPaint signSlotMachine(double w, double h) {
  return [w, h](Canvas& canvas) {
    cairo_t* cr = canvas.cairo();
    roundRect(cr, 14, 4, w - 28, h - 8, 26);
    signGradient(cr, h, ui::Color::rgb(236, 64, 48), ui::Color::rgb(190, 30, 36));
    cairo_fill_preserve(cr);
    pen(cr, ui::Color::rgb(255, 210, 90), 5);
    cairo_stroke(cr);
    // The panel behind the reels and the light bulbs along its top.
    roundRect(cr, 44, 20, w - 88, 124, 14);
    source(cr, ui::Color::rgb(120, 16, 24));
    cairo_fill(cr);
    for (int i = 0; i < 9; ++i) {
      // Spreads nine bulbs evenly between x 60 and w - 60; nine bulbs have eight gaps, hence the
      // division by 8. At width 414 the step is 36.75, and the last bulb lands on 354. Changing
      // the number of bulbs means changing the divisor too.
      cairo_arc(cr, 60 + i * (w - 120) / 8, 12, 4, 0, 2 * M_PI);
      source(cr, i % 2 ? ui::Color::rgb(255, 244, 160) : ui::Color::rgb(255, 200, 60));
      cairo_fill(cr);
    }
    roundRect(cr, 60, 150, w - 120, 10, 5);
    source(cr, ui::Color::rgb(150, 20, 28));
    cairo_fill(cr);
  };
}

CanvasPaint signNumberFrame(double w, double h) {
  return [w, h](Canvas& canvas) {
    cairo_t* cr = canvas.cairo();
    // A line is centred on its path, so a 5-point pen on a path inset by 2.5 covers exactly the
    // outer five points of the picture. The shading below starts at 5 for that reason, right
    // inside the border.
    roundRect(cr, 2.5, 2.5, w - 5, h - 5, 8);
    pen(cr, ui::Color::rgb(255, 205, 80), 5);
    cairo_stroke(cr);
    // Shade at the top and bottom edges, as on a turning drum.
    for (int edge = 0; edge < 2; ++edge) {
      // Each shade is a band 19 points high against the inner edge of the border. With a height of
      // 104 the top band covers 5 to 24 and the bottom one 80 to 99. The darker end of 0.28 lies
      // towards the border and the other end fades to nothing; the middle stays unpainted.
      const double y0 = edge ? h - 24 : 5;
      cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y0 + 19);
      cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, edge ? 0 : 0.28);
      cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, edge ? 0.28 : 0);
      cairo_set_source(cr, g);
      cairo_rectangle(cr, 5, y0, w - 10, 19);
      cairo_fill(cr);
      cairo_pattern_destroy(g);
    }
  };
}

// The earn-coins cards' pictures: a coloured disc with one white character.
CanvasPaint earnBadge(double side, ui::Color colour, const std::string& glyph) {
  // Captures side, colour and text by value: the closure is stored in a table and run later, when
  // the arguments are gone. The disc stops one point short of the edge, so its smoothed rim is not
  // cut off. A side of 110 gives radius 54 and a character of size 50.6.
  return [=](Canvas& canvas) {
    cairo_t* cr = canvas.cairo();
    cairo_arc(cr, side / 2, side / 2, side / 2 - 1, 0, 2 * M_PI);
    source(cr, colour);
    cairo_fill(cr);
    centredText(canvas, glyph, {0, 0, side, side}, side * 0.46, ui::Color::white());
  };
}

// The "signed today" stamp: a ring with the words inside.
CanvasPaint earnStamp(double side) {
  // Two rings, the thick one outside. For a side of 56 their radii are 26 and 22, and the outer
  // line reaches 27.25, just inside the 28 available. The colour is slightly transparent, so
  // whatever lies under the stamp shows through.
  return [=](Canvas& canvas) {
    cairo_t* cr = canvas.cairo();
    const ui::Color red = ui::Color::rgb(235, 90, 70, 0.85);
    cairo_arc(cr, side / 2, side / 2, side / 2 - 2, 0, 2 * M_PI);
    pen(cr, red, 2.5);
    cairo_stroke(cr);
    cairo_arc(cr, side / 2, side / 2, side / 2 - 6, 0, 2 * M_PI);
    pen(cr, red, 1);
    cairo_stroke(cr);
    centredText(canvas, "已签", {0, 0, side, side}, side * 0.3, red);
  };
}

CanvasPaint invitePoster(double w, double h) {
  return [=](Canvas& canvas) {
    cairo_t* cr = canvas.cairo();
    signGradient(cr, h, ui::Color::rgb(255, 129, 153), ui::Color::rgb(255, 186, 160));
    cairo_paint(cr);
    for (int i = 0; i < 6; ++i) {
      // The coins zigzag: x runs from 10% to 90% of the width in steps of 16%, odd ones sit low at
      // 82% of the height and even ones high at 18%. Radii repeat as 7, 9, 11. This keeps them
      // mostly above and below the two lines of text.
      cairo_arc(cr, w * (0.1 + 0.16 * i), h * (i % 2 ? 0.82 : 0.18), 7 + 2 * (i % 3), 0, 2 * M_PI);
      source(cr, ui::Color::rgb(255, 228, 120, 0.9));
      cairo_fill(cr);
    }
    centredText(canvas, "邀请好友", {0, h * 0.22, w, h * 0.26}, h * 0.16, ui::Color::white());
    centredText(canvas, "一起赚云币", {0, h * 0.5, w, h * 0.22}, h * 0.12, ui::Color::rgb(255, 246, 214));
  };
}

// The list pages' header pictures: a figure on a coloured field under a
// banner word, one colour pair each.
CanvasPaint headerGirl(double w, double h, ui::Color top, ui::Color bottom, const std::string& word) {
  // Built from back to front, and the order matters: shoulders, hair, face, then fringe over the
  // face. The figure is sized by the height alone, so a wider picture does not stretch it, while
  // its place and the word's box follow the width.
  return [=](Canvas& canvas) {
    cairo_t* cr = canvas.cairo();
    signGradient(cr, h, top, bottom);
    cairo_paint(cr);
    for (int i = 0; i < 5; ++i) {
      cairo_arc(cr, w * (0.08 + 0.1 * i), h * (i % 2 ? 0.78 : 0.25), 4 + 3 * (i % 3), 0, 2 * M_PI);
      source(cr, ui::Color::rgb(255, 255, 255, 0.35));
      cairo_fill(cr);
    }
    // The figure stands in the right part and the word in the left. At 375 by 105 the figure's
    // centre is x 292.5 and its widest part starts near 248, while the word's box ends at 210, so
    // the two do not touch.
    const double cx = w * 0.78;
    cairo_arc(cr, cx, h * 0.92, h * 0.42, M_PI, 2 * M_PI);  // shoulders
    source(cr, ui::Color::rgb(255, 255, 255, 0.85));
    cairo_fill(cr);
    // The half circle is the crown of the hair. The two lines then flare out to 0.27 of the height
    // on either side and end at 0.66 of it, below the chin, which makes the hair show on both
    // sides of the face.
    cairo_arc(cr, cx, h * 0.36, h * 0.25, M_PI, 2 * M_PI);  // long hair behind the head
    cairo_line_to(cr, cx + h * 0.27, h * 0.66);
    cairo_line_to(cr, cx - h * 0.27, h * 0.66);
    cairo_close_path(cr);
    source(cr, ui::Color::rgb(80, 52, 44));
    cairo_fill(cr);
    cairo_arc(cr, cx, h * 0.4, h * 0.18, 0, 2 * M_PI);  // face
    source(cr, ui::Color::rgb(255, 228, 206));
    cairo_fill(cr);
    // An arc of less than half a turn with no line back: filling closes it with a straight chord,
    // which leaves a cap over the forehead and the rest of the face free.
    cairo_arc(cr, cx, h * 0.33, h * 0.19, M_PI * 1.1, M_PI * 1.9);  // fringe
    source(cr, ui::Color::rgb(80, 52, 44));
    cairo_fill(cr);
    centredText(canvas, word, {w * 0.06, h * 0.3, w * 0.5, h * 0.34}, h * 0.22, ui::Color::white());
  };
}

// The pattern behind web pages while they load.
CanvasPaint webPattern(double w, double h) {
  return [=](Canvas& canvas) {
    cairo_t* cr = canvas.cairo();
    source(cr, ui::Color::rgb(246, 246, 246));
    cairo_paint(cr);
    pen(cr, ui::Color::rgb(234, 234, 234), 1);
    // Lines start half a step in, at 20, and follow every 40. At 320 by 640 the last ones are at x
    // 300 and y 620, again 20 from the edge, so copies laid side by side keep the same spacing
    // across the seam.
    for (double x = 20; x < w; x += 40) {
      cairo_move_to(cr, x, 0);
      cairo_line_to(cr, x, h);
    }
    for (double y = 20; y < h; y += 40) {
      cairo_move_to(cr, 0, y);
      cairo_line_to(cr, w, y);
    }
    cairo_stroke(cr);
  };
}

// A pill whose corner radius is half its inner height. The fill keeps the path for the white edge,
// and the title goes on last so the gradient does not cover it.
CanvasPaint signButton(double w, double h, ui::Color top, ui::Color bottom, const std::string& title) {
  return [=](Canvas& canvas) {
    cairo_t* cr = canvas.cairo();
    roundRect(cr, 2, 2, w - 4, h - 4, (h - 4) / 2);
    signGradient(cr, h, top, bottom);
    cairo_fill_preserve(cr);
    pen(cr, ui::Color::rgb(255, 255, 255, 0.85), 2.5);
    cairo_stroke(cr);
    platform::render::TextBlock block;
    block.font = ui::Font::boldSystem(h * 0.42);
    block.color = ui::Color::white();
    block.alignment = ui::TextAlignment::Center;
    const double line = h * 0.42 * 1.25;
    canvas.drawText(title, {0, (h - line) / 2, w, line}, block);
  };
}

// The wheel's pointer: a dark pin with a light dot, its tip down.
void wheelPointer(cairo_t* cr) {
  const ui::Color pin = ui::Color::rgb(117, 47, 45);
  // Starts at the tip, at the bottom of a 36 by 50 picture, and goes up the left side. The arc
  // then runs clockwise over the head from about 157 to 383 degrees, starting near (5.2, 22.6),
  // almost where the line ended. Closing the path draws the right side back down to the tip.
  // Moving the head means moving the (5, 22) point with it.
  cairo_move_to(cr, 18, 49);
  cairo_line_to(cr, 5, 22);
  cairo_arc(cr, 18, 17, 14, M_PI * 0.87, M_PI * 2.13);
  cairo_close_path(cr);
  source(cr, pin);
  cairo_fill_preserve(cr);
  pen(cr, ui::Color::rgb(253, 220, 120), 2);
  cairo_stroke(cr);
  cairo_arc(cr, 18, 17, 5, 0, 2 * M_PI);
  source(cr, ui::Color::rgb(253, 220, 120));
  cairo_fill(cr);
}

// A round close mark in light yellow.
void closeMark(cairo_t* cr) {
  const ui::Color mark = ui::Color::rgb(253, 174, 27);
  cairo_arc(cr, 10, 10, 8.5, 0, 2 * M_PI);
  pen(cr, mark, 1.5);
  cairo_stroke(cr);
  // Both strokes of the cross go into one path as separate pieces; the second move_to keeps them
  // from being joined. They reach 3.5 points either way from the centre of a 20-point picture.
  cairo_move_to(cr, 6.5, 6.5);
  cairo_line_to(cr, 13.5, 13.5);
  cairo_move_to(cr, 13.5, 6.5);
  cairo_line_to(cr, 6.5, 13.5);
  cairo_stroke(cr);
}

// The app's icon: the launch picture's lockers on a rounded blue square.
void appIcon(cairo_t* cr) {
  roundRect(cr, 0, 0, 120, 120, 26);
  // launch() paints its whole surface, so the clip is what gives the icon its round corners and
  // leaves them transparent. The clip is not lifted here: anything drawn later on the same context
  // is cut to this shape as well.
  cairo_clip(cr);
  launch(120, 120)(cr);
}


// A small rounded badge with a word, as the goods cells and the home tags show.
CanvasPaint badge(const std::string& word, ui::Color colour, double w, double h) {
  // A radius of half the height gives fully round ends. The word's size follows the height only,
  // 9.9 for a height of 16, so a longer word needs a wider badge, as the table of home pictures
  // gives it.
  return [=](Canvas& canvas) {
    canvas.fill({0, 0, w, h}, colour, platform::render::CornerRadii::all(h / 2));
    centredText(canvas, word, {0, 0, w, h}, h * 0.62, ui::Color::white());
  };
}

// The lucky-draw entrance banner; the two frames swap the lit bulbs.
CanvasPaint luckyEntrance(int frame) {
  return [frame](Canvas& canvas) {
    // The size is fixed here instead of being passed in, and the places below are in these points.
    // The table entry that names the picture has to use the same 330 by 100.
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
    // Each wedge goes from the centre along an eighth of the circle and back. The move to the
    // centre is needed, since an arc alone would be closed by a chord and leave the middle of the
    // wheel empty. Even wedges are gold, odd ones cream.
    for (int i = 0; i < 8; ++i) {
      cairo_move_to(cr, cx, cy);
      cairo_arc(cr, cx, cy, r, i * M_PI / 4, (i + 1) * M_PI / 4);
      cairo_close_path(cr);
      if (i % 2 == 0) cairo_set_source_rgb(cr, 1, 0.87, 0.35);
      else cairo_set_source_rgb(cr, 1, 0.97, 0.9);
      cairo_fill(cr);
    }
    for (int i = 0; i < 12; ++i) {
      // Twelve bulbs stand 30 degrees apart, five points outside the rim. Their outermost edge is
      // at x 103.6 (58 + 43 + 2.6), left of the text that starts at 110.
      double a = i * M_PI / 6;
      cairo_arc(cr, cx + (r + 5) * std::cos(a), cy + (r + 5) * std::sin(a), 2.6, 0, 2 * M_PI);
      // Frame 0 lights the even bulbs and frame 1 the odd ones, so switching the frames makes the
      // light seem to run. An even number of bulbs is needed for the pattern to alternate all the
      // way round.
      bool lit = (i + frame) % 2 == 0;
      cairo_set_source_rgba(cr, 1, 1, lit ? 0.6 : 1, lit ? 1 : 0.45);
      cairo_fill(cr);
    }
    cairo_arc(cr, cx, cy, 7, 0, 2 * M_PI);
    cairo_set_source_rgb(cr, 0.93, 0.25, 0.32);
    cairo_fill(cr);
    centredText(canvas, "幸运大转盘", {110, 18, 210, 36}, 26, ui::Color::white());
    centredText(canvas, "天天抽好礼 · 点击参与", {110, 58, 210, 24}, 14, ui::Color::white(1, 0.9), false);
  };
}

// A round stamp with a word, turned by the row that shows it.
CanvasPaint stamp(const std::string& word, ui::Color colour) {
  // Sized for an 80-point picture: a rectangle 74 wide with a corner radius of 37 is a circle, and
  // so is 62 with 31. Changing one number of such a pair without the other gives a rounded square.
  // The word's box is centred on y 40, the rings' centre.
  return [=](Canvas& canvas) {
    canvas.border({3, 3, 74, 74}, colour, 3, platform::render::CornerRadii::all(37));
    canvas.border({9, 9, 62, 62}, colour, 1.2, platform::render::CornerRadii::all(31));
    centredText(canvas, word, {0, 26, 80, 28}, 18, colour);
  };
}

// A ranking place: a disc the row writes the number on.
CanvasPaint medal(ui::Color colour) {
  return [colour](Canvas& canvas) { canvas.fill({1, 1, 22, 22}, colour, platform::render::CornerRadii::all(11)); };
}

// A clock face: something starts soon.
CanvasPaint clockFace(ui::Color colour) {
  // Both hands start at the disc's centre (8, 8) of a 16-point picture. The canvas calls take
  // whole shapes, so no cairo path has to be built or cleared here.
  return [colour](Canvas& canvas) {
    canvas.fill({1, 1, 14, 14}, colour, platform::render::CornerRadii::all(7));
    canvas.line({8, 8}, {8, 4}, ui::Color::white(), 1.5);
    canvas.line({8, 8}, {11, 9.5}, ui::Color::white(), 1.5);
  };
}

// An open box: nothing here (yet).
CanvasPaint emptyBox(ui::Color colour) {
  return [colour](Canvas& canvas) {
    // Reads its size from the canvas, so one painter fits pictures of different proportions, here
    // 120 by 100 and 80 by 80. Line widths and the corner radius stay fixed and do not grow with
    // the picture.
    const ui::Size size = canvas.size();
    const double w = size.width, h = size.height;
    canvas.border({w * 0.2, h * 0.4, w * 0.6, h * 0.5}, colour, 2.5, platform::render::CornerRadii::all(3));
    // The two short lines are the open flaps: each starts at a top corner of the box and leans
    // outwards and up by a tenth of the width.
    canvas.line({w * 0.2, h * 0.4}, {w * 0.1, h * 0.22}, colour, 2.5);
    canvas.line({w * 0.8, h * 0.4}, {w * 0.9, h * 0.22}, colour, 2.5);
    canvas.line({w * 0.38, h * 0.6}, {w * 0.62, h * 0.6}, colour, 2.5);
  };
}

// The goods placeholder: a pale square with a picture sign.
void defaultPicture(Canvas& canvas) {
  // The coordinates belong to a 160-point square, whatever the canvas measures. A caller that
  // wants another size must scale the context first, as the 70 and 100 point versions do;
  // otherwise only the top left part would be seen.
  canvas.fill({0, 0, 160, 160}, ui::Color::rgb(238, 238, 238));
  canvas.border({50, 55, 60, 48}, ui::Color::rgb(200, 200, 200), 3, platform::render::CornerRadii::all(4));
  cairo_t* cr = canvas.cairo();
  cairo_move_to(cr, 56, 97);
  cairo_line_to(cr, 74, 76);
  cairo_line_to(cr, 86, 88);
  cairo_line_to(cr, 94, 80);
  cairo_line_to(cr, 104, 97);
  cairo_close_path(cr);
  source(cr, ui::Color::rgb(200, 200, 200));
  cairo_fill(cr);
}

// The lucky page's header: a red stage with gold rays and its title. The
// page lays its notice pill over the middle of the header (from half its
// height, 40 high) and the grid over the lower half, so the title and its
// line stand in the upper part, clear of both.
CanvasPaint luckPageHead(double w, double h) {
  // Paints background, rays and text in that order. The heights of the text are fractions of `h`:
  // the title takes 0.10 to 0.32 and the line below it 0.34 to 0.44, both above the half where the
  // pill begins. Moving either down has to respect that limit.
  return [w, h](Canvas& canvas) {
    cairo_t* cr = canvas.cairo();
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.91, 0.24, 0.38);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.99, 0.62, 0.45);
    cairo_set_source(cr, g);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    for (int i = 0; i < 16; ++i) {
      // Sixteen rays share the full turn, each pi/16 wide in a step of pi/8, so light and gap are
      // equal. The quarter-step offset centres ray i on (i + 0.5) steps, which makes the fan
      // mirror itself left and right and puts a gap straight up.
      const double a = M_PI * (i + 0.25) / 8;
      cairo_move_to(cr, w / 2, h * 0.25);
      // The radius is the full width so that the rays run past the corners. At 375 by 309 the
      // farthest corner is about 298 points from the centre, within the 375.
      cairo_arc(cr, w / 2, h * 0.25, w, a, a + M_PI / 16);
      cairo_close_path(cr);
    }
    // One fill for the whole fan. The wedges were gathered in a single path, so the transparent
    // gold is laid on once, also at the centre where they meet.
    source(cr, ui::Color::rgb(255, 230, 150, 0.18));
    cairo_fill(cr);
    platform::render::TextBlock block;
    block.font = ui::Font::boldSystem(h * 0.16);
    block.color = ui::Color::rgb(255, 240, 190);
    block.alignment = ui::TextAlignment::Center;
    canvas.drawText("全民摇一摇", {0, h * 0.1, w, h * 0.22}, block);
    // Only the font changes; colour and centring carry over from the title.
    block.font = ui::Font::system(h * 0.06);
    canvas.drawText("摇一摇 赢大奖", {0, h * 0.34, w, h * 0.1}, block);
  };
}

// A warm card with a gold edge, the background of a prize tile.
CanvasPaint prizeCard(double w, double h, ui::Color fill, ui::Color edge) {
  return [=](Canvas& canvas) {
    cairo_t* cr = canvas.cairo();
    // Inset by one point because the edge is drawn two points wide, which places its outer side
    // exactly on the picture's border.
    roundRect(cr, 1, 1, w - 2, h - 2, 8);
    source(cr, fill);
    cairo_fill_preserve(cr);
    pen(cr, edge, 2);
    cairo_stroke(cr);
  };
}

// A ribbon with a title: the head of the grand-prize list.
CanvasPaint titleRibbon(double w, double h, const std::string& title) {
  return [=](Canvas& canvas) {
    cairo_t* cr = canvas.cairo();
    // A six-point outline whose ends are notched 12 points inwards. The ribbon runs from y 4 to h,
    // so its middle is h / 2 + 2, where both notches point.
    cairo_move_to(cr, 0, 4);
    cairo_line_to(cr, w, 4);
    cairo_line_to(cr, w - 12, h / 2 + 2);
    cairo_line_to(cr, w, h);
    cairo_line_to(cr, 0, h);
    cairo_line_to(cr, 12, h / 2 + 2);
    cairo_close_path(cr);
    source(cr, ui::Color::rgb(233, 62, 96));
    cairo_fill(cr);
    platform::render::TextBlock block;
    block.font = ui::Font::boldSystem(h * 0.45);
    block.color = ui::Color::rgb(255, 240, 190);
    block.alignment = ui::TextAlignment::Center;
    // Centres the title's box between y 4 and h, not in the whole picture. For a height of 40 the
    // box is 22.4 high and starts at 4 + 6.8 = 10.8.
    canvas.drawText(title, {0, 4 + (h - 4 - h * 0.56) / 2, w, h * 0.56}, block);
  };
}

// A small gold leaf at each end of the grid's foot.
void luckyPanFoot(cairo_t* cr) {
  cairo_save(cr);
  cairo_translate(cr, 11, 3.5);
  // Turns a unit circle into an ellipse 22 wide and 7 high. The path keeps its place and shape
  // after the restore below, because cairo transforms points as they are added; the scale must
  // therefore be set before the arc.
  cairo_scale(cr, 11, 3.5);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  source(cr, ui::Color::rgb(196, 140, 60));
  cairo_fill(cr);
}

// The grid's draw button: a round button with its words, by state.
CanvasPaint drawButton(double side, ui::Color top, ui::Color bottom, const std::string& first,
                       const std::string& second) {
  // A gradient disc with a pale rim and the words on top. For a side of 90 the rim is drawn at
  // radius 43 and reaches 44.5, inside the 45 available. The colours and words come from the
  // caller; the shape is the same for each state, so the button does not jump when they are
  // swapped.
  return [=](Canvas& canvas) {
    cairo_t* cr = canvas.cairo();
    cairo_arc(cr, side / 2, side / 2, side / 2 - 2, 0, 2 * M_PI);
    signGradient(cr, side, top, bottom);
    cairo_fill_preserve(cr);
    pen(cr, ui::Color::rgb(255, 240, 190), 3);
    cairo_stroke(cr);
    platform::render::TextBlock block;
    block.font = ui::Font::boldSystem(side * 0.22);
    block.color = ui::Color::white();
    block.alignment = ui::TextAlignment::Center;
    // The two words meet at the disc's middle: the first line ends there and the second begins.
    // With a side of 90 the line is 24.75 high, so they start at y 20.25 and 45.
    const double line = side * 0.22 * 1.25;
    canvas.drawText(first, {0, side / 2 - line, side, line}, block);
    canvas.drawText(second, {0, side / 2, side, line}, block);
  };
}

// A warm pill, the pop-ups' button background (drawn at the size the
// pop-up gives it).
CanvasPaint popButtonBackground(double w, double h) {
  return [=](Canvas& canvas) {
    cairo_t* cr = canvas.cairo();
    // The pill fills the picture up to its edges; there is no outline, so no inset is needed.
    roundRect(cr, 0, 0, w, h, h / 2);
    signGradient(cr, h, ui::Color::rgb(255, 140, 100), ui::Color::rgb(237, 99, 84));
    cairo_fill(cr);
  };
}

// The lucky page's footer: red hills under a row of gold coins.
void luckyBottom(cairo_t* cr) {
  const double w = 375, h = 80;
  cairo_move_to(cr, 0, h);
  // Seven points make the ridge, 62.5 apart. Even ones are at y 45 and odd ones at 30, which is
  // higher, so there are three peaks and the ridge is low at both ends. The path starts and ends
  // at the bottom corners, which makes it a solid ground.
  for (int i = 0; i <= 6; ++i) cairo_line_to(cr, w * i / 6, i % 2 ? 30 : 45);
  cairo_line_to(cr, w, h);
  cairo_close_path(cr);
  source(cr, ui::Color::rgb(233, 62, 96));
  cairo_fill(cr);
  for (int i = 0; i < 7; ++i) {
    // The coins go from x 30 to 345, the same margin on both sides of 375. Their lower edge is at
    // y 22, above the highest peak at 30.
    cairo_arc(cr, 30 + 52.5 * i, 15, 7, 0, 2 * M_PI);
    source(cr, ui::Color::rgb(255, 196, 60));
    cairo_fill(cr);
  }
}

// A gold coin with the coin word: the cloud coin.
CanvasPaint coinPicture(double side, const std::string& word) {
  return [=](Canvas& canvas) {
    cairo_t* cr = canvas.cairo();
    // Rim, inner ring and lettering are in proportion to `side`, but the disc's margin is a fixed
    // 2 points. Half the rim, 0.03 of the side, has to fit in that margin, so a side above about
    // 66 would have its rim cut off. At 60 the rim reaches 29.8 of 30.
    cairo_arc(cr, side / 2, side / 2, side / 2 - 2, 0, 2 * M_PI);
    source(cr, ui::Color::rgb(255, 196, 60));
    cairo_fill_preserve(cr);
    pen(cr, ui::Color::rgb(230, 140, 20), side * 0.06);
    cairo_stroke(cr);
    cairo_arc(cr, side / 2, side / 2, side * 0.34, 0, 2 * M_PI);
    pen(cr, ui::Color::rgb(255, 230, 150), side * 0.03);
    cairo_stroke(cr);
    platform::render::TextBlock block;
    block.font = ui::Font::boldSystem(side * 0.24);
    block.color = ui::Color::rgb(200, 110, 10);
    block.alignment = ui::TextAlignment::Center;
    canvas.drawText(word, {0, side / 2 - side * 0.15, side, side * 0.3}, block);
  };
}

// An empty wallet with a question mark: not enough coins.
void lackCoinPicture(cairo_t* cr) {
  // Drawn for 90 by 90 points: the wallet, its clasp over the right edge, then a red disc above
  // with the question mark in it.
  roundRect(cr, 10, 24, 70, 50, 8);
  source(cr, ui::Color::rgb(250, 180, 90));
  cairo_fill(cr);
  roundRect(cr, 50, 40, 30, 18, 5);
  source(cr, ui::Color::rgb(235, 130, 50));
  cairo_fill(cr);
  cairo_arc(cr, 45, 16, 12, 0, 2 * M_PI);
  source(cr, ui::Color::rgb(253, 77, 100));
  cairo_fill(cr);
  pen(cr, ui::Color::white(), 2.5);
  // The hook of the question mark runs from the left over the top to 36 degrees below the right
  // side. The separate dot at y 23 completes it. The path is empty at this point, so no line leads
  // into the arc.
  cairo_arc(cr, 45, 13, 4.5, M_PI, 2.2 * M_PI);
  cairo_stroke(cr);
  cairo_arc(cr, 45, 23, 1.5, 0, 2 * M_PI);
  source(cr, ui::Color::white());
  cairo_fill(cr);
}

// A sad face: no prize.
void noLuckPicture(cairo_t* cr) {
  cairo_arc(cr, 60, 60, 52, 0, 2 * M_PI);
  source(cr, ui::Color::rgb(255, 214, 110));
  cairo_fill_preserve(cr);
  pen(cr, ui::Color::rgb(230, 160, 60), 4);
  cairo_stroke(cr);
  // Serves both eyes: filling empties the path but keeps the source.
  source(cr, ui::Color::rgb(120, 70, 30));
  cairo_arc(cr, 42, 50, 6, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_arc(cr, 78, 50, 6, 0, 2 * M_PI);
  cairo_fill(cr);
  pen(cr, ui::Color::rgb(120, 70, 30), 4);
  // Takes the upper part of a circle that lies below the mouth. Its middle is at y 72 and its ends
  // at about 80, so the corners hang down. An arc from the lower part of a circle would make the
  // face smile.
  cairo_arc(cr, 60, 92, 20, 1.2 * M_PI, 1.8 * M_PI);
  cairo_stroke(cr);
}

// A grey cloud with a struck-through signal: the network did not answer.
void netErrorPicture(cairo_t* cr) {
  // Three discs and a rounded bar in one opaque colour overlap into a single cloud. They are
  // filled one by one, so their inner edges do not show. The signal and the red slash must follow,
  // as they lie on the cloud.
  const ui::Color cloud = ui::Color::rgb(200, 203, 208);
  source(cr, cloud);
  cairo_arc(cr, 38, 58, 20, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_arc(cr, 62, 46, 26, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_arc(cr, 86, 60, 18, 0, 2 * M_PI);
  cairo_fill(cr);
  roundRect(cr, 18, 56, 88, 22, 11);
  cairo_fill(cr);
  pen(cr, ui::Color::white(), 4);
  for (double r : {10.0, 18.0}) {
    // A quarter turn centred on straight up, for each of two radii. Together with the dot below
    // they form the usual signal fan.
    cairo_arc(cr, 62, 72, r, 1.25 * M_PI, 1.75 * M_PI);
    cairo_stroke(cr);
  }
  source(cr, ui::Color::white());
  cairo_arc(cr, 62, 70, 3, 0, 2 * M_PI);
  cairo_fill(cr);
  pen(cr, kRed, 4);
  cairo_move_to(cr, 44, 40);
  cairo_line_to(cr, 80, 76);
  cairo_stroke(cr);
}

// A red gift box with a gold ribbon.
void giftBoxPicture(cairo_t* cr) {
  // Box, lid, ribbon and bow are laid over each other in that order. The lid stands out 4 points
  // on each side of the box. The ribbon spans x 31 to 39, and the two loops are centred 8 points
  // left and right of its middle at 35, so these numbers have to move together.
  source(cr, ui::Color::rgb(233, 62, 96));
  cairo_rectangle(cr, 10, 30, 50, 34);
  cairo_fill(cr);
  source(cr, ui::Color::rgb(250, 90, 110));
  cairo_rectangle(cr, 6, 20, 58, 12);
  cairo_fill(cr);
  source(cr, ui::Color::rgb(255, 200, 70));
  cairo_rectangle(cr, 31, 20, 8, 44);
  cairo_fill(cr);
  pen(cr, ui::Color::rgb(255, 200, 70), 3);
  cairo_arc(cr, 27, 14, 7, 0, 2 * M_PI);
  cairo_stroke(cr);
  cairo_arc(cr, 43, 14, 7, 0, 2 * M_PI);
  cairo_stroke(cr);
}

// The grand prize's crown of rays over the pop-up.
CanvasPaint bestTopPicture(double w, double h) {
  return [=](Canvas& canvas) {
    cairo_t* cr = canvas.cairo();
    // The grand-prize pop-up lays this picture over the top of its dialog,
    // whose panel starts 45 points down a 70-point picture: the heading sits
    // in that bottom band, inside the dialog, and the rays rise from behind
    // the dialog's edge, above it, clear of the heading.
    cairo_save(cr);
    // Limits the rays to the part above the dialog's edge, for a height of 70 the top 45 points.
    // Their common centre is at the bottom of the picture, so without the clip they would run
    // through the heading.
    cairo_rectangle(cr, 0, 0, w, h * 45 / 70);
    cairo_clip(cr);
    for (int i = 0; i < 9; ++i) {
      // Nine rays, 20 degrees apart, fan over the upper half turn from 190 to 350 degrees. The
      // half step centres the fan, so the fifth ray points straight up. Each ray is 0.16 radians,
      // about 9 degrees, wide.
      const double a = M_PI + M_PI * (i + 0.5) / 9;
      cairo_move_to(cr, w / 2, h);
      cairo_arc(cr, w / 2, h, h, a - 0.08, a + 0.08);
      cairo_close_path(cr);
    }
    source(cr, ui::Color::rgb(255, 210, 90, 0.8));
    cairo_fill(cr);
    // Lifts the clip before the heading is drawn. At a height of 70 the heading starts at 46.2,
    // below the clip's end at 45, and would be cut away entirely.
    cairo_restore(cr);
    platform::render::TextBlock block;
    block.font = ui::Font::boldSystem(h * 0.26);
    block.color = ui::Color::rgb(233, 62, 96);
    block.alignment = ui::TextAlignment::Center;
    canvas.drawText("幸运大奖", {0, h * 0.66, w, h * 0.34}, block);
  };
}

// A heart, filled orange (liked) or outlined grey.
Paint heartIcon(bool filled) {
  return [filled](cairo_t* cr) {
    // Starts at the lower point, goes up the left lobe to the dip at (10, 5) and comes back down
    // the right one. The right half mirrors the left about x 10: control points at 2 and 18, 1 and
    // 19, 3.6 and 16.4. A change on one side needs its mirror on the other.
    cairo_move_to(cr, 10, 17);
    cairo_curve_to(cr, 2, 11.5, 1, 7.5, 2.2, 5);
    cairo_curve_to(cr, 3.6, 2, 8, 1.6, 10, 5);
    cairo_curve_to(cr, 12, 1.6, 16.4, 2, 17.8, 5);
    cairo_curve_to(cr, 19, 7.5, 18, 11.5, 10, 17);
    cairo_close_path(cr);
    if (filled) {
      source(cr, ui::Color::fractions(1.0, 0.57, 0.17));
      cairo_fill(cr);
    } else {
      pen(cr, ui::Color::rgb(153, 153, 153), 1.5);
      cairo_stroke(cr);
    }
  };
}

// A speech bubble: a topic's comments.
void commentBubbleIcon(cairo_t* cr) {
  // The bubble and its tail are two pieces of one path, stroked together. The tail starts and ends
  // on the bubble's lower edge at y 14; the edge itself runs on between them.
  roundRect(cr, 2, 3, 16, 11, 3);
  cairo_move_to(cr, 6, 14);
  cairo_line_to(cr, 5, 18);
  cairo_line_to(cr, 10, 14);
  pen(cr, ui::Color::rgb(153, 153, 153), 1.5);
  cairo_stroke(cr);
}

// A five-pointed star filling a side x side box.
void starPath(cairo_t* cr, double side) {
  // Only builds the path; the caller paints it. The centre is lowered by 5% of the side because a
  // star reaches farther up than down from its centre. For a side of 20 the centre is (10, 11) and
  // the radii are 9.6 and 4.03, so the star spans y 1.4 to about 18.8.
  const double cx = side / 2, cy = side / 2 + side * 0.05, outer = side * 0.48, inner = outer * 0.42;
  for (int i = 0; i < 10; ++i) {
    const double r = i % 2 ? inner : outer;
    // Steps of 36 degrees from straight up, with outer and inner corners taking turns. Ten corners
    // are needed for five points.
    const double a = -M_PI / 2 + i * M_PI / 5;
    if (i == 0) {
      cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    } else {
      cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
  }
  cairo_close_path(cr);
}

// The lit and the unlit star share one outline and differ only in colour, so a row of one laid
// over a row of the other matches exactly. The path is built for a 20-point picture.
Paint ratingStar(ui::Color fill) {
  return [fill](cairo_t* cr) {
    starPath(cr, 20);
    source(cr, fill);
    cairo_fill(cr);
  };
}

void headPicture(cairo_t* cr) {
  cairo_arc(cr, 30, 30, 30, 0, 2 * M_PI);
  source(cr, ui::Color::rgb(214, 218, 224));
  cairo_fill(cr);
  cairo_arc(cr, 30, 24, 10, 0, 2 * M_PI);
  source(cr, ui::Color::white());
  cairo_fill(cr);
  // The shoulders are the upper half of a circle, from y 37 to 56; filling closes the arc with a
  // straight line along the bottom. They use the white that was set for the head.
  cairo_arc(cr, 30, 56, 19, M_PI, 2 * M_PI);
  cairo_fill(cr);
}

// An exchange voucher: a ticket with two half-round notches and a dashed
// tear line before its stub.
CanvasPaint voucherTicket(double w, double h, ui::Color left, ui::Color right) {
  // The drawing depends on its order: the ticket's body, then the notches cut out of it, the tear
  // line, and last the pale panel on the main part. The word and details are not drawn here. The
  // two colours run from left to right.
  return [=](Canvas& canvas) {
    cairo_t* cr = canvas.cairo();
    // The tear line stands at 72% of the width, x 255.6 for a ticket of 355. Notches, dashes and
    // the panel's width are measured from it, so moving it moves them along.
    const double stub = w * 0.72;
    roundRect(cr, 0, 0, w, h, 6);
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, w, 0);
    cairo_pattern_add_color_stop_rgb(gradient, 0, left.r, left.g, left.b);
    cairo_pattern_add_color_stop_rgb(gradient, 1, right.r, right.g, right.b);
    cairo_set_source(cr, gradient);
    cairo_fill(cr);
    cairo_pattern_destroy(gradient);
    // Erases instead of painting, so the notches become transparent and show what lies behind the
    // ticket; a white fill would show as spots on any other ground. Each half circle has its
    // centre on the ticket's edge and bulges inwards.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_arc(cr, stub, 0, 7, 0, M_PI);
    cairo_fill(cr);
    cairo_arc(cr, stub, h, 7, M_PI, 2 * M_PI);
    cairo_fill(cr);
    // Back to normal painting. With the operator still on clear, the tear line and the panel would
    // cut holes too.
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    const double dash[] = {4, 3};
    cairo_set_dash(cr, dash, 2, 0);
    // Sets round caps, which lengthen every dash by half a point at both ends: the pattern of 4 on
    // and 3 off appears as roughly 5 and 2. The dash survives this call, since pen() does not
    // touch it.
    pen(cr, ui::Color::white(0.95, 0.9), 1);
    cairo_move_to(cr, stub, 10);
    cairo_line_to(cr, stub, h - 10);
    cairo_stroke(cr);
    // Turns dashes off again, as they would otherwise apply to each later stroke on this context.
    cairo_set_dash(cr, nullptr, 0, 0);
    roundRect(cr, 8, 8, stub - 16, h - 16, 4);
    source(cr, ui::Color::white(1, 0.92));
    cairo_fill(cr);
  };
}

// The older prize list's state picture: a round stamp with its word over a
// ribbon tail.
CanvasPaint presentStatePicture(const std::string& word, ui::Color colour) {
  return [=](Canvas& canvas) {
    // The two ribbon tails come first so that the white disc, which ends at y 52, covers their
    // upper ends from y 44. Rectangles and corner radii are paired to give circles, 49 with 24.5
    // and 39 with 19.5.
    canvas.fill({20, 44, 6, 22}, colour);
    canvas.fill({29, 44, 6, 22}, colour);
    canvas.fill({3, 3, 49, 49}, ui::Color::white(), platform::render::CornerRadii::all(24.5));
    canvas.border({3, 3, 49, 49}, colour, 2.5, platform::render::CornerRadii::all(24.5));
    canvas.border({8, 8, 39, 39}, colour, 1, platform::render::CornerRadii::all(19.5));
    centredText(canvas, word, {3, 15, 49, 24}, 11, colour);
  };
}

// The older prize list's item icons, 30 x 28: share (three joined dots),
// shop (a bag) and questionnaire (a sheet with ticks).
void presentShareIcon(cairo_t* cr) {
  const ui::Color c = ui::Color::rgb(255, 170, 80);
  pen(cr, c, 2);
  // One open line joins the three points through the left one. The discs drawn afterwards are
  // centred on the same three points and hide the line's ends, so both sets of coordinates have to
  // agree.
  cairo_move_to(cr, 21, 7);
  cairo_line_to(cr, 9, 14);
  cairo_line_to(cr, 21, 21);
  cairo_stroke(cr);
  for (auto [x, y] : {std::pair{21.0, 7.0}, {9.0, 14.0}, {21.0, 21.0}}) {
    cairo_arc(cr, x, y, 4, 0, 2 * M_PI);
    source(cr, c);
    cairo_fill(cr);
  }
}

void presentShopIcon(cairo_t* cr) {
  const ui::Color c = ui::Color::rgb(255, 170, 80);
  roundRect(cr, 6, 10, 18, 16, 2.5);
  source(cr, c);
  cairo_fill(cr);
  pen(cr, c, 2);
  // The handle is a half ring that stands on the bag's top edge at y 10. The white dot then goes
  // over the filled bag and would be hidden if drawn earlier.
  cairo_arc(cr, 15, 10, 5, M_PI, 2 * M_PI);
  cairo_stroke(cr);
  cairo_arc(cr, 15, 17, 2, 0, 2 * M_PI);
  source(cr, ui::Color::white());
  cairo_fill(cr);
}

void presentQuestionIcon(cairo_t* cr) {
  const ui::Color c = ui::Color::rgb(255, 170, 80);
  roundRect(cr, 7, 2, 16, 24, 2.5);
  pen(cr, c, 2);
  cairo_stroke(cr);
  // Each row adds a tick and, as a separate piece, a short text line. The rows are 6 points apart
  // and stay inside the sheet, which spans y 2 to 26.
  for (double y : {9.0, 15.0, 21.0}) {
    cairo_move_to(cr, 10, y);
    cairo_line_to(cr, 12, y + 2);
    cairo_line_to(cr, 14.5, y - 1.5);
    cairo_move_to(cr, 16, y);
    cairo_line_to(cr, 20, y);
  }
  // The pen counts when the path is stroked, not when it is built, so setting it after the loop
  // gives all three rows the thinner line.
  pen(cr, c, 1.5);
  cairo_stroke(cr);
}

// A grey head and shoulders in a light circle: a member without a picture.
void defaultHeadIcon(cairo_t* cr) {
  cairo_arc(cr, 19, 19, 19, 0, 2 * M_PI);
  source(cr, ui::Color::rgb(226, 228, 232));
  cairo_fill(cr);
  source(cr, ui::Color::rgb(170, 174, 182));
  // Head and shoulders share the darker grey. The shoulders' flat lower edge is at y 36, within
  // the circle that ends at 38.
  cairo_arc(cr, 19, 15, 7, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_arc(cr, 19, 36, 13, M_PI, 2 * M_PI);
  cairo_fill(cr);
}

// ---- The pay, toast, address, selector, customer-service and share pictures.

const ui::Color kOrange = ui::Color::rgb(255, 146, 43);

// A ring with a tick or a cross in it, the toasts' and notices' icons (37 points).
CanvasPaint noticeMark(bool success, ui::Color ring, ui::Color mark) {
  // Ring and mark have separate colours because one toast shows an orange tick in a white ring.
  // The ring is drawn at radius 16.5 with width 3, so it reaches 18 of the 18.5 points from centre
  // to edge. There is no ground behind it: white versions need a dark surface.
  return [=](Canvas& canvas) {
    cairo_t* cr = canvas.cairo();
    cairo_arc(cr, 18.5, 18.5, 16.5, 0, 2 * M_PI);
    pen(cr, ring, 3);
    cairo_stroke(cr);
    pen(cr, mark, 3);
    if (success) {
      cairo_move_to(cr, 10.5, 19);
      cairo_line_to(cr, 16.5, 25);
      cairo_line_to(cr, 27, 13.5);
    } else {
      cairo_move_to(cr, 12.5, 12.5);
      cairo_line_to(cr, 24.5, 24.5);
      cairo_move_to(cr, 24.5, 12.5);
      cairo_line_to(cr, 12.5, 24.5);
    }
    cairo_stroke(cr);
  };
}

// The top-up result's icons (30 points): an orange disc with a tick, a red
// one with an exclamation mark.
CanvasPaint payResultIcon(bool success) {
  // The outcome picks both the disc's colour and the mark. The exclamation mark is a bar plus a
  // filled dot; with its round cap the bar ends at 18.3, and the dot starts at 20, which keeps
  // them apart.
  return [=](Canvas& canvas) {
    cairo_t* cr = canvas.cairo();
    cairo_arc(cr, 15, 15, 14, 0, 2 * M_PI);
    source(cr, success ? kOrange : kRed);
    cairo_fill(cr);
    pen(cr, ui::Color::white(), 2.6);
    if (success) {
      cairo_move_to(cr, 8.5, 15.5);
      cairo_line_to(cr, 13, 20);
      cairo_line_to(cr, 21.5, 10.5);
      cairo_stroke(cr);
    } else {
      cairo_move_to(cr, 15, 7.5);
      cairo_line_to(cr, 15, 17);
      cairo_stroke(cr);
      cairo_arc(cr, 15, 21.8, 1.8, 0, 2 * M_PI);
      source(cr, ui::Color::white());
      cairo_fill(cr);
    }
  };
}

// A pay way's picture (56 points): the way's disc with its mark; when
// chosen, an orange ring round it and a tick badge at its foot.
CanvasPaint payWay(ui::Color colour, bool weChat, bool selected) {
  return [=](Canvas& canvas) {
    cairo_t* cr = canvas.cairo();
    // The disc has the same centre and radius whether chosen or not, so picking a way does not
    // shift it. That leaves 7 points around it for the ring, which is drawn at radius 25 and
    // reaches 26.25 of 28.
    const double c = 28, r = 21;
    cairo_arc(cr, c, c, r, 0, 2 * M_PI);
    source(cr, colour);
    cairo_fill(cr);
    if (weChat) {
      // Two speech bubbles, the second over the first.
      for (auto [x, y, rx, ry] : {std::array<double, 4>{24, 25, 9, 7.5}, std::array<double, 4>{33, 32, 7.5, 6.2}}) {
        // The scale is undone before the outline is drawn. Stroking inside it would stretch the
        // line with the bubble and make it many times too thick; the path itself stays an ellipse.
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, rx, ry);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        source(cr, ui::Color::white());
        cairo_fill_preserve(cr);
        // The outline has the disc's own colour, so it reads as a gap that separates the second
        // bubble from the first.
        pen(cr, colour, 1.2);
        cairo_stroke(cr);
      }
      source(cr, colour);
      for (auto [x, y] : {std::pair{21.0, 23.5}, {27.0, 23.5}, {30.5, 31.0}, {35.5, 31.0}}) {
        cairo_arc(cr, x, y, 1.2, 0, 2 * M_PI);
        cairo_fill(cr);
      }
    } else {
      centredText(canvas, "支", {c - r, c - r, 2 * r, 2 * r}, 22, ui::Color::white());
    }
    if (selected) {
      cairo_new_path(cr);  // the text leaves a current point behind
      cairo_arc(cr, c, c, r + 4, 0, 2 * M_PI);
      pen(cr, kOrange, 2.5);
      cairo_stroke(cr);
      // The badge goes over disc and ring at the lower right. Its white edge sets it off from
      // both, and the tick is centred on (45, 45).
      cairo_arc(cr, 45, 45, 8, 0, 2 * M_PI);
      source(cr, kOrange);
      cairo_fill_preserve(cr);
      pen(cr, ui::Color::white(), 1.5);
      cairo_stroke(cr);
      chevron(cr, 41.5, 45, 44, 47.5, 48.5, 42.5, ui::Color::white(), 1.8);
    }
  };
}

// The wallet row's icon: a bill with lines, in the wallet's blue.
void walletDetailIcon(cairo_t* cr) {
  roundRect(cr, 3, 1.5, 12, 15, 1.8);
  pen(cr, kBlue, 1.4);
  cairo_stroke(cr);
  for (double y : {5.5, 9.0, 12.5}) {
    cairo_move_to(cr, 6, y);
    // The third line is cut short at 9.5, like the last line of a text; the first two run to 12.
    cairo_line_to(cr, y > 12 ? 9.5 : 12, y);
  }
  cairo_stroke(cr);
}

// A pale field with a picture sign in the middle: a picture still to come,
// drawn in the proportion of the frame that waits for it.
CanvasPaint waitingPicture(double w, double h, const std::string& word) {
  return [=](Canvas& canvas) {
    canvas.fill({0, 0, w, h}, ui::Color::rgb(240, 240, 240));
    // The sign takes a third or so of the shorter side, so it fits wide and tall frames alike. At
    // 360 by 200 the side is 68.
    const double side = std::min(w, h) * 0.34;
    // Centred, but raised by 10 points when a word has to fit under it. At 360 by 200 with a word
    // the sign covers y 62.8 to 117.2 and the word's box 123.2 to 143.2. An empty word leaves the
    // sign in the exact middle.
    const ui::Rect sign{(w - side) / 2, (h - side * 0.8) / 2 - (word.empty() ? 0 : 10), side, side * 0.8};
    canvas.border(sign, ui::Color::rgb(204, 204, 204), 3, platform::render::CornerRadii::all(5));
    cairo_t* cr = canvas.cairo();
    // The hills are placed in fractions of `side`, measured from the sign's edges, and so scale
    // with it. The sign is only 0.8 of `side` high, which bounds the vertical fractions. The sun
    // afterwards uses the same grey.
    cairo_move_to(cr, sign.x() + side * 0.12, sign.maxY() - side * 0.12);
    cairo_line_to(cr, sign.x() + side * 0.42, sign.y() + side * 0.38);
    cairo_line_to(cr, sign.x() + side * 0.62, sign.y() + side * 0.55);
    cairo_line_to(cr, sign.x() + side * 0.74, sign.y() + side * 0.45);
    cairo_line_to(cr, sign.maxX() - side * 0.12, sign.maxY() - side * 0.12);
    cairo_close_path(cr);
    source(cr, ui::Color::rgb(204, 204, 204));
    cairo_fill(cr);
    cairo_arc(cr, sign.maxX() - side * 0.25, sign.y() + side * 0.22, side * 0.07, 0, 2 * M_PI);
    cairo_fill(cr);
    if (!word.empty()) centredText(canvas, word, {0, sign.maxY() + 6, w, 20}, 13, ui::Color::rgb(180, 180, 180), false);
  };
}

// An empty box with a red badge: the cabinet has none of it left.
void outOfStockPicture(cairo_t* cr) {
  const ui::Color box = ui::Color::rgb(253, 145, 58);
  // Traces the outline of a box seen from a corner, fills it and keeps the path for the edge.
  cairo_move_to(cr, 10, 26);
  cairo_line_to(cr, 30, 18);
  cairo_line_to(cr, 50, 26);
  cairo_line_to(cr, 50, 48);
  cairo_line_to(cr, 30, 56);
  cairo_line_to(cr, 10, 48);
  cairo_close_path(cr);
  source(cr, ui::Color::rgb(255, 236, 214));
  cairo_fill_preserve(cr);
  pen(cr, box, 2.2);
  cairo_stroke(cr);
  // Adds the inner edges: the front rim from corner to corner and the upright edge below it. They
  // start and end on corners of the outline above. The pen is still the one that drew the outline.
  cairo_move_to(cr, 10, 26);
  cairo_line_to(cr, 30, 34);
  cairo_line_to(cr, 50, 26);
  cairo_move_to(cr, 30, 34);
  cairo_line_to(cr, 30, 56);
  cairo_stroke(cr);
  cairo_arc(cr, 47, 14, 10, 0, 2 * M_PI);
  source(cr, kRed);
  cairo_fill(cr);
  pen(cr, ui::Color::white(), 2.4);
  cairo_move_to(cr, 47, 8.5);
  cairo_line_to(cr, 47, 15);
  cairo_stroke(cr);
  cairo_arc(cr, 47, 18.8, 1.5, 0, 2 * M_PI);
  source(cr, ui::Color::white());
  cairo_fill(cr);
}

// A red bin: the delete button of a community row.
void deleteIcon(cairo_t* cr) {
  // One pen serves the whole bin. The lid and its handle are stroked first, then the body, which
  // narrows from 11 points at the lid to 8.4 at the foot, and finally two ribs.
  pen(cr, kRed, 1.6);
  cairo_move_to(cr, 4, 6);
  cairo_line_to(cr, 18, 6);
  cairo_move_to(cr, 8.5, 6);
  cairo_line_to(cr, 9, 3.5);
  cairo_line_to(cr, 13, 3.5);
  cairo_line_to(cr, 13.5, 6);
  cairo_stroke(cr);
  cairo_move_to(cr, 5.5, 6);
  cairo_line_to(cr, 6.8, 19);
  cairo_line_to(cr, 15.2, 19);
  cairo_line_to(cr, 16.5, 6);
  cairo_stroke(cr);
  for (double x : {9.5, 12.5}) {
    cairo_move_to(cr, x, 9);
    cairo_line_to(cr, x, 16);
  }
  cairo_stroke(cr);
}

// The communities page's marks: add, chosen as default, not chosen.
void addCircleIcon(cairo_t* cr) {
  // Ring radius and centre match those of the two check marks, so the three icons look the same
  // size in a list.
  cairo_arc(cr, 10, 10, 8.5, 0, 2 * M_PI);
  pen(cr, kBlue, 1.5);
  cairo_stroke(cr);
  cairo_move_to(cr, 10, 5.5);
  cairo_line_to(cr, 10, 14.5);
  cairo_move_to(cr, 5.5, 10);
  cairo_line_to(cr, 14.5, 10);
  cairo_stroke(cr);
}

// The same circle is filled with a tick or only outlined. The path is built before the choice, and
// each branch uses it up.
Paint checkCircle(bool checked) {
  return [checked](cairo_t* cr) {
    cairo_arc(cr, 10, 10, 8.5, 0, 2 * M_PI);
    if (checked) {
      source(cr, kBlue);
      cairo_fill(cr);
      chevron(cr, 6, 10.2, 9, 13.2, 14.2, 7.2, ui::Color::white(), 1.8);
    } else {
      pen(cr, kGrey, 1.4);
      cairo_stroke(cr);
    }
  };
}

// The search glass of the community search box, in its border's blue.
void blueSearchIcon(cairo_t* cr) {
  cairo_arc(cr, 8.5, 8.5, 5.8, 0, 2 * M_PI);
  pen(cr, kBlue, 1.8);
  cairo_stroke(cr);
  // The handle begins just where the ring ends: on the diagonal the circle reaches 8.5 + 5.8 x
  // 0.707, about 12.6. A different ring size needs a new starting point.
  cairo_move_to(cr, 12.8, 12.8);
  cairo_line_to(cr, 17.5, 17.5);
  cairo_stroke(cr);
}

// The customer-service header's mark: the lockers in white.
void serviceLogo(cairo_t* cr) {
  // A cell is 36 points, so four columns fill x 10 to 154 and three rows y 8 to 116, inside the
  // frame. Each locker is inset by 1.5 on every side, leaving 3 between neighbours. As in the
  // launch picture one locker, in the second row and column, is brighter.
  const double u = 36;
  roundRect(cr, 2, 2, 156, 116, 14);
  pen(cr, ui::Color::white(), 3);
  cairo_stroke(cr);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) {
      roundRect(cr, 10 + c * u + 1.5, 8 + r * u + 1.5, u - 3, u - 3, 3);
      cairo_set_source_rgba(cr, 1, 1, 1, r == 1 && c == 1 ? 0.95 : 0.6);
      cairo_fill(cr);
    }
}

// The hotline: a white handset on the call button's orange.
void hotlineIcon(cairo_t* cr) {
  cairo_arc(cr, 20, 20, 19, 0, 2 * M_PI);
  source(cr, ui::Color::rgb(236, 109, 0));
  cairo_fill(cr);
  // A closed outline of the handset: two curves down its outer side to the mouthpiece, a short
  // line across, two curves back along the inner side, and the closing line across the earpiece.
  // The curves share their end points, so an end point moved in one call shifts the start of the
  // next.
  cairo_move_to(cr, 13, 10);
  cairo_curve_to(cr, 9, 12, 9, 18, 14, 24);
  cairo_curve_to(cr, 19, 30, 25, 32, 29, 28);
  cairo_line_to(cr, 25.5, 24);
  cairo_curve_to(cr, 23.5, 25.5, 21, 25, 18.5, 22);
  cairo_curve_to(cr, 15.5, 19, 15, 16.5, 16.5, 14.5);
  cairo_close_path(cr);
  source(cr, ui::Color::white());
  cairo_fill(cr);
}

// A head and shoulders for the gender choice: white on the chosen colour,
// grey on the pale ground; the woman with long hair.
CanvasPaint genderHead(bool female, bool selected) {
  return [=](Canvas& canvas) {
    cairo_t* cr = canvas.cairo();
    // The unchosen heads are grey on a transparent ground. The chosen ones are white and need a
    // coloured ground behind them to be seen.
    const ui::Color ink = selected ? ui::Color::white() : ui::Color::rgb(204, 204, 204);
    source(cr, ink);
    // The woman's hair is drawn before shoulders and face, so that both cover it and it shows only
    // at the sides.
    if (female) {
      cairo_arc(cr, 50, 42, 24, M_PI, 2 * M_PI);
      cairo_line_to(cr, 76, 70);
      cairo_line_to(cr, 24, 70);
      cairo_close_path(cr);
      cairo_fill(cr);
    }
    cairo_arc(cr, 50, 90, 30, M_PI, 2 * M_PI);
    cairo_fill(cr);
    cairo_arc(cr, 50, 44, 17, 0, 2 * M_PI);
    // The woman's face needs a colour of its own, or it would merge with the hair in `ink` behind
    // it. The man's face keeps `ink`, because his hair is laid on top below.
    source(cr, female ? (selected ? ui::Color::rgb(255, 228, 206) : ui::Color::rgb(238, 238, 238)) : ink);
    cairo_fill(cr);
    if (!female) {
      // A cap over the top of the man's head, slightly wider than the face at radius 18 against
      // 17. Filling closes the arc with a straight chord as the hairline.
      cairo_arc(cr, 50, 40, 18, M_PI * 1.05, M_PI * 1.95);
      source(cr, selected ? ui::Color::rgb(255, 255, 255, 0.75) : ui::Color::rgb(190, 190, 190));
      cairo_fill(cr);
    }
  };
}

// An age band's button: a white pill with a thin edge, grey or orange.
CanvasPaint agePill(double w, double h, ui::Color edge) {
  return [=](Canvas& canvas) {
    cairo_t* cr = canvas.cairo();
    // With the path one point inside and an edge 1.2 wide, the line reaches to 0.4 from the border
    // and is not cut.
    roundRect(cr, 1, 1, w - 2, h - 2, (h - 2) / 2);
    source(cr, ui::Color::white());
    cairo_fill_preserve(cr);
    pen(cr, edge, 1.2);
    cairo_stroke(cr);
  };
}

// The share sheet's three targets (57 points).
CanvasPaint shareTarget(int which) {
  // 0 draws two speech bubbles on green, 1 the ring of blades, and any other value falls through
  // to the red disc with its character.
  return [which](Canvas& canvas) {
    cairo_t* cr = canvas.cairo();
    const ui::Color green = ui::Color::rgb(9, 187, 7);
    if (which == 0) {
      cairo_arc(cr, 28.5, 28.5, 27, 0, 2 * M_PI);
      source(cr, green);
      cairo_fill(cr);
      for (auto [x, y, rx, ry] : {std::array<double, 4>{24, 25, 12, 10}, std::array<double, 4>{35, 34, 10, 8.3}}) {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        // As with the pay way's bubbles, the scale holds only while the ellipse is added, so the
        // outline drawn later has an even width.
        cairo_scale(cr, rx, ry);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        source(cr, ui::Color::white());
        cairo_fill_preserve(cr);
        pen(cr, green, 1.4);
        cairo_stroke(cr);
      }
    } else if (which == 1) {
      // A ring of six coloured blades round a white eye.
      cairo_arc(cr, 28.5, 28.5, 27, 0, 2 * M_PI);
      source(cr, ui::Color::white());
      cairo_fill_preserve(cr);
      pen(cr, ui::Color::rgb(225, 225, 225), 1);
      cairo_stroke(cr);
      const ui::Color blades[] = {ui::Color::rgb(76, 187, 105), ui::Color::rgb(87, 130, 243), ui::Color::rgb(120, 90, 220),
                                  ui::Color::rgb(235, 77, 61),  ui::Color::rgb(253, 145, 58), ui::Color::rgb(250, 205, 50)};
      for (int i = 0; i < 6; ++i) {
        const double a = i * M_PI / 3;
        cairo_move_to(cr, 28.5, 28.5);
        // A blade covers a sixth of the turn less 0.06 radians, about 3.4 degrees, which leaves
        // thin white gaps. The loop runs over exactly the six colours listed above. The white eye
        // drawn afterwards hides the point where the blades meet.
        cairo_arc(cr, 28.5, 28.5, 19, a, a + M_PI / 3 - 0.06);
        cairo_close_path(cr);
        source(cr, blades[i]);
        cairo_fill(cr);
      }
      cairo_arc(cr, 28.5, 28.5, 7, 0, 2 * M_PI);
      source(cr, ui::Color::white());
      cairo_fill(cr);
    } else {
      cairo_arc(cr, 28.5, 28.5, 27, 0, 2 * M_PI);
      source(cr, ui::Color::rgb(230, 22, 45));
      cairo_fill(cr);
      centredText(canvas, "微", {0, 0, 57, 57}, 26, ui::Color::white());
      // Text leaves a current point behind, and the arc would be joined to it by a stray line.
      cairo_new_path(cr);
      cairo_arc(cr, 40, 18, 6, -M_PI / 2, 0);
      pen(cr, ui::Color::rgb(255, 190, 40), 2.2);
      cairo_stroke(cr);
    }
  };
}

// The pull-down header's frames: a parcel hopping over its shadow, lowest
// in the first frame, highest in the third (drawn at 2x, 54 x 44 points).
CanvasPaint refreshFrame(int frame) {
  return [frame](Canvas& canvas) {
    cairo_t* cr = canvas.cairo();
    // The file is written as 108 by 88 at scale 1 with "@2x" already in its name, so the doubling
    // is done here and the rest is in 54 by 44 points.
    cairo_scale(cr, 2, 2);
    // Each frame lifts the parcel by 5 points and narrows its shadow by 2 on either side. Frames
    // 0, 1 and 2 put the parcel's top at y 14, 9 and 4 and give the shadow a half width of 10, 8
    // and 6. Larger numbers soon push the parcel out of the picture.
    const double lift = frame * 5.0;
    const double shadow = 10 - frame * 2.0;
    cairo_save(cr);
    cairo_translate(cr, 27, 40);
    cairo_scale(cr, shadow, 2);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    source(cr, ui::Color::rgb(210, 210, 210));
    cairo_fill(cr);
    const double top = 14 - lift, side = 22;
    // Parcel, tape and lid line are placed from `top` and the centre x 27, so they move up as one.
    // The shadow stays at y 40.
    roundRect(cr, 27 - side / 2, top, side, side, 2.5);
    source(cr, ui::Color::rgb(253, 145, 58));
    cairo_fill(cr);
    source(cr, ui::Color::rgb(255, 214, 150));
    cairo_rectangle(cr, 27 - 2.5, top, 5, side);
    cairo_fill(cr);
    pen(cr, ui::Color::rgb(215, 110, 30), 1);
    cairo_move_to(cr, 27 - side / 2, top + 7);
    cairo_line_to(cr, 27 + side / 2, top + 7);
    cairo_stroke(cr);
    // Motion marks beside the parcel while it is up.
    if (frame > 0) {
      pen(cr, ui::Color::rgb(190, 190, 190), 1.2);
      for (double y : {top + 6, top + 12}) {
        cairo_move_to(cr, 10, y);
        cairo_line_to(cr, 13, y);
        cairo_move_to(cr, 41, y);
        cairo_line_to(cr, 44, y);
      }
      cairo_stroke(cr);
    }
  };
}

// Draws one picture and saves it as a PNG. Width and height are in points, the units the painter
// draws in; `scale` says how many pixels a point takes, so 22 by 22 at 3 gives a 66-pixel file. It
// reports each file on standard output and returns false when writing failed. The folder must
// exist already.
bool write(const std::filesystem::path& folder, const std::string& name, double w, double h, int scale,
           const CanvasPaint& paint) {
  Canvas canvas({w, h}, scale);
  paint(canvas);
  std::string file = name + (scale == 1 ? "" : "@" + std::to_string(scale) + "x") + ".png";
  bool ok = canvas.writePng((folder / file).string());
  std::printf("%s %s\n", ok ? "wrote" : "FAILED", file.c_str());
  return ok;
}

}  // namespace

// Returns 2 for a wrong number of arguments, 1 when at least one picture could not be written and
// 0 when all were.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <assets folder>\n", argv[0]);
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  // Must come before the first write. It makes missing parent folders too and accepts a folder
  // that is already there; files of the same name in it are replaced.
  std::filesystem::create_directories(folder);
  // A picture drawn with cairo alone. Its painter gets the bare context and does not know the
  // size, so `w` and `h` must match the coordinates written in it: phone() expects 22 by 22.
  struct Icon {
    std::string name;
    double w, h;
    Paint paint;
  };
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
      {"LuckyPointImg", 36, 50, wheelPointer},
      {"luckPopdelete", 20, 20, closeMark},
      {"nextReleaseSampletime", 18, 18, [](cairo_t* cr) {
         // A clock drawn in place: a ring, then both hands as one line that bends at the centre
         // (9, 9).
         cairo_arc(cr, 9, 9, 7.5, 0, 2 * M_PI);
         pen(cr, ui::Color::rgb(253, 145, 58), 1.6);
         cairo_stroke(cr);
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
         // A map pin: from the tip up the left side, over the top by a half circle, and down the
         // right side to the tip again. The arc starts at (1, 6.5), where the first curve ends, so
         // no joining line shows. The white hole is a second fill.
         cairo_move_to(cr, 7, 17);
         cairo_curve_to(cr, 1, 10, 1, 7, 1, 6.5);
         cairo_arc(cr, 7, 6.5, 6, M_PI, 2 * M_PI);
         cairo_curve_to(cr, 13, 7, 13, 10, 7, 17);
         source(cr, kInk);
         cairo_fill(cr);
         cairo_arc(cr, 7, 6.5, 2.2, 0, 2 * M_PI);
         source(cr, ui::Color::white());
         cairo_fill(cr);
       }},
      {"LuckyPanFoot", 22, 7, luckyPanFoot},
      {"LuckyLackYunCard", 90, 90, lackCoinPicture},
      {"NoLuckyImg", 120, 120, noLuckPicture},
      {"err_net", 124, 100, netErrorPicture},
      {"luckGiftboxImg", 70, 70, giftBoxPicture},
      {"LuckyBottom", 375, 80, luckyBottom},
      // The merchant directory's drop-down arrows and search glass.
      {"open", 12, 7, [](cairo_t* cr) { chevron(cr, 1.5, 1.5, 6, 5.5, 10.5, 1.5, ui::Color::white(), 1.6); }},
      {"close", 12, 7, [](cairo_t* cr) { chevron(cr, 1.5, 5.5, 6, 1.5, 10.5, 5.5, ui::Color::white(), 1.6); }},
      {"search", 15, 15, [](cairo_t* cr) {
         cairo_arc(cr, 6.2, 6.2, 4.6, 0, 2 * M_PI);
         pen(cr, ui::Color::rgb(153, 153, 153), 1.6);
         cairo_stroke(cr);
         cairo_move_to(cr, 9.6, 9.6);
         cairo_line_to(cr, 13.5, 13.5);
         cairo_stroke(cr);
       }},
  };
  const Icon boardIcons[] = {
      {"heart---full", 20, 20, heartIcon(true)},
      {"heart---empty", 20, 20, heartIcon(false)},
      {"topic_comment", 20, 20, commentBubbleIcon},
      {"默认头像", 38, 38, defaultHeadIcon},
  };
  // Collects the outcome of all writes below. Each is written as `write(...) && ok`, with the call
  // on the left, so it runs even after an earlier failure; the other order would skip every
  // picture after the first one that failed.
  bool ok = true;
  // write() hands its painter a Canvas while an Icon's painter takes a cairo context, so a small
  // lambda passes the context on. It captures by reference, which holds because write() runs it
  // before returning.
  for (const auto& icon : boardIcons)
    for (int scale : {2, 3})
      ok = write(folder, icon.name, icon.w, icon.h, scale, [&](Canvas& canvas) { icon.paint(canvas.cairo()); }) && ok;
  for (const auto& icon : icons)
    for (int scale : {2, 3})
      ok = write(folder, icon.name, icon.w, icon.h, scale, [&](Canvas& canvas) { icon.paint(canvas.cairo()); }) && ok;
  // Like Icon, but painted through the Canvas, which text and the canvas' own shapes need. Most
  // painters here were given their size when they were made, so an entry states it twice: once for
  // the canvas, once for the painter. The two have to be changed together.
  struct Picture {
    std::string name;
    double w, h;
    CanvasPaint paint;
  };
  // The colours of the sign-in button while it can still be pressed for today; its other two
  // states use a paler and a grey pair in the table below.
  const ui::Color orangeTop = ui::Color::rgb(255, 186, 60), orangeBottom = ui::Color::rgb(248, 120, 30);
  const Picture pictures[] = {
      {"sign_background", 414, 267, signBackground(414, 267)},
      {"sign_slot_machine", 414, 279, signSlotMachine(414, 279)},
      {"sign_number_frame", 89, 104, signNumberFrame(89, 104)},
      {"luckPageHead", 375, 309, luckPageHead(375, 309)},
      {"LuckyBestTitleImg", 200, 40, titleRibbon(200, 40, "幸运大奖")},
      {"bestPrizeBg", 355, 120, prizeCard(355, 120, ui::Color::rgb(255, 236, 190), ui::Color::rgb(240, 190, 90))},
      {"LuckyStartBtnbg", 90, 90, drawButton(90, ui::Color::rgb(255, 110, 90), ui::Color::rgb(220, 40, 60), "开始", "抽奖")},
      {"LuckyIngBtnBg", 90, 90, drawButton(90, ui::Color::rgb(255, 190, 90), ui::Color::rgb(240, 130, 40), "抽奖", "中...")},
      {"LuckyNoChancebtnBg", 90, 90, drawButton(90, ui::Color::rgb(200, 200, 200), ui::Color::rgb(150, 150, 150), "机会", "用完")},
      {"云币", 60, 60, coinPicture(60, "云币")},
      {"luckyPopCommitBg", 180, 40, popButtonBackground(180, 40)},
      {"luckyBestTopimg", 280, 70, bestTopPicture(280, 70)},
      {"LuckyOhterPrizeBg", 355, 100, prizeCard(355, 100, ui::Color::rgb(255, 246, 222), ui::Color::rgb(236, 206, 150))},
      {"bottom-未签到", 269, 65, signButton(269, 65, orangeTop, orangeBottom, "签到抽云币")},
      {"bottom-签到中", 269, 65, signButton(269, 65, ui::Color::rgb(255, 214, 140), ui::Color::rgb(240, 170, 100), "签到中...")},
      {"bottom-已签到", 269, 65, signButton(269, 65, ui::Color::rgb(206, 206, 206), ui::Color::rgb(170, 170, 170), "今日已签到")},
  };
  const Picture earnPictures[] = {
      {"earn_sign_in", 110, 110, earnBadge(110, ui::Color::rgb(254, 185, 20), "签")},
      {"earn_questionnaire", 110, 110, earnBadge(110, ui::Color::rgb(133, 152, 181), "问")},
      {"earn_invite", 110, 110, earnBadge(110, ui::Color::rgb(255, 129, 153), "邀")},
      {"earn_signed", 56, 56, earnStamp(56)},
      {"invite_poster", 414, 257, invitePoster(414, 257)},
  };
  for (const auto& picture : earnPictures)
    for (int scale : {2, 3}) ok = write(folder, picture.name, picture.w, picture.h, scale, picture.paint) && ok;
  const Picture headerPictures[] = {
      {"girl1", 375, 105, headerGirl(375, 105, ui::Color::rgb(255, 129, 153), ui::Color::rgb(255, 186, 160), "每日好礼")},
      {"girl2", 375, 105, headerGirl(375, 105, ui::Color::rgb(87, 130, 243), ui::Color::rgb(140, 190, 255), "调查有奖")},
      {"girl3", 375, 105, headerGirl(375, 105, ui::Color::rgb(76, 187, 105), ui::Color::rgb(170, 226, 150), "邻里优惠")},
      {"girl4", 375, 105, headerGirl(375, 105, ui::Color::rgb(253, 145, 58), ui::Color::rgb(255, 206, 120), "云币兑换")},
  };
  for (const auto& picture : headerPictures)
    for (int scale : {2, 3}) ok = write(folder, picture.name, picture.w, picture.h, scale, picture.paint) && ok;

  // Named with its extension, so read as it is at every scale.
  ok = write(folder, "webmap320x640", 320, 640, 1, webPattern(320, 640)) && ok;
  // The closures in the table hold their own copies of sizes, colours and words, so each can be
  // run twice, once for each scale.
  for (const auto& picture : pictures)
    for (int scale : {2, 3}) ok = write(folder, picture.name, picture.w, picture.h, scale, picture.paint) && ok;
  // The wheel's start word, drawn as a picture as the button shows it.
  for (int scale : {2, 3})
    ok = write(folder, "startLuck", 70, 20, scale, [](Canvas& canvas) {
      platform::render::TextBlock block;
      block.font = ui::Font::boldSystem(16);
      block.color = ui::Color::rgb(253, 220, 120);
      block.alignment = ui::TextAlignment::Center;
      canvas.drawText("开始抽奖", {0, 0, 70, 20}, block);
    }) && ok;
  // Written once at scale 1, so its file has no suffix. The wrapper is there because appIcon()
  // takes the context.
  ok = write(folder, "icon", 120, 120, 1, [](Canvas& canvas) { appIcon(canvas.cairo()); }) && ok;
  const Picture homePictures[] = {
      {"转盘入口1", 330, 100, luckyEntrance(0)},
      {"转盘入口2", 330, 100, luckyEntrance(1)},
      {"活动计划中", 84, 22, badge("活动计划中", ui::Color::rgb(120, 117, 135), 84, 22)},
      {"新品icon", 36, 16, badge("新品", ui::Color::rgb(76, 187, 105), 36, 16)},
      {"推荐icon", 36, 16, badge("推荐", ui::Color::rgb(253, 145, 58), 36, 16)},
      {"hot标签", 36, 16, badge("HOT", ui::Color::rgb(235, 77, 61), 36, 16)},
      {"即将开抢", 16, 16, clockFace(ui::Color::rgb(253, 145, 58))},
      {"抢赢啦", 80, 80, stamp("抢赢啦", ui::Color::rgb(235, 77, 61))},
      {"抢输啦", 80, 80, stamp("抢输啦", ui::Color::rgb(153, 153, 153))},
      {"rank1", 24, 24, medal(ui::Color::rgb(245, 180, 40))},
      {"rank2", 24, 24, medal(ui::Color::rgb(170, 178, 189))},
      {"rank3", 24, 24, medal(ui::Color::rgb(205, 127, 70))},
      {"rank4", 24, 24, medal(ui::Color::rgb(232, 232, 232))},
      {"empty", 120, 100, emptyBox(ui::Color::rgb(200, 200, 200))},
      {"noDataCellImage", 80, 80, emptyBox(ui::Color::rgb(253, 145, 58))},
  };
  for (const auto& picture : homePictures)
    for (int scale : {2, 3}) ok = write(folder, picture.name, picture.w, picture.h, scale, picture.paint) && ok;
  const Icon presentIcons[] = {
      {"分享", 30, 28, presentShareIcon},
      {"购物", 30, 28, presentShopIcon},
      {"调查问卷", 30, 28, presentQuestionIcon},
  };
  for (const auto& icon : presentIcons)
    for (int scale : {2, 3})
      ok = write(folder, icon.name, icon.w, icon.h, scale, [&](Canvas& canvas) { icon.paint(canvas.cairo()); }) && ok;
  const Picture presentPictures[] = {
      {"present_unget", 55, 70, presentStatePicture("待领取", ui::Color::rgb(246, 122, 105))},
      {"present_get", 55, 70, presentStatePicture("已领取", ui::Color::rgb(87, 130, 243))},
      {"present_ overdue", 55, 70, presentStatePicture("已过期", ui::Color::rgb(180, 180, 180))},
  };
  for (const auto& picture : presentPictures)
    for (int scale : {2, 3}) ok = write(folder, picture.name, picture.w, picture.h, scale, picture.paint) && ok;
  // The merchant directory: each shop type's placeholder, named with its
  // scale ("shop_1@2x.png").
  const std::pair<ui::Color, std::string> shopTypes[] = {{ui::Color::rgb(76, 187, 105), "果"},
                                                         {ui::Color::rgb(253, 145, 58), "餐"},
                                                         {ui::Color::rgb(87, 130, 243), "洗"},
                                                         {ui::Color::rgb(255, 129, 153), "店"}};
  // The place in the list gives the file its number, counted from 1: the first entry becomes
  // "shop_1". Reordering the entries would give a shop type another type's picture.
  for (size_t i = 0; i < std::size(shopTypes); ++i)
    for (int scale : {2, 3}) {
      // The scale is worked into the size itself, 152 pixels for 2 and 228 for 3, and into the
      // name; write() then gets scale 1 and adds no second suffix.
      const double side = 76.0 * scale;
      ok = write(folder, "shop_" + std::to_string(i + 1) + "@" + std::to_string(scale) + "x", side, side, 1,
                 earnBadge(side, shopTypes[i].first, shopTypes[i].second)) &&
           ok;
    }
  // Named with its extension, so it is looked up at 1x only.
  ok = write(folder, "defaultpic", 160, 160, 1, defaultPicture) && ok;
  // The same placeholder by its plain name, for the prize tiles.
  for (int scale : {2, 3})
    ok = write(folder, "defaultpic", 70, 70, scale, [](Canvas& canvas) {
      // Shrinks the 160-point drawing to 70 points, a factor of 0.4375. The suffix keeps these
      // files apart from the full-size one written under the same name at scale 1.
      cairo_scale(canvas.cairo(), 70.0 / 160, 70.0 / 160);
      defaultPicture(canvas);
    }) && ok;
  // The coin mall's evaluations and exchange history.
  const Icon coinMallIcons[] = {
      {"foregroundStar", 20, 20, ratingStar(ui::Color::rgb(255, 170, 20))},
      {"backgroundStar", 20, 20, ratingStar(ui::Color::rgb(221, 221, 221))},
      {"headerImage", 60, 60, headPicture},
  };
  for (const auto& icon : coinMallIcons)
    for (int scale : {2, 3})
      ok = write(folder, icon.name, icon.w, icon.h, scale, [&](Canvas& canvas) { icon.paint(canvas.cairo()); }) && ok;
  const Picture coinMallPictures[] = {
      {"体验券", 355, 100, voucherTicket(355, 100, ui::Color::rgb(255, 186, 60), ui::Color::rgb(248, 120, 30))},
      {"体验券失效", 355, 100, voucherTicket(355, 100, ui::Color::rgb(214, 214, 214), ui::Color::rgb(186, 186, 186))},
      {"placeholderImage", 100, 100, [](Canvas& canvas) {
         // Fits the same 160-point drawing into 100 points, a factor of 0.625. The scale has to be
         // set before the drawing starts.
         cairo_scale(canvas.cairo(), 100.0 / 160, 100.0 / 160);
         defaultPicture(canvas);
       }},
  };
  for (const auto& picture : coinMallPictures)
    for (int scale : {2, 3}) ok = write(folder, picture.name, picture.w, picture.h, scale, picture.paint) && ok;
  // The pictures of the pay results, toasts, notices, addresses, selectors,
  // customer service and sharing.
  const Picture partPictures[] = {
      {"SuccessToastImage", 37, 37, noticeMark(true, ui::Color::white(), kOrange)},
      {"ErrorToastImage", 37, 37, noticeMark(false, ui::Color::white(), ui::Color::white())},
      {"success", 37, 37, noticeMark(true, ui::Color::white(), ui::Color::white())},
      {"error", 37, 37, noticeMark(false, ui::Color::white(), ui::Color::white())},
      {"paySuccessIcon", 30, 30, payResultIcon(true)},
      {"payFailIcon", 30, 30, payResultIcon(false)},
      {"weixinPayNotSelect", 56, 56, payWay(ui::Color::rgb(9, 187, 7), true, false)},
      {"weixinPaySelect", 56, 56, payWay(ui::Color::rgb(9, 187, 7), true, true)},
      {"zhifubaoPayNotSelect", 56, 56, payWay(ui::Color::rgb(0, 160, 233), false, false)},
      {"zhifubaoPaySelect", 56, 56, payWay(ui::Color::rgb(0, 160, 233), false, true)},
      {"nogoodpic", 360, 200, waitingPicture(360, 200, "暂无图片")},
      {"downstairsBuyDetailplaceholderImage", 375, 260, waitingPicture(375, 260, "")},
      {"downstairsSoldOut", 80, 80, stamp("已售罄", ui::Color::rgb(230, 60, 50))},
      {"男头像", 100, 100, genderHead(false, true)},
      {"男头像-n", 100, 100, genderHead(false, false)},
      {"女头像", 100, 100, genderHead(true, true)},
      {"女头像-n", 100, 100, genderHead(true, false)},
      {"年龄", 305, 40, agePill(305, 40, ui::Color::rgb(204, 204, 204))},
      {"年龄选中", 305, 40, agePill(305, 40, ui::Color::rgb(255, 146, 43))},
      {"share_wechat", 57, 57, shareTarget(0)},
      {"share_wechat_timeline", 57, 57, shareTarget(1)},
      {"share_weibo_on", 57, 57, shareTarget(2)},
  };
  for (const auto& picture : partPictures)
    for (int scale : {2, 3}) ok = write(folder, picture.name, picture.w, picture.h, scale, picture.paint) && ok;
  const Icon partIcons[] = {
      {"walletDetail", 18, 18, walletDetailIcon},
      {"OutOfStockImage", 60, 60, outOfStockPicture},
      {"delAddr", 22, 22, deleteIcon},
      {"me_addr_add", 20, 20, addCircleIcon},
      {"me_addr_check", 20, 20, checkCircle(true)},
      {"me_addr_uncheck", 20, 20, checkCircle(false)},
      {"search1", 20, 20, blueSearchIcon},
      {"logo", 160, 120, serviceLogo},
      {"热线", 40, 40, hotlineIcon},
      {"Icon", 60, 60, [](cairo_t* cr) {
         // Halves the 120-point icon to fit 60 points. Being set before appIcon() runs, the scale
         // applies to its clip and its lockers alike.
         cairo_scale(cr, 0.5, 0.5);
         appIcon(cr);
       }},
  };
  for (const auto& icon : partIcons)
    for (int scale : {2, 3})
      ok = write(folder, icon.name, icon.w, icon.h, scale, [&](Canvas& canvas) { icon.paint(canvas.cairo()); }) && ok;
  // The pull-down header's frames are asked for by their file names,
  // "1@2x.png" to "3@2x.png": written once, at 2x.
  for (int frame = 0; frame < 3; ++frame)
    ok = write(folder, std::to_string(frame + 1) + "@2x", 108, 88, 1, refreshFrame(frame)) && ok;
  // Launch pictures are named by their pixel size and drawn at 1x.
  for (auto [w, h] : {std::pair{640, 960}, {640, 1136}, {750, 1334}, {1242, 2208}})
    ok = write(folder, std::to_string(w) + "-" + std::to_string(h), w, h, 1,
               [paint = launch(w, h)](Canvas& canvas) { paint(canvas.cairo()); }) &&
         ok;
  // A failure does not stop the run, so a non-zero result can still leave a folder with most
  // pictures in it; the lines marked FAILED name those that are absent or incomplete.
  return ok ? 0 : 1;
}
