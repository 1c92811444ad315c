#pragma once
// Text with runs of attributes. Ranges count UTF-16 code units, as the
// platform counts them; a range past the end is clamped to the text.
#include "platform/ui/views/color.h"
#include "platform/ui/text/font.h"
#include "platform/ui/text/text_metrics.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace ui {

// Underline and strike-through styles (the platform's numbering).
enum LineStyle : int { kLineStyleNone = 0, kLineStyleSingle = 1, kLineStyleThick = 2, kLineStyleDouble = 9 };

struct ParagraphStyle {
  double lineSpacing = 0;
  double paragraphSpacing = 0;
  TextAlignment alignment = TextAlignment::Natural;
  LineBreakMode lineBreakMode = LineBreakMode::WordWrap;
  double firstLineHeadIndent = 0;
  double headIndent = 0;
  bool operator==(const ParagraphStyle&) const = default;
};

// Unset members mean "not given here": the label's own font or colour shows.
struct TextAttributes {
  std::optional<Font> font{};
  std::optional<Color> foregroundColor{};
  std::optional<Color> backgroundColor{};
  std::optional<int> strikethroughStyle{};
  std::optional<Color> strikethroughColor{};
  std::optional<int> underlineStyle{};
  std::optional<Color> underlineColor{};
  std::optional<ParagraphStyle> paragraphStyle{};
  std::optional<double> kern{};
  std::optional<double> baselineOffset{};

  bool operator==(const TextAttributes&) const = default;
  bool empty() const { return *this == TextAttributes{}; }
  // Members set in `other` replace ours.
  void merge(const TextAttributes& other);
};

struct AttributedRun {
  TextRange range;
  TextAttributes attributes;
  std::string text;
};

class AttributedString {
 public:
  AttributedString() = default;
  explicit AttributedString(std::string text, TextAttributes attributes = {});

  const std::string& string() const { return text_; }
  // Length in UTF-16 code units.
  size_t length() const { return length_; }

  void addAttributes(const TextAttributes& attributes, TextRange range);
  void setAttributes(const TextAttributes& attributes, TextRange range);
  void removeAllAttributes(TextRange range) { setAttributes({}, range); }

  void append(const AttributedString& other);
  void append(const std::string& text, const TextAttributes& attributes = {});
  // Replaces the UTF-16 range with text that takes the attributes of the
  // range's first unit (or of the unit before, at the end).
  void replaceCharacters(TextRange range, const std::string& text);

  TextAttributes attributesAt(size_t index, TextRange* effectiveRange = nullptr) const;
  // Maximal runs of equal attributes, in order, covering the whole text.
  std::vector<AttributedRun> runs() const;
  AttributedString substring(TextRange range) const;

  bool operator==(const AttributedString& other) const;

 private:
  struct Segment {
    size_t length;  // UTF-16 units
    TextAttributes attributes;
  };
  TextRange clamp(TextRange r) const;
  // Splits so that a segment boundary falls at `at`; returns its segment index.
  size_t splitAt(size_t at);
  void normalize();

  std::string text_;
  size_t length_ = 0;
  std::vector<Segment> segments_;
};

}  // namespace ui
