/*
 * Estimates text size from classes of code points rather than from real glyph outlines, then wraps
 * and truncates with the same numbers. Both layout() overloads flatten their input into a Source,
 * one measured glyph per code point, and hand it to run(), which splits it at newlines, wraps each
 * paragraph, applies the line limit and ellipsis, and fills the Layout. wrappedHeight(),
 * boundingSize() and truncate() pick their answers out of a layout() result, while width() and
 * shrinkScale() only add up advances and never wrap. Nothing is kept between calls.
 */
#include "platform/ui/text_metrics.h"

#include "platform/base/utf.h"
#include "platform/ui/attributed_string.h"

#include <algorithm>
#include <cmath>

namespace ui::text {

bool isWide(char32_t cp) {
  struct R {
    char32_t lo, hi;
  };
  // Both ends of a range are inclusive. The gap from 0x1F3FB to 0x1F3FF is deliberate:
  // isZeroWidth() claims those emoji skin tones, so an emoji with a tone is as wide as one emoji.
  static constexpr R kWide[] = {
      {0x1100, 0x115F},   {0x2E80, 0x303E},   {0x3041, 0x33FF},   {0x3400, 0x4DBF},   {0x4E00, 0x9FFF},
      {0xA000, 0xA4CF},   {0xAC00, 0xD7A3},   {0xF900, 0xFAFF},   {0xFE30, 0xFE4F},   {0xFF00, 0xFF60},
      {0xFFE0, 0xFFE6},   {0x1F000, 0x1F3FA}, {0x1F400, 0x1FAFF}, {0x20000, 0x3FFFD},
  };
  for (auto r : kWide)
    if (cp >= r.lo && cp <= r.hi) return true;
  return false;
}

bool isZeroWidth(char32_t cp) {
  // Tab lies below 0x20, so it has to leave before the control character test or it would lose its
  // width.
  if (cp == '\t') return false;
  if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F)) return true;
  struct R {
    char32_t lo, hi;
  };
  static constexpr R kZero[] = {
      {0x0300, 0x036F}, {0x200B, 0x200F}, {0x2060, 0x2064},   {0x20D0, 0x20FF},   {0xFE00, 0xFE0F},
      {0xFEFF, 0xFEFF}, {0x1F3FB, 0x1F3FF}, {0xE0020, 0xE007F}, {0xE0100, 0xE01EF},
  };
  for (auto r : kZero)
    if (cp >= r.lo && cp <= r.hi) return true;
  return false;
}

double advance(char32_t cp, const Font& font) {
  // Zero width is tested first and wins over wide. At bold 16 a wide code point comes to 16 x
  // 17/16 = 17 and a narrow one to 8.5.
  double a = isZeroWidth(cp) ? 0 : isWide(cp) ? kWideAdvance : kNarrowAdvance;
  a *= font.size;
  return font.isBold() ? a * kBoldFactor : a;
}

double lineHeight(const Font& font) { return kLineHeightFactor * font.size; }

