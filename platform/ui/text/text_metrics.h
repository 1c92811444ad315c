#pragma once
// The one text metric model of the toolkit. Layout code, tests, the renderer
// and the app all measure text through these functions, so a screen lays out
// the same everywhere.
//
// The model:
//   - Advance of one code point at font size s:
//       wide (CJK ideographs, kana, hangul, full-width forms and punctuation
//       such as "，" and "。", CJK symbols, emoji)         s
//       zero-width (combining marks, zero-width joiners and spaces,
//       variation selectors, emoji skin-tone modifiers, controls)  0
//       everything else (Latin, digits, ASCII punctuation, "…", tab)  s / 2
//   - Bold multiplies every advance by 17/16.
//   - Line height is 1.25 * s; a paragraph's line spacing is added between
//     lines (not after the last one). Lines of mixed fonts take the tallest.
//   - Wrapping within a width:
//       word wrapping breaks after blanks and on either side of a wide code
//       point; character wrapping breaks between any two code points. In
//       both, closing punctuation never starts a line and opening
//       punctuation never ends one (mayStartLine, mayEndLine). A word longer
//       than the width is broken between code points where that rule
//       allows, else anywhere. Every line holds at least one code point. Blanks at the end of a line hang
//       outside the width and do not count toward it. "\n" always breaks.
//   - Truncation puts "…" (a narrow code point) at the head, middle or tail
//     of the last visible line, keeping as much text as fits; clipping cuts
//     nothing (the text is drawn past the edge and clipped).
//   - Only what can show is laid out: with a line limit and a width, a text
//     is read as far as one line more than the lines could hold (a line
//     holding at most 32 code points besides those that take width), plus
//     the end of the paragraph a truncated last line keeps.
//   - Shrink-to-fit scales the font size by width / single-line width,
//     never below the minimum scale factor and never above 1.
// Results are exact (no rounding); views that size themselves to text round
// up to whole points, as the platform's labels do.
#include "platform/ui/text/font.h"
#include "platform/ui/views/geometry.h"

#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

enum class LineBreakMode { WordWrap, CharWrap, Clip, TruncateHead, TruncateTail, TruncateMiddle };
enum class TextAlignment { Left, Center, Right, Justified, Natural };

class AttributedString;

struct TextRange {
  size_t location = 0;
  size_t length = 0;
  size_t end() const { return location + length; }
  bool operator==(const TextRange&) const = default;
};

namespace text {

constexpr double kWideAdvance = 1.0;
constexpr double kNarrowAdvance = 0.5;
constexpr double kBoldFactor = 17.0 / 16.0;
constexpr double kLineHeightFactor = 1.25;
constexpr double kUnlimited = std::numeric_limits<double>::infinity();
inline constexpr const char* kEllipsis = "\u2026";

bool isWide(char32_t cp);
bool isZeroWidth(char32_t cp);
double advance(char32_t cp, const Font& font);
double lineHeight(const Font& font);

// The punctuation rule of line breaking, by the Unicode line-breaking
// classes: closing punctuation ("，", "。", "！", "）", "」", "…", ")", "!"),
// non-starters ("：", "；", small kana), closing quotes and combining marks
// never start a line; opening punctuation ("（", "《", "(") and opening
// quotes never end one. Labels and web pages wrap by this one rule.
bool mayStartLine(char32_t cp);
bool mayEndLine(char32_t cp);
// Whether a line may end after `before` with the next starting at `after`
// as far as that rule goes (blanks and word boundaries aside).
inline bool mayBreakBetween(char32_t before, char32_t after) { return mayEndLine(before) && mayStartLine(after); }

// Width of the widest line ("\n" separates lines) laid out on one line each.
double width(std::string_view text, const Font& font);

struct LayoutParams {
  double width = kUnlimited;           // the available width
  int numberOfLines = 0;               // 0 = no limit
  LineBreakMode lineBreak = LineBreakMode::WordWrap;
  double lineSpacing = 0;
};

struct Layout {
  std::vector<std::string> lines;      // the texts shown, line by line ("…" included)
  std::vector<double> lineWidths;
  std::vector<TextRange> lineRanges;   // the source text each line shows, in UTF-16 units
  Size size;                           // widest line, total height
  bool truncated = false;              // text was cut (by lines or by "…")
};

Layout layout(std::string_view text, const Font& font, const LayoutParams& params);
// The same for attributed text: each run measures in its own font; line
// spacing comes from the paragraph style of the first run (as the platform
// does for a single paragraph) unless params says more.
Layout layout(const AttributedString& text, const LayoutParams& params, const Font& defaultFont);
// Only the size of those layouts; without a width this reads the text once
// and keeps none of it.
Size layoutSize(std::string_view text, const Font& font, const LayoutParams& params);
Size layoutSize(const AttributedString& text, const LayoutParams& params, const Font& defaultFont);

// Height of the text wrapped to `width` (no line limit unless given).
double wrappedHeight(std::string_view text, const Font& font, double width,
                     LineBreakMode mode = LineBreakMode::WordWrap, double lineSpacing = 0, int numberOfLines = 0);
// Size of the text within `max` (line-fragment layout; fractions kept).
Size boundingSize(std::string_view text, const Font& font, Size max,
                  LineBreakMode mode = LineBreakMode::WordWrap, double lineSpacing = 0, int numberOfLines = 0);
// The text of one line cut to `width` with "…" by `mode`.
std::string truncate(std::string_view text, const Font& font, double width, LineBreakMode mode);
// The scale (minimumScale..1) at which the single-line text fits `width`.
double shrinkScale(std::string_view text, const Font& font, double width, double minimumScale);

}  // namespace text
}  // namespace ui
