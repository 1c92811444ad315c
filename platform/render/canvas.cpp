#include "platform/render/canvas.h"

#include "platform/base/utf.h"

#include <cairo.h>
#include <png.h>
#include <jpeglib.h>
#include <pango/pangocairo.h>
#include <sys/mman.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace platform::render {
namespace {

void setColor(cairo_t* cr, ui::Color c, double alpha = 1) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a * alpha);
}

cairo_matrix_t matrixOf(const ui::AffineTransform& t) {
  cairo_matrix_t m;
  cairo_matrix_init(&m, t.a, t.b, t.c, t.d, t.tx, t.ty);
  return m;
}

cairo_operator_t operatorOf(ui::BlendMode mode) {
  using B = ui::BlendMode;
  switch (mode) {
    case B::Normal: return CAIRO_OPERATOR_OVER;
    case B::Multiply: return CAIRO_OPERATOR_MULTIPLY;
    case B::Screen: return CAIRO_OPERATOR_SCREEN;
    case B::Overlay: return CAIRO_OPERATOR_OVERLAY;
    case B::Darken: return CAIRO_OPERATOR_DARKEN;
    case B::Lighten: return CAIRO_OPERATOR_LIGHTEN;
    case B::ColorDodge: return CAIRO_OPERATOR_COLOR_DODGE;
    case B::ColorBurn: return CAIRO_OPERATOR_COLOR_BURN;
    case B::SoftLight: return CAIRO_OPERATOR_SOFT_LIGHT;
    case B::HardLight: return CAIRO_OPERATOR_HARD_LIGHT;
    case B::Difference: return CAIRO_OPERATOR_DIFFERENCE;
    case B::Exclusion: return CAIRO_OPERATOR_EXCLUSION;
    case B::Hue: return CAIRO_OPERATOR_HSL_HUE;
    case B::Saturation: return CAIRO_OPERATOR_HSL_SATURATION;
    case B::Color: return CAIRO_OPERATOR_HSL_COLOR;
    case B::Luminosity: return CAIRO_OPERATOR_HSL_LUMINOSITY;
    case B::Clear: return CAIRO_OPERATOR_CLEAR;
    case B::Copy: return CAIRO_OPERATOR_SOURCE;
    case B::SourceIn: return CAIRO_OPERATOR_IN;
    case B::SourceOut: return CAIRO_OPERATOR_OUT;
    case B::SourceAtop: return CAIRO_OPERATOR_ATOP;
    case B::DestinationOver: return CAIRO_OPERATOR_DEST_OVER;
    case B::DestinationIn: return CAIRO_OPERATOR_DEST_IN;
    case B::DestinationOut: return CAIRO_OPERATOR_DEST_OUT;
    case B::DestinationAtop: return CAIRO_OPERATOR_DEST_ATOP;
    case B::Xor: return CAIRO_OPERATOR_XOR;
    case B::PlusLighter: return CAIRO_OPERATOR_ADD;
    // Cairo has no "plus darker"; multiply darkens the same places.
    case B::PlusDarker: return CAIRO_OPERATOR_MULTIPLY;
  }
  return CAIRO_OPERATOR_OVER;
}

void addPath(cairo_t* cr, const ui::BezierPath& path) {
  using K = ui::PathElement::Kind;
  for (const auto& e : path.elements()) {
    switch (e.kind) {
      case K::MoveTo: cairo_move_to(cr, e.point.x, e.point.y); break;
      case K::LineTo: cairo_line_to(cr, e.point.x, e.point.y); break;
      case K::QuadCurveTo: {
        double x0 = e.point.x, y0 = e.point.y;
        if (cairo_has_current_point(cr)) cairo_get_current_point(cr, &x0, &y0);
        const auto& c = e.control1;
        cairo_curve_to(cr, x0 + 2.0 / 3 * (c.x - x0), y0 + 2.0 / 3 * (c.y - y0), e.point.x + 2.0 / 3 * (c.x - e.point.x),
                       e.point.y + 2.0 / 3 * (c.y - e.point.y), e.point.x, e.point.y);
        break;
      }
      case K::CurveTo:
        cairo_curve_to(cr, e.control1.x, e.control1.y, e.control2.x, e.control2.y, e.point.x, e.point.y);
        break;
      case K::Arc: {
        // With y down, clockwise is the direction of increasing angles, Cairo's positive one.
        const double end = e.startAngle + e.sweep();
        if (e.sweep() >= 0)
          cairo_arc(cr, e.center.x, e.center.y, e.radius, e.startAngle, end);
        else
          cairo_arc_negative(cr, e.center.x, e.center.y, e.radius, e.startAngle, end);
        break;
      }
      case K::Ellipse: {
        if (e.rect.width() <= 0 || e.rect.height() <= 0) break;
        cairo_new_sub_path(cr);
        cairo_save(cr);
        cairo_translate(cr, e.rect.midX(), e.rect.midY());
        cairo_scale(cr, e.rect.width() / 2, e.rect.height() / 2);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        cairo_close_path(cr);
        break;
      }
      case K::Close: cairo_close_path(cr); break;
    }
  }
}

PangoFontDescription* fontDescription(const ui::Font& font) {
  PangoFontDescription* d = pango_font_description_new();
  pango_font_description_set_family(d, kFontFamily);
  pango_font_description_set_absolute_size(d, font.size * PANGO_SCALE);
  pango_font_description_set_weight(d, font.isBold() ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  return d;
}

guint16 to16(double fraction) { return static_cast<guint16>(std::clamp(fraction, 0.0, 1.0) * 65535 + 0.5); }

// The font map a helper thread loaded ahead of the first text.
struct FontWarmUp {
  std::mutex mutex;
  std::thread thread;
  PangoFontMap* map = nullptr;
};

// Never destroyed: a warm-up still running at exit must not be joined by a
// static destructor.
FontWarmUp& fontWarmUp() {
  static auto* warmUp = new FontWarmUp;
  return *warmUp;
}

// Makes the warmed-up font map this thread's default, once it is ready.
void adoptPreparedFonts() {
  thread_local bool adopted = false;
  if (adopted) return;
  adopted = true;
  FontWarmUp& warmUp = fontWarmUp();
  std::lock_guard lock(warmUp.mutex);
  if (warmUp.thread.joinable()) warmUp.thread.join();
  if (!warmUp.map) return;
  pango_cairo_font_map_set_default(PANGO_CAIRO_FONT_MAP(warmUp.map));
  g_object_unref(warmUp.map);
  warmUp.map = nullptr;
}

// The steps text narrowed into its box goes in (see drawRuns).
constexpr double kNarrowingSteps = 64;

// A text line of `runs` made into one Pango layout.
PangoLayout* makeLayout(cairo_t* cr, const std::string& text, const std::vector<std::pair<size_t, ui::TextAttributes>>& spans,
                        const ui::Font& baseFont, ui::Color baseColor) {
  adoptPreparedFonts();
  PangoLayout* layout = pango_cairo_create_layout(cr);
  cairo_font_options_t* options = cairo_font_options_create();
  // Metrics must not snap to the pixel grid: the same text gets the same
  // width at every scale.
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  pango_cairo_context_set_font_options(pango_layout_get_context(layout), options);
  cairo_font_options_destroy(options);
  pango_layout_context_changed(layout);

  PangoFontDescription* base = fontDescription(baseFont);
  pango_layout_set_font_description(layout, base);
  pango_font_description_free(base);
  pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));

  PangoAttrList* list = pango_attr_list_new();
  for (size_t i = 0; i < spans.size(); ++i) {
    const guint start = static_cast<guint>(spans[i].first);
    const guint end = static_cast<guint>(i + 1 < spans.size() ? spans[i + 1].first : text.size());
    if (end <= start) continue;
    const ui::TextAttributes& a = spans[i].second;
    auto put = [&](PangoAttribute* attr) {
      attr->start_index = start;
      attr->end_index = end;
      pango_attr_list_insert(list, attr);
    };
    if (a.font) {
      PangoFontDescription* d = fontDescription(*a.font);
      put(pango_attr_font_desc_new(d));
      pango_font_description_free(d);
    }
    const ui::Color color = a.foregroundColor.value_or(baseColor);
    put(pango_attr_foreground_new(to16(color.r), to16(color.g), to16(color.b)));
    put(pango_attr_foreground_alpha_new(std::max<guint16>(1, to16(color.a))));
    if (a.strikethroughStyle && *a.strikethroughStyle != ui::kLineStyleNone) {
      put(pango_attr_strikethrough_new(TRUE));
      if (a.strikethroughColor) {
        const auto& c = *a.strikethroughColor;
        put(pango_attr_strikethrough_color_new(to16(c.r), to16(c.g), to16(c.b)));
      }
    }
    if (a.underlineStyle && *a.underlineStyle != ui::kLineStyleNone) {
      put(pango_attr_underline_new(*a.underlineStyle == ui::kLineStyleDouble ? PANGO_UNDERLINE_DOUBLE
                                                                               : PANGO_UNDERLINE_SINGLE));
      if (a.underlineColor) {
        const auto& c = *a.underlineColor;
        put(pango_attr_underline_color_new(to16(c.r), to16(c.g), to16(c.b)));
      }
    }
  }
  pango_layout_set_attributes(layout, list);
  pango_attr_list_unref(list);
  return layout;
}