namespace {

// A text shrunk to fit measures its width again from the scaled size, and the
// product can land a hair past the width: that is still a fit, not a cut.
constexpr double kFitSlack = 1e-9;

bool isBlank(char32_t cp) { return cp == ' ' || cp == '\t' || cp == 0x3000 || cp == 0xA0; }

// One code point with its measurements taken up front, so wrapping never goes back to the fonts. A
// combining mark is a glyph of its own with advance 0.
struct Glyph {
  char32_t cp;
  double advance;
  double lineHeight;
  size_t utf16Offset;  // in the source text
  size_t fontIndex;  // into Source::fonts
};

struct Line {
  size_t begin, end;  // glyph indexes [begin, end)
};

// Code points from 0x10000 up take a surrogate pair in UTF-16.
size_t utf16Units(char32_t cp) { return cp >= 0x10000 ? 2 : 1; }

// With hangBlanks, trailing blanks are left out: "hello " at size 10 measures 25, not 30.
double widthOf(const std::vector<Glyph>& g, size_t b, size_t e, bool hangBlanks) {
  if (hangBlanks)
    while (e > b && isBlank(g[e - 1].cp)) --e;
  double w = 0;
  for (size_t i = b; i < e; ++i) w += g[i].advance;
  return w;
}

// Breaks glyphs [b, e) of one paragraph into lines of at most `width`.
void wrapParagraph(const std::vector<Glyph>& g, size_t b, size_t e, double width, bool charWrap,
                   std::vector<Line>& out) {
  // An empty paragraph still yields a line, which is how "a\n\nb" becomes three lines.
  if (b == e) {
    out.push_back({b, e});
    return;
  }
  size_t start = b;
  while (start < e) {
    double w = 0;
    size_t lastBreak = start;  // a later line may start here
    size_t j = start;
    for (; j < e; ++j) {
      const Glyph& gl = g[j];
      if (j > start && !charWrap) {
        // Words break after a run of blanks, so the blanks stay at the end of the earlier line.
        if (isBlank(g[j - 1].cp) && !isBlank(gl.cp)) lastBreak = j;
        // Wide code points need no blank: a line may break on either side of one.
        if (isWide(gl.cp) || isWide(g[j - 1].cp)) lastBreak = std::max(lastBreak, j);
      }
      // A blank never starts a new line itself, but its advance counts against the next visible
      // glyph. "hello world" at size 10 and width 30 reaches 30 with the blank, so 'w' would make
      // 35 and the line ends as "hello ".
      if (isBlank(gl.cp)) {  // blanks hang past the edge
        w += gl.advance;
        continue;
      }
      // Blanks before a visible code point count again.
      if (j > start && w + gl.advance > width + kFitSlack) break;
      w += gl.advance;
    }
    if (j >= e) {
      out.push_back({start, e});
      break;
    }
    // A word longer than the line has no break to go back to and is cut at j: ten letters of 5 in
    // a width of 20 give "abcd" first. Both choices lie past start, since the overflow test needs
    // j > start, so the loop always advances.
    size_t cut = (!charWrap && lastBreak > start) ? lastBreak : j;
    out.push_back({start, cut});
    start = cut;
  }
}

struct Source {
  std::vector<Glyph> glyphs;
  std::vector<Font> fonts;
  // Borrowed, so the font must outlive run(). It supplies the height of lines that have no glyphs.
  const Font* defaultFont;
};

std::string textOf(const std::vector<Glyph>& g, size_t b, size_t e) {
  std::u32string cps;
  for (size_t i = b; i < e; ++i) cps.push_back(g[i].cp);
  return platform::utf::fromCodePoints(cps);
}

Layout run(const Source& src, const LayoutParams& p) {
  const auto& g = src.glyphs;
  bool charWrap = p.lineBreak == LineBreakMode::CharWrap;
  std::vector<Line> lines;
  std::vector<size_t> paragraphEnd;  // per line: end of its paragraph
  size_t b = 0;
  // The extra step at i == g.size() closes the last paragraph, which has no newline after it.
  for (size_t i = 0; i <= g.size(); ++i) {
    if (i == g.size() || g[i].cp == '\n') {
      if (i == g.size() && i == b && !lines.empty()) break;  // a trailing "\n" adds no line
      size_t before = lines.size();
      wrapParagraph(g, b, i, p.width, charWrap, lines);
      for (size_t k = before; k < lines.size(); ++k) paragraphEnd.push_back(i);
      b = i + 1;
    }
  }
  Layout out;
  // Empty text gives an empty Layout with no lines, although the loop above made a blank one for
  // it.
  if (g.empty()) return out;
  bool cut = false;
  // Zero or less means no limit.
  if (p.numberOfLines > 0 && lines.size() > static_cast<size_t>(p.numberOfLines)) {
    lines.resize(p.numberOfLines);
    cut = true;
  }
  bool truncating = p.lineBreak == LineBreakMode::TruncateHead || p.lineBreak == LineBreakMode::TruncateTail ||
                    p.lineBreak == LineBreakMode::TruncateMiddle;
  double height = 0;
  for (size_t li = 0; li < lines.size(); ++li) {
    Line ln = lines[li];
    bool last = li + 1 == lines.size();
    std::string shown;
    double w;
    size_t srcBegin = ln.begin, srcEnd = ln.end;
    // The last visible line of a cut or overlong text carries the ellipsis.
    size_t restEnd = last && cut ? paragraphEnd[li] : ln.end;
    // Blanks hanging past the edge do not count, so they alone never bring on an ellipsis.
    double restWidth = widthOf(g, ln.begin, restEnd, true);
    if (truncating && last && (cut || restWidth > p.width + kFitSlack)) {
      const Font& f = ln.end > ln.begin ? src.fonts[g[ln.end - 1].fontIndex] : *src.defaultFont;
      double ell = advance(U'\u2026', f);
      // At size 10 and width 35 the ellipsis takes 5 and leaves 30, room for three wide glyphs. If
      // this is negative no glyph is kept and the ellipsis stands alone.
      double avail = p.width - ell;
      size_t e = restEnd;
      while (e > ln.begin && isBlank(g[e - 1].cp)) --e;
      size_t head = ln.begin, tail = e;  // kept: [ln.begin, head) and [tail, e)
      if (p.lineBreak == LineBreakMode::TruncateTail) {
        // Takes glyphs from the front while they fit, then drops blanks that would stand before
        // the ellipsis.
        double acc = 0;
        while (head < e && acc + g[head].advance <= avail) acc += g[head++].advance;
        while (head > ln.begin && isBlank(g[head - 1].cp)) --head;
      } else if (p.lineBreak == LineBreakMode::TruncateHead) {
        double acc = 0;
        while (tail > ln.begin && acc + g[tail - 1].advance <= avail) acc += g[--tail].advance;
      } else {
        // Takes glyphs from the two ends in turn, front first, and stops at the first that does
        // not fit. With 30 available, "正在加载数据" keeps 正, 据, 在 and gives "正在…据".
        double acc = 0;
        bool left = true;
        while (head < tail) {
          size_t k = left ? head : tail - 1;
          if (acc + g[k].advance > avail) break;
          acc += g[k].advance;
          left ? ++head : --tail;
          left = !left;
        }
      }
      shown = textOf(g, ln.begin, head) + kEllipsis + textOf(g, tail, e);
      w = widthOf(g, ln.begin, head, false) + ell + widthOf(g, tail, e, false);
      // The line's range and height cover the elided glyphs too, not just those shown.
      srcEnd = e;
      out.truncated = true;
    } else {
      size_t e = ln.end;
      w = widthOf(g, ln.begin, e, true);
      shown = textOf(g, ln.begin, e);
    }
    double lh = 0;
    for (size_t k = srcBegin; k < srcEnd; ++k) lh = std::max(lh, g[k].lineHeight);
    // A blank line has no glyph to take a height from.
    if (lh == 0) lh = lineHeight(*src.defaultFont);
    height += lh + (li > 0 ? p.lineSpacing : 0);
    out.lines.push_back(std::move(shown));
    out.lineWidths.push_back(w);
    size_t from = srcBegin < g.size() ? g[srcBegin].utf16Offset
                                      : (g.empty() ? 0 : g.back().utf16Offset + utf16Units(g.back().cp));
    size_t to = srcEnd < g.size() ? g[srcEnd].utf16Offset : g.back().utf16Offset + utf16Units(g.back().cp);
    // A blank line reports an empty range at its own position.
    if (srcEnd <= srcBegin) to = from;
    out.lineRanges.push_back({from, to - from});
    out.size.width = std::max(out.size.width, w);
  }
  out.size.height = height;
  // A line limit that drops lines counts as truncation in the modes without an ellipsis as well.
  if (cut) out.truncated = true;
  return out;
}

// The caller's offset carries on from run to run, so offsets refer to the whole text. Newlines
// become glyphs too, because run() looks for them and they take up one unit.
void addGlyphs(Source& src, std::string_view text, size_t fontIndex, size_t& offset) {
  for (char32_t cp : platform::utf::toCodePoints(text)) {
    const Font& f = src.fonts[fontIndex];
    src.glyphs.push_back({cp, cp == '\n' ? 0 : advance(cp, f), lineHeight(f), offset, fontIndex});
    offset += utf16Units(cp);
  }
}

}  // namespace

