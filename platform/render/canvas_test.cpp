#include "platform/render/canvas.h"
#include "testing/platform/render_test_support.h"

#include "platform/store/app_folders.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <vector>

namespace platform::render {
namespace {

::testing::AssertionResult near(ui::Color got, ui::Color want, double tolerance = 0.02) {
  if (std::fabs(got.r - want.r) <= tolerance && std::fabs(got.g - want.g) <= tolerance &&
      std::fabs(got.b - want.b) <= tolerance && std::fabs(got.a - want.a) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got " << got.hex() << " want " << want.hex();
}

TEST(CanvasTest, UndecodableOrOversizedPictureFilesGiveNoPixels) {
  // A JPEG whose coded data breaks off in a scanline (found by picture_fuzz;
  // the error used to jump past the row buffer and leak it), and the header
  // of a PNG of 22000 x 22000 pixels, which is never decoded.
  Canvas canvas({8, 8}, 1);
  EXPECT_EQ(canvas.loadImageFile(NUVREL_PICTURE_CORPUS "/broken_huffman.jpg"), nullptr);
  EXPECT_EQ(canvas.loadImageFile(NUVREL_PICTURE_CORPUS "/giant_header.png"), nullptr);
  EXPECT_NE(canvas.loadImageFile(NUVREL_PICTURE_CORPUS "/gradient.jpg"), nullptr);
  EXPECT_NE(canvas.loadImageFile(NUVREL_PICTURE_CORPUS "/one_bit.png"), nullptr);
}

// What writeTestPng hands libpng.
struct PngPlan {
  int w, h, colour, depth;
  bool interlaced, transparent;
  int entries;  // of the palette; 0 without one
  std::vector<png_color> palette;
  std::vector<png_byte> alphas;
  png_color_16 key{};
  std::vector<png_bytep> rows;
};

// Writes `plan` into `f` through libpng, which jumps back here on an error:
// everything with a destructor, and every value read after the jump, is
// made before, in the caller.
bool writeWithLibpng(FILE* f, PngPlan& plan) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, plan.w, plan.h, plan.depth, plan.colour,
               plan.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (plan.entries) {
    png_set_PLTE(png, info, plan.palette.data(), plan.entries);
    if (plan.transparent) png_set_tRNS(png, info, plan.alphas.data(), plan.entries, nullptr);
  } else if (plan.transparent) {
    png_set_tRNS(png, info, nullptr, 0, &plan.key);
  }
  png_write_info(png, info);
  png_write_image(png, plan.rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

// A PNG of every kind a server may send, written by libpng: `channels`
// samples of `depth` bits per pixel, a palette of 16 with some entries
// transparent, or one transparent colour.
bool writeTestPng(const std::string& path, int w, int h, int colour, int depth, bool interlaced, bool transparent) {
  const int channels = colour == PNG_COLOR_TYPE_RGB_ALPHA ? 4 : colour == PNG_COLOR_TYPE_RGB ? 3
                       : colour == PNG_COLOR_TYPE_GRAY_ALPHA ? 2 : 1;
  const int entries = colour == PNG_COLOR_TYPE_PALETTE ? std::min(1 << depth, 16) : 0;
  const int maxSample = entries ? entries - 1 : (1 << depth) - 1;
  std::vector<png_color> palette(16);
  std::vector<png_byte> alphas(16);
  for (int i = 0; i < 16; ++i) {
    palette[i] = {static_cast<png_byte>(i * 16), static_cast<png_byte>(255 - i * 9), static_cast<png_byte>(i * 7)};
    alphas[i] = static_cast<png_byte>(i % 3 == 0 ? 0 : i * 15);
  }
  const size_t rowBytes = (static_cast<size_t>(w) * channels * depth + 7) / 8;
  std::vector<std::vector<png_byte>> rows(h, std::vector<png_byte>(rowBytes));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int c = 0; c < channels; ++c) {
        const int sample = (x * 37 + y * 11 + c * 101 + x * y) % (maxSample + 1);
        const size_t bit = (static_cast<size_t>(x) * channels + c) * depth;
        if (depth == 16) {
          rows[y][bit / 8] = static_cast<png_byte>(sample >> 8);
          rows[y][bit / 8 + 1] = static_cast<png_byte>(sample & 0xff);
        } else {
          rows[y][bit / 8] |= static_cast<png_byte>(sample << (8 - depth - bit % 8));
        }
      }
  PngPlan plan{w, h, colour, depth, interlaced, transparent, entries, std::move(palette), std::move(alphas), {}, {}};
  for (auto& row : rows) plan.rows.push_back(row.data());
  plan.key.gray = plan.key.red = static_cast<png_uint_16>(maxSample);

  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool written = writeWithLibpng(f, plan);
  std::fclose(f);
  return written;
}

TEST(CanvasTest, PngFilesOfEveryKindDecodeAsCairoReadsThem) {
  TempHome home;
  struct Kind {
    int colour, depth;
    bool interlaced, transparent;
  } kinds[] = {
      {PNG_COLOR_TYPE_GRAY, 1, false, false},      {PNG_COLOR_TYPE_GRAY, 2, true, false},
      {PNG_COLOR_TYPE_GRAY, 4, false, true},       {PNG_COLOR_TYPE_GRAY, 8, false, false},
      {PNG_COLOR_TYPE_GRAY, 16, true, true},       {PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, false},
      {PNG_COLOR_TYPE_GRAY_ALPHA, 16, false, false}, {PNG_COLOR_TYPE_RGB, 8, true, false},
      {PNG_COLOR_TYPE_RGB, 8, false, true},        {PNG_COLOR_TYPE_RGB, 16, false, false},
      {PNG_COLOR_TYPE_RGB_ALPHA, 8, false, false}, {PNG_COLOR_TYPE_RGB_ALPHA, 8, true, false},
      {PNG_COLOR_TYPE_RGB_ALPHA, 16, false, false}, {PNG_COLOR_TYPE_PALETTE, 1, false, false},
      {PNG_COLOR_TYPE_PALETTE, 4, false, true},    {PNG_COLOR_TYPE_PALETTE, 8, true, true},
  };
  int n = 0;
  for (const Kind& k : kinds) {
    const std::string path = (AppFolders::home() / ("kind" + std::to_string(n++) + ".png")).string();
    SCOPED_TRACE(path);
    // Wide enough for a surface of its own mapping, and a few narrow ones.
    for (int w : {3, 160}) {
      ASSERT_TRUE(writeTestPng(path, w, 130, k.colour, k.depth, k.interlaced, k.transparent));
      Canvas canvas({8, 8}, 1);
      auto ours = canvas.loadImageFile(path);
      ASSERT_TRUE(ours);
      std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> theirs(
          cairo_image_surface_create_from_png(path.c_str()), cairo_surface_destroy);
      ASSERT_EQ(cairo_surface_status(theirs.get()), CAIRO_STATUS_SUCCESS);
      const cairo_format_t format = cairo_image_surface_get_format(theirs.get());
      ASSERT_EQ(cairo_image_surface_get_format(ours.get()), format);
      ASSERT_EQ(cairo_image_surface_get_width(ours.get()), w);
      ASSERT_EQ(cairo_image_surface_get_height(ours.get()), 130);
      const uint32_t mask = format == CAIRO_FORMAT_RGB24 ? 0x00FFFFFFu : 0xFFFFFFFFu;
      int differing = 0;
      for (int y = 0; y < 130; ++y)
        for (int x = 0; x < w; ++x) {
          auto at = [&](cairo_surface_t* s) {
            return reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s) +
                                                     y * cairo_image_surface_get_stride(s))[x] & mask;
          };
          differing += at(ours.get()) != at(theirs.get());
        }
      EXPECT_EQ(differing, 0) << w;

      // Decoded 2 and 4 times smaller each way, row by row or (interlaced)
      // whole and then made smaller: each pixel is the mean of its block of
      // cairo's premultiplied pixels, edge blocks of what is left.
      for (int shrink : {2, 4}) {
        auto small = canvas.loadImageFile(path, shrink);
        ASSERT_TRUE(small);
        const int sw = (w + shrink - 1) / shrink, sh = (130 + shrink - 1) / shrink;
        ASSERT_EQ(cairo_image_surface_get_format(small.get()), format);
        ASSERT_EQ(cairo_image_surface_get_width(small.get()), sw);
        ASSERT_EQ(cairo_image_surface_get_height(small.get()), sh);
        int wrong = 0;
        for (int by = 0; by < sh; ++by)
          for (int bx = 0; bx < sw; ++bx) {
            uint32_t sums[4] = {}, count = 0;
            for (int y = by * shrink; y < std::min(130, (by + 1) * shrink); ++y)
              for (int x = bx * shrink; x < std::min(w, (bx + 1) * shrink); ++x, ++count) {
                const uint32_t p = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(theirs.get()) +
                                                                     y * cairo_image_surface_get_stride(theirs.get()))[x];
                for (int c = 0; c < 4; ++c) sums[c] += (p >> (8 * c)) & 0xFF;
              }
            uint32_t want = 0;
            for (int c = 0; c < 4; ++c) want |= ((sums[c] + count / 2) / count) << (8 * c);
            const uint32_t got = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(small.get()) +
                                                                   by * cairo_image_surface_get_stride(small.get()))[bx];
            wrong += (got & mask) != (want & mask);
          }
        EXPECT_EQ(wrong, 0) << w << " at 1/" << shrink;
      }
    }
  }
}