// Pixels of a frame or a decoded picture, of some size: in a mapping of their
// own, which goes back to the system when the surface goes. From malloc they
// stayed in the heap after use (its threshold for mapping rises with every
// large block freed), and the heap only grew.
constexpr size_t kMappedFrom = 64 * 1024;

struct Mapping {
  void* data;
  size_t bytes;
};
const cairo_user_data_key_t kMappingKey{};

cairo_surface_t* newPixelSurface(cairo_format_t format, int w, int h) {
  const int stride = cairo_format_stride_for_width(format, w);
  const size_t bytes = static_cast<size_t>(stride) * static_cast<size_t>(std::max(h, 0));
  if (stride <= 0 || bytes < kMappedFrom) return cairo_image_surface_create(format, w, h);
  // Populated at once: every page is written anyway, and one call costs far
  // less than a fault for each.
  void* data = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
  if (data == MAP_FAILED) return cairo_image_surface_create(format, 0, 0);
  cairo_surface_t* surface = cairo_image_surface_create_for_data(static_cast<unsigned char*>(data), format, w, h, stride);
  auto* mapping = new Mapping{data, bytes};
  if (cairo_surface_set_user_data(surface, &kMappingKey, mapping, [](void* m) {
        auto* map = static_cast<Mapping*>(m);
        munmap(map->data, map->bytes);
        delete map;
      }) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    munmap(data, bytes);
    delete mapping;
    return cairo_image_surface_create(format, 0, 0);
  }
  return surface;
}

bool isUsable(cairo_surface_t* surface) {
  return surface && cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS && cairo_image_surface_get_width(surface) > 0;
}

// Cairo keeps colours multiplied by their alpha.
void premultiplyRow(unsigned char* p, size_t width) {
  for (size_t x = 0; x < width; ++x, p += 4) {
    const uint32_t a = p[3];
    if (a == 0xff) continue;
    for (int c = 0; c < 3; ++c) {
      const uint32_t t = p[c] * a + 0x80;
      p[c] = static_cast<unsigned char>((t + (t >> 8)) >> 8);
    }
  }
}

// A picture `shrink` times smaller each way, each pixel the mean of the
// block of premultiplied pixels it stands for (blocks at the right and
// bottom edges hold what is left). Rows go in one at a time, so the
// picture whole is never needed.
struct BlockMeans {
  int width = 0;   // of the rows that go in
  int shrink = 1;
  uint32_t* sums = nullptr;  // four per block of the row of blocks being filled
  int rows = 0;              // rows in those sums

  static size_t sumCount(int width, int shrink) { return static_cast<size_t>((width + shrink - 1) / shrink) * 4; }
  void add(const unsigned char* row) {
    for (int x = 0; x < width; ++x)
      for (int c = 0; c < 4; ++c) sums[(x / shrink) * 4 + c] += row[x * 4 + c];
    ++rows;
  }
  // The means of the blocks filled so far into `out`; the sums start again.
  void take(unsigned char* out) {
    const size_t count = sumCount(width, shrink);
    for (size_t i = 0; i < count; ++i) {
      const uint32_t columns = static_cast<uint32_t>(std::min(shrink, width - static_cast<int>(i / 4) * shrink));
      const uint32_t n = columns * static_cast<uint32_t>(rows);
      out[i] = static_cast<unsigned char>((sums[i] + n / 2) / n);
      sums[i] = 0;
    }
    rows = 0;
  }
};

// `picture` `shrink` (2, 4 or 8) times smaller each way; nothing when no
// surface could be made.
cairo_surface_t* blockMeansOf(cairo_surface_t* picture, int shrink) {
  const int w = cairo_image_surface_get_width(picture), h = cairo_image_surface_get_height(picture);
  cairo_surface_t* out = newPixelSurface(cairo_image_surface_get_format(picture), (w + shrink - 1) / shrink,
                                         (h + shrink - 1) / shrink);
  if (!isUsable(out)) {
    if (out) cairo_surface_destroy(out);
    return nullptr;
  }
  cairo_surface_flush(picture);
  const unsigned char* in = cairo_image_surface_get_data(picture);
  unsigned char* data = cairo_image_surface_get_data(out);
  const int inStride = cairo_image_surface_get_stride(picture), stride = cairo_image_surface_get_stride(out);
  std::vector<uint32_t> sums(BlockMeans::sumCount(w, shrink));
  BlockMeans means{w, shrink, sums.data()};
  for (int y = 0; y < h; ++y) {
    means.add(in + static_cast<size_t>(y) * inStride);
    if (means.rows == shrink || y + 1 == h) means.take(data + static_cast<size_t>(y / shrink) * stride);
  }
  cairo_surface_mark_dirty(out);
  return out;
}

// A PNG file's pixels, read as cairo reads them (palettes, grey, low bit
// depths and transparency expanded, 16 bits cut to 8, alpha premultiplied),
// straight into a surface of newPixelSurface; with `shrink` (2, 4 or 8)
// that many times fewer each way, as blockMeansOf gives them.
cairo_surface_t* loadPng(const std::string& path, int shrink = 1) {
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return nullptr;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, [](png_structp, png_const_charp) {});
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    std::fclose(file);
    return nullptr;
  }
  // As in loadJpeg: volatile across the jump, nothing with a destructor.
  cairo_surface_t* volatile surface = nullptr;
  png_bytep* volatile rows = nullptr;
  void* volatile buffer = nullptr;
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    std::free(rows);
    std::free(buffer);
    if (surface) cairo_surface_destroy(surface);
    return nullptr;
  }
  png_init_io(png, file);
  png_read_info(png, info);
  png_uint_32 w = 0, h = 0;
  int depth = 0, colour = 0, interlace = 0;
  png_get_IHDR(png, info, &w, &h, &depth, &colour, &interlace, nullptr, nullptr);
  // The decoder's own reading of the size counts, whatever a header walk found.
  if (!ui::isPicturePixelSizeAllowed(static_cast<int>(w), static_cast<int>(h))) png_longjmp(png, 1);
  const bool alpha = (colour & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS);
  if (colour == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colour == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
  if (depth == 16) png_set_strip_16(png);
  if (depth < 8) png_set_packing(png);
  if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  if (interlace != PNG_INTERLACE_NONE) png_set_interlace_handling(png);
  png_set_filler(png, 0xff, PNG_FILLER_AFTER);
  // Blue, green, red, alpha: cairo's 32-bit pixels as a little-endian machine keeps them.
  static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__);
  png_set_bgr(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != static_cast<size_t>(w) * 4) png_longjmp(png, 1);
  const cairo_format_t format = alpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24;
  // An interlaced picture comes whole only after its last pass: it is
  // decoded whole and made smaller after.
  const bool whole = shrink <= 1 || interlace != PNG_INTERLACE_NONE;
  const int blocks = whole ? 1 : shrink;
  surface = newPixelSurface(format, static_cast<int>((w + blocks - 1) / blocks), static_cast<int>((h + blocks - 1) / blocks));
  if (!isUsable(surface)) png_longjmp(png, 1);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  if (whole) {
    rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * h));
    if (!rows) png_longjmp(png, 1);
    for (png_uint_32 y = 0; y < h; ++y) rows[y] = data + static_cast<size_t>(y) * stride;
    png_read_image(png, rows);
    for (png_uint_32 y = 0; alpha && y < h; ++y) premultiplyRow(rows[y], w);
  } else {
    // One row of the file, then the sums of the row of blocks it goes into.
    const size_t sumCount = BlockMeans::sumCount(static_cast<int>(w), shrink);
    buffer = std::calloc(1, static_cast<size_t>(w) * 4 + sumCount * sizeof(uint32_t));
    if (!buffer) png_longjmp(png, 1);
    auto* row = static_cast<unsigned char*>(buffer);
    BlockMeans means{static_cast<int>(w), shrink, reinterpret_cast<uint32_t*>(row + static_cast<size_t>(w) * 4)};
    for (png_uint_32 y = 0; y < h; ++y) {
      png_read_row(png, row, nullptr);
      if (alpha) premultiplyRow(row, w);
      means.add(row);
      if (means.rows == shrink || y + 1 == h) means.take(data + static_cast<size_t>(y / shrink) * stride);
    }
  }
  png_read_end(png, nullptr);
  std::free(rows);
  rows = nullptr;
  std::free(buffer);
  buffer = nullptr;
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(file);
  cairo_surface_mark_dirty(surface);
  if (whole && shrink > 1) {
    cairo_surface_t* smaller = blockMeansOf(surface, shrink);
    cairo_surface_destroy(surface);
    return smaller;
  }
  return surface;
}

