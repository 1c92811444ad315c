#include "platform/ui/web/web_page_limits.h"

#include "platform/ui/text/text_metrics.h"

#include <algorithm>
#include <array>

namespace ui {

const char* toString(WebPageLimit limit) {
  switch (limit) {
    case WebPageLimit::None: return "none";
    case WebPageLimit::Nesting: return "nesting";
    case WebPageLimit::Elements: return "elements";
    case WebPageLimit::TextPieces: return "text pieces";
    case WebPageLimit::TableNesting: return "table nesting";
    case WebPageLimit::TableWork: return "table work";
    case WebPageLimit::StyleBytes: return "style bytes";
    case WebPageLimit::StyleRules: return "style rules";
    case WebPageLimit::SelectorCombinators: return "selector combinators";
    case WebPageLimit::SelectorWork: return "selector work";
    case WebPageLimit::StyleSheets: return "style sheets";
    case WebPageLimit::Pictures: return "pictures";
  }
  return "?";
}

namespace {

bool isHtmlBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

template <size_t N>
bool isOneOf(std::string_view name, const std::array<std::string_view, N>& names) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

constexpr std::array<std::string_view, 20> kVoid = {
    "area", "base", "br", "col", "embed", "hr", "img", "input", "keygen", "link",
    "meta", "param", "source", "track", "wbr", "basefont", "bgsound", "frame", "image", "menuitem"};
// Their text is one piece of raw text, up to their own end tag.
constexpr std::array<std::string_view, 8> kRawText = {"script", "style", "xmp", "iframe",
                                                      "noembed", "noframes", "textarea", "title"};
constexpr std::array<std::string_view, 14> kFormatting = {"a",      "b",     "big",   "code", "em", "font", "i",
                                                          "nobr",   "s",     "small", "strike", "strong", "tt", "u"};
// Formatting elements opened before one of these are not opened again inside it.
constexpr std::array<std::string_view, 7> kMarkers = {"applet", "object", "marquee", "td", "th", "caption", "template"};
constexpr std::array<std::string_view, 38> kClosesParagraph = {
    "address", "article", "aside",   "blockquote", "center", "details",  "dialog", "dir",  "div",    "dl",
    "fieldset", "figcaption", "figure", "footer", "form",  "h1",       "h2",     "h3",   "h4",     "h5",
    "h6",      "header",  "hgroup",  "hr",         "main",   "menu",     "nav",    "ol",   "p",      "pre",
    "section", "summary", "ul",      "li",         "dd",     "dt",       "listing", "table"};
constexpr std::array<std::string_view, 6> kHeadings = {"h1", "h2", "h3", "h4", "h5", "h6"};
constexpr std::array<std::string_view, 9> kScopeEdges = {"applet", "caption", "html",   "table", "td",
                                                         "th",     "marquee", "object", "template"};

// The tree an HTML parser builds from the tags, kept only as deep as it gets.
class TreeDepth {
 public:
  explicit TreeDepth(HtmlMeasure& measure) : m_(measure) {
    m_.elements = 3;  // html, head and body are always there
    m_.nesting = kBase;
  }

  bool over() const { return m_.passed != WebPageLimit::None; }

  void start(const std::string& name, bool selfClosing) {
    if (!count(m_.elements, WebPageLimits::kMaxElements, WebPageLimit::Elements)) return;
    if (name == "html" || name == "head" || name == "body") return;  // merged into the ones there
    if (foreign_ > 0) {
      if (!selfClosing) push(name);
      return;
    }
    if (isOneOf(name, kClosesParagraph)) closeParagraph();
    if (isOneOf(name, kHeadings) && !open_.empty() && isOneOf(open_.back(), kHeadings)) popTo(open_.size() - 1);
    if (name == "li") closeItem({"li"}, {"ul", "ol"});
    if (name == "dd" || name == "dt") closeItem({"dd", "dt"}, {"dl"});
    if (name == "option" || name == "optgroup") {
      if (!open_.empty() && open_.back() == "option") popTo(open_.size() - 1);
      if (name == "optgroup" && !open_.empty() && open_.back() == "optgroup") popTo(open_.size() - 1);
    }
    if ((name == "a" || name == "nobr") && activeAfterMarker(name) >= 0) end(name);
    if (name == "button") {
      if (long at = inScope("button"); at >= 0) popTo(static_cast<size_t>(at));
    }
    if (startTablePart(name)) return;
    if (isOneOf(name, kVoid)) return;
    if (!isOneOf(name, kClosesParagraph)) reconstruct();
    push(name);
    if (name == "svg" || name == "math") {
      ++foreign_;
      if (selfClosing) popTo(open_.size() - 1);
      return;
    }
    if (isOneOf(name, kFormatting)) active_.push_back({name, true});
    if (isOneOf(name, kMarkers)) active_.push_back({"", true});
  }

