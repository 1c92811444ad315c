#pragma once
// Colours as red, green, blue and alpha fractions (0..1), made from 8-bit
// components or fractions, with the platform's named system colours.
#include <cstdint>
#include <string>

namespace ui {

struct Color {
  double r = 0;
  double g = 0;
  double b = 0;
  double a = 0;
  bool operator==(const Color&) const = default;

  // 8-bit components (0..255) and an alpha fraction.
  static Color rgb(int red, int green, int blue, double alpha = 1.0) {
    return {red / 255.0, green / 255.0, blue / 255.0, alpha};
  }
  static Color fractions(double red, double green, double blue, double alpha = 1.0) { return {red, green, blue, alpha}; }
  static Color white(double w, double alpha) { return {w, w, w, alpha}; }

  // The system's named colours.
  static Color clear() { return {0, 0, 0, 0}; }
  static Color black() { return {0, 0, 0, 1}; }
  static Color white() { return {1, 1, 1, 1}; }
  static Color red() { return {1, 0, 0, 1}; }
  static Color green() { return {0, 1, 0, 1}; }
  static Color blue() { return {0, 0, 1, 1}; }
  static Color yellow() { return {1, 1, 0, 1}; }
  static Color cyan() { return {0, 1, 1, 1}; }
  static Color magenta() { return {1, 0, 1, 1}; }
  static Color orange() { return {1, 0.5, 0, 1}; }
  static Color purple() { return {0.5, 0, 0.5, 1}; }
  static Color brown() { return {0.6, 0.4, 0.2, 1}; }
  static Color gray() { return {0.5, 0.5, 0.5, 1}; }
  static Color lightGray() { return {2.0 / 3, 2.0 / 3, 2.0 / 3, 1}; }
  static Color darkGray() { return {1.0 / 3, 1.0 / 3, 1.0 / 3, 1}; }
  static Color groupTableViewBackground() { return {239 / 255.0, 239 / 255.0, 244 / 255.0, 1}; }

  Color withAlpha(double alpha) const { return {r, g, b, alpha}; }
  bool isClear() const { return a == 0; }

  // Components rounded to 8 bits.
  int red8() const;
  int green8() const;
  int blue8() const;
  int alpha8() const;
  // "#RRGGBB" or "#RRGGBBAA" when alpha is below 1; for dumps and messages.
  std::string hex() const;
};

}  // namespace ui