struct JpegError {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
};

// `shrink` (1, 2, 4 or 8): the decoder gives that many times fewer pixels
// each way, which costs less than decoding them all.
cairo_surface_t* loadJpeg(const std::string& path, int shrink = 1) {
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return nullptr;
  jpeg_decompress_struct info;
  JpegError error;
  info.err = jpeg_std_error(&error.mgr);
  error.mgr.error_exit = [](j_common_ptr c) { std::longjmp(reinterpret_cast<JpegError*>(c->err)->jump, 1); };
  // Changed after setjmp and read after the jump back: volatile, or its value
  // there is undefined. Nothing with a destructor may live across the jump.
  cairo_surface_t* volatile surface = nullptr;
  if (setjmp(error.jump)) {
    jpeg_destroy_decompress(&info);
    std::fclose(file);
    if (surface) cairo_surface_destroy(surface);
    return nullptr;
  }
  jpeg_create_decompress(&info);
  jpeg_stdio_src(&info, file);
  jpeg_read_header(&info, TRUE);
  // The decoder's own reading of the size counts, whatever a header walk found.
  if (!ui::isPicturePixelSizeAllowed(static_cast<int>(info.image_width), static_cast<int>(info.image_height)))
    longjmp(error.jump, 1);
  info.out_color_space = JCS_RGB;
  info.scale_num = 1;
  info.scale_denom = static_cast<unsigned>(shrink);
  jpeg_start_decompress(&info);
  const int w = static_cast<int>(info.output_width), h = static_cast<int>(info.output_height);
  if (w <= 0 || h <= 0 || w > 16384 || h > 16384) longjmp(error.jump, 1);
  surface = newPixelSurface(CAIRO_FORMAT_RGB24, w, h);
  if (!isUsable(surface)) longjmp(error.jump, 1);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  // The row lives in the decoder's own pool, which jpeg_destroy_decompress frees
  // also when an error jumps out of a scanline.
  JSAMPARRAY rows = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                              static_cast<JDIMENSION>(w) * 3, 1);
  const unsigned char* row = rows[0];
  while (info.output_scanline < info.output_height) {
    const int y = static_cast<int>(info.output_scanline);
    jpeg_read_scanlines(&info, rows, 1);
    auto* out = reinterpret_cast<uint32_t*>(data + y * stride);
    for (int x = 0; x < w; ++x)
      out[x] = 0xFF000000u | (uint32_t(row[x * 3]) << 16) | (uint32_t(row[x * 3 + 1]) << 8) | row[x * 3 + 2];
  }
  cairo_surface_mark_dirty(surface);
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  std::fclose(file);
  return surface;
}

ui::Rect fitted(ui::Size natural, const ui::Rect& box, Fit fit) {
  const double w = natural.width, h = natural.height;
  if (w <= 0 || h <= 0) return box;
  switch (fit) {
    case Fit::Fill: return box;
    case Fit::AspectFit:
    case Fit::AspectFill: {
      const double sx = box.width() / w, sy = box.height() / h;
      const double s = fit == Fit::AspectFit ? std::min(sx, sy) : std::max(sx, sy);
      return {box.midX() - w * s / 2, box.midY() - h * s / 2, w * s, h * s};
    }
    default: break;
  }
  double x = box.midX() - w / 2, y = box.midY() - h / 2;
  if (fit == Fit::Top || fit == Fit::TopLeft || fit == Fit::TopRight) y = box.y();
  if (fit == Fit::Bottom || fit == Fit::BottomLeft || fit == Fit::BottomRight) y = box.maxY() - h;
  if (fit == Fit::Left || fit == Fit::TopLeft || fit == Fit::BottomLeft) x = box.x();
  if (fit == Fit::Right || fit == Fit::TopRight || fit == Fit::BottomRight) x = box.maxX() - w;
  return {x, y, w, h};
}

}  // namespace

CornerRadii CornerRadii::masked(unsigned corners, ui::Size radii) {
  const double r = std::max(radii.width, radii.height);
  return {corners & ui::kCornerTopLeft ? r : 0, corners & ui::kCornerTopRight ? r : 0,
          corners & ui::kCornerBottomRight ? r : 0, corners & ui::kCornerBottomLeft ? r : 0};
}

CornerRadii CornerRadii::fitted(const ui::Rect& r) const {
  const double cap = std::max(0.0, std::min(std::fabs(r.width()), std::fabs(r.height())) / 2);
  return {std::min(topLeft, cap), std::min(topRight, cap), std::min(bottomRight, cap), std::min(bottomLeft, cap)};
}

Canvas::Canvas(ui::Size size, double scale) : size_(size), scale_(scale > 0 ? scale : 1) {
  const int w = std::max(1, static_cast<int>(std::ceil(size.width * scale_ - 1e-6)));
  const int h = std::max(1, static_cast<int>(std::ceil(size.height * scale_ - 1e-6)));
  surface_ = newPixelSurface(CAIRO_FORMAT_ARGB32, w, h);
  cr_ = cairo_create(surface_);
  cairo_scale(cr_, scale_, scale_);
}

