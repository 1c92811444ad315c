#include "platform/ui/web/web_page.h"

#include "platform/base/utf.h"
#include "platform/ui/views/gesture.h"
#include "platform/ui/text/text_metrics.h"

// The engine's headers hold only with its own first.
#include <litehtml/litehtml.h>

#include <litehtml/el_anchor.h>
#include <litehtml/el_base.h>
#include <litehtml/el_body.h>
#include <litehtml/el_break.h>
#include <litehtml/el_div.h>
#include <litehtml/el_font.h>
#include <litehtml/el_image.h>
#include <litehtml/el_link.h>
#include <litehtml/el_para.h>
#include <litehtml/el_script.h>
#include <litehtml/el_style.h>
#include <litehtml/el_table.h>
#include <litehtml/el_td.h>
#include <litehtml/el_title.h>
#include <litehtml/el_tr.h>
#include <litehtml/iterators.h>
#include <litehtml/url.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstring>
#include <iterator>
#include <set>

namespace litehtml {
// The layout engine's list item (it numbers ordered lists), whose header its
// package leaves out: declared as the engine declares it.
class el_li : public html_tag {
 public:
  explicit el_li(const std::shared_ptr<litehtml::document>& doc);
  int render(int x, int y, int max_width, bool second_pass = false) override;

 private:
  bool m_index_initialized = false;
};
}  // namespace litehtml

