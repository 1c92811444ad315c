#pragma once
// A small RGBA canvas for the stand-in's drawn pictures (the style package's
// icons, the demo pictures): shapes given by an inside test in points,
// painted at a scale with smooth edges (each edge pixel is sampled 4 x 4
// times), written as a PNG. Header only; who includes it links zlib.
#include "platform/ui/images/png_file.h"

#include <sys/mman.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <new>
#include <string>
#include <type_traits>
#include <vector>

namespace sim {

struct Rgba {
  double r = 0, g = 0, b = 0, a = 1;  // 0..255, alpha 0..1
  static Rgba of(int r, int g, int b, double a = 1) { return {double(r), double(g), double(b), a}; }
  Rgba mixed(const Rgba& other, double t) const {
    return {r + (other.r - r) * t, g + (other.g - g) * t, b + (other.b - b) * t, a + (other.a - a) * t};
  }
};

// `value` (0 to 255) rounded to the nearest whole number, halves away from
// zero, as std::lround rounds it but without its call on every channel of
// every pixel. Below 0.5 adding a half could round up; above it the sum is
// exact or can not reach the next whole number.
inline unsigned char roundedByte(double value) {
  return static_cast<unsigned char>(value < 0.5 ? 0 : static_cast<int>(value + 0.5));
}

class Raster {
 public:
  // A clear picture of `width` x `height` points at `scale` pixels a point.
  Raster(double width, double height, double scale)
      : scale_(scale),
        w_(std::max(1, static_cast<int>(std::lround(width * scale)))),
        h_(std::max(1, static_cast<int>(std::lround(height * scale)))),
        px_(static_cast<size_t>(w_) * h_ * 4) {}

  int pixelWidth() const { return w_; }
  int pixelHeight() const { return h_; }

  // Paints `paint` (a colour, or a function of the point in points giving
  // one) where `inside(x, y)` holds, looking only within the box
  // (x0, y0)-(x1, y1) in points. Both are called for every pixel of the box:
  // they are inlined here, not called through a std::function.
  template <typename Inside, typename Paint>
  void fill(double x0, double y0, double x1, double y1, const Inside& inside, const Paint& paint) {
    const int px0 = std::clamp(static_cast<int>(std::floor(x0 * scale_)), 0, w_);
    const int py0 = std::clamp(static_cast<int>(std::floor(y0 * scale_)), 0, h_);
    const int px1 = std::clamp(static_cast<int>(std::ceil(x1 * scale_)), 0, w_);
    const int py1 = std::clamp(static_cast<int>(std::ceil(y1 * scale_)), 0, h_);
    if (px0 >= px1 || py0 >= py1) return;
    // The inside test at the pixels' corners, one line of corners above the
    // row and one below, each corner tested once for the pixels that share it.
    std::vector<char> above(static_cast<size_t>(px1 - px0 + 1)), below(above.size());
    const auto cornerLine = [&](int y, std::vector<char>& line) {
      for (int x = px0; x <= px1; ++x) line[x - px0] = inside(x / scale_, y / scale_);
    };
    cornerLine(py0, below);
    for (int y = py0; y < py1; ++y) {
      std::swap(above, below);
      cornerLine(y + 1, below);
      for (int x = px0; x < px1; ++x) {
        const double cx = (x + 0.5) / scale_, cy = (y + 0.5) / scale_;
        // The centre and four corners agree: the pixel is wholly in or out.
        const bool c = inside(cx, cy);
        const size_t k = x - px0;
        double cover;
        if (c == above[k] && c == above[k + 1] && c == below[k] && c == below[k + 1]) {
          cover = c ? 1 : 0;
        } else {
          int hits = 0;
          for (int j = 0; j < 4; ++j)
            for (int i = 0; i < 4; ++i)
              if (inside((x + (i + 0.5) / 4) / scale_, (y + (j + 0.5) / 4) / scale_)) ++hits;
          cover = hits / 16.0;
        }
        if (cover > 0) {
          if constexpr (std::is_same_v<Paint, Rgba>)
            blend(x, y, paint, cover);
          else
            blend(x, y, paint(cx, cy), cover);
        }
      }
    }
  }