Canvas::~Canvas() {
  while (!groups_.empty()) endGroup(1);
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

int Canvas::pixelWidth() const { return cairo_image_surface_get_width(surface_); }
int Canvas::pixelHeight() const { return cairo_image_surface_get_height(surface_); }

void Canvas::save() { cairo_save(cr_); }
void Canvas::restore() { cairo_restore(cr_); }
void Canvas::translate(double x, double y) { cairo_translate(cr_, x, y); }
void Canvas::concat(const ui::AffineTransform& t) {
  cairo_matrix_t m = matrixOf(t);
  cairo_transform(cr_, &m);
}

// A group is drawn on a surface of its own over the clip's extents, which
// then goes onto the canvas at the group's alpha. Its pixels come from
// newPixelSurface: cairo's own groups took the canvas's size from malloc
// for every translucent view and left it in the heap.
void Canvas::beginGroup() {
  double x0, y0, x1, y1;
  cairo_clip_extents(cr_, &x0, &y0, &x1, &y1);
  // The extents in device pixels: the corners through the current matrix.
  double xs[4] = {x0, x1, x0, x1}, ys[4] = {y0, y0, y1, y1};
  double left = 1e300, top = 1e300, right = -1e300, bottom = -1e300;
  for (int i = 0; i < 4; ++i) {
    cairo_user_to_device(cr_, &xs[i], &ys[i]);
    left = std::min(left, xs[i]), right = std::max(right, xs[i]);
    top = std::min(top, ys[i]), bottom = std::max(bottom, ys[i]);
  }
  const int ix = std::max(0, static_cast<int>(std::floor(left))), iy = std::max(0, static_cast<int>(std::floor(top)));
  const int w = std::min(pixelWidth(), static_cast<int>(std::ceil(right))) - ix;
  const int h = std::min(pixelHeight(), static_cast<int>(std::ceil(bottom))) - iy;
  cairo_surface_t* surface = newPixelSurface(CAIRO_FORMAT_ARGB32, std::max(w, 1), std::max(h, 1));
  cairo_surface_set_device_offset(surface, -ix, -iy);
  cairo_t* group = cairo_create(surface);
  cairo_surface_destroy(surface);  // the context holds it
  cairo_matrix_t matrix;
  cairo_get_matrix(cr_, &matrix);
  cairo_set_matrix(group, &matrix);
  groups_.push_back(cr_);
  cr_ = group;
}

void Canvas::endGroup(double alpha) {
  if (groups_.empty()) return;
  cairo_t* group = cr_;
  cr_ = groups_.back();
  groups_.pop_back();
  cairo_surface_t* surface = cairo_get_target(group);
  cairo_surface_flush(surface);
  cairo_save(cr_);
  cairo_identity_matrix(cr_);
  cairo_set_source_surface(cr_, surface, 0, 0);
  cairo_paint_with_alpha(cr_, std::clamp(alpha, 0.0, 1.0));
  cairo_restore(cr_);
  cairo_destroy(group);
}

void Canvas::path(const ui::Rect& r, const CornerRadii& radii) {
  cairo_new_path(cr_);
  const CornerRadii c = radii.fitted(r);
  if (!c.any()) {
    cairo_rectangle(cr_, r.x(), r.y(), r.width(), r.height());
    return;
  }
  const double x0 = r.minX(), y0 = r.minY(), x1 = r.maxX(), y1 = r.maxY();
  cairo_new_sub_path(cr_);
  cairo_arc(cr_, x1 - c.topRight, y0 + c.topRight, c.topRight, -M_PI / 2, 0);
  cairo_arc(cr_, x1 - c.bottomRight, y1 - c.bottomRight, c.bottomRight, 0, M_PI / 2);
  cairo_arc(cr_, x0 + c.bottomLeft, y1 - c.bottomLeft, c.bottomLeft, M_PI / 2, M_PI);
  cairo_arc(cr_, x0 + c.topLeft, y0 + c.topLeft, c.topLeft, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr_);
}

void Canvas::clip(const ui::Rect& r, const CornerRadii& radii) {
  path(r, radii);
  cairo_clip(cr_);
}

void Canvas::fill(const ui::Rect& r, ui::Color color, const CornerRadii& radii) {
  if (color.a <= 0) return;
  path(r, radii);
  setColor(cr_, color);
  cairo_fill(cr_);
}

void Canvas::border(const ui::Rect& r, ui::Color color, double width, const CornerRadii& radii) {
  if (width <= 0 || color.a <= 0) return;
  // Outer edge minus inner edge, even-odd: the border lies inside the bounds.
  cairo_save(cr_);
  path(r, radii);
  const double h = std::min(width, std::min(r.width(), r.height()) / 2);
  ui::Rect inner(r.minX() + h, r.minY() + h, std::max(0.0, std::fabs(r.width()) - 2 * h),
                 std::max(0.0, std::fabs(r.height()) - 2 * h));
  CornerRadii in = radii.fitted(r);
  in = {std::max(0.0, in.topLeft - h), std::max(0.0, in.topRight - h), std::max(0.0, in.bottomRight - h),
        std::max(0.0, in.bottomLeft - h)};
  cairo_path_t* outer = cairo_copy_path(cr_);
  path(inner, in);
  cairo_path_t* innerPath = cairo_copy_path(cr_);
  cairo_new_path(cr_);
  cairo_append_path(cr_, outer);
  cairo_append_path(cr_, innerPath);
  cairo_path_destroy(outer);
  cairo_path_destroy(innerPath);
  cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_EVEN_ODD);
  setColor(cr_, color);
  cairo_fill(cr_);
  cairo_restore(cr_);
}

void Canvas::line(ui::Point from, ui::Point to, ui::Color color, double width) {
  cairo_new_path(cr_);
  cairo_move_to(cr_, from.x, from.y);
  cairo_line_to(cr_, to.x, to.y);
  cairo_set_line_width(cr_, width);
  setColor(cr_, color);
  cairo_stroke(cr_);
}

void Canvas::drawLine(const std::string& text, const ui::Font& font, ui::Color color, const ui::Rect& box,
                      double metricWidth) {
  std::vector<ui::AttributedRun> runs;
  ui::TextAttributes a;
  a.font = font;
  a.foregroundColor = color;
  runs.push_back({{0, platform::utf::utf16Length(text)}, a, text});
  TextBlock block;
  block.font = font;
  block.color = color;
  drawRuns(runs, text, 0, box, metricWidth, block);
}

void Canvas::drawRuns(const std::vector<ui::AttributedRun>& runs, const std::string& lineText, size_t lineStart,
                      const ui::Rect& box, double metricWidth, const TextBlock& block) {
  if (lineText.empty()) return;
  // Spans of the line: byte offset within the line and the attributes from there.
  std::vector<std::pair<size_t, ui::TextAttributes>> spans;
  const size_t lineLength = platform::utf::utf16Length(lineText);
  for (const auto& run : runs) {
    if (run.range.end() <= lineStart) continue;
    if (run.range.location >= lineStart + lineLength) break;
    const size_t from = std::max(run.range.location, lineStart);
    spans.emplace_back(platform::utf::byteOffsetOfUtf16(lineText, from - lineStart), run.attributes);
  }
  if (spans.empty()) spans.emplace_back(0, runs.empty() ? ui::TextAttributes{} : runs.front().attributes);
  spans.front().first = 0;

  PangoLayout* layout = makeLayout(cr_, lineText, spans, block.font, block.color);
  PangoRectangle ink, logical;
  pango_layout_get_extents(layout, &ink, &logical);
  const double width = static_cast<double>(logical.width) / PANGO_SCALE;
  const double height = static_cast<double>(logical.height) / PANGO_SCALE;
  // Narrower glyphs than the model says (a minus beside a plus) would end
  // short of a right edge: right-aligned text ends where the model ends it.
  const double shift =
      block.alignment == ui::TextAlignment::Right && metricWidth > 0 && width < metricWidth ? metricWidth - width : 0;
  // The glyphs may run wider than the metric model says: narrowed into the
  // box. Each narrowing is a font of its own to the glyph caches, which keep
  // every glyph drawn with it, so it goes in steps of 1/64 (never wider than
  // the box), and the room left is shared out as the alignment says.
  double narrowing = 1, room = 0;
  if (metricWidth > 0 && width > metricWidth + 0.01) {
    narrowing = std::floor(metricWidth / width * kNarrowingSteps) / kNarrowingSteps;
    room = metricWidth - width * narrowing;
    room *= block.alignment == ui::TextAlignment::Center ? 0.5 : block.alignment == ui::TextAlignment::Right ? 1 : 0;
  }
  cairo_save(cr_);
  cairo_translate(cr_, box.x() + shift + room, box.y() + (box.height() - height) / 2);
  if (narrowing < 1) cairo_scale(cr_, narrowing, 1);
  cairo_move_to(cr_, -static_cast<double>(logical.x) / PANGO_SCALE, 0);
  pango_cairo_show_layout(cr_, layout);
  cairo_restore(cr_);
  g_object_unref(layout);
}