namespace ui {

namespace {

// What every page starts from: the usual display, margins and faces of the
// elements the operator's pages use. Scripts and the head are never shown.
constexpr const char* kWebPageDefaults = R"css(
html, address, blockquote, body, dd, div, dl, dt, fieldset, form, frame, frameset, h1, h2, h3, h4, h5, h6,
noframes, ol, p, ul, center, dir, hr, menu, pre, article, aside, footer, header, nav, section, main,
figure, figcaption, details, summary { display: block; }
head, script, style, title, meta, link, template, noscript, base, param { display: none; }
html { background-color: transparent; }
body { margin: 8px; color: #000000; line-height: normal; }
p, blockquote, ul, ol, dl, pre, figure { margin-top: 1em; margin-bottom: 1em; }
blockquote, figure { margin-left: 40px; margin-right: 40px; }
dd { margin-left: 40px; }
h1 { font-size: 2em; margin-top: 0.67em; margin-bottom: 0.67em; font-weight: bold; }
h2 { font-size: 1.5em; margin-top: 0.83em; margin-bottom: 0.83em; font-weight: bold; }
h3 { font-size: 1.17em; margin-top: 1em; margin-bottom: 1em; font-weight: bold; }
h4 { margin-top: 1.33em; margin-bottom: 1.33em; font-weight: bold; }
h5 { font-size: 0.83em; margin-top: 1.67em; margin-bottom: 1.67em; font-weight: bold; }
h6 { font-size: 0.67em; margin-top: 2.33em; margin-bottom: 2.33em; font-weight: bold; }
b, strong, th { font-weight: bold; }
i, em, cite, var, address { font-style: italic; }
small { font-size: 0.83em; }
big { font-size: 1.17em; }
pre, code, kbd, samp, tt { font-family: monospace; }
pre { white-space: pre; }
center { text-align: center; }
u, ins { text-decoration: underline; }
s, strike, del { text-decoration: line-through; }
a:link { color: #0000ee; text-decoration: underline; }
ul, ol, dir, menu { padding-left: 40px; }
ul { list-style-type: disc; }
ol { list-style-type: decimal; }
ul ul, ol ul { list-style-type: circle; }
li { display: list-item; }
hr { border-style: inset; border-width: 1px; color: #808080; margin-top: 0.5em; margin-bottom: 0.5em; }
img { display: inline-block; }
table { display: table; border-collapse: separate; border-spacing: 2px; }
thead { display: table-header-group; }
tbody { display: table-row-group; }
tfoot { display: table-footer-group; }
tr { display: table-row; }
td, th { display: table-cell; padding: 1px; vertical-align: inherit; }
th { text-align: center; }
caption { display: table-caption; text-align: center; }
input, button, select, textarea { display: inline-block; }
)css";

litehtml::context& webPageContext() {
  // Never destroyed: a page may still be parsed on a helper thread while the
  // process ends.
  static litehtml::context& context = [] () -> litehtml::context& {
    auto* c = new litehtml::context;
    c->load_master_stylesheet(kWebPageDefaults);
    return *c;
  }();
  return context;
}

bool isTableBox(litehtml::style_display d) { return d == litehtml::display_table || d == litehtml::display_inline_table; }

// Whether an element of display `d` inside one of display `parent` starts a
// table of its own: a table does, and so does a table part that is not
// where a table holds it (a cell outside a row, a row outside a table).
bool startsTable(litehtml::style_display d, litehtml::style_display parent) {
  using namespace litehtml;
  switch (d) {
    case display_table:
    case display_inline_table: return true;
    case display_table_cell: return parent != display_table_row;
    case display_table_row:
      return parent != display_table_row_group && parent != display_table_header_group &&
             parent != display_table_footer_group && !isTableBox(parent);
    case display_table_row_group:
    case display_table_header_group:
    case display_table_footer_group:
    case display_table_caption:
    case display_table_column_group: return !isTableBox(parent);
    case display_table_column: return parent != display_table_column_group && !isTableBox(parent);
    default: return false;
  }
}

Color colorOf(const litehtml::web_color& c) { return Color::rgb(c.red, c.green, c.blue, c.alpha / 255.0); }

Rect rectOf(const litehtml::position& p) { return {double(p.x), double(p.y), double(p.width), double(p.height)}; }

bool isHtmlSpace(char32_t cp) { return cp == ' ' || cp == '\t' || cp == '\n' || cp == '\r' || cp == '\f'; }

constexpr int kDefaultPageFontSize = 16;

}  // namespace

// What one page's styling and tables have cost so far, and whether its
// owner has stopped it. The layout engine matches selectors and builds
// table grids while it parses, with no way to stop it from outside: the
// page's own elements (BoundedElement) count here and stop matching, and
// leave a grid unbuilt, once a bound is passed or the owner stops the page.
struct PageWork {
  const std::atomic<bool>* stop = nullptr;
  bool styling = false;  // the parse: matching counts and may stop
  size_t selectorWork = WebPageLimits::kMaxSelectorWork;  // the tries it may make
  size_t selectorTries = 0;
  size_t gridWork = 0;  // grid cells, weighed as checkTree weighs elements
  WebPageLimit passed = WebPageLimit::None;
  bool stopped = false;

  bool halted() const { return passed != WebPageLimit::None || stopped; }
  // One more selector try; false once the page may try no more.
  bool spend() {
    if (!styling) return true;
    if (halted()) return false;
    if (++selectorTries > selectorWork) {
      passed = WebPageLimit::SelectorWork;
      return false;
    }
    if ((selectorTries & 0xFFF) == 0 && stop && stop->load(std::memory_order_relaxed)) stopped = true;
    return !stopped;
  }
};

namespace {

// How often layout goes over what lies in `tables` tables: three times for each.
size_t tableWeight(size_t tables) {
  size_t times = 1;
  for (size_t i = 0; i < tables; ++i) times *= 3;
  return times;
}

// A span attribute as the engine reads it (leading blanks, a sign, digits;
// 1 when there is none), without overflowing.
long spanOf(const litehtml::element& cell, const char* name) {
  const char* text = cell.get_attr(name, "1");
  while (*text == ' ' || (*text >= '\t' && *text <= '\r')) ++text;
  const bool negative = *text == '-';
  if (*text == '-' || *text == '+') ++text;
  long value = 0;
  for (; *text >= '0' && *text <= '9' && value < 1000000; ++text) value = value * 10 + (*text - '0');
  return negative ? -value : value;
}

// Before the engine builds the grid of `table`: its cells' spans clamped as
// browsers clamp them (rows never past the table's own), then the cells of
// the grid the engine will make (rows by the widest row, with the places
// rows spanned from above keep and the columns spans add) weighed against
// the table bound. False when the table passes it.
bool admitTable(litehtml::element& table, PageWork& work) {
  using namespace litehtml;
  size_t tables = 0;
  for (element::ptr at = table.shared_from_this(); at;) {
    element::ptr parent = at->parent();
    if (startsTable(at->get_display(), parent ? parent->get_display() : display_block)) ++tables;
    at = std::move(parent);
  }
  const size_t weight = tableWeight(tables);
  // The rows and their cells, walked as the engine walks them.
  go_inside_table inside;
  table_rows_selector rowSelector;
  table_cells_selector cellSelector;
  std::vector<std::vector<element::ptr>> rows;
  elements_iterator rowWalk(table.shared_from_this(), &inside, &rowSelector);
  for (element::ptr row = rowWalk.next(false); row; row = rowWalk.next(false)) {
    rows.emplace_back();
    elements_iterator cellWalk(row, &inside, &cellSelector);
    for (element::ptr cell = cellWalk.next(); cell; cell = cellWalk.next(false)) rows.back().push_back(cell);
  }
  const long rowCount = static_cast<long>(rows.size());
  std::vector<long> spannedTo;  // by column: the last row a cell from above covers
  size_t columns = 0;
  for (long r = 0; r < rowCount; ++r) {
    size_t at = 0;
    for (const element::ptr& cell : rows[static_cast<size_t>(r)]) {
      // As browsers read them: a span below one is one (the engine would lay
      // such a cell out before its row or column), a rowspan of 0 reaches
      // the table's last row, and none reaches past it.
      const long rowsLeft = std::min<long>(WebPageLimits::kMaxRowSpan, rowCount - r);
      const long columnsAsked = spanOf(*cell, "colspan"), rowsAsked = spanOf(*cell, "rowspan");
      const long colspan = std::clamp<long>(columnsAsked, 1, WebPageLimits::kMaxColumnSpan);
      const long rowspan = rowsAsked == 0 ? rowsLeft : std::clamp<long>(rowsAsked, 1, rowsLeft);
      if (colspan != columnsAsked) cell->set_attr("colspan", std::to_string(colspan).c_str());
      if (rowspan != rowsAsked) cell->set_attr("rowspan", std::to_string(rowspan).c_str());
      while (at < spannedTo.size() && spannedTo[at] >= r) ++at;
      if (rowspan > 1) {
        if (spannedTo.size() <= at) spannedTo.resize(at + 1, -1);
        spannedTo[at] = std::max(spannedTo[at], r + rowspan - 1);
      }
      at += static_cast<size_t>(colspan);
      // Stopped as soon as the grid is known to be too large.
      if (work.gridWork + static_cast<size_t>(rowCount) * at * weight > WebPageLimits::kMaxTableWork) {
        work.passed = WebPageLimit::TableWork;
        return false;
      }
    }
    columns = std::max(columns, at);
  }
  work.gridWork += static_cast<size_t>(rowCount) * columns * weight;
  return true;
}

// What every BoundedElement is, whatever its kind.
struct Bounded {
  virtual ~Bounded() = default;
};

bool admitAnonymousTables(litehtml::element& element, PageWork& work);

// An element of the engine's kind `Element` that counts its selector tries
// against the page's work and admits its table grid before it is built.
template <class Element>
class BoundedElement final : public Element, public Bounded {
 public:
  BoundedElement(const std::shared_ptr<litehtml::document>& doc, PageWork& work) : Element(doc), work_(work) {}
  int select(const litehtml::css_selector& selector, bool applyPseudo) override {
    return work_.spend() ? Element::select(selector, applyPseudo) : litehtml::select_no_match;
  }
  void apply_stylesheet(const litehtml::css& sheet) override {
    if (!work_.halted()) Element::apply_stylesheet(sheet);
  }
  void init() override {
    if (work_.halted()) return;  // the page is given up: nothing more is built
    if (isTableBox(this->get_display()) && !admitTable(*this, work_)) return;
    if (!admitAnonymousTables(*this, work_)) return;
    Element::init();
  }

 private:
  PageWork& work_;  // the page's, which outlives its document
};

// The boxes the engine adds around table parts out of place (a cell
// outside a row, a row outside a table) are its own, not BoundedElements:
// the tables among them below `element` (down to the next BoundedElement,
// which admits its own) are admitted here, before the engine builds them.
bool admitAnonymousTables(litehtml::element& element, PageWork& work) {
  std::vector<litehtml::element::ptr> todo;
  auto addChildren = [&todo](const litehtml::element& of) {
    for (size_t i = 0, n = of.get_children_count(); i < n; ++i)
      if (auto child = of.get_child(static_cast<int>(i)); child && !dynamic_cast<const Bounded*>(child.get()))
        todo.push_back(std::move(child));
  };
  addChildren(element);
  while (!todo.empty()) {
    litehtml::element::ptr box = std::move(todo.back());
    todo.pop_back();
    if (isTableBox(box->get_display()) && !admitTable(*box, work)) return false;
    addChildren(*box);
  }
  return true;
}

// The element the engine makes for `tag`, as a BoundedElement of its kind.
std::shared_ptr<litehtml::element> boundedElement(std::string_view tag, const std::shared_ptr<litehtml::document>& doc,
                                                  PageWork& work) {
  using namespace litehtml;
  auto make = [&](auto* kind) -> std::shared_ptr<element> {
    using Element = std::remove_pointer_t<decltype(kind)>;
    return std::make_shared<BoundedElement<Element>>(doc, work);
  };
  if (tag == "br") return make(static_cast<el_break*>(nullptr));
  if (tag == "p") return make(static_cast<el_para*>(nullptr));
  if (tag == "img") return make(static_cast<el_image*>(nullptr));
  if (tag == "table") return make(static_cast<el_table*>(nullptr));
  if (tag == "td" || tag == "th") return make(static_cast<el_td*>(nullptr));
  if (tag == "link") return make(static_cast<el_link*>(nullptr));
  if (tag == "title") return make(static_cast<el_title*>(nullptr));
  if (tag == "a") return make(static_cast<el_anchor*>(nullptr));
  if (tag == "tr") return make(static_cast<el_tr*>(nullptr));
  if (tag == "style") return make(static_cast<el_style*>(nullptr));
  if (tag == "base") return make(static_cast<el_base*>(nullptr));
  if (tag == "body") return make(static_cast<el_body*>(nullptr));
  if (tag == "div") return make(static_cast<el_div*>(nullptr));
  if (tag == "script") return make(static_cast<el_script*>(nullptr));
  if (tag == "font") return make(static_cast<el_font*>(nullptr));
  if (tag == "li") return make(static_cast<el_li*>(nullptr));
  return make(static_cast<html_tag*>(nullptr));
}

}  // namespace

std::string resolveWebAddress(const std::string& base, const std::string& reference) {
  std::string ref = reference;
  auto notBlank = [](unsigned char c) { return !std::isspace(c); };
  ref.erase(ref.begin(), std::find_if(ref.begin(), ref.end(), notBlank));
  ref.erase(std::find_if(ref.rbegin(), ref.rend(), notBlank).base(), ref.end());
  if (base.empty()) return ref;
  if (ref.empty()) return base;
  std::string url = litehtml::resolve(litehtml::url(base), litehtml::url(ref)).string();
  // "." and ".." segments of the path go, as RFC 3986 reads them.
  const size_t authority = url.find("://");
  const size_t pathStart = url.find('/', authority == std::string::npos ? 0 : authority + 3);
  if (pathStart == std::string::npos) return url;
  const size_t pathEnd = std::min(url.find('?', pathStart), url.find('#', pathStart));
  const std::string path = url.substr(pathStart, pathEnd == std::string::npos ? std::string::npos : pathEnd - pathStart);
  std::vector<std::string> kept;
  size_t from = 1;
  bool endsInDirectory = false;
  while (from <= path.size()) {
    size_t slash = path.find('/', from);
    std::string segment = path.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
    endsInDirectory = segment == "." || segment == "..";
    if (segment == "..") {
      if (!kept.empty()) kept.pop_back();
    } else if (segment != ".") {
      kept.push_back(segment);
    }
    if (slash == std::string::npos) break;
    from = slash + 1;
  }
  std::string clean;
  for (const std::string& segment : kept) clean += "/" + segment;
  if (clean.empty() || endsInDirectory) clean += "/";
  return url.substr(0, pathStart) + clean + (pathEnd == std::string::npos ? "" : url.substr(pathEnd));
}

class WebPage::Container final : public litehtml::document_container {
 public:
  struct PageFont {
    Font font;
    bool underline = false;
    bool strike = false;
  };

  Container(const std::string& baseURL, const StyleSheets& styleSheets) : base_(baseURL), styleSheets_(styleSheets) {}

  PageWork work;  // before the document, which its elements count in
  litehtml::document::ptr document;
  std::string base_;
  std::string title_;
  const StyleSheets styleSheets_;
  std::vector<std::string> missing_;
  std::vector<std::string> pictures_;
  std::map<std::string, ImagePtr> images_;
  std::vector<PageFont> fonts_;
  int clipDepth_ = 0;
  double viewportWidth_ = 0;

  std::string absolute(const char* src, const char* baseurl) const {
    std::string base = baseurl && *baseurl ? resolveWebAddress(base_, baseurl) : base_;
    return resolveWebAddress(base, src ? src : "");
  }
  static GraphicsContext& contextOf(litehtml::uint_ptr hdc) { return *reinterpret_cast<GraphicsContext*>(hdc); }
  const PageFont* fontOf(litehtml::uint_ptr handle) const {
    return handle >= 1 && handle <= fonts_.size() ? &fonts_[handle - 1] : nullptr;
  }

  litehtml::uint_ptr create_font(const litehtml::tchar_t*, int size, int weight, litehtml::font_style,
                                 unsigned int decoration, litehtml::font_metrics* fm) override {
    PageFont f;
    f.font = weight >= 600 ? Font::boldSystem(size) : Font::system(size);
    f.underline = decoration & litehtml::font_decoration_underline;
    f.strike = decoration & litehtml::font_decoration_linethrough;
    fonts_.push_back(f);
    if (fm) {
      // The toolkit's line: 1.25 x the size, the baseline a size down.
      fm->height = static_cast<int>(std::ceil(text::lineHeight(f.font)));
      fm->ascent = size;
      fm->descent = fm->height - size;
      fm->x_height = size / 2;
      fm->draw_spaces = f.underline || f.strike;
    }
    return fonts_.size();
  }
  void delete_font(litehtml::uint_ptr) override {}
  int text_width(const litehtml::tchar_t* text, litehtml::uint_ptr handle) override {
    const PageFont* f = fontOf(handle);
    return f ? static_cast<int>(std::ceil(text::width(text, f->font))) : 0;
  }
  void draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text, litehtml::uint_ptr handle,
                 litehtml::web_color color, const litehtml::position& pos) override {
    const PageFont* f = fontOf(handle);
    if (!f) return;
    GraphicsContext& ctx = contextOf(hdc);
    Color c = colorOf(color);
    bool blank = std::all_of(text, text + std::strlen(text), [](unsigned char ch) { return std::isspace(ch); });
    if (!blank) ctx.drawText(text, Point{double(pos.x), double(pos.y)}, f->font, c);
    if (f->underline || f->strike) {
      double size = f->font.size;
      double y = pos.y + (f->underline ? size + 1 : size * 0.65);
      ctx.saveState();
      ctx.setFillColor(c);
      ctx.fillRect({double(pos.x), y, double(pos.width), std::max(1.0, size / 16)});
      ctx.restoreState();
    }
  }
  int pt_to_px(int pt) const override { return static_cast<int>(std::lround(pt * 96.0 / 72.0)); }
  int get_default_font_size() const override { return kDefaultPageFontSize; }
  const litehtml::tchar_t* get_default_font_name() const override { return "sans-serif"; }

  void draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) override {
    GraphicsContext& ctx = contextOf(hdc);
    Rect box = rectOf(marker.pos);
    ctx.saveState();
    ctx.setFillColor(colorOf(marker.color));
    ctx.setStrokeColor(colorOf(marker.color));
    switch (marker.marker_type) {
      case litehtml::list_style_type_none:
        break;
      case litehtml::list_style_type_circle:
        ctx.strokeEllipseInRect(box.insetBy(0.5, 0.5));
        break;
      case litehtml::list_style_type_square:
        ctx.fillRect(box);
        break;
      case litehtml::list_style_type_disc:
        ctx.fillEllipseInRect(box);
        break;
      default:
        // Numbered lists show their number, right-aligned before the item.
        if (const PageFont* f = fontOf(marker.font)) {
          std::string number = std::to_string(marker.index) + ".";
          double w = text::width(number, f->font);
          // The marker box ends a fifth of the size above the item's baseline.
          double top = box.maxY() - 0.8 * f->font.size;
          ctx.drawText(number, Point{box.maxX() - w, top}, f->font, colorOf(marker.color));
        }
    }
    ctx.restoreState();
  }