TEST(CanvasTest, PicturesDrawnSmallerAreKeptAtTheSizeTheyAreDrawn) {
  // Four quarters of 64 x 64 pixels in four colours. Drawn into a box of 32
  // x 32 pixels it is decoded 4 times smaller each way, and each quarter
  // still shows its own colour; turned, its box is as long along its sides;
  // drawn at its own size it is decoded whole beside those.
  TempHome home;
  const std::string path = (AppFolders::home() / "quarters.png").string();
  const ui::Color colours[4] = {ui::Color::rgb(200, 30, 30), ui::Color::rgb(30, 160, 40), ui::Color::rgb(40, 60, 220),
                                ui::Color::rgb(240, 200, 20)};
  {
    Canvas source({128, 128}, 1);
    for (int q = 0; q < 4; ++q) source.fill({64.0 * (q % 2), 64.0 * (q / 2), 64, 64}, colours[q]);
    ASSERT_TRUE(source.writePng(path));
  }
  auto picture = ui::Image::withContentsOfFile(path);
  ASSERT_TRUE(picture);
  using Sizes = std::vector<std::pair<int, int>>;
  Canvas small({16, 16}, 2);
  small.drawImage(picture, {0, 0, 16, 16});
  EXPECT_EQ(decodedPictureSizes(path), (Sizes{{32, 32}}));
  for (int q = 0; q < 4; ++q) EXPECT_TRUE(near(small.pixel(8 + 16 * (q % 2), 8 + 16 * (q / 2)), colours[q], 0.01)) << q;

  Canvas turned({128, 128}, 1);
  turned.translate(64, 64);
  turned.concat(ui::AffineTransform::rotation(M_PI / 4));
  turned.drawImage(picture, {-20, -20, 40, 40});
  EXPECT_EQ(decodedPictureSizes(path), (Sizes{{32, 32}, {64, 64}}));

  Canvas whole({128, 128}, 1);
  whole.drawImage(picture, {0, 0, 128, 128});
  EXPECT_EQ(decodedPictureSizes(path), (Sizes{{32, 32}, {64, 64}, {128, 128}}));
  EXPECT_TRUE(near(whole.pixel(127, 127), colours[3], 0.01));
}