void Canvas::drawText(const std::string& text, const ui::Rect& box, const TextBlock& block) {
  ui::TextAttributes a;
  a.font = block.font;
  a.foregroundColor = block.color;
  drawText(ui::AttributedString(text, a), box, block);
}

void Canvas::drawText(const ui::AttributedString& text, const ui::Rect& box, const TextBlock& block) {
  if (text.length() == 0) return;
  ui::text::LayoutParams params;
  params.width = box.width() > 0 ? box.width() : ui::text::kUnlimited;
  params.numberOfLines = block.numberOfLines;
  params.lineBreak = block.lineBreak;
  drawLayout(text, ui::text::layout(text, params, block.font), box, block);
}

void Canvas::drawLayout(const ui::AttributedString& text, const ui::text::Layout& layout, const ui::Rect& box,
                        const TextBlock& block) {
  if (layout.lines.empty()) return;
  const auto runs = text.runs();
  double lineSpacing = 0;
  if (!runs.empty() && runs.front().attributes.paragraphStyle) lineSpacing = runs.front().attributes.paragraphStyle->lineSpacing;

  // Each line is as tall as its tallest font.
  std::vector<double> heights;
  for (size_t i = 0; i < layout.lines.size(); ++i) {
    double h = 0;
    const ui::TextRange range = i < layout.lineRanges.size() ? layout.lineRanges[i] : ui::TextRange{};
    for (const auto& run : runs)
      if (run.range.location < std::max(range.end(), range.location + 1) && run.range.end() > range.location)
        h = std::max(h, ui::text::lineHeight(run.attributes.font.value_or(block.font)));
    heights.push_back(h > 0 ? h : ui::text::lineHeight(block.font));
  }
  double total = 0;
  for (double h : heights) total += h;
  total += lineSpacing * static_cast<double>(heights.size() - 1);

  double y = block.centerVertically ? box.y() + (box.height() - total) / 2 : box.y();
  for (size_t i = 0; i < layout.lines.size(); ++i) {
    const std::string& line = layout.lines[i];
    const double w = i < layout.lineWidths.size() ? layout.lineWidths[i] : ui::text::width(line, block.font);
    double x = box.x();
    if (block.alignment == ui::TextAlignment::Center) x = box.x() + (box.width() - w) / 2;
    if (block.alignment == ui::TextAlignment::Right) x = box.maxX() - w;
    const ui::TextRange range = i < layout.lineRanges.size() ? layout.lineRanges[i] : ui::TextRange{};
    const std::string source = platform::utf::utf16Substr(text.string(), range.location, range.length);
    const ui::Rect lineBox(x, y, w, heights[i]);
    if (source == line) {
      drawRuns(runs, line, range.location, lineBox, w, block);
    } else {
      // A cut line ("…" inside): the attributes at its start hold for all of it.
      std::vector<ui::AttributedRun> one{{{0, platform::utf::utf16Length(line)}, text.attributesAt(range.location), line}};
      drawRuns(one, line, 0, lineBox, w, block);
    }
    y += heights[i] + lineSpacing;
  }
}

namespace {

// Picture files decoded once for every canvas (a window paints a new canvas
// for each frame, and decoding every PNG again took most of a frame), within
// one budget of pixel bytes for the process: the pictures drawn longest ago
// go when a new one does not fit, and are decoded again when drawn again. A
// canvas holds a picture only while it draws it. An entry whose file changed
// (size or time, as a cache file rewritten under the same name) is decoded
// again. A picture drawn smaller than it is is kept at the size it is drawn
// (a file and how many times smaller it was decoded make the key).
class DecodedPictures {
 public:
  using Key = std::pair<std::string, int>;
  std::shared_ptr<cairo_surface_t> find(const Key& key, const struct stat& info) {
    std::lock_guard guard(lock_);
    auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    const Entry& e = *it->second;
    if (e.size != info.st_size || e.time != info.st_mtim.tv_sec || e.nanos != info.st_mtim.tv_nsec) {
      drop(it);
      return nullptr;
    }
    entries_.splice(entries_.begin(), entries_, it->second);  // drawn last
    return e.surface;
  }
  // Drops the pictures drawn longest ago until `bytes` more fit, before a
  // picture of that size is decoded: the pictures kept and a new one are
  // never in memory together past the budget.
  void makeRoom(size_t bytes) {
    std::lock_guard guard(lock_);
    if (bytes <= kDecodedPictureBudget) dropOldestFor(bytes);  // a larger one is not kept: nothing need go
  }
  void keep(const Key& key, const struct stat& info, const std::shared_ptr<cairo_surface_t>& surface) {
    const size_t bytes = static_cast<size_t>(cairo_image_surface_get_stride(surface.get())) *
                         static_cast<size_t>(cairo_image_surface_get_height(surface.get()));
    std::lock_guard guard(lock_);
    if (auto it = index_.find(key); it != index_.end()) drop(it);
    if (bytes > kDecodedPictureBudget) return;  // drawn once, then gone
    dropOldestFor(bytes);
    entries_.push_front({key, surface, info.st_size, info.st_mtim.tv_sec, info.st_mtim.tv_nsec, bytes});
    index_[key] = entries_.begin();
    bytes_ += bytes;
  }
  size_t bytes() {
    std::lock_guard guard(lock_);
    return bytes_;
  }
  std::vector<std::pair<int, int>> sizes(const std::string& path) {
    std::lock_guard guard(lock_);
    std::vector<std::pair<int, int>> out;
    for (auto it = index_.lower_bound({path, 0}); it != index_.end() && it->first.first == path; ++it) {
      cairo_surface_t* surface = it->second->surface.get();
      out.emplace_back(cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface));
    }
    std::sort(out.begin(), out.end());
    return out;
  }

 private:
  struct Entry {
    Key key;
    std::shared_ptr<cairo_surface_t> surface;
    off_t size;
    time_t time;
    long nanos;
    size_t bytes;
  };
  // The pictures drawn longest ago go until `bytes` more fit.
  void dropOldestFor(size_t bytes) {
    while (bytes_ + bytes > kDecodedPictureBudget && !entries_.empty()) drop(index_.find(entries_.back().key));
  }
  void drop(std::map<Key, std::list<Entry>::iterator>::iterator it) {
    bytes_ -= it->second->bytes;
    entries_.erase(it->second);
    index_.erase(it);
  }
  std::mutex lock_;
  std::list<Entry> entries_;  // drawn last first
  std::map<Key, std::list<Entry>::iterator> index_;
  size_t bytes_ = 0;
};

DecodedPictures& decodedPictures() {
  // Never destroyed: canvases may still be painted while the process ends.
  static auto* cache = new DecodedPictures();
  return *cache;
}

// The pixels of a PNG or JPEG file, by its first bytes; `shrink` times fewer
// each way. Nothing when it is neither or can not be decoded.
cairo_surface_t* decodePictureFile(const std::string& path, int shrink = 1) {
  unsigned char head[4] = {0, 0, 0, 0};
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return nullptr;
  const size_t n = std::fread(head, 1, 4, f);
  std::fclose(f);
  if (n == 4 && head[0] == 0x89 && head[1] == 'P') return loadPng(path, shrink);
  if (n >= 2 && head[0] == 0xFF && head[1] == 0xD8) return loadJpeg(path, shrink);
  return nullptr;
}

// The most times fewer pixels each way (1, 2, 4 or 8) a picture of `width`
// x `height` pixels may be decoded with and still give as many as a box of
// `boxWidth` x `boxHeight` pixels shows.
int shrinkFor(int width, int height, double boxWidth, double boxHeight) {
  int shrink = 1;
  while (shrink < 8 && width / (shrink * 2) >= boxWidth && height / (shrink * 2) >= boxHeight) shrink *= 2;
  return shrink;
}

}  // namespace

size_t decodedPictureBytes() { return decodedPictures().bytes(); }
std::vector<std::pair<int, int>> decodedPictureSizes(const std::string& path) { return decodedPictures().sizes(path); }

