// The floor under the app's start-up: the least a program does to show the
// login screen's texts. It opens the same CJK font through Pango and Cairo,
// draws the screen's texts (the title and the button share one) at scale 2
// into a 750x1334 surface, writes it with cairo's own PNG writer to the path
// given and then prints "wrote PATH", as the app prints its shots.
// startup_bench runs it beside the app and sets the two against each other.
#include <cairo.h>
#include <pango/pangocairo.h>

#include <cstdio>

namespace {

struct Text {
  const char* text;
  double size;
  bool bold;
  double x, y;
};

// Where and how large the login screen shows them, in points.
constexpr Text kTexts[] = {
    {"登录", 17, true, 170, 30},       {"免费注册", 14, false, 300, 32},
    {"请输入手机号", 15, false, 60, 104}, {"请输入6-18位字母或数字密码", 15, false, 60, 166},
    {"登录", 17, false, 170, 236},      {"忘记密码", 14, false, 280, 290},
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: startup_floor PNG\n");
    return 2;
  }
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 750, 1334);
  cairo_t* cr = cairo_create(surface);
  cairo_scale(cr, 2, 2);
  cairo_set_source_rgb(cr, 0.95, 0.95, 0.95);
  cairo_paint(cr);
  PangoLayout* layout = pango_cairo_create_layout(cr);
  for (const Text& t : kTexts) {
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, "Noto Sans CJK SC");
    pango_font_description_set_absolute_size(font, t.size * PANGO_SCALE);
    pango_font_description_set_weight(font, t.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    pango_layout_set_text(layout, t.text, -1);
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
    cairo_move_to(cr, t.x, t.y);
    pango_cairo_show_layout(cr, layout);
  }
  g_object_unref(layout);
  const bool written = cairo_surface_write_to_png(surface, argv[1]) == CAIRO_STATUS_SUCCESS;
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  if (!written) return 1;
  std::printf("wrote %s\n", argv[1]);
  std::fflush(stdout);
  return 0;
}
