// Feeds arbitrary web pages to the web view's page road: the bounds read
// from the page's bytes and a sheet's, then (within them) the parse with the
// sheet, the check of the parsed tree, layout at two widths, link finding
// and drawing, on a thread with the stack the loader gives its pages.
// The input is the page's HTML, then optionally "\n\x01" and a style sheet
// the page is given as "/site.css".
//
// Each run is kept short: pages past smaller bounds than the app's are only
// measured, and the one helper thread is made once and handed each input.
#include "fuzz_support.h"
#include "platform/ui/views/drawing.h"
#include "platform/ui/web/web_page.h"
#include "platform/ui/web/web_page_limits.h"

#include <pthread.h>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>

namespace {

constexpr size_t kPageThreadStack = 64u << 20;  // as the loader's

// What a page may ask here before it is parsed (the app's bounds are ten
// times and more these): enough for every kind of page, not for its size.
constexpr size_t kMaxInputBytes = 4 * 1024;
constexpr size_t kMaxNesting = 64;
constexpr size_t kMaxElements = 300;
constexpr size_t kMaxStyleRules = 100;
// Selector tries while a page is styled (a few milliseconds' worth).
constexpr size_t kMaxSelectorWork = 100000;
// Drawn as far as two screens go: recording every word of a long page is
// the drawing's cost, not the page's.
constexpr double kDrawnHeight = 960;

struct Input {
  std::string html;
  std::string css;
};

void readPage(const Input& in) {
  const ui::HtmlMeasure measure = ui::measureHtml(in.html);
  fuzz_support::check(measure.nesting >= 2);
  const size_t rules = ui::countStyleRules(in.css);
  const auto imports = ui::styleImports(in.css);
  for (const auto& url : imports) fuzz_support::check(!url.empty());
  const size_t combinators = ui::mostSelectorCombinators(in.css);
  if (measure.passed != ui::WebPageLimit::None) return;
  if (in.css.size() + measure.styleBytes > ui::WebPageLimits::kMaxStyleBytes ||
      rules + measure.styleRules > ui::WebPageLimits::kMaxStyleRules ||
      combinators > ui::WebPageLimits::kMaxSelectorCombinators)
    return;
  if (in.html.size() + in.css.size() > kMaxInputBytes || measure.nesting > kMaxNesting ||
      measure.elements > kMaxElements || rules + measure.styleRules > kMaxStyleRules)
    return;
  const std::string base = "http://fuzz.test/dir/page.html";
  ui::WebPage page("<link rel=stylesheet href='/site.css'>" + in.html, base, {{"http://fuzz.test/site.css", in.css}},
                   {nullptr, kMaxSelectorWork});
  if (page.checkTree() != ui::WebPageLimit::None) return;
  for (double width : {97.0, 320.0}) {
    const double height = page.layout(width);
    fuzz_support::check(height >= 0);
    for (double y = 0; y < height && y < 2000; y += 97) page.linkAt({width / 3, y});
    if (width < 320) continue;  // drawn once, at the width it is shown
    ui::GraphicsContext context;
    page.draw(context, {0, 0, width, std::min(height + 1, kDrawnHeight)});
  }
  for (const auto& url : page.pictureURLs()) fuzz_support::check(!url.empty());
}

// The helper thread with the loader's deep stack, made once, which reads
// each input it is handed while the fuzzing thread waits.
class PageReader {
 public:
  PageReader() {
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, kPageThreadStack);
    pthread_t thread;
    fuzz_support::check(pthread_create(&thread, &attributes, &PageReader::loop, this) == 0);
    pthread_attr_destroy(&attributes);
    pthread_detach(thread);
  }
  void read(const Input& in) {
    std::unique_lock lock(mutex_);
    input_ = &in;
    changed_.notify_all();
    changed_.wait(lock, [this] { return input_ == nullptr; });
  }

 private:
  static void* loop(void* self) {
    auto& reader = *static_cast<PageReader*>(self);
    std::unique_lock lock(reader.mutex_);
    for (;;) {
      reader.changed_.wait(lock, [&] { return reader.input_ != nullptr; });
      readPage(*reader.input_);
      reader.input_ = nullptr;
      reader.changed_.notify_all();
    }
    return nullptr;
  }
  std::mutex mutex_;
  std::condition_variable changed_;
  const Input* input_ = nullptr;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  fuzz_support::setUpOnce();
  static PageReader& reader = *new PageReader;  // lives as long as the process
  const std::string data(reinterpret_cast<const char*>(bytes), size);
  Input in;
  const size_t split = data.find("\n\x01");
  in.html = data.substr(0, split);
  if (split != std::string::npos) in.css = data.substr(split + 2);
  reader.read(in);
  return 0;
}