TEST(CanvasTest, DecodedPicturesStayWithinOneBudgetForTheProcess) {
  // Ten pictures of 2 MB each, drawn by one canvas after another and by one
  // canvas at once: only the budget's worth stays decoded. A picture larger
  // than the whole budget is drawn and not kept.
  TempHome home;
  auto picture = [&](int i, int side) {
    const std::string path = (AppFolders::home() / ("p" + std::to_string(i) + ".png")).string();
    EXPECT_TRUE(writeTestPng(path, side, side, PNG_COLOR_TYPE_GRAY, 1, false, false));
    return ui::Image::withContentsOfFile(path);
  };
  std::vector<ui::ImagePtr> pictures;
  for (int i = 0; i < 10; ++i) pictures.push_back(picture(i, 724));
  // Drawn at their own size: a smaller box would keep them smaller.
  Canvas together({100, 100}, 1);
  for (const auto& p : pictures) {
    Canvas alone({10, 10}, 1);
    alone.drawImage(p, {0, 0, 724, 724});
    together.drawImage(p, {0, 0, 724, 724});
    EXPECT_LE(decodedPictureBytes(), kDecodedPictureBudget);
  }
  EXPECT_GE(decodedPictureBytes(), kDecodedPictureBudget / 2);  // the ones drawn last stay
  const size_t before = decodedPictureBytes();
  auto giant = picture(10, 4096);
  together.drawImage(giant, {0, 0, 4096, 4096}, Fit::Fill, "giant");
  EXPECT_EQ(decodedPictureBytes(), before);
  EXPECT_FALSE(near(together.pixel(30, 60), ui::Color::rgb(236, 238, 241), 0.05));  // not the placeholder box
}