  void load_image(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, bool) override {
    std::string url = absolute(src, baseurl);
    if (url.empty() || std::find(pictures_.begin(), pictures_.end(), url) != pictures_.end()) return;
    pictures_.push_back(url);
  }
  void get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, litehtml::size& sz) override {
    sz.width = sz.height = 0;
    auto it = images_.find(absolute(src, baseurl));
    if (it == images_.end() || !it->second) return;
    sz.width = static_cast<int>(std::lround(it->second->size().width));
    sz.height = static_cast<int>(std::lround(it->second->size().height));
  }
  void draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) override {
    GraphicsContext& ctx = contextOf(hdc);
    Rect clip = rectOf(bg.clip_box);
    ctx.saveState();
    const auto& r = bg.border_radius;
    BezierPath shape = r.top_left_x > 0 ? BezierPath::roundedRect(rectOf(bg.border_box), r.top_left_x)
                                        : BezierPath::rect(clip);
    if (bg.color.alpha > 0) {
      ctx.setFillColor(colorOf(bg.color));
      ctx.fill(shape);
    }
    ImagePtr image;
    if (!bg.image.empty()) {
      auto it = images_.find(absolute(bg.image.c_str(), bg.baseurl.c_str()));
      if (it != images_.end()) image = it->second;
    }
    if (image && bg.image_size.width > 0 && bg.image_size.height > 0) {
      ctx.clipTo(shape);
      const double w = bg.image_size.width, h = bg.image_size.height;
      // The position is already on the page, not in the origin box.
      Rect first{double(bg.position_x), double(bg.position_y), w, h};
      const bool repeatX = bg.repeat == litehtml::background_repeat_repeat || bg.repeat == litehtml::background_repeat_repeat_x;
      const bool repeatY = bg.repeat == litehtml::background_repeat_repeat || bg.repeat == litehtml::background_repeat_repeat_y;
      double x0 = first.x(), y0 = first.y();
      if (repeatX) x0 -= std::ceil((x0 - clip.x()) / w) * w;
      if (repeatY) y0 -= std::ceil((y0 - clip.y()) / h) * h;
      double x1 = repeatX ? clip.maxX() : x0 + w, y1 = repeatY ? clip.maxY() : y0 + h;
      for (double y = y0; y < y1; y += h)
        for (double x = x0; x < x1; x += w) ctx.drawImage(image, {x, y, w, h});
    }
    ctx.restoreState();
  }
  void draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders, const litehtml::position& draw_pos,
                    bool) override {
    GraphicsContext& ctx = contextOf(hdc);
    Rect box = rectOf(draw_pos);
    auto side = [&](const litehtml::border& b, Rect r) {
      if (b.width <= 0 || b.style == litehtml::border_style_none || b.style == litehtml::border_style_hidden) return;
      ctx.setFillColor(colorOf(b.color));
      ctx.fillRect(r);
    };
    ctx.saveState();
    side(borders.top, {box.x(), box.y(), box.width(), double(borders.top.width)});
    side(borders.bottom, {box.x(), box.maxY() - borders.bottom.width, box.width(), double(borders.bottom.width)});
    side(borders.left, {box.x(), box.y(), double(borders.left.width), box.height()});
    side(borders.right, {box.maxX() - borders.right.width, box.y(), double(borders.right.width), box.height()});
    ctx.restoreState();
  }

  void set_caption(const litehtml::tchar_t* caption) override { title_ = caption ? caption : ""; }
  void set_base_url(const litehtml::tchar_t* base) override {
    if (base && *base) base_ = resolveWebAddress(base_, base);
  }
  void link(const std::shared_ptr<litehtml::document>&, const litehtml::element::ptr&) override {}
  // Taps are read by linkAt(), not through the document's mouse events.
  void on_anchor_click(const litehtml::tchar_t*, const litehtml::element::ptr&) override {}
  void set_cursor(const litehtml::tchar_t*) override {}
  void transform_text(litehtml::tstring& text, litehtml::text_transform tt) override {
    if (tt == litehtml::text_transform_uppercase)
      std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    if (tt == litehtml::text_transform_lowercase)
      std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  }
  void import_css(litehtml::tstring& text, const litehtml::tstring& url, litehtml::tstring& baseurl) override {
    std::string address = absolute(url.c_str(), baseurl.c_str());
    auto it = styleSheets_.find(address);
    if (it == styleSheets_.end()) {
      if (std::find(missing_.begin(), missing_.end(), address) == missing_.end()) missing_.push_back(address);
      return;
    }
    text = it->second;
    baseurl = address;
  }
  void set_clip(const litehtml::position& pos, const litehtml::border_radiuses&, bool valid_x, bool valid_y) override {
    if (!current_) return;
    constexpr double kFar = 1e7;
    Rect r = rectOf(pos);
    if (!valid_x) r = {-kFar, r.y(), 2 * kFar, r.height()};
    if (!valid_y) r = {r.x(), -kFar, r.width(), 2 * kFar};
    current_->saveState();
    current_->clipTo(BezierPath::rect(r));
    ++clipDepth_;
  }
  void del_clip() override {
    if (!current_ || clipDepth_ == 0) return;
    current_->restoreState();
    --clipDepth_;
  }
  void get_client_rect(litehtml::position& client) const override {
    client = litehtml::position(0, 0, static_cast<int>(viewportWidth_), 0);
  }
  std::shared_ptr<litehtml::element> create_element(const litehtml::tchar_t* tag, const litehtml::string_map&,
                                                    const std::shared_ptr<litehtml::document>& doc) override {
    return boundedElement(tag ? tag : "", doc, work);
  }
  void get_media_features(litehtml::media_features& media) const override {
    media.type = litehtml::media_type_screen;
    media.width = media.device_width = static_cast<int>(viewportWidth_);
    media.height = media.device_height = 0;
    media.color = 8;
    media.monochrome = 0;
    media.color_index = 256;
    media.resolution = 96;
  }
  void get_language(litehtml::tstring& language, litehtml::tstring& culture) const override {
    language = "zh";
    culture = "CN";
  }
  // Words break at blanks and on either side of a wide code point where
  // the toolkit's line-breaking rule allows it, as labels wrap: no line
  // starts with closing punctuation ("，", "。", "）") or ends with opening
  // punctuation ("（", "《").
  void split_text(const char* text, const std::function<void(const litehtml::tchar_t*)>& on_word,
                  const std::function<void(const litehtml::tchar_t*)>& on_space) override {
    std::string word;
    char32_t last = 0;  // the word's last code point
    auto flush = [&] {
      if (!word.empty()) on_word(word.c_str());
      word.clear();
    };
    const std::u32string codePoints = platform::utf::toCodePoints(text);
    for (char32_t cp : codePoints) {
      std::string one = platform::utf::fromCodePoints(std::u32string(1, cp));
      if (isHtmlSpace(cp)) {
        flush();
        on_space(one.c_str());
        continue;
      }
      if (!word.empty() && (text::isWide(cp) || text::isWide(last)) && text::mayBreakBetween(last, cp)) flush();
      word += one;
      last = cp;
    }
    flush();
  }

  GraphicsContext* current_ = nullptr;
};