std::shared_ptr<cairo_surface_t> Canvas::loadImageFile(const std::string& path, int shrink) {
  if (unreadable_.count(path)) return nullptr;
  shrink = shrink >= 8 ? 8 : shrink >= 4 ? 4 : shrink >= 2 ? 2 : 1;
  const DecodedPictures::Key key{path, shrink};
  struct stat info {};
  const bool found = ::stat(path.c_str(), &info) == 0;
  if (found) {
    if (auto shared = decodedPictures().find(key, info)) return shared;
  }
  cairo_surface_t* surface = nullptr;
  // The pixel size from the header first: a picture over the limit is never
  // decoded (its pixels could take gigabytes from a few kilobytes of file).
  int width = 0, height = 0;
  if (found && ui::readImagePixelSize(path, width, height) && ui::isPicturePixelSizeAllowed(width, height)) {
    decodedPictures().makeRoom(static_cast<size_t>((width + shrink - 1) / shrink) * 4 *
                               static_cast<size_t>((height + shrink - 1) / shrink));
    surface = decodePictureFile(path, shrink);
  }
  if (!surface) {
    unreadable_.insert(path);
    return nullptr;
  }
  std::shared_ptr<cairo_surface_t> pixels(surface, cairo_surface_destroy);
  decodedPictures().keep(key, info, pixels);
  return pixels;
}

std::optional<std::string> shrinkPictureFile(const std::string& path, int maxWidth, int maxHeight) {
  int width = 0, height = 0;
  if (maxWidth < 1 || maxHeight < 1 || !ui::readImagePixelSize(path, width, height) ||
      !ui::isPicturePixelSizeAllowed(width, height))
    return std::nullopt;
  // Each way within the box (a picture drawn stretched is kept stretched).
  const int w = std::min(width, maxWidth), h = std::min(height, maxHeight);
  if (w == width && h == height) return std::nullopt;
  cairo_surface_t* full = decodePictureFile(path, shrinkFor(width, height, w, h));
  if (!full) return std::nullopt;
  cairo_surface_t* small = newPixelSurface(cairo_image_surface_get_format(full), w, h);
  if (!isUsable(small)) {
    cairo_surface_destroy(full);
    if (small) cairo_surface_destroy(small);
    return std::nullopt;
  }
  cairo_t* cr = cairo_create(small);
  cairo_scale(cr, double(w) / cairo_image_surface_get_width(full), double(h) / cairo_image_surface_get_height(full));
  cairo_set_source_surface(cr, full, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_destroy(full);  // its pixels go at once
  cairo_surface_flush(small);
  std::shared_ptr<cairo_surface_t> pixels(small, cairo_surface_destroy);
  // Next to the picture, named by its size: the same picture shrunk for
  // the same box is written once.
  const std::string out = path + "-" + std::to_string(w) + "x" + std::to_string(h) + ".png";
  struct stat info {};
  if (::stat(out.c_str(), &info) != 0) {
    static std::atomic<unsigned> parts{0};  // helpers may write the same copy at once
    const std::string part = out + ".part" + std::to_string(++parts);
    if (cairo_surface_write_to_png(small, part.c_str()) != CAIRO_STATUS_SUCCESS || std::rename(part.c_str(), out.c_str()) != 0) {
      std::remove(part.c_str());
      return std::nullopt;
    }
    if (::stat(out.c_str(), &info) != 0) return std::nullopt;
  }
  // Drawn from memory the first time too.
  decodedPictures().keep({out, 1}, info, pixels);
  return out;
}

namespace {

// A box blur of `radius` pixels over premultiplied ARGB pixels, three passes
// each way (close to a Gaussian), edges repeating their last pixel.
void boxBlur(uint32_t* px, int w, int h, int stride32, int radius) {
  if (radius < 1 || w < 1 || h < 1) return;
  std::vector<uint32_t> line(static_cast<size_t>(std::max(w, h)));
  auto pass = [&](int count, int length, auto at) {
    for (int n = 0; n < count; ++n) {
      for (int i = 0; i < length; ++i) line[static_cast<size_t>(i)] = *at(n, i);
      const int window = 2 * radius + 1;
      for (int shift = 0; shift < 32; shift += 8) {
        auto ch = [&](int i) -> long {
          return (line[static_cast<size_t>(std::clamp(i, 0, length - 1))] >> shift) & 0xFF;
        };
        long sum = 0;
        for (int i = -radius; i <= radius; ++i) sum += ch(i);
        for (int i = 0; i < length; ++i) {
          uint32_t v = static_cast<uint32_t>((sum + window / 2) / window) & 0xFF;
          uint32_t* p = at(n, i);
          *p = (*p & ~(0xFFu << shift)) | (v << shift);
          sum += ch(i + radius + 1) - ch(i - radius);
        }
      }
    }
  };
  for (int round = 0; round < 3; ++round) {
    pass(h, w, [&](int y, int x) { return px + static_cast<ptrdiff_t>(y) * stride32 + x; });
    pass(w, h, [&](int x, int y) { return px + static_cast<ptrdiff_t>(y) * stride32 + x; });
  }
}

// Scales each pixel's distance from its grey by `factor` (premultiplied values stay within alpha).
void saturate(uint32_t* px, int w, int h, int stride32, double factor) {
  if (std::fabs(factor - 1) < 1e-9) return;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint32_t& p = px[static_cast<ptrdiff_t>(y) * stride32 + x];
      double a = (p >> 24) & 0xFF, r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
      double grey = 0.2126 * r + 0.7152 * g + 0.0722 * b;
      auto mix = [&](double c) {
        return static_cast<uint32_t>(std::lround(std::clamp(grey + (c - grey) * factor, 0.0, a)));
      };
      p = (static_cast<uint32_t>(a) << 24) | (mix(r) << 16) | (mix(g) << 8) | mix(b);
    }
}

}  // namespace

cairo_surface_t* Canvas::effectPixels(const ui::Image& image, size_t index) {
  const ui::ImageOperation& op = image.operations()[index];
  auto before = image.withOperationsUpTo(index);
  const ui::Size size = before->size();
  if (size.width <= 0 || size.height <= 0) return nullptr;
  const bool blur = op.kind == ui::ImageOperation::Kind::Blur;
  const ui::Rect part = blur ? ui::Rect{0, 0, size.width, size.height} : op.rect;
  // A blur keeps no detail finer than a point, so it is worked out at one
  // pixel a point and drawn scaled: a quarter of the pixels at scale 2.
  const double scale = blur ? std::min(scale_, 1.0) : scale_;
  const int w = std::max(1, static_cast<int>(std::lround(part.width() * scale)));
  const int h = std::max(1, static_cast<int>(std::lround(part.height() * scale)));
  cairo_surface_t* out;
  {
    // Painted straight into the part that is kept: no second surface the
    // size of the whole image.
    Canvas source({w / scale, h / scale}, scale);
    source.translate(-std::lround(part.x() * scale) / scale, -std::lround(part.y() * scale) / scale);
    if (!source.paintImage(*before, {0, 0, size.width, size.height}, Fit::Fill)) return nullptr;
    cairo_surface_flush(source.surface_);
    out = cairo_surface_reference(source.surface_);
  }
  cairo_t* cr = cairo_create(out);
  if (blur) {
    cairo_surface_flush(out);
    auto* px = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(out));
    const int stride32 = cairo_image_surface_get_stride(out) / 4;
    saturate(px, w, h, stride32, op.saturation);
    boxBlur(px, w, h, stride32, static_cast<int>(std::lround(op.radius * scale / 2)));
    cairo_surface_mark_dirty(out);
    if (!op.color.isClear()) {
      // The tint lies over the picture where the picture is.
      setColor(cr, op.color);
      cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
      cairo_paint(cr);
    }
  }
  cairo_destroy(cr);
  return out;
}