// A picture wholly outside the clip leaves no pixel and is not decoded; one
// that reaches into it by a point is decoded and drawn there.
TEST(CanvasTest, PicturesOutsideTheClipAreNotDecoded) {
  TempHome home;
  auto picture = [&](const std::string& name) {
    const std::string path = (AppFolders::home() / name).string();
    EXPECT_TRUE(writeTestPng(path, 200, 200, PNG_COLOR_TYPE_GRAY, 8, false, false));
    return ui::Image::withContentsOfFile(path);
  };
  Canvas canvas({100, 100}, 1);
  canvas.fill({0, 0, 100, 100}, ui::Color::white());
  canvas.save();
  canvas.clip({0, 0, 50, 50});
  const size_t before = decodedPictureBytes();
  for (const ui::Rect box : {ui::Rect{50, 0, 40, 40}, ui::Rect{0, 50, 40, 40}, ui::Rect{-40, -40, 40, 40}})
    canvas.drawImage(picture("out-" + std::to_string(box.x()) + "-" + std::to_string(box.y()) + ".png"), box);
  EXPECT_EQ(decodedPictureBytes(), before);
  for (int x : {55, 95}) EXPECT_TRUE(near(canvas.pixel(x, 20), ui::Color::white(), 0.01)) << x;

  canvas.drawImage(picture("in.png"), {49, 49, 40, 40});
  EXPECT_FALSE(near(canvas.pixel(49, 49), ui::Color::white(), 0.01));  // its one point inside
  EXPECT_TRUE(near(canvas.pixel(60, 60), ui::Color::white(), 0.01));   // the clip still holds
  canvas.restore();
}

TEST(CanvasTest, FillsBordersAndRoundedCornersAtScale) {
  Canvas canvas({100, 50}, 2);
  EXPECT_EQ(canvas.pixelWidth(), 200);
  EXPECT_EQ(canvas.pixelHeight(), 100);
  const ui::Color blue = ui::Color::rgb(87, 130, 243);
  canvas.fill({0, 0, 100, 50}, ui::Color::white());
  canvas.fill({10, 10, 80, 30}, blue, CornerRadii::all(6));
  canvas.border({10, 10, 80, 30}, ui::Color::black(), 1, CornerRadii::all(6));
  EXPECT_TRUE(near(canvas.pixel(100, 50), blue));
  EXPECT_TRUE(near(canvas.pixel(100, 21), ui::Color::black()));  // inside the 1-point border
  EXPECT_TRUE(near(canvas.pixel(100, 18), ui::Color::white()));  // not outside it
  EXPECT_TRUE(near(canvas.pixel(20, 20), ui::Color::white()));  // the rounded corner is cut away
  // Only the masked corner is rounded.
  canvas.fill({0, 0, 100, 50}, ui::Color::white());
  canvas.fill({10, 10, 80, 30}, blue, CornerRadii::masked(ui::kCornerTopLeft, {10, 10}));
  EXPECT_TRUE(near(canvas.pixel(20, 20), ui::Color::white()));
  EXPECT_TRUE(near(canvas.pixel(178, 20), blue));
  EXPECT_TRUE(near(canvas.pixel(20, 78), blue));
}