// Gives the widest of the newline-separated lines. Trailing blanks count here, unlike in the
// widths layout() reports.
double width(std::string_view text, const Font& font) {
  double best = 0, w = 0;
  for (char32_t cp : platform::utf::toCodePoints(text)) {
    if (cp == '\n') {
      best = std::max(best, w);
      w = 0;
      continue;
    }
    w += advance(cp, font);
  }
  return std::max(best, w);
}

Layout layout(std::string_view text, const Font& font, const LayoutParams& params) {
  Source src;
  src.fonts.push_back(font);
  src.defaultFont = &font;
  size_t offset = 0;
  addGlyphs(src, text, 0, offset);
  return run(src, params);
}

Layout layout(const AttributedString& text, const LayoutParams& params, const Font& defaultFont) {
  Source src;
  src.defaultFont = &defaultFont;
  LayoutParams p = params;
  auto runs = text.runs();
  src.fonts.reserve(runs.size() + 1);
  // The default font takes index 0, so the font of run i sits at i + 1.
  src.fonts.push_back(defaultFont);
  size_t offset = 0;
  for (size_t i = 0; i < runs.size(); ++i) {
    const auto& a = runs[i].attributes;
    src.fonts.push_back(a.font ? *a.font : defaultFont);
    addGlyphs(src, runs[i].text, src.fonts.size() - 1, offset);
    // A non-zero spacing from the caller wins; otherwise the first run's paragraph style sets it
    // for the whole text.
    if (i == 0 && a.paragraphStyle && p.lineSpacing == 0) p.lineSpacing = a.paragraphStyle->lineSpacing;
  }
  return run(src, p);
}

