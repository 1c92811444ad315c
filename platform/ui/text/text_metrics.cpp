#include "platform/ui/text/text_metrics.h"

#include "platform/base/utf.h"
#include "platform/ui/text/attributed_string.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace ui::text {

bool isWide(char32_t cp) {
  struct R {
    char32_t lo, hi;
  };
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
  double a = isZeroWidth(cp) ? 0 : isWide(cp) ? kWideAdvance : kNarrowAdvance;
  a *= font.size;
  return font.isBold() ? a * kBoldFactor : a;
}

double lineHeight(const Font& font) { return kLineHeightFactor * font.size; }

namespace {
// Latin letters, digits and the common ideographs, the bulk of any text,
// may start and end lines; they are not looked up.
bool isFreeOfTheRule(char32_t cp) {
  return (cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z') || (cp >= '0' && cp <= '9') ||
         (cp >= 0x4E00 && cp <= 0x9FFF);
}
}  // namespace

bool mayStartLine(char32_t cp) {
  if (isFreeOfTheRule(cp)) return true;
  const auto c = static_cast<UChar32>(cp);
  switch (u_getIntPropertyValue(c, UCHAR_LINE_BREAK)) {
    case U_LB_CLOSE_PUNCTUATION:
    case U_LB_CLOSE_PARENTHESIS:
    case U_LB_EXCLAMATION:
    case U_LB_INFIX_NUMERIC:
    case U_LB_NONSTARTER:
    case U_LB_CONDITIONAL_JAPANESE_STARTER:
    case U_LB_INSEPARABLE:
    case U_LB_COMBINING_MARK:
    case U_LB_ZWJ:
      return false;
    case U_LB_QUOTATION:
      return u_charType(c) != U_FINAL_PUNCTUATION;
    default:
      return true;
  }
}

bool mayEndLine(char32_t cp) {
  if (isFreeOfTheRule(cp)) return true;
  const auto c = static_cast<UChar32>(cp);
  switch (u_getIntPropertyValue(c, UCHAR_LINE_BREAK)) {
    case U_LB_OPEN_PUNCTUATION:
      return false;
    case U_LB_QUOTATION:
      return u_charType(c) != U_INITIAL_PUNCTUATION;
    default:
      return true;
  }
}

namespace {

// A text shrunk to fit measures its width again from the scaled size, and the
// product can land a hair past the width: that is still a fit, not a cut.
constexpr double kFitSlack = 1e-9;

bool isBlank(char32_t cp) { return cp == ' ' || cp == '\t' || cp == 0x3000 || cp == 0xA0; }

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

size_t utf16Units(char32_t cp) { return cp >= 0x10000 ? 2 : 1; }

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
  if (b == e) {
    out.push_back({b, e});
    return;
  }
  size_t start = b;
  while (start < e) {
    double w = 0;
    size_t lastBreak = start;  // a later line may start here
    size_t lastAllowed = start;  // where the punctuation rule lets a too long word break
    size_t j = start;
    for (; j < e; ++j) {
      const Glyph& gl = g[j];
      if (j > start && mayBreakBetween(g[j - 1].cp, gl.cp)) {
        lastAllowed = j;
        if (charWrap || (isBlank(g[j - 1].cp) && !isBlank(gl.cp)) || isWide(gl.cp) || isWide(g[j - 1].cp))
          lastBreak = j;
      }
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
    size_t cut = lastBreak > start ? lastBreak : lastAllowed > start ? lastAllowed : j;
    out.push_back({start, cut});
    start = cut;
  }
}

struct Source {
  std::vector<Glyph> glyphs;
  std::vector<Font> fonts;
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
  if (g.empty()) return out;
  bool cut = false;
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
    double restWidth = widthOf(g, ln.begin, restEnd, true);
    if (truncating && last && (cut || restWidth > p.width + kFitSlack)) {
      const Font& f = ln.end > ln.begin ? src.fonts[g[ln.end - 1].fontIndex] : *src.defaultFont;
      double ell = advance(U'\u2026', f);
      double avail = p.width - ell;
      size_t e = restEnd;
      while (e > ln.begin && isBlank(g[e - 1].cp)) --e;
      size_t head = ln.begin, tail = e;  // kept: [ln.begin, head) and [tail, e)
      if (p.lineBreak == LineBreakMode::TruncateTail) {
        double acc = 0;
        while (head < e && acc + g[head].advance <= avail) acc += g[head++].advance;
        while (head > ln.begin && isBlank(g[head - 1].cp)) --head;
      } else if (p.lineBreak == LineBreakMode::TruncateHead) {
        double acc = 0;
        while (tail > ln.begin && acc + g[tail - 1].advance <= avail) acc += g[--tail].advance;
      } else {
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
      srcEnd = e;
      out.truncated = true;
    } else {
      size_t e = ln.end;
      w = widthOf(g, ln.begin, e, true);
      shown = textOf(g, ln.begin, e);
    }
    double lh = 0;
    for (size_t k = srcBegin; k < srcEnd; ++k) lh = std::max(lh, g[k].lineHeight);
    if (lh == 0) lh = lineHeight(*src.defaultFont);
    height += lh + (li > 0 ? p.lineSpacing : 0);
    out.lines.push_back(std::move(shown));
    out.lineWidths.push_back(w);
    size_t from = srcBegin < g.size() ? g[srcBegin].utf16Offset
                                      : (g.empty() ? 0 : g.back().utf16Offset + utf16Units(g.back().cp));
    size_t to = srcEnd < g.size() ? g[srcEnd].utf16Offset : g.back().utf16Offset + utf16Units(g.back().cp);
    if (srcEnd <= srcBegin) to = from;
    out.lineRanges.push_back({from, to - from});
    out.size.width = std::max(out.size.width, w);
  }
  out.size.height = height;
  if (cut) out.truncated = true;
  return out;
}

// One piece of the text in one font (a run of attributed text).
struct Segment {
  std::string_view text;
  size_t fontIndex;
};

// Calls fn(code point, byte offset, byte length) for each code point of
// `text`, without a copy of it.
template <class F>
void forEachCodePoint(std::string_view text, F&& fn) {
  for (size_t i = 0; i < text.size();) {
    char32_t cp;
    size_t len = platform::utf::decodeAt(text, i, cp);
    if (len == 0) cp = U'\uFFFD', len = 1;
    fn(cp, i, len);
    i += len;
  }
}

bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// A byte offset near `at` where decoding from the start also begins a code
// point: a byte that does not continue a sequence, searched towards `step`
// (-1 or +1) over at most three bytes (a sequence holds three at most).
size_t codePointStartNear(std::string_view text, size_t at, int step) {
  for (int k = 0; k < 4; ++k) {
    const size_t i = step < 0 ? at - std::min<size_t>(at, k) : at + k;
    if (i >= text.size()) return text.size();
    if (!isContinuationByte(text[i])) return i;
  }
  return at;
}

size_t utf16UnitsOf(std::string_view text) {
  size_t units = 0;
  forEachCodePoint(text, [&](char32_t cp, size_t, size_t) { units += utf16Units(cp); });
  return units;
}

void addGlyphs(Source& src, std::string_view text, size_t fontIndex, size_t& offset) {
  const Font& f = src.fonts[fontIndex];
  forEachCodePoint(text, [&](char32_t cp, size_t, size_t) {
    src.glyphs.push_back({cp, cp == '\n' ? 0 : advance(cp, f), lineHeight(f), offset, fontIndex});
    offset += utf16Units(cp);
  });
}

// Code points a line may hold beyond those that take width: combining marks
// and blanks hanging at its end. Texts with more lose nothing but those.
constexpr size_t kLineSlack = 32;

// Glyphs of the part of `segments` that can show in `p`. Only so many lines
// of a finite width are seen, each holding at most width / (narrowest
// advance) code points that take width, so a long text is cut after what
// one line more than those could hold (so that the cut is still seen). A
// truncated last line also gets the end of its paragraph, at its own UTF-16
// offsets.
void addVisibleGlyphs(Source& src, const std::vector<Segment>& segments, const LayoutParams& p) {
  size_t total = 0;
  for (const Segment& s : segments) total += s.text.size();
  double narrowest = std::numeric_limits<double>::infinity();
  for (const Segment& s : segments) narrowest = std::min(narrowest, advance('a', src.fonts[s.fontIndex]));
  size_t keep = total;
  if (p.numberOfLines > 0 && std::isfinite(p.width) && narrowest > 0) {
    const double perLine = std::floor(std::max(0.0, p.width) / narrowest) + 1 + kLineSlack;
    // UTF-8 takes at most four bytes per code point.
    const double bytes = 4 * perLine * (static_cast<double>(p.numberOfLines) + 1);
    if (bytes < static_cast<double>(total)) keep = static_cast<size_t>(bytes);
  }
  size_t offset = 0;
  size_t at = 0;  // of the segment's start in the whole text
  size_t cutSegment = segments.size(), cutAt = total;
  for (size_t i = 0; i < segments.size(); ++i) {
    const Segment& s = segments[i];
    if (at + s.text.size() <= keep) {
      addGlyphs(src, s.text, s.fontIndex, offset);
      at += s.text.size();
      continue;
    }
    const size_t end = codePointStartNear(s.text, keep - at, -1);
    addGlyphs(src, s.text.substr(0, end), s.fontIndex, offset);
    cutSegment = i;
    cutAt = end;
    break;
  }
  if (cutSegment == segments.size()) return;
  if (p.lineBreak != LineBreakMode::TruncateHead && p.lineBreak != LineBreakMode::TruncateMiddle &&
      p.lineBreak != LineBreakMode::TruncateTail)
    return;
  // The end of the paragraph the cut falls in: a last line's worth, which
  // the head and middle truncations keep and where a truncated line's range
  // ends.
  const double perLine = std::floor(std::max(0.0, p.width) / narrowest) + 1 + kLineSlack;
  const size_t tailBytes = static_cast<size_t>(4 * perLine);
  std::vector<Segment> rest;
  for (size_t i = cutSegment; i < segments.size(); ++i) {
    std::string_view t = segments[i].text.substr(i == cutSegment ? cutAt : 0);
    const size_t newline = t.find('\n');
    rest.push_back({t.substr(0, newline), segments[i].fontIndex});
    if (newline != std::string_view::npos) break;
  }
  size_t restBytes = 0;
  for (const Segment& s : rest) restBytes += s.text.size();
  size_t skip = restBytes > tailBytes ? restBytes - tailBytes : 0;
  for (const Segment& s : rest) {
    if (skip >= s.text.size()) {
      skip -= s.text.size();
      offset += utf16UnitsOf(s.text);
      continue;
    }
    const size_t from = codePointStartNear(s.text, skip, +1);
    skip = 0;
    offset += utf16UnitsOf(s.text.substr(0, from));
    addGlyphs(src, s.text.substr(from), s.fontIndex, offset);
  }
}

// Each paragraph on one line, as run() lays them out when there is no width
// to wrap in, read straight from the text: a long text costs no glyph per
// code point.
Layout unwrapped(const std::vector<Segment>& segments, const std::vector<Font>& fonts, const Font& defaultFont,
                 const LayoutParams& p, bool withLines = true) {
  struct Paragraph {
    size_t begin = 0, end = 0, visibleEnd = 0;  // byte offsets in the whole text; visibleEnd: before trailing blanks
    size_t units = 0, visibleUnits = 0, endUnits = 0;  // UTF-16 offsets of begin, visibleEnd and end
    size_t visibleCount = 0;                    // code points before visibleEnd
    double visibleWidth = 0;
    double lineHeight = 0, visibleLineHeight = 0;
    const Font* lastFont = nullptr;  // of the last code point
  };
  const size_t limit = p.numberOfLines > 0 ? static_cast<size_t>(p.numberOfLines) : SIZE_MAX;
  std::vector<Paragraph> paragraphs;
  bool more = false;  // lines past the limit
  bool any = false;
  size_t total = 0;
  for (const Segment& s : segments) total += s.text.size();
  size_t at = 0, units = 0;
  Paragraph cur;
  double width = 0, lh = 0;
  size_t count = 0;
  for (const Segment& s : segments) {
    if (more) break;
    const Font& f = fonts[s.fontIndex];
    forEachCodePoint(s.text, [&](char32_t cp, size_t i, size_t len) {
      if (more) return;
      any = true;
      if (cp == '\n') {
        cur.end = at + i;
        cur.endUnits = units;
        paragraphs.push_back(cur);
        cur = Paragraph{};
        cur.begin = cur.visibleEnd = at + i + len;
        cur.units = cur.visibleUnits = units + 1;
        width = lh = 0;
        count = 0;
        units += 1;
        if (paragraphs.size() == limit) more = true;  // known once something follows
        return;
      }
      width += advance(cp, f);
      lh = std::max(lh, lineHeight(f));
      ++count;
      units += utf16Units(cp);
      cur.lineHeight = lh;
      cur.lastFont = &f;
      if (!isBlank(cp)) {
        cur.visibleEnd = at + i + len;
        cur.visibleUnits = units;
        cur.visibleCount = count;
        cur.visibleWidth = width;
        cur.visibleLineHeight = lh;
      }
    });
    at += s.text.size();
  }
  Layout out;
  if (!any) return out;
  if (more) {
    // A trailing "\n" adds no line: only text after the last counted one does.
    more = paragraphs.back().end + 1 < total;
  } else if (cur.begin < total || paragraphs.empty()) {
    cur.end = total;
    cur.endUnits = units;
    paragraphs.push_back(cur);
  }
  // Bytes [from, to) of the whole text, as the glyphs would give them back.
  auto slice = [&](size_t from, size_t to) {
    std::string bytes;
    size_t base = 0;
    for (const Segment& s : segments) {
      const size_t a = std::max(from, base), b = std::min(to, base + s.text.size());
      if (a < b) bytes.append(s.text.substr(a - base, b - a));
      base += s.text.size();
      if (base >= to) break;
    }
    if (platform::utf::isValidUtf8(bytes)) return bytes;
    return platform::utf::fromCodePoints(platform::utf::toCodePoints(bytes));
  };
  const bool truncating = p.lineBreak == LineBreakMode::TruncateHead || p.lineBreak == LineBreakMode::TruncateTail ||
                          p.lineBreak == LineBreakMode::TruncateMiddle;
  const size_t shownCount = std::min(paragraphs.size(), limit);
  double height = 0;
  for (size_t li = 0; li < shownCount; ++li) {
    const Paragraph& para = paragraphs[li];
    const bool lastCut = li + 1 == shownCount && more;
    std::string shown;
    double w = para.visibleWidth;
    size_t toUnits;
    double lh;
    if (truncating && lastCut) {
      // Nothing limits the width, so the whole paragraph stays, with "…".
      const Font& f = para.lastFont ? *para.lastFont : defaultFont;
      w += advance(U'\u2026', f);
      std::string visible = withLines ? slice(para.begin, para.visibleEnd) : std::string();
      if (p.lineBreak == LineBreakMode::TruncateTail) {
        shown = visible + kEllipsis;
      } else if (p.lineBreak == LineBreakMode::TruncateHead) {
        shown = kEllipsis + visible;
      } else {
        // Kept from both ends in turn, starting on the left.
        const size_t left = (para.visibleCount + 1) / 2;
        size_t seen = 0, split = visible.size();
        forEachCodePoint(visible, [&](char32_t, size_t i, size_t) {
          if (seen++ == left) split = i;
        });
        shown = visible.substr(0, split) + kEllipsis + visible.substr(split);
      }
      toUnits = para.visibleUnits;
      lh = para.visibleLineHeight;
      out.truncated = true;
    } else {
      if (withLines) shown = slice(para.begin, para.end);
      toUnits = para.endUnits;
      lh = para.lineHeight;
    }
    if (lh == 0) lh = lineHeight(defaultFont);
    height += lh + (li > 0 ? p.lineSpacing : 0);
    out.lines.push_back(std::move(shown));
    out.lineWidths.push_back(w);
    out.lineRanges.push_back({para.units, toUnits - para.units});
    out.size.width = std::max(out.size.width, w);
  }
  out.size.height = height;
  if (more) out.truncated = true;
  return out;
}

}  // namespace

double width(std::string_view text, const Font& font) {
  double best = 0, w = 0;
  forEachCodePoint(text, [&](char32_t cp, size_t, size_t) {
    if (cp == '\n') {
      best = std::max(best, w);
      w = 0;
      return;
    }
    w += advance(cp, font);
  });
  return std::max(best, w);
}

Layout layout(std::string_view text, const Font& font, const LayoutParams& params) {
  std::vector<Font> fonts{font};
  const std::vector<Segment> segments{{text, 0}};
  if (!std::isfinite(params.width)) return unwrapped(segments, fonts, font, params);
  Source src;
  src.fonts = std::move(fonts);
  src.defaultFont = &font;
  addVisibleGlyphs(src, segments, params);
  return run(src, params);
}

Layout layout(const AttributedString& text, const LayoutParams& params, const Font& defaultFont) {
  Source src;
  src.defaultFont = &defaultFont;
  LayoutParams p = params;
  auto runs = text.runs();
  src.fonts.reserve(runs.size() + 1);
  src.fonts.push_back(defaultFont);
  std::vector<Segment> segments;
  segments.reserve(runs.size());
  for (size_t i = 0; i < runs.size(); ++i) {
    const auto& a = runs[i].attributes;
    src.fonts.push_back(a.font ? *a.font : defaultFont);
    segments.push_back({runs[i].text, src.fonts.size() - 1});
    if (i == 0 && a.paragraphStyle && p.lineSpacing == 0) p.lineSpacing = a.paragraphStyle->lineSpacing;
  }
  if (!std::isfinite(p.width)) return unwrapped(segments, src.fonts, defaultFont, p);
  addVisibleGlyphs(src, segments, p);
  return run(src, p);
}

Size layoutSize(std::string_view text, const Font& font, const LayoutParams& params) {
  if (std::isfinite(params.width)) return layout(text, font, params).size;
  return unwrapped({{text, 0}}, {font}, font, params, false).size;
}

Size layoutSize(const AttributedString& text, const LayoutParams& params, const Font& defaultFont) {
  if (std::isfinite(params.width)) return layout(text, params, defaultFont).size;
  LayoutParams p = params;
  auto runs = text.runs();
  std::vector<Font> fonts{defaultFont};
  std::vector<Segment> segments;
  for (size_t i = 0; i < runs.size(); ++i) {
    const auto& a = runs[i].attributes;
    fonts.push_back(a.font ? *a.font : defaultFont);
    segments.push_back({runs[i].text, fonts.size() - 1});
    if (i == 0 && a.paragraphStyle && p.lineSpacing == 0) p.lineSpacing = a.paragraphStyle->lineSpacing;
  }
  return unwrapped(segments, fonts, defaultFont, p, false).size;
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

std::string truncate(std::string_view text, const Font& font, double width, LineBreakMode mode) {
  Layout l = layout(text, font, {width, 1, mode, 0});
  return l.lines.empty() ? std::string() : l.lines.front();
}

double shrinkScale(std::string_view text, const Font& font, double availableWidth, double minimumScale) {
  double w = width(text, font);
  if (w <= availableWidth || w == 0) return 1;
  return std::clamp(availableWidth / w, std::min(std::max(minimumScale, 0.0), 1.0), 1.0);
}

}  // namespace ui::text