  void end(const std::string& name) {
    if (name == "html" || name == "body" || name == "head") return;
    if (name == "br") {  // read as <br>
      count(m_.elements, WebPageLimits::kMaxElements, WebPageLimit::Elements);
      return;
    }
    if (foreign_ == 0 && isOneOf(name, kFormatting)) {
      long entry = activeAfterMarker(name);
      if (entry >= 0) {
        const bool onStack = active_[static_cast<size_t>(entry)].onStack;
        active_.erase(active_.begin() + entry);
        if (onStack) {
          if (long at = lastOpen(name); at >= 0) popTo(static_cast<size_t>(at));
        }
        return;
      }
    }
    if (long at = lastOpen(name); at >= 0) popTo(static_cast<size_t>(at));
  }

  // Text: every blank, every wide character, every word and character
  // reference is a piece; text reopens formatting elements closed early.
  void text(std::string_view run) {
    bool inWord = false;
    bool visible = false;
    for (size_t i = 0; i < run.size();) {
      const unsigned char c = static_cast<unsigned char>(run[i]);
      size_t len = 1;
      char32_t cp = c;
      if (c >= 0xC0) {
        len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
        cp = c & (0x7F >> len);
        for (size_t k = 1; k < len && i + k < run.size(); ++k) cp = (cp << 6) | (run[i + k] & 0x3F);
      }
      i += len;
      if (isHtmlBlank(static_cast<char>(c))) {
        inWord = false;
        if (!count(m_.textPieces, WebPageLimits::kMaxTextPieces, WebPageLimit::TextPieces)) return;
        continue;
      }
      visible = true;
      if (c == '&' || text::isWide(cp) || !inWord) {
        if (!count(m_.textPieces, WebPageLimits::kMaxTextPieces, WebPageLimit::TextPieces)) return;
      }
      inWord = !text::isWide(cp);
    }
    if (visible && foreign_ == 0) reconstruct();
  }

  void comment() { count(m_.elements, WebPageLimits::kMaxElements, WebPageLimit::Elements); }

 private:
  static constexpr size_t kBase = 2;  // html and body
  struct Entry {
    std::string name;  // empty: a marker
    bool onStack;
  };

  bool count(size_t& n, size_t limit, WebPageLimit which) {
    if (over()) return false;
    if (++n > limit) m_.passed = which;
    return !over();
  }

  void push(const std::string& name) {
    if (over()) return;
    open_.push_back(name);
    m_.nesting = std::max(m_.nesting, kBase + open_.size());
    if (m_.nesting > WebPageLimits::kMaxNesting) m_.passed = WebPageLimit::Nesting;
  }

  // Closes the element at `at` and everything opened inside it.
  void popTo(size_t at) {
    while (open_.size() > at) {
      const std::string name = std::move(open_.back());
      open_.pop_back();
      if (name == "svg" || name == "math") foreign_ -= foreign_ > 0 ? 1 : 0;
      if (isOneOf(name, kMarkers)) {
        while (!active_.empty()) {
          const bool marker = active_.back().name.empty();
          active_.pop_back();
          if (marker) break;
        }
      } else if (isOneOf(name, kFormatting)) {
        for (auto it = active_.rbegin(); it != active_.rend(); ++it)
          if (it->name == name && it->onStack) {
            it->onStack = false;
            break;
          }
      }
    }
  }

  long lastOpen(const std::string& name) const {
    for (size_t i = open_.size(); i-- > 0;)
      if (open_[i] == name) return static_cast<long>(i);
    return -1;
  }