namespace {
std::atomic<size_t> parses{0};

// The HTML parser asserts, and so aborts the process, on a CDATA section in
// some places of foreign content (inside <table><svg><foreignObject>, for
// one). Nothing in a CDATA section is drawn here, so each is read as the
// bogus comment an HTML parser makes of it outside foreign content: it ends
// at the first ">".
std::string withoutCdataSections(const std::string& html) {
  static constexpr std::string_view kOpen = "<![CDATA[";
  size_t at = html.find(kOpen);
  if (at == std::string::npos) return html;
  std::string out = html;
  for (; at != std::string::npos; at = out.find(kOpen, at + kOpen.size())) out[at + 2] = '?';
  return out;
}
}  // namespace

WebPage::WebPage(const std::string& html, const std::string& baseURL, const StyleSheets& styleSheets, Parse parse)
    : container_(std::make_unique<Container>(baseURL, styleSheets)) {
  ++parses;
  container_->work.stop = parse.stop;
  container_->work.selectorWork = parse.selectorWork;
  container_->work.styling = true;
  container_->document = litehtml::document::createFromUTF8(withoutCdataSections(html).c_str(), container_.get(), &webPageContext());
  container_->work.styling = false;
}

size_t WebPage::parseCount() { return parses; }

WebPage::~WebPage() = default;