bool Canvas::paintNinePart(const ui::Image& image, const ui::Rect& dest) {
  const ui::Size size = image.size();
  // The picture as it is, without its caps, off screen at this canvas's scale.
  auto plain = image.resizable({});
  Canvas source(size, scale_);
  if (!source.paintImage(*plain, {0, 0, size.width, size.height}, Fit::Fill)) return false;
  cairo_surface_flush(source.surface_);
  const ui::EdgeInsets caps = image.capInsets();
  // Caps wider (or taller) together than the box shrink in proportion.
  auto spans = [](double first, double last, double from, double to) {
    first = std::clamp(first, 0.0, from), last = std::clamp(last, 0.0, from - first);
    const double kept = first + last;
    const double shrink = kept > to && kept > 0 ? to / kept : 1;
    return std::array<std::pair<double, double>, 3>{
        std::pair{first, first * shrink}, std::pair{from - first - last, to - kept * shrink},
        std::pair{last, last * shrink}};
  };
  const auto across = spans(caps.left, caps.right, size.width, dest.width());
  const auto down = spans(caps.top, caps.bottom, size.height, dest.height());
  const int pixelWidth = cairo_image_surface_get_width(source.surface_);
  const int pixelHeight = cairo_image_surface_get_height(source.surface_);
  double sy = 0, dy = dest.y();
  for (const auto& [srcH, dstH] : down) {
    double sx = 0, dx = dest.x();
    for (const auto& [srcW, dstW] : across) {
      // Each part is cut out of the pixels first, so stretching never samples its neighbours.
      const int px = std::clamp(static_cast<int>(std::lround(sx * scale_)), 0, pixelWidth);
      const int py = std::clamp(static_cast<int>(std::lround(sy * scale_)), 0, pixelHeight);
      const int pw = std::clamp(static_cast<int>(std::lround((sx + srcW) * scale_)), 0, pixelWidth) - px;
      const int ph = std::clamp(static_cast<int>(std::lround((sy + srcH) * scale_)), 0, pixelHeight) - py;
      if (pw > 0 && ph > 0 && dstW > 0 && dstH > 0) {
        cairo_surface_t* part = cairo_surface_create_for_rectangle(source.surface_, px, py, pw, ph);
        cairo_save(cr_);
        cairo_rectangle(cr_, dx, dy, dstW, dstH);
        cairo_clip(cr_);
        cairo_translate(cr_, dx, dy);
        cairo_scale(cr_, dstW / pw, dstH / ph);
        cairo_set_source_surface(cr_, part, 0, 0);
        cairo_pattern_set_extend(cairo_get_source(cr_), CAIRO_EXTEND_PAD);
        cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_GOOD);
        cairo_paint(cr_);
        cairo_restore(cr_);
        cairo_surface_destroy(part);
      }
      sx += srcW, dx += dstW;
    }
    sy += srcH, dy += dstH;
  }
  return true;
}

bool Canvas::paintImage(const ui::Image& image, const ui::Rect& box, Fit fit) {
  const ui::Rect dest = fitted(image.size(), box, fit);
  if (dest.width() <= 0 || dest.height() <= 0) return true;
  // Wholly outside the clip (a page of a carousel beside the one in sight, a
  // row scrolled away) it would leave no pixel: it is not decoded at all.
  double x0, y0, x1, y1;
  cairo_clip_extents(cr_, &x0, &y0, &x1, &y1);
  if (dest.maxX() <= x0 || dest.x() >= x1 || dest.maxY() <= y0 || dest.y() >= y1) return true;
  const ui::EdgeInsets caps = image.capInsets();
  const bool hasCaps = caps.top > 0 || caps.left > 0 || caps.bottom > 0 || caps.right > 0;
  if (hasCaps && fit == Fit::Fill && dest.size != image.size()) return paintNinePart(image, dest);
  // Crops and blurs work on pixels: the image as it was before the last of
  // them is painted off screen, changed, and the result drawn.
  const auto& ops = image.operations();
  for (size_t i = ops.size(); i-- > 0;) {
    if (ops[i].kind != ui::ImageOperation::Kind::Crop && ops[i].kind != ui::ImageOperation::Kind::Blur) continue;
    cairo_surface_t* pixels = effectPixels(image, i);
    if (!pixels) return false;
    cairo_save(cr_);
    cairo_rectangle(cr_, dest.x(), dest.y(), dest.width(), dest.height());
    cairo_clip(cr_);
    cairo_translate(cr_, dest.x(), dest.y());
    cairo_scale(cr_, dest.width() / cairo_image_surface_get_width(pixels),
                dest.height() / cairo_image_surface_get_height(pixels));
    cairo_set_source_surface(cr_, pixels, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_GOOD);
    cairo_paint(cr_);
    cairo_restore(cr_);
    cairo_surface_destroy(pixels);
    return true;
  }
  std::optional<ui::Color> tint;
  // A clear tint changes nothing (a widget's unset colour).
  for (const auto& op : image.operations())
    if (op.kind == ui::ImageOperation::Kind::Tint && !op.color.isClear()) tint = op.color;

  if (!image.commands().empty()) {
    cairo_save(cr_);
    cairo_rectangle(cr_, dest.x(), dest.y(), dest.width(), dest.height());
    cairo_clip(cr_);
    cairo_translate(cr_, dest.x(), dest.y());
    if (image.size().width > 0 && image.size().height > 0)
      cairo_scale(cr_, dest.width() / image.size().width, dest.height() / image.size().height);
    replay(image.commands());
    cairo_restore(cr_);
    return true;
  }
  if (image.path().empty()) return false;
  // Drawn smaller than it is, the picture is decoded smaller: the pixels
  // kept are about as many as the box shows, not all of the file's.
  double boxX = dest.width(), boxY = 0, tallX = 0, tallY = dest.height();
  cairo_user_to_device_distance(cr_, &boxX, &boxY);
  cairo_user_to_device_distance(cr_, &tallX, &tallY);
  const int shrink = shrinkFor(static_cast<int>(std::lround(image.size().width * image.scale())),
                               static_cast<int>(std::lround(image.size().height * image.scale())),
                               std::hypot(boxX, boxY), std::hypot(tallX, tallY));
  const std::shared_ptr<cairo_surface_t> kept = loadImageFile(image.path(), shrink);
  cairo_surface_t* pixels = kept.get();
  if (!pixels) return false;
  const int pw = cairo_image_surface_get_width(pixels), ph = cairo_image_surface_get_height(pixels);
  cairo_save(cr_);
  cairo_rectangle(cr_, dest.x(), dest.y(), dest.width(), dest.height());
  cairo_clip(cr_);
  cairo_translate(cr_, dest.x(), dest.y());
  cairo_scale(cr_, dest.width() / pw, dest.height() / ph);
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(pixels);
  cairo_pattern_set_filter(pattern, CAIRO_FILTER_GOOD);
  if (tint) {
    // A tinted (template) image keeps only its shape.
    setColor(cr_, *tint);
    cairo_mask(cr_, pattern);
  } else {
    cairo_set_source(cr_, pattern);
    cairo_paint(cr_);
  }
  cairo_pattern_destroy(pattern);
  cairo_restore(cr_);
  return true;
}

void Canvas::drawImage(const ui::ImagePtr& image, const ui::Rect& box, Fit fit, const std::string& fallbackName) {
  if (image && paintImage(*image, box, fit)) return;
  std::string name = fallbackName;
  if (name.empty() && image) name = image->name().empty() ? image->path() : image->name();
  drawPlaceholder(box, name);
}

void Canvas::drawPlaceholder(const ui::Rect& box, const std::string& name) {
  if (box.width() <= 0 || box.height() <= 0) return;
  cairo_save(cr_);
  clip(box);
  fill(box, ui::Color::rgb(236, 238, 241));
  cairo_set_line_width(cr_, 0.5);
  ui::Color cross = ui::Color::rgb(206, 210, 216);
  line(box.origin, {box.maxX(), box.maxY()}, cross, 0.5);
  line({box.maxX(), box.y()}, {box.x(), box.maxY()}, cross, 0.5);
  border(box, ui::Color::rgb(180, 186, 194), 1);
  if (!name.empty()) {
    TextBlock block;
    block.font = ui::Font::system(std::clamp(box.height() / 3, 6.0, 12.0));
    block.color = ui::Color::rgb(110, 116, 126);
    block.alignment = ui::TextAlignment::Center;
    block.numberOfLines = 2;
    block.lineBreak = ui::LineBreakMode::CharWrap;
    const double inset = std::min(2.0, box.width() / 4);
    drawText(name, {box.x() + inset, box.y(), box.width() - 2 * inset, box.height()}, block);
  }
  cairo_restore(cr_);
}