  long inScope(const std::string& name) const {
    for (size_t i = open_.size(); i-- > 0;) {
      if (open_[i] == name) return static_cast<long>(i);
      if (isOneOf(open_[i], kScopeEdges)) return -1;
    }
    return -1;
  }

  long activeAfterMarker(const std::string& name) const {
    for (size_t i = active_.size(); i-- > 0;) {
      if (active_[i].name.empty()) return -1;
      if (active_[i].name == name) return static_cast<long>(i);
    }
    return -1;
  }

  void closeParagraph() {
    for (size_t i = open_.size(); i-- > 0;) {
      if (open_[i] == "p") return popTo(i);
      if (open_[i] == "button" || isOneOf(open_[i], kScopeEdges)) return;
    }
  }

  void closeItem(std::initializer_list<std::string_view> items, std::initializer_list<std::string_view> lists) {
    for (size_t i = open_.size(); i-- > 0;) {
      if (std::find(items.begin(), items.end(), open_[i]) != items.end()) return popTo(i);
      if (std::find(lists.begin(), lists.end(), open_[i]) != lists.end() || isOneOf(open_[i], kScopeEdges)) return;
    }
  }

  // Table parts close their open siblings and bring the row group and row
  // they need; a table directly in a table ends the first one.
  bool startTablePart(const std::string& name) {
    const bool group = name == "tbody" || name == "thead" || name == "tfoot";
    const bool cell = name == "td" || name == "th";
    if (!group && !cell && name != "tr" && name != "table" && name != "caption" && name != "colgroup") return false;
    long table = -1;
    for (size_t i = open_.size(); i-- > 0;) {
      if (open_[i] == "table") {
        table = static_cast<long>(i);
        break;
      }
      if (open_[i] == "template" || open_[i] == "html") break;
    }
    if (name == "table") {
      if (table >= 0 && static_cast<size_t>(table) + 1 >= open_.size()) popTo(static_cast<size_t>(table));
      else if (table >= 0 && (open_.back() == "tbody" || open_.back() == "thead" || open_.back() == "tfoot" ||
                              open_.back() == "tr"))
        popTo(static_cast<size_t>(table));
      push(name);
      return true;
    }
    if (table < 0) return true;  // outside a table these are dropped
    if (cell) {
      for (size_t i = open_.size(); i-- > static_cast<size_t>(table) + 1;)
        if (open_[i] == "td" || open_[i] == "th") {
          popTo(i);
          break;
        }
    }
    // Back to the table or, for rows and cells, to the row group or row they go in.
    const auto keeps = [&](const std::string& n) {
      if (n == "table") return true;
      if (name == "tr") return n == "tbody" || n == "thead" || n == "tfoot";
      if (cell) return n == "tr" || n == "tbody" || n == "thead" || n == "tfoot";
      return false;
    };
    while (!open_.empty() && !keeps(open_.back())) popTo(open_.size() - 1);
    if ((name == "tr" || cell) && !open_.empty() && open_.back() == "table") implied("tbody");
    if (cell && !open_.empty() && open_.back() != "tr") implied("tr");
    push(name);
    if (cell || name == "caption") active_.push_back({"", true});
    return true;
  }

  void implied(const std::string& name) {
    if (count(m_.elements, WebPageLimits::kMaxElements, WebPageLimit::Elements)) push(name);
  }

  // Formatting elements closed by the end of another element come back
  // before the next text or element, nested as they were.
  void reconstruct() {
    if (active_.empty() || active_.back().name.empty() || active_.back().onStack) return;
    size_t from = active_.size() - 1;
    while (from > 0 && !active_[from - 1].name.empty() && !active_[from - 1].onStack) --from;
    for (size_t i = from; i < active_.size() && !over(); ++i) {
      if (!count(m_.elements, WebPageLimits::kMaxElements, WebPageLimit::Elements)) return;
      push(active_[i].name);
      active_[i].onStack = true;
    }
  }