const std::string& WebPage::baseURL() const { return container_->base_; }
const std::string& WebPage::title() const { return container_->title_; }
const std::vector<std::string>& WebPage::missingStyleSheets() const { return container_->missing_; }
const std::vector<std::string>& WebPage::pictureURLs() const { return container_->pictures_; }

void WebPage::setPicture(const std::string& url, ImagePtr image) { container_->images_[url] = std::move(image); }

ImagePtr WebPage::picture(const std::string& url) const {
  auto it = container_->images_.find(url);
  return it == container_->images_.end() ? nullptr : it->second;
}

std::map<std::string, Size> WebPage::pictureBoxes() const {
  std::map<std::string, Size> boxes;
  std::set<std::string> backgrounds;
  if (!container_->document || !container_->document->root()) return boxes;
  std::vector<litehtml::element::ptr> todo{container_->document->root()};
  while (!todo.empty()) {
    litehtml::element::ptr el = std::move(todo.back());
    todo.pop_back();
    if (const litehtml::background* bg = el->get_background(true); bg && !bg->m_image.empty())
      backgrounds.insert(container_->absolute(bg->m_image.c_str(), bg->m_baseurl.c_str()));
    const char* tag = el->get_tagName();
    if (tag && std::strcmp(tag, "img") == 0) {
      if (const char* src = el->get_attr("src"); src && *src) {
        const litehtml::position box = el->get_placement();
        Size& largest = boxes[container_->absolute(src, nullptr)];
        largest = {std::max(largest.width, double(box.width)), std::max(largest.height, double(box.height))};
      }
    }
    for (size_t i = 0, n = el->get_children_count(); i < n; ++i)
      if (auto child = el->get_child(static_cast<int>(i))) todo.push_back(std::move(child));
  }
  for (const std::string& url : backgrounds) boxes.erase(url);
  return boxes;
}

