// Feeds arbitrary web pages to the web view's page road: the bounds read
// from the page's bytes and a sheet's, then (within them) the parse with the
// sheet, the check of the parsed tree, layout at two widths, drawing and
// link finding, on a thread with the stack the loader gives its pages.
// The input is the page's HTML, then optionally "\n\x01" and a style sheet
// the page is given as "/site.css".
#include "fuzz_support.h"
#include "platform/ui/views/drawing.h"
#include "platform/ui/web/web_page.h"
#include "platform/ui/web/web_page_limits.h"

#include <pthread.h>

#include <cstdint>
#include <string>

namespace {

constexpr size_t kPageThreadStack = 64u << 20;  // as the loader's

struct Input {
  std::string html;
  std::string css;
};

void* readPage(void* argument) {
  const Input& in = *static_cast<const Input*>(argument);
  const ui::HtmlMeasure measure = ui::measureHtml(in.html);
  fuzz_support::check(measure.nesting >= 2);
  const size_t rules = ui::countStyleRules(in.css);
  const auto imports = ui::styleImports(in.css);
  for (const auto& url : imports) fuzz_support::check(!url.empty());
  if (measure.passed != ui::WebPageLimit::None) return nullptr;
  if (in.css.size() + measure.styleBytes > ui::WebPageLimits::kMaxStyleBytes ||
      rules + measure.styleRules > ui::WebPageLimits::kMaxStyleRules)
    return nullptr;
  const std::string base = "http://fuzz.test/dir/page.html";
  ui::WebPage page("<link rel=stylesheet href='/site.css'>" + in.html, base, {{"http://fuzz.test/site.css", in.css}});
  if (page.checkTree() != ui::WebPageLimit::None) return nullptr;
  for (double width : {320.0, 97.0}) {
    const double height = page.layout(width);
    fuzz_support::check(height >= 0);
    ui::GraphicsContext context;
    page.draw(context, {0, 0, width, height + 1});
    for (double y = 0; y < height && y < 2000; y += 37) page.linkAt({width / 3, y});
  }
  for (const auto& url : page.pictureURLs()) fuzz_support::check(!url.empty());
  return nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  fuzz_support::setUpOnce();
  const std::string data(reinterpret_cast<const char*>(bytes), size);
  Input in;
  const size_t split = data.find("\n\x01");
  in.html = data.substr(0, split);
  if (split != std::string::npos) in.css = data.substr(split + 2);
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, kPageThreadStack);
  pthread_t thread;
  fuzz_support::check(pthread_create(&thread, &attributes, readPage, &in) == 0);
  pthread_attr_destroy(&attributes);
  pthread_join(thread, nullptr);
  return 0;
}
