#pragma once
// A Cairo surface in points at a chosen scale, with the painting the renderer
// needs: rounded and masked rectangles, borders, clipping, transforms, group
// alpha, images (PNG and JPEG files, drawn images, missing images as a light
// box with their name), text, and the replay of a view's recorded drawing.
//
// Text: the toolkit's metrics (ui::text) decide where each line goes and how
// wide it is; Pango only draws the glyphs of a line in its box, narrowed when
// the real glyphs run wider than the metric width, so layout never depends on
// the fonts installed.
#include "platform/ui/text/attributed_string.h"
#include "platform/ui/views/color.h"
#include "platform/ui/views/drawing.h"
#include "platform/ui/text/font.h"
#include "platform/ui/views/geometry.h"
#include "platform/ui/images/image.h"
#include "platform/ui/text/text_metrics.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace platform::render {

// The family every text is drawn in.
inline constexpr const char* kFontFamily = "Noto Sans CJK SC";

// Starts loading the fonts on a helper thread so that the first text laid
// out later does not wait for it (start-up). Optional; later calls do nothing.
void prepareFonts();

struct CornerRadii {
  double topLeft = 0, topRight = 0, bottomRight = 0, bottomLeft = 0;
  static CornerRadii all(double r) { return {r, r, r, r}; }
  // Only `corners` (ui::RectCorner bits) rounded with `radii` (the larger of the two is used).
  static CornerRadii masked(unsigned corners, ui::Size radii);
  bool any() const { return topLeft > 0 || topRight > 0 || bottomRight > 0 || bottomLeft > 0; }
  // Each radius capped at half the shorter side of `r`.
  CornerRadii fitted(const ui::Rect& r) const;
};

// How an image fills its box (the view's content modes).
enum class Fit { Fill, AspectFit, AspectFill, Center, Top, Bottom, Left, Right, TopLeft, TopRight, BottomLeft, BottomRight };

// Text drawing options for a block of text in a box.
struct TextBlock {
  ui::Font font = ui::Font::system(17);
  ui::Color color = ui::Color::black();
  ui::TextAlignment alignment = ui::TextAlignment::Left;
  ui::LineBreakMode lineBreak = ui::LineBreakMode::TruncateTail;
  int numberOfLines = 1;  // 0 = no limit
  bool centerVertically = true;  // labels centre their text; text views start at the top
};

class Canvas {
 public:
  // A transparent surface of `size` points at `scale` pixels per point.
  Canvas(ui::Size size, double scale);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  cairo_t* cairo() const { return cr_; }
  ui::Size size() const { return size_; }
  double scale() const { return scale_; }
  int pixelWidth() const;
  int pixelHeight() const;

  void save();
  void restore();
  void translate(double x, double y);
  void concat(const ui::AffineTransform& t);
  // Paints what is drawn between beginGroup and endGroup at `alpha`.
  void beginGroup();
  void endGroup(double alpha);

  void clip(const ui::Rect& r, const CornerRadii& radii = {});
  void fill(const ui::Rect& r, ui::Color color, const CornerRadii& radii = {});
  // A border of `width` inside the edge of `r`, as a layer draws it.
  void border(const ui::Rect& r, ui::Color color, double width, const CornerRadii& radii = {});
  void line(ui::Point from, ui::Point to, ui::Color color, double width);

  // One line of plain text with its box; see the note at the top.
  void drawLine(const std::string& text, const ui::Font& font, ui::Color color, const ui::Rect& box,
                double metricWidth);
  // A block of text laid out by the toolkit's metrics within `box`.
  void drawText(const std::string& text, const ui::Rect& box, const TextBlock& block);
  void drawText(const ui::AttributedString& text, const ui::Rect& box, const TextBlock& block);
  // The lines of `layout` (made from `text` by the toolkit) within `box`.
  void drawLayout(const ui::AttributedString& text, const ui::text::Layout& layout, const ui::Rect& box,
                  const TextBlock& block);

  // Draws `image` into `box`; a missing or undecodable image becomes the
  // placeholder box with `fallbackName` (or the image's own name).
  void drawImage(const ui::ImagePtr& image, const ui::Rect& box, Fit fit = Fit::Fill,
                 const std::string& fallbackName = {});
  // A light box with a thin frame, a cross and the name: a missing image.
  void drawPlaceholder(const ui::Rect& box, const std::string& name);
  // The recorded commands of a drawing, in the current user space.
  void replay(const std::vector<ui::DrawCommand>& commands);

  // Pixels of an image file (PNG or JPEG) as a Cairo surface, from the
  // decoded pictures every canvas shares or decoded into them; nothing when
  // the file can not be read. Valid while held, cached or not.
  // With `shrink` (2, 4 or 8) the picture has that many times fewer pixels
  // each way, each the mean of the block it stands for (a JPEG's decoder
  // scales it itself), and is kept apart from the picture at its own size.
  std::shared_ptr<cairo_surface_t> loadImageFile(const std::string& path, int shrink = 1);

  bool writePng(const std::string& path) const;
  // The pixels: premultiplied ARGB, 32 bits in native order, rows of
  // stride() bytes (what a desktop window texture takes as is).
  const unsigned char* pixels() const;
  int stride() const;
  // The colour of one pixel (un-premultiplied), for tests.
  ui::Color pixel(int x, int y) const;

 private:
  void path(const ui::Rect& r, const CornerRadii& radii);
  void drawRuns(const std::vector<ui::AttributedRun>& runs, const std::string& lineText, size_t lineStart,
                const ui::Rect& box, double metricWidth, const TextBlock& block);
  bool paintImage(const ui::Image& image, const ui::Rect& box, Fit fit);
  // A picture with cap insets stretched into `dest`: the corners keep their
  // size, the edges stretch along, the middle both ways.
  bool paintNinePart(const ui::Image& image, const ui::Rect& dest);
  // The pixels of `image` up to and including its crop or blur at `index`
  // (a new surface the caller destroys); nullptr when there are none.
  cairo_surface_t* effectPixels(const ui::Image& image, size_t index);

  ui::Size size_;
  double scale_;
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
  std::set<std::string> unreadable_;  // files this canvas could not decode
  std::vector<cairo_t*> groups_;       // the contexts under the groups begun
};

// Decoded pictures are kept for every canvas up to this many bytes of
// pixels in the process; past it the ones drawn longest ago go, and a
// picture larger than all of it is decoded for each drawing. A screen's own
// pictures fit in it; more only kept screens left behind.
inline constexpr size_t kDecodedPictureBudget = 4u << 20;
// The bytes of pixels kept now.
size_t decodedPictureBytes();
// The pixel sizes the picture file at `path` is kept at now, smallest first.
std::vector<std::pair<int, int>> decodedPictureSizes(const std::string& path);

// A copy of the picture file at `path` no wider than `maxWidth` and no
// taller than `maxHeight` pixels, decoded once and scaled once, written
// beside it as a PNG and kept among the decoded pictures; its path. Nothing
// when the picture is no larger than that or can not be read. Safe on any
// thread: a helper prepares a picture drawn smaller than it is, which a
// frame then draws without decoding it whole (and which fits the budget).
std::optional<std::string> shrinkPictureFile(const std::string& path, int maxWidth, int maxHeight);

}  // namespace platform::render