  HtmlMeasure& m_;
  std::vector<std::string> open_;
  std::vector<Entry> active_;
  size_t foreign_ = 0;  // svg and math elements open
};

size_t findCaseless(std::string_view text, std::string_view what, size_t from) {
  for (size_t i = from; i + what.size() <= text.size(); ++i) {
    size_t k = 0;
    while (k < what.size() && asciiLower(text[i + k]) == what[k]) ++k;
    if (k == what.size()) return i;
  }
  return std::string_view::npos;
}

// Reads the attributes of a tag from `i` (just after its name) to its ">";
// returns the offset after it (the text's end for a tag left open) and
// whether the tag closed itself. Style attributes add to `styleBytes`.
size_t readAttributes(std::string_view html, size_t i, bool& selfClosing, size_t& styleBytes) {
  selfClosing = false;
  while (i < html.size()) {
    const char c = html[i];
    if (c == '>') return i + 1;
    if (isHtmlBlank(c)) {
      ++i;
      continue;
    }
    if (c == '/') {
      selfClosing = i + 1 < html.size() && html[i + 1] == '>';
      ++i;
      continue;
    }
    selfClosing = false;
    const size_t nameStart = i++;
    while (i < html.size() && !isHtmlBlank(html[i]) && html[i] != '/' && html[i] != '>' && html[i] != '=') ++i;
    std::string name(html.substr(nameStart, i - nameStart));
    std::transform(name.begin(), name.end(), name.begin(), asciiLower);
    while (i < html.size() && isHtmlBlank(html[i])) ++i;
    if (i >= html.size() || html[i] != '=') continue;
    ++i;
    while (i < html.size() && isHtmlBlank(html[i])) ++i;
    size_t valueStart = i, valueEnd;
    if (i < html.size() && (html[i] == '"' || html[i] == '\'')) {
      const size_t close = html.find(html[i], i + 1);
      valueStart = i + 1;
      valueEnd = close == std::string_view::npos ? html.size() : close;
      i = close == std::string_view::npos ? html.size() : close + 1;
    } else {
      while (i < html.size() && !isHtmlBlank(html[i]) && html[i] != '>') ++i;
      valueEnd = i;
    }
    if (name == "style") styleBytes += valueEnd - valueStart;
  }
  return html.size();
}

bool overStyle(HtmlMeasure& m) {
  if (m.styleBytes > WebPageLimits::kMaxStyleBytes) m.passed = WebPageLimit::StyleBytes;
  else if (m.styleRules > WebPageLimits::kMaxStyleRules) m.passed = WebPageLimit::StyleRules;
  else if (m.selectorCombinators > WebPageLimits::kMaxSelectorCombinators) m.passed = WebPageLimit::SelectorCombinators;
  return m.passed != WebPageLimit::None;
}

// Skips CSS comments and strings at `i`; returns the offset after them, or
// `i` when none starts there.
size_t skipCssComment(std::string_view css, size_t i) {
  if (css.compare(i, 2, "/*") == 0) {
    const size_t end = css.find("*/", i + 2);
    return end == std::string_view::npos ? css.size() : end + 2;
  }
  if (css[i] == '"' || css[i] == '\'') {
    for (size_t k = i + 1; k < css.size(); ++k) {
      if (css[k] == '\\') ++k;
      else if (css[k] == css[i] || css[k] == '\n') return k + 1;
    }
    return css.size();
  }
  return i;
}

}  // namespace

HtmlMeasure measureHtml(std::string_view html) {
  HtmlMeasure m;
  TreeDepth tree(m);
  size_t i = 0;
  while (i < html.size() && !tree.over()) {
    const size_t lt = html.find('<', i);
    if (lt != i) {
      const size_t end = lt == std::string_view::npos ? html.size() : lt;
      tree.text(html.substr(i, end - i));
      i = end;
      continue;
    }
    const char next = i + 1 < html.size() ? html[i + 1] : '\0';
    if (html.compare(i, 4, "<!--") == 0) {
      const size_t end = html.find("-->", i + 4);
      i = end == std::string_view::npos ? html.size() : end + 3;
      tree.comment();
      continue;
    }
    if (next == '!' || next == '?') {
      const size_t end = html.find('>', i);
      i = end == std::string_view::npos ? html.size() : end + 1;
      continue;
    }
    const bool closing = next == '/';
    const size_t nameStart = i + (closing ? 2 : 1);
    if (nameStart >= html.size() || !isAsciiLetter(html[nameStart])) {
      if (closing) {  // "</>" and "</3": dropped up to ">"
        const size_t end = html.find('>', i);
        i = end == std::string_view::npos ? html.size() : end + 1;
      } else {
        tree.text("<");
        ++i;
      }
      continue;
    }
    size_t k = nameStart;
    while (k < html.size() && !isHtmlBlank(html[k]) && html[k] != '/' && html[k] != '>') ++k;
    std::string name(html.substr(nameStart, k - nameStart));
    std::transform(name.begin(), name.end(), name.begin(), asciiLower);
    bool selfClosing = false;
    size_t styleBytes = 0;
    i = readAttributes(html, k, selfClosing, styleBytes);
    m.styleBytes += styleBytes;
    if (overStyle(m)) break;
    if (i >= html.size() && (html.empty() || html.back() != '>')) break;  // a tag cut off at the end is dropped
    if (closing) {
      tree.end(name);
      continue;
    }
    tree.start(name, selfClosing);
    if (name == "plaintext") {
      tree.text(html.substr(i));
      break;
    }
    if (!isOneOf(name, kRawText)) continue;
    // Raw text up to the element's own end tag.
    size_t close = i;
    while ((close = findCaseless(html, "</" + name, close)) != std::string_view::npos) {
      const size_t after = close + 2 + name.size();
      if (after >= html.size() || isHtmlBlank(html[after]) || html[after] == '/' || html[after] == '>') break;
      ++close;
    }
    const std::string_view content = html.substr(i, close == std::string_view::npos ? std::string_view::npos : close - i);
    if (name == "style") {
      m.styleBytes += content.size();
      m.styleRules += countStyleRules(content);
      m.selectorCombinators = std::max(m.selectorCombinators, mostSelectorCombinators(content));
      if (overStyle(m)) break;
    } else if (name == "textarea" || name == "title") {
      tree.text(content);
    }
    if (close == std::string_view::npos) break;
    const size_t end = html.find('>', close);
    i = end == std::string_view::npos ? html.size() : end + 1;
    tree.end(name);
  }
  return m;
}

size_t countStyleRules(std::string_view css) {
  size_t rules = 0;
  for (size_t i = 0; i < css.size();) {
    const size_t after = skipCssComment(css, i);
    if (after != i) {
      i = after;
      continue;
    }
    if (css[i++] == '{') ++rules;
  }
  return rules;
}

std::vector<std::string> styleImports(std::string_view css) {
  std::vector<std::string> out;
  for (size_t i = 0; i < css.size();) {
    const size_t after = skipCssComment(css, i);
    if (after != i) {
      i = after;
      continue;
    }
    if (css[i] != '@' || findCaseless(css.substr(i, 7), "@import", 0) != 0) {
      ++i;
      continue;
    }
    i += 7;
    while (i < css.size() && isHtmlBlank(css[i])) ++i;
    bool wrapped = false;
    if (findCaseless(css.substr(i, 4), "url(", 0) == 0) {
      wrapped = true;
      i += 4;
      while (i < css.size() && isHtmlBlank(css[i])) ++i;
    }
    std::string address;
    if (i < css.size() && (css[i] == '"' || css[i] == '\'')) {
      const char quote = css[i];
      const size_t end = css.find(quote, i + 1);
      address = std::string(css.substr(i + 1, end == std::string_view::npos ? std::string_view::npos : end - i - 1));
      i = end == std::string_view::npos ? css.size() : end + 1;
    } else if (wrapped) {
      const size_t end = css.find(')', i);
      address = std::string(css.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i));
      while (!address.empty() && isHtmlBlank(address.back())) address.pop_back();
      i = end == std::string_view::npos ? css.size() : end + 1;
    }
    if (!address.empty()) out.push_back(std::move(address));
  }
  return out;
}

}  // namespace ui