TEST(CanvasTest, AlphaGroupsAndClipping) {
  Canvas canvas({20, 20}, 1);
  canvas.fill({0, 0, 20, 20}, ui::Color::white());
  canvas.save();
  canvas.clip({0, 0, 10, 20});
  canvas.beginGroup();
  canvas.fill({0, 0, 20, 20}, ui::Color::black());
  canvas.endGroup(0.5);
  canvas.restore();
  EXPECT_TRUE(near(canvas.pixel(5, 5), ui::Color::white(0.5, 1), 0.03));
  EXPECT_TRUE(near(canvas.pixel(15, 5), ui::Color::white()));
}

TEST(CanvasTest, ChineseTextLeavesInkInItsBoxOnly) {
  Canvas canvas({200, 40}, 2);
  canvas.fill({0, 0, 200, 40}, ui::Color::white());
  TextBlock block;
  block.font = ui::Font::system(17);
  block.color = ui::Color::red();
  block.alignment = ui::TextAlignment::Center;
  canvas.drawText("手机号不能为空!", {0, 0, 200, 40}, block);
  // 7 wide and 1 narrow code point at 17 points: 127.5 points, centred.
  EXPECT_GT(inkIn(canvas, {36, 0, 128, 40}, ui::Color::white()), 400);
  EXPECT_EQ(inkIn(canvas, {0, 0, 34, 40}, ui::Color::white()), 0);
  EXPECT_EQ(inkIn(canvas, {166, 0, 34, 40}, ui::Color::white()), 0);
}

TEST(CanvasTest, RightAlignedTextEndsAtTheRightEdgeWhateverItsGlyphs) {
  // The model gives "-" and "+" the same advance; the font's minus is
  // narrower, and an amount with it must still end where the other ends.
  Canvas canvas({120, 60}, 2);
  canvas.fill({0, 0, 120, 60}, ui::Color::white());
  TextBlock block;
  block.font = ui::Font::system(17);
  block.color = ui::Color::black();
  block.alignment = ui::TextAlignment::Right;
  canvas.drawText("+50.00", {0, 0, 100, 30}, block);
  canvas.drawText("-3.35", {0, 30, 100, 30}, block);
  auto lastInkColumn = [&](int top, int bottom) {
    for (int x = canvas.pixelWidth() - 1; x >= 0; --x)
      for (int y = top; y < bottom; ++y)
        if (canvas.pixel(x, y).r < 0.5) return x;
    return -1;
  };
  const int plus = lastInkColumn(0, 60);
  const int minus = lastInkColumn(60, 120);
  ASSERT_GT(plus, 0);
  EXPECT_LE(plus, 200);
  EXPECT_NEAR(minus, plus, 2);  // a pixel of glyph bearing either way
}

TEST(CanvasTest, TextNarrowedIntoItsBoxKeepsItsAlignment) {
  // Ten W's are 85 points to the text model and far wider in the font: they
  // are narrowed (in steps, never wider than the model says) and still
  // start, centre or end where the alignment puts them.
  const struct {
    ui::TextAlignment alignment;
    double left, right;  // where the model puts the text, in points
  } cases[] = {
      {ui::TextAlignment::Left, 0, 85},
      {ui::TextAlignment::Center, 17.5, 102.5},
      {ui::TextAlignment::Right, 35, 120},
  };
  for (const auto& c : cases) {
    Canvas canvas({120, 30}, 2);
    canvas.fill({0, 0, 120, 30}, ui::Color::white());
    TextBlock block;
    block.font = ui::Font::system(17);
    block.color = ui::Color::black();
    block.alignment = c.alignment;
    canvas.drawText("WWWWWWWWWW", {0, 0, 120, 30}, block);
    int first = -1, last = -1;
    for (int x = 0; x < canvas.pixelWidth(); ++x)
      for (int y = 0; y < canvas.pixelHeight(); ++y)
        if (canvas.pixel(x, y).r < 0.5) {
          if (first < 0) first = x;
          last = x;
        }
    SCOPED_TRACE(static_cast<int>(c.alignment));
    ASSERT_GE(first, 0);
    // Ink inside the model's box; what the steps leave (a few pixels here)
    // lies after the text, before it, or half on each side.
    const int before = first - static_cast<int>(c.left * 2), after = static_cast<int>(c.right * 2) - 1 - last;
    EXPECT_GE(before, 0);
    EXPECT_GE(after, 0);
    const int off = c.alignment == ui::TextAlignment::Left    ? before
                    : c.alignment == ui::TextAlignment::Right ? after
                                                              : std::abs(before - after);
    EXPECT_LE(off, 1);
  }
}