  // The picture as an 8-bit RGBA PNG, deflated row by row at the fastest
  // level.
  std::string png() const {
    return ui::pngByRows(static_cast<uint32_t>(w_), static_cast<uint32_t>(h_), true, Z_BEST_SPEED,
                         [this](uint32_t y, unsigned char* rgba) {
                           for (int x = 0; x < w_; ++x, rgba += 4) {
                             const float* p = &px_[(static_cast<size_t>(y) * w_ + x) * 4];
                             const double a = p[3];
                             for (int c = 0; c < 3; ++c)
                               rgba[c] = a > 0 ? roundedByte(std::clamp(p[c] / a, 0.0, 255.0)) : 0;
                             rgba[3] = roundedByte(std::clamp(a, 0.0, 1.0) * 255);
                           }
                         });
  }

  // Inside tests of the usual shapes, in points.
  static auto circle(double cx, double cy, double r) {
    return [=](double x, double y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; };
  }
  static auto ellipse(double cx, double cy, double rx, double ry) {
    return [=](double x, double y) {
      const double dx = (x - cx) / rx, dy = (y - cy) / ry;
      return dx * dx + dy * dy <= 1;
    };
  }
  static auto ring(double cx, double cy, double r, double width) {
    return [=](double x, double y) {
      const double d = std::hypot(x - cx, y - cy);
      return d <= r + width / 2 && d >= r - width / 2;
    };
  }
  static auto roundRect(double x0, double y0, double x1, double y1, double r) {
    return [=](double x, double y) {
      if (x < x0 || x > x1 || y < y0 || y > y1) return false;
      const double dx = std::max({x0 + r - x, 0.0, x - (x1 - r)});
      const double dy = std::max({y0 + r - y, 0.0, y - (y1 - r)});
      return dx * dx + dy * dy <= r * r;
    };
  }
  // A convex or concave polygon by the even-odd rule.
  static auto polygon(std::vector<std::array<double, 2>> points) {
    return [points = std::move(points)](double x, double y) {
      bool in = false;
      for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const auto& a = points[i];
        const auto& b = points[j];
        if ((a[1] > y) != (b[1] > y) && x < (b[0] - a[0]) * (y - a[1]) / (b[1] - a[1]) + a[0]) in = !in;
      }
      return in;
    };
  }
  // A stroke of `width` along the segment from (x0, y0) to (x1, y1), round ends.
  static auto segment(double x0, double y0, double x1, double y1, double width) {
    return [=](double x, double y) {
      const double vx = x1 - x0, vy = y1 - y0;
      const double len2 = vx * vx + vy * vy;
      double t = len2 > 0 ? ((x - x0) * vx + (y - y0) * vy) / len2 : 0;
      t = std::clamp(t, 0.0, 1.0);
      const double dx = x - (x0 + t * vx), dy = y - (y0 + t * vy);
      return dx * dx + dy * dy <= width * width / 4;
    };
  }

 private:
  void blend(int x, int y, const Rgba& c, double cover) {
    float* p = &px_[(static_cast<size_t>(y) * w_ + x) * 4];
    const double a = std::clamp(c.a * cover, 0.0, 1.0);
    // Premultiplied "over".
    p[0] = static_cast<float>(c.r * a + p[0] * (1 - a));
    p[1] = static_cast<float>(c.g * a + p[1] * (1 - a));
    p[2] = static_cast<float>(c.b * a + p[2] * (1 - a));
    p[3] = static_cast<float>(a + p[3] * (1 - a));
  }

  double scale_;
  int w_, h_;
  // Floats in a mapping of their own, zeroed: a large picture's pixels go
  // back to the system when it is done instead of staying in the heap.
  class Pixels {
   public:
    explicit Pixels(size_t count) : bytes_(std::max<size_t>(count, 1) * sizeof(float)) {
      // Populated at once: writing the PNG reads every page, and one call
      // costs far less than a fault for each.
      void* data = mmap(nullptr, bytes_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
      if (data == MAP_FAILED) throw std::bad_alloc();
      data_ = static_cast<float*>(data);
    }
    ~Pixels() { munmap(data_, bytes_); }
    Pixels(const Pixels&) = delete;
    Pixels& operator=(const Pixels&) = delete;
    float& operator[](size_t i) { return data_[i]; }
    const float& operator[](size_t i) const { return data_[i]; }

   private:
    size_t bytes_;
    float* data_;
  };
  Pixels px_;  // premultiplied, colour 0..255 times alpha, alpha 0..1
};

}  // namespace sim