bool WebPage::stopped() const { return container_->work.stopped; }

WebPageLimit WebPage::checkTree() const {
  if (container_->work.passed != WebPageLimit::None) return container_->work.passed;
  if (!container_->document || !container_->document->root()) return WebPageLimit::None;
  struct At {
    litehtml::element::ptr element;
    size_t depth;   // elements from the root, this one included
    size_t tables;  // tables started on the way, this one included
  };
  // Walked with a list of its own: the tree may be deeper than the stack takes.
  std::vector<At> todo{{container_->document->root(), 1, 0}};
  size_t elements = 0, pieces = 0, work = container_->work.gridWork;
  while (!todo.empty()) {
    At at = std::move(todo.back());
    todo.pop_back();
    if (at.tables > WebPageLimits::kMaxTableNesting) return WebPageLimit::TableNesting;
    if ((work += tableWeight(at.tables)) > WebPageLimits::kMaxTableWork) return WebPageLimit::TableWork;
    const size_t count = at.element->get_children_count();
    const char* tag = at.element->get_tagName();
    if (count == 0 && (!tag || !*tag)) {  // a word, a blank or a comment
      if (++pieces > WebPageLimits::kMaxTextPieces) return WebPageLimit::TextPieces;
      continue;
    }
    if (++elements > WebPageLimits::kMaxElements) return WebPageLimit::Elements;
    if (at.depth > WebPageLimits::kMaxNesting) return WebPageLimit::Nesting;
    const litehtml::style_display display = at.element->get_display();
    for (size_t i = 0; i < count; ++i) {
      litehtml::element::ptr child = at.element->get_child(static_cast<int>(i));
      if (!child) continue;
      const size_t tables = at.tables + (startsTable(child->get_display(), display) ? 1 : 0);
      todo.push_back({std::move(child), at.depth + 1, tables});
    }
  }
  return WebPageLimit::None;
}