double wrappedHeight(std::string_view text, const Font& font, double width, LineBreakMode mode, double lineSpacing,
                     int numberOfLines) {
  return layout(text, font, {width, numberOfLines, mode, lineSpacing}).size.height;
}

Size boundingSize(std::string_view text, const Font& font, Size max, LineBreakMode mode, double lineSpacing,
                  int numberOfLines) {
  Layout l = layout(text, font, {max.width, numberOfLines, mode, lineSpacing});
  Size s = l.size;
  // Only whole lines that fit the height count (at least one).
  if (s.height > max.height && !l.lines.empty()) {
    // Every line has the same height here because there is one font. Three lines of 12.5 against a
    // maximum of 30 leave two, 25 high, and the width is then taken from those two alone.
    double lh = lineHeight(font), h = lh;
    size_t n = 1;
    while (n < l.lines.size() && h + lineSpacing + lh <= max.height) h += lineSpacing + lh, ++n;
    s.height = h;
    double w = 0;
    for (size_t i = 0; i < n; ++i) w = std::max(w, l.lineWidths[i]);
    s.width = w;
  }
  return s;
}

// With a limit of one line, text after the first newline is dropped, and an ellipsis marks it in
// the truncating modes.
std::string truncate(std::string_view text, const Font& font, double width, LineBreakMode mode) {
  Layout l = layout(text, font, {width, 1, mode, 0});
  return l.lines.empty() ? std::string() : l.lines.front();
}

double shrinkScale(std::string_view text, const Font& font, double availableWidth, double minimumScale) {
  double w = width(text, font);
  if (w <= availableWidth || w == 0) return 1;
  // The floor is brought into 0 to 1 first, since std::clamp needs its lower bound not to exceed
  // the upper. Text 50 wide in 25 gives 0.5, or 0.7 if that is the minimum.
  return std::clamp(availableWidth / w, std::min(std::max(minimumScale, 0.0), 1.0), 1.0);
}

}  // namespace ui::text