void Canvas::replay(const std::vector<ui::DrawCommand>& commands) {
  cairo_matrix_t base;
  cairo_get_matrix(cr_, &base);
  // Clip paths with the transform in force when each was set.
  std::vector<std::pair<ui::BezierPath, ui::AffineTransform>> clips;
  auto setMatrix = [&](const ui::AffineTransform& t) {
    cairo_matrix_t m = matrixOf(t), result;
    cairo_matrix_multiply(&result, &m, &base);
    cairo_set_matrix(cr_, &result);
  };
  using K = ui::DrawCommand::Kind;
  for (const auto& c : commands) {
    if (c.kind == K::Clip) {
      clips.emplace_back(c.path, c.state.transform);
      continue;
    }
    cairo_save(cr_);
    for (const auto& clipPath : c.state.clips) {
      ui::AffineTransform t = c.state.transform;
      for (auto it = clips.rbegin(); it != clips.rend(); ++it)
        if (it->first == clipPath) {
          t = it->second;
          break;
        }
      setMatrix(t);
      cairo_new_path(cr_);
      addPath(cr_, clipPath);
      cairo_clip(cr_);
    }
    setMatrix(c.state.transform);
    cairo_set_operator(cr_, operatorOf(c.state.blendMode));
    switch (c.kind) {
      case K::Fill:
        cairo_new_path(cr_);
        addPath(cr_, c.path);
        cairo_set_fill_rule(cr_, c.evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
        setColor(cr_, c.state.fillColor, c.state.alpha);
        cairo_fill(cr_);
        break;
      case K::Stroke: {
        cairo_new_path(cr_);
        addPath(cr_, c.path);
        cairo_set_line_width(cr_, c.state.lineWidth);
        cairo_set_line_cap(cr_, c.state.lineCap == ui::LineCap::Round    ? CAIRO_LINE_CAP_ROUND
                                : c.state.lineCap == ui::LineCap::Square ? CAIRO_LINE_CAP_SQUARE
                                                                         : CAIRO_LINE_CAP_BUTT);
        cairo_set_line_join(cr_, c.state.lineJoin == ui::LineJoin::Round   ? CAIRO_LINE_JOIN_ROUND
                                 : c.state.lineJoin == ui::LineJoin::Bevel ? CAIRO_LINE_JOIN_BEVEL
                                                                           : CAIRO_LINE_JOIN_MITER);
        if (!c.state.dashPattern.empty())
          cairo_set_dash(cr_, c.state.dashPattern.data(), static_cast<int>(c.state.dashPattern.size()), c.state.dashPhase);
        setColor(cr_, c.state.strokeColor, c.state.alpha);
        cairo_stroke(cr_);
        break;
      }
      case K::Image:
        if (c.state.alpha < 1) beginGroup();
        drawImage(c.image, c.rect);
        if (c.state.alpha < 1) endGroup(c.state.alpha);
        break;
      case K::Text: {
        TextBlock block;
        block.numberOfLines = c.textAtPoint ? 1 : 0;
        block.alignment = c.alignment;
        block.lineBreak = c.textAtPoint ? ui::LineBreakMode::Clip : c.lineBreakMode;
        block.centerVertically = false;
        if (auto f = c.text.attributesAt(0).font) block.font = *f;
        ui::Rect box = c.rect;
        if (c.textAtPoint) box.size.width = 0;  // unbounded
        if (c.state.alpha < 1) beginGroup();
        drawText(c.text, box, block);
        if (c.state.alpha < 1) endGroup(c.state.alpha);
        break;
      }
      case K::ClearRect:
        cairo_set_operator(cr_, CAIRO_OPERATOR_CLEAR);
        cairo_rectangle(cr_, c.rect.x(), c.rect.y(), c.rect.width(), c.rect.height());
        cairo_fill(cr_);
        break;
      case K::Clip: break;
    }
    cairo_restore(cr_);
  }
  cairo_set_matrix(cr_, &base);
}

void prepareFonts() {
  FontWarmUp& warmUp = fontWarmUp();
  std::lock_guard lock(warmUp.mutex);
  if (warmUp.thread.joinable() || warmUp.map) return;
  warmUp.thread = std::thread([&warmUp] {
    // Matching the family, opening its faces (the bars' titles are bold)
    // and shaping a line of both scripts fill the font map's caches.
    PangoFontMap* map = pango_cairo_font_map_new();
    PangoContext* context = pango_font_map_create_context(map);
    for (const ui::Font& font : {ui::Font::system(15), ui::Font::boldSystem(17)}) {
      PangoLayout* layout = pango_layout_new(context);
      PangoFontDescription* description = fontDescription(font);
      pango_layout_set_font_description(layout, description);
      pango_font_description_free(description);
      pango_layout_set_text(layout, "登录 Aa0", -1);
      int width = 0, height = 0;
      pango_layout_get_pixel_size(layout, &width, &height);
      g_object_unref(layout);
    }
    g_object_unref(context);
    warmUp.map = map;  // read after the join
  });
}

bool Canvas::writePng(const std::string& path) const {
  // libpng at the fastest compression: screenshots are written on every
  // scripted step, and the default level costs several times as long for
  // files barely smaller.
  cairo_surface_flush(surface_);
  const int w = cairo_image_surface_get_width(surface_);
  const int h = cairo_image_surface_get_height(surface_);
  const int stride = cairo_image_surface_get_stride(surface_);
  const unsigned char* data = cairo_image_surface_get_data(surface_);
  if (!data || w <= 0 || h <= 0) return false;
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  std::vector<unsigned char> row(static_cast<size_t>(w) * 4);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file.get());
  png_set_compression_level(png, 1);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
  png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8, PNG_COLOR_TYPE_RGB_ALPHA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < h; ++y) {
    const auto* src = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int x = 0; x < w; ++x) {
      const uint32_t p = src[x];
      const unsigned a = p >> 24;
      unsigned char* out = &row[static_cast<size_t>(x) * 4];
      // Premultiplied to straight colour, rounded as cairo's own writer does.
      for (int c = 0; c < 3; ++c) {
        const unsigned v = (p >> (16 - 8 * c)) & 0xFF;
        out[c] = a == 255 ? static_cast<unsigned char>(v) : a == 0 ? 0 : static_cast<unsigned char>((v * 255 + a / 2) / a);
      }
      out[3] = static_cast<unsigned char>(a);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fflush(file.get()) == 0 && !std::ferror(file.get());
}

const unsigned char* Canvas::pixels() const {
  cairo_surface_flush(surface_);
  return cairo_image_surface_get_data(surface_);
}

int Canvas::stride() const { return cairo_image_surface_get_stride(surface_); }

ui::Color Canvas::pixel(int x, int y) const {
  cairo_surface_flush(surface_);
  if (x < 0 || y < 0 || x >= pixelWidth() || y >= pixelHeight()) return ui::Color::clear();
  const unsigned char* data = cairo_image_surface_get_data(surface_);
  const int stride = cairo_image_surface_get_stride(surface_);
  uint32_t p;
  std::memcpy(&p, data + y * stride + x * 4, 4);
  const double a = ((p >> 24) & 0xFF) / 255.0;
  if (a == 0) return ui::Color::clear();
  return {((p >> 16) & 0xFF) / 255.0 / a, ((p >> 8) & 0xFF) / 255.0 / a, (p & 0xFF) / 255.0 / a, a};
}

}  // namespace platform::render

// Fontconfig and Pango keep process-wide caches for the life of the process;
// the leak checker of sanitizer builds would report them at exit.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\nleak:libpango-1.0.so\nleak:libpangoft2-1.0.so\nleak:libharfbuzz.so\n";
}
