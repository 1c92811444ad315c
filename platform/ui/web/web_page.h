#pragma once
// One web page laid out and drawn by the toolkit: HTML and CSS through
// litehtml, without a script engine (script elements are parsed and never
// run). Text is measured with the toolkit's text metrics and drawn into a
// GraphicsContext, which the renderer replays with its own fonts; pictures
// are toolkit images the page's owner hands in once they have arrived.
//
// Style sheets are read while the page is parsed, so the owner fetches what
// missingStyleSheets() names and parses again with them. CSS pixels are
// points.
#include "platform/ui/views/drawing.h"
#include "platform/ui/views/geometry.h"
#include "platform/ui/images/image.h"
#include "platform/ui/views/view.h"
#include "platform/ui/web/web_page_limits.h"

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {

// `reference` read against `base`, as a page's links and pictures are.
std::string resolveWebAddress(const std::string& base, const std::string& reference);

// What parsing a page may spend: the selector tries of its styling, and a
// flag that stops it early (the page is then given up), read while the page
// is styled; it must outlive the parse.
struct WebPageParse {
  const std::atomic<bool>* stop = nullptr;
  size_t selectorWork = WebPageLimits::kMaxSelectorWork;
};

class WebPage {
 public:
  // Style sheets by absolute address, as fetched.
  using StyleSheets = std::map<std::string, std::string>;

  using Parse = WebPageParse;
  WebPage(const std::string& html, const std::string& baseURL, const StyleSheets& styleSheets = {}, Parse parse = {});
  ~WebPage();
  WebPage(const WebPage&) = delete;
  WebPage& operator=(const WebPage&) = delete;

  // Pages parsed in this process so far, for tests that count a load's parses.
  static size_t parseCount();

  // The address relative references are read against (a <base> element moves it).
  const std::string& baseURL() const;
  const std::string& title() const;
  // Style sheets the page links or imports that were not among those given.
  const std::vector<std::string>& missingStyleSheets() const;
  // Pictures the page shows (images, backgrounds), absolute, each once, in
  // the order the page names them. Complete after the first layout.
  const std::vector<std::string>& pictureURLs() const;
  void setPicture(const std::string& url, ImagePtr image);
  ImagePtr picture(const std::string& url) const;
  // After layout: the largest box each picture is drawn into by image
  // elements, in points; a picture also drawn as a background has none
  // (its drawn size is not known ahead).
  std::map<std::string, Size> pictureBoxes() const;

  // Which bound the parsed tree passes, if any: its nesting, its elements
  // and pieces of text, tables inside tables and what they and their grids
  // hold, and the selector work of its styling (matching stops there, and
  // a grid past the table bound is never built). Check it before the first
  // layout; laying out or drawing a tree past them costs without bound.
  WebPageLimit checkTree() const;
  // Whether `stop` turned true while the page was parsed: it is given up
  // (lays out as nothing).
  bool stopped() const;

  // Lays the page out `width` points wide; gives the content height.
  double layout(double width);
  double width() const { return width_; }
  double contentHeight() const { return height_; }
  void draw(GraphicsContext& context, Rect clip) const;
  // The absolute address of the link under `point` (content coordinates).
  std::optional<std::string> linkAt(Point point) const;

 private:
  class Container;
  std::unique_ptr<Container> container_;
  double width_ = 0;
  double height_ = 0;
};

// The content of a web view's scroll view: the page at its laid-out size.
// A tap on a link hands its address to `onLink`.
class WebPageView : public View {
 public:
  explicit WebPageView(std::shared_ptr<WebPage> page);
  const std::shared_ptr<WebPage>& page() const { return page_; }
  // Lays the page out again at `width` and takes its size.
  void layoutPage(double width);
  std::function<void(const std::string& url)> onLink;
  void draw(GraphicsContext& context, Rect rect) override;

 private:
  std::shared_ptr<WebPage> page_;
};

}  // namespace ui
