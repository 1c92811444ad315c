#pragma once
// What a web page may ask of the client. Pages come from server replies
// (ads, goods pages, rules), so any server or page host chooses them; the
// layout engine recurses once per level of nesting, keeps an object for
// every element, word and blank, matches every rule against every element
// and lays tables out again at every level they are nested in. A page past
// any of these bounds is refused as a load error before it can cost more.
//
// measureHtml reads the page's bytes before any parser sees them: it keeps
// the stack of open elements the way an HTML parser builds it (end tags
// close up to their element, void elements and the usual implied end tags
// close at once, formatting elements closed early are opened again), which
// gives the tree's depth from above for ordinary pages; the tree the parser
// built is checked again (WebPage::checkTree) before it is laid out.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

struct WebPageLimits {
  // Elements inside each other (the JSON reader's cap on nesting, likewise).
  static constexpr size_t kMaxNesting = 512;
  // Elements of a page: the layout engine keeps some 1.5 kB for each.
  static constexpr size_t kMaxElements = 10000;
  // Words, blanks and wide characters of a page's text: some 300 bytes each.
  static constexpr size_t kMaxTextPieces = 50000;
  // Tables (and table parts standing on their own) inside each other: each
  // level lays out what it holds again, some three times over.
  static constexpr size_t kMaxTableNesting = 6;
  // Elements and pieces of text, each counted three times over for every
  // table it lies in: about 0.1 s of layout at most (a plain page of every
  // element and piece allowed counts 60,000).
  static constexpr size_t kMaxTableWork = 200000;
  // Style of every sheet, style element and attribute together.
  static constexpr size_t kMaxStyleBytes = 512 * 1024;
  static constexpr size_t kMaxStyleRules = 2048;
  // Combinators in one selector ("ul li > a" has two). Matching tries a
  // selector's left part on the ancestors (or siblings) of each element
  // again for every way of picking its parts, and parsing one reads it once
  // for each combinator: browsers keep selectors short likewise.
  static constexpr size_t kMaxSelectorCombinators = 16;
  // Selector tries while a page is styled: every rule is tried on every
  // element, and each ancestor or sibling a combinator tries is one more
  // (5,000 elements under 2,000 rules are ten million). About a second of
  // matching at most; a page stops being styled past it.
  static constexpr size_t kMaxSelectorWork = 10000000;
  // Columns and rows a table cell may span, as browsers clamp them (rows
  // never past the table's own); every cell of a table's grid, spanned or
  // not, counts towards kMaxTableWork like an element there.
  static constexpr int kMaxColumnSpan = 1000;
  static constexpr int kMaxRowSpan = 65534;
  // Style sheets linked and imported, and pictures, fetched for one page.
  static constexpr size_t kMaxStyleSheets = 16;
  static constexpr size_t kMaxPictures = 128;
};

// Which bound a page passed, if any.
enum class WebPageLimit {
  None,
  Nesting,
  Elements,
  TextPieces,
  TableNesting,
  TableWork,
  StyleBytes,
  StyleRules,
  SelectorCombinators,
  SelectorWork,
  StyleSheets,
  Pictures,
};
const char* toString(WebPageLimit limit);

// What the bytes of a page ask for. Counting stops once a bound is passed.
struct HtmlMeasure {
  size_t nesting = 0;  // the deepest the tree gets, html and body included
  size_t elements = 0;
  size_t textPieces = 0;
  size_t styleBytes = 0;  // of style elements and style attributes
  size_t styleRules = 0;  // of style elements
  size_t selectorCombinators = 0;  // the most of one selector of style elements
  WebPageLimit passed = WebPageLimit::None;
};
HtmlMeasure measureHtml(std::string_view html);

// Rules of a style sheet (each block of declarations counts, nested or not).
size_t countStyleRules(std::string_view css);
// The most combinators one selector of a style sheet has, read as the
// layout engine reads selectors (comments dropped, strings not looked at,
// brackets and parentheses kept whole), so it never finds fewer.
size_t mostSelectorCombinators(std::string_view css);
// The addresses a style sheet imports, as written, in order.
std::vector<std::string> styleImports(std::string_view css);

}  // namespace ui