namespace ui {

namespace {

// The style sheet without its comments, as the layout engine removes them:
// the first "/*" to the next "*/", again from the start (so a comment can
// be closed up around one taken out), an open one to the end.
std::string withoutCssComments(std::string_view css) {
  std::string out;
  out.reserve(css.size());
  for (size_t i = 0; i < css.size(); ++i) {
    if (css[i] == '*' && !out.empty() && out.back() == '/') {
      out.pop_back();
      const size_t end = css.find("*/", i + 1);
      if (end == std::string_view::npos) break;
      i = end + 1;
      continue;
    }
    out += css[i];
  }
  return out;
}

bool isCssBlank(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }
bool isCombinatorChar(char c) { return c == ' ' || c == '\t' || c == '>' || c == '+' || c == '~'; }

// The most combinators of the selectors of one rule's prelude: runs of
// blanks and combinator characters between two parts, in each piece
// between commas. Brackets are not looked into, so a blank inside one counts too.
size_t preludeCombinators(std::string_view prelude) {
  size_t most = 0, runs = 0;
  bool afterPart = false, inRun = false;
  for (char c : prelude) {
    if (c == ',') {
      most = std::max(most, runs);
      runs = 0;
      afterPart = inRun = false;
    } else if (isCombinatorChar(c)) {
      inRun = afterPart;
    } else {
      if (inRun) ++runs;  // a run between two parts
      afterPart = true;
      inRun = false;
    }
  }
  return std::max(most, runs);
}

}  // namespace

size_t mostSelectorCombinators(std::string_view css) {
  const std::string text = withoutCssComments(css);
  const std::string_view all(text);
  constexpr size_t npos = std::string_view::npos;
  // Worked out once, so that at-rules inside at-rules cost no more to read
  // than their bytes: the "}" closing each "{" and the last "}" up to each byte.
  std::vector<size_t> closing(all.size(), npos), lastClose(all.size(), npos);
  std::vector<size_t> open;
  for (size_t i = 0; i < all.size(); ++i) {
    if (all[i] == '{') open.push_back(i);
    if (all[i] == '}' && !open.empty()) {
      closing[open.back()] = i;
      open.pop_back();
    }
    lastClose[i] = all[i] == '}' ? i : i > 0 ? lastClose[i - 1] : npos;
  }
  size_t most = 0;
  // The sheet and the blocks of its @media rules, as [begin, end) of the
  // text, each read as a sheet (a list, not recursion: they may nest as deep
  // as the bytes allow).
  std::vector<std::pair<size_t, size_t>> sheets{{0, all.size()}};
  while (!sheets.empty()) {
    const size_t begin = sheets.back().first, end = sheets.back().second;
    sheets.pop_back();
    auto skipBlanks = [&](size_t from) {
      while (from < end && isCssBlank(all[from])) ++from;
      return from < end ? from : npos;
    };
    // The first of `chars` from `from` in this sheet.
    auto find = [&](std::string_view chars, size_t from) {
      const size_t at = from < end ? all.substr(0, end).find_first_of(chars, from) : npos;
      return at < end ? at : npos;
    };
    size_t pos = skipBlanks(begin);
    size_t styleStart = npos;  // the "{" of the rule being read
    while (pos != npos) {
      while (pos != npos && all[pos] == '@') {
        const size_t start = pos;
        pos = find("{;", pos);
        if (pos != npos && all[pos] == '{') pos = closing[pos] < end ? closing[pos] : npos;
        const size_t ruleEnd = pos == npos ? end : pos + 1;
        if (all.compare(start, 6, "@media") == 0 && ruleEnd - start >= 6) {
          const size_t first = find("{", start);
          const size_t last = lastClose[ruleEnd - 1];
          if (first != npos && first < ruleEnd)
            sheets.push_back({first + 1, last != npos && last > first ? last : ruleEnd});
        }
        if (pos != npos) pos = skipBlanks(pos + 1);
      }
      if (pos == npos) break;
      // A rule: its prelude up to the next "{", its declarations to the next "}".
      // A prelude that ends at the "{" of the one before is the end of that
      // one: it has no more combinators.
      const bool sameBrace = styleStart != npos && pos <= styleStart;
      if (!sameBrace) styleStart = find("{", pos);
      const size_t styleEnd = find("}", pos);
      if (styleStart == npos || styleEnd == npos) break;
      if (!sameBrace) most = std::max(most, preludeCombinators(all.substr(pos, styleStart - pos)));
      pos = skipBlanks(styleEnd + 1);
    }
  }
  return most;
}

}  // namespace ui