TEST(CanvasTest, MissingImagesBecomeALabelledBox) {
  Canvas canvas({60, 60}, 2);
  canvas.fill({0, 0, 60, 60}, ui::Color::white());
  canvas.drawImage(nullptr, {10, 10, 40, 40}, Fit::Fill, "back");
  EXPECT_TRUE(near(canvas.pixel(30, 60), ui::Color::rgb(236, 238, 241), 0.05));
  EXPECT_GT(inkIn(canvas, {10, 10, 40, 40}, ui::Color::rgb(236, 238, 241)), 100);  // frame, cross and name
  EXPECT_TRUE(near(canvas.pixel(10, 10), ui::Color::white()));
  // A file that is not an image is drawn the same way.
  auto broken = ui::Image::withContentsOfFile("/nonexistent/x.png");
  canvas.drawImage(broken, {0, 0, 10, 10});
}

TEST(CanvasTest, ReplaysRecordedDrawing) {
  ui::GraphicsContext ctx({40, 40});
  ctx.setFillColor(ui::Color::green());
  ctx.fillEllipseInRect({0, 0, 20, 20});
  ctx.saveState();
  ctx.translate(20, 20);
  ctx.setStrokeColor(ui::Color::blue());
  ctx.setLineWidth(4);
  ctx.strokeRect({2, 2, 16, 16});
  ctx.restoreState();
  Canvas canvas({40, 40}, 1);
  canvas.replay(ctx.commands());
  EXPECT_TRUE(near(canvas.pixel(10, 10), ui::Color::green()));
  EXPECT_TRUE(near(canvas.pixel(1, 1), ui::Color::clear()));
  EXPECT_TRUE(near(canvas.pixel(22, 30), ui::Color::blue()));
  EXPECT_TRUE(near(canvas.pixel(30, 30), ui::Color::clear()));
}

TEST(CanvasTest, WritesAPngOfThePixelSize) {
  Canvas canvas({32, 16}, 3);
  canvas.fill({0, 0, 32, 16}, ui::Color::white());
  auto path = std::filesystem::temp_directory_path() / "canvas_test.png";
  ASSERT_TRUE(canvas.writePng(path.string()));
  int w = 0, h = 0;
  ASSERT_TRUE(ui::readImagePixelSize(path.string(), w, h));
  EXPECT_EQ(w, 96);
  EXPECT_EQ(h, 48);
  // Read back through the image cache of another canvas.
  Canvas other({96, 48}, 1);
  auto image = ui::Image::withContentsOfFile(path.string());
  ASSERT_TRUE(image);
  other.drawImage(image, {0, 0, 96, 48});
  EXPECT_TRUE(near(other.pixel(50, 20), ui::Color::white()));
  std::filesystem::remove(path);
}

TEST(CanvasTest, CropsBlursTintsAndGreysImagesFromTheirDescriptors) {
  ui::GraphicsContext ctx({40, 20});
  ctx.setFillColor(ui::Color::red());
  ctx.fillRect({0, 0, 20, 20});
  ctx.setFillColor(ui::Color::blue());
  ctx.fillRect({20, 0, 20, 20});
  auto image = ui::Image::drawn({40, 20}, 1, ctx.takeCommands());

  Canvas cropped({40, 20}, 1);
  cropped.drawImage(image->cropped({20, 0, 20, 20}), {0, 0, 40, 20});
  EXPECT_TRUE(near(cropped.pixel(2, 10), ui::Color::blue()));
  EXPECT_TRUE(near(cropped.pixel(37, 10), ui::Color::blue()));

  Canvas blurred({40, 20}, 1);
  blurred.drawImage(image->blurred(6, ui::Color::clear(), 1), {0, 0, 40, 20});
  ui::Color edge = blurred.pixel(20, 10);
  EXPECT_GT(edge.r, 0.2);  // the sharp edge spreads both ways
  EXPECT_GT(edge.b, 0.2);
  EXPECT_TRUE(near(blurred.pixel(1, 10), ui::Color::red()));  // far from it nothing changes
  EXPECT_TRUE(near(blurred.pixel(38, 10), ui::Color::blue()));

  // At scale 2 the blur is worked out at a pixel a point and drawn scaled:
  // it spreads the edge as far as at scale 1.
  Canvas blurred2({40, 20}, 2);
  blurred2.drawImage(image->blurred(6, ui::Color::clear(), 1), {0, 0, 40, 20});
  for (int x : {1, 14, 18, 20, 22, 26, 38}) {
    SCOPED_TRACE(x);
    EXPECT_TRUE(near(blurred2.pixel(2 * x, 20), blurred.pixel(x, 10), 0.08));
  }

  // Saturation 0 leaves the grey of red; a white tint at half alpha lies over it.
  Canvas grey({40, 20}, 1);
  grey.drawImage(image->blurred(0, ui::Color::white(1, 0.5), 0), {0, 0, 40, 20});
  const double g = (0.2126 + 1) / 2;
  EXPECT_TRUE(near(grey.pixel(5, 10), ui::Color::fractions(g, g, g), 0.03));
}

}  // namespace
}  // namespace platform::render

