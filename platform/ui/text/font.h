#pragma once
// A font is a size and a weight; the system font is the only family the
// screens use. Its metrics come from text_metrics.h.
#include <string>

namespace ui {

struct Font {
  enum class Weight { Regular, Bold };

  double size = 17;
  Weight weight = Weight::Regular;
  // Empty for the system font; a named font keeps its name for the renderer
  // and measures like the system font of its weight.
  std::string name;

  bool operator==(const Font&) const = default;

  static Font system(double size) { return {size, Weight::Regular, {}}; }
  static Font boldSystem(double size) { return {size, Weight::Bold, {}}; }
  static Font named(std::string name, double size, Weight weight = Weight::Regular) {
    return {size, weight, std::move(name)};
  }

  bool isBold() const { return weight == Weight::Bold; }
  Font withSize(double s) const { return {s, weight, name}; }
  // Height of one line (see text_metrics.h).
  double lineHeight() const;
  std::string description() const;
};

}  // namespace ui