double WebPage::layout(double width) {
  width_ = std::max(0.0, width);
  container_->viewportWidth_ = width_;
  // A page given up while it was parsed was never built whole.
  if (!container_->document || container_->work.halted()) return height_ = 0;
  container_->document->media_changed();
  container_->document->render(static_cast<int>(width_));
  height_ = container_->document->height();
  return height_;
}

void WebPage::draw(GraphicsContext& context, Rect clip) const {
  if (!container_->document) return;
  litehtml::position area(static_cast<int>(std::floor(clip.x())), static_cast<int>(std::floor(clip.y())),
                          static_cast<int>(std::ceil(clip.width())), static_cast<int>(std::ceil(clip.height())));
  container_->current_ = &context;
  context.saveState();
  container_->document->draw(reinterpret_cast<litehtml::uint_ptr>(&context), 0, 0, &area);
  while (container_->clipDepth_ > 0) container_->del_clip();
  context.restoreState();
  container_->current_ = nullptr;
}

std::optional<std::string> WebPage::linkAt(Point point) const {
  if (!container_->document) return std::nullopt;
  const int x = static_cast<int>(std::floor(point.x)), y = static_cast<int>(std::floor(point.y));
  litehtml::element::ptr el = container_->document->root()->get_element_by_point(x, y, x, y);
  for (; el; el = el->parent()) {
    const char* tag = el->get_tagName();
    if (!tag || std::strcmp(tag, "a") != 0) continue;
    const char* href = el->get_attr("href");
    if (!href || !*href) return std::nullopt;
    std::string url = resolveWebAddress(container_->base_, href);
    // Nothing runs scripts here, so a script address leads nowhere.
    if (url.size() >= 11 && std::equal(url.begin(), url.begin() + 11, "javascript:",
                                       [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; }))
      return std::nullopt;
    return url;
  }
  return std::nullopt;
}

WebPageView::WebPageView(std::shared_ptr<WebPage> page) : View(Rect{}), page_(std::move(page)) {
  setFrame({0, 0, page_->width(), page_->contentHeight()});
  addGestureRecognizer(std::make_shared<TapGestureRecognizer>([this](GestureRecognizer& tap) {
    if (tap.state() != kGestureRecognized) return;
    auto url = page_->linkAt(tap.locationInView(this));
    if (url && onLink) onLink(*url);
  }));
}

void WebPageView::layoutPage(double width) {
  page_->layout(width);
  setFrame({0, 0, page_->width(), page_->contentHeight()});
  setNeedsDisplay();
}

void WebPageView::draw(GraphicsContext& context, Rect rect) { page_->draw(context, rect); }

}  // namespace ui