namespace platform::render {
namespace {

TEST(CanvasTest, TintedPictureKeepsItsShapeAndAClearTintChangesNothing) {
  Canvas source({20, 20}, 1);
  source.fill({0, 0, 10, 20}, ui::Color::red());
  const auto path = std::filesystem::temp_directory_path() / "canvas-tint-test.png";
  ASSERT_TRUE(source.writePng(path.string()));
  auto picture = ui::Image::withContentsOfFile(path.string());
  ASSERT_TRUE(picture);

  Canvas clear({20, 20}, 1);
  clear.drawImage(picture->tinted(ui::Color::clear(), ui::BlendMode::Overlay), {0, 0, 20, 20});
  EXPECT_TRUE(near(clear.pixel(5, 10), ui::Color::red()));

  Canvas green({20, 20}, 1);
  green.drawImage(picture->tinted(ui::Color::green(), ui::BlendMode::Overlay), {0, 0, 20, 20});
  EXPECT_TRUE(near(green.pixel(5, 10), ui::Color::green()));
  EXPECT_TRUE(near(green.pixel(15, 10), ui::Color::clear()));
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace platform::render

namespace platform::render {
namespace {

// A 20 x 20 picture with a red rim 5 points wide round a white middle,
// stretched into a wide box: with 5-point caps the rim keeps its width
// (the whole picture scaled would make the side rims 25 points wide).
TEST(CanvasTest, CapInsetsStretchOnlyTheMiddleOfAPicture) {
  ui::GraphicsContext drawing({20, 20});
  drawing.setFillColor(ui::Color::red());
  drawing.fillRect({0, 0, 20, 20});
  drawing.setFillColor(ui::Color::white());
  drawing.fillRect({5, 5, 10, 10});
  auto picture = ui::Image::drawn({20, 20}, 2, drawing.takeCommands());
  struct Case {
    double x, y;
    bool rim;
  };
  const Case wide[] = {{2, 20, true},  {10, 20, false}, {50, 20, false}, {90, 20, false},
                       {97, 20, true}, {50, 2, true},   {50, 37, true},  {8, 8, false}};
  for (double scale : {1.0, 2.0}) {
    Canvas canvas({100, 40}, scale);
    canvas.drawImage(picture->resizable({5, 5, 5, 5}), {0, 0, 100, 40});
    for (const Case& c : wide)
      EXPECT_TRUE(near(canvas.pixel(static_cast<int>(c.x * scale), static_cast<int>(c.y * scale)),
                       c.rim ? ui::Color::red() : ui::Color::white()))
          << c.x << "," << c.y << " at " << scale;
  }
  // Without caps the whole picture scales.
  Canvas plain({100, 40}, 1);
  plain.drawImage(picture, {0, 0, 100, 40});
  EXPECT_TRUE(near(plain.pixel(10, 20), ui::Color::red()));
  // Caps larger than the box shrink together.
  Canvas small({6, 6}, 2);
  small.drawImage(picture->resizable({5, 5, 5, 5}), {0, 0, 6, 6});
  EXPECT_TRUE(near(small.pixel(1, 1), ui::Color::red()));
}

}  // namespace
}  // namespace platform::render
