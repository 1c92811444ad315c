#include "app/script_runner.h"

#include "app/tour_screens.h"
#include "platform/base/main_loop.h"
#include "platform/base/utf.h"
#include "platform/kits/kits.h"
#include "platform/net/http_client.h"
#include "platform/render/renderer.h"
#include "platform/ui/controllers/application.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/control.h"
#include "platform/ui/views/drawing.h"
#include "platform/ui/views/gesture.h"
#include "platform/ui/images/image_view.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/views/responder.h"
#include "platform/ui/lists/scroll_view.h"
#include "platform/ui/lists/table_view.h"
#include "platform/ui/controllers/tab_bar_controller.h"
#include "platform/ui/text/text_input.h"
#include "platform/ui/views/touch_driver.h"
#include "platform/ui/views/view.h"
#include "platform/ui/controllers/view_controller.h"
#include "platform/ui/views/view_query.h"
#include "platform/ui/web/web_page.h"
#include "platform/ui/controllers/window.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <functional>
#include <optional>

namespace nuvrel::app {

namespace {

constexpr double kStep = 0.05;  // seconds of main-loop time per pump turn

std::shared_ptr<ui::Window> currentKeyWindow() { return ui::Application::shared().keyWindow(); }

void layout() {
  if (auto w = currentKeyWindow()) w->layoutIfNeeded();
}

// The part of `view` a person can see, in window points: its bounds cut by
// every ancestor that clips and by the window. Empty when a list scrolled it
// away or a hidden bar was moved off the screen.
ui::Rect seenRect(const ui::View& view) {
  ui::Rect seen = view.convertRect(view.bounds(), nullptr);
  for (const ui::View* up = view.superview(); up; up = up->superview()) {
    if (up->clipsToBounds() || !up->superview()) seen = seen.intersection(up->convertRect(up->bounds(), nullptr));
    if (seen.isEmpty()) return {};
  }
  return seen;
}

// Whether `view` hides what lies under `point` (window points): it shows
// there with an opaque background or a picture.
bool hidesPoint(const ui::View& view, ui::Point point) {
  double alpha = 1;
  for (const ui::View* up = &view; up; up = up->superview()) alpha *= up->alpha();
  if (alpha < 0.99 || !seenRect(view).contains(point)) return false;
  if (view.backgroundColor() && view.backgroundColor()->a >= 0.99) return true;
  auto* picture = dynamic_cast<const ui::ImageView*>(&view);
  return picture && picture->image();
}

// Whether something drawn after `view` (a bar, the tab bar, a box), not a
// part of it, hides the middle of what shows of it.
bool isHidden(const ui::View& view) {
  auto w = currentKeyWindow();
  if (!w) return false;
  const ui::Point middle = seenRect(view).center();
  bool passed = false;
  std::function<bool(const ui::View&)> hiddenAbove = [&](const ui::View& v) {
    if (v.isHidden() || v.alpha() < 0.01) return false;
    if (&v == &view) {
      passed = true;  // its own parts do not hide it
      return false;
    }
    if (passed && hidesPoint(v, middle)) return true;
    for (auto& sub : v.subviews())
      if (hiddenAbove(*sub)) return true;
    return false;
  };
  return hiddenAbove(*w);
}

bool isSeen(const ui::View& view) { return ui::isShown(view) && !seenRect(view).isEmpty() && !isHidden(view); }

std::string trimBlanks(const std::string& text) {
  const size_t begin = text.find_first_not_of(" \t\r\n");
  if (begin == std::string::npos) return {};
  return text.substr(begin, text.find_last_not_of(" \t\r\n") - begin + 1);
}

std::string withoutBlanks(const std::string& text) {
  std::string out;
  for (char c : text)
    if (!std::isspace(static_cast<unsigned char>(c))) out += c;
  return out;
}

// The words a shown web page draws where a person sees them (pages are drawn
// word by word), without blanks, each with its box in window points.
struct PageWord {
  std::string text;
  ui::Rect box;
};
std::vector<PageWord> seenPageWords(ui::WebPageView& page) {
  const ui::Rect seen = seenRect(page);
  if (seen.isEmpty()) return {};
  const ui::Rect local = page.convertRectFrom(seen, nullptr);
  ui::GraphicsContext context(page.bounds().size);
  {
    ui::GraphicsContext::Scope scope(context);
    page.draw(context, local);
  }
  std::vector<PageWord> words;
  for (const ui::DrawCommand& command : context.commands()) {
    if (command.kind != ui::DrawCommand::Kind::Text) continue;
    const ui::Point at = command.state.transform.apply(command.rect.origin);
    if (at.y >= local.minY() && at.y < local.maxY())
      words.push_back({withoutBlanks(command.text.string()), page.convertRect({at, command.rect.size}, nullptr)});
  }
  return words;
}

std::string seenPageText(ui::WebPageView& page) {
  std::string text;
  for (const PageWord& word : seenPageWords(page)) text += word.text;
  return text;
}

// Front-most first.
std::vector<std::shared_ptr<ui::View>> findAll(const std::function<bool(const ui::View&)>& match) {
  auto w = currentKeyWindow();
  if (!w) return {};
  w->layoutIfNeeded();
  return ui::findViews(w->shared(), match);
}

ui::ViewController* topController() {
  auto w = currentKeyWindow();
  if (!w || !w->rootViewController()) return nullptr;
  return w->rootViewController()->topPresentedController();
}

std::vector<std::string> codePoints(const std::string& text) {
  std::vector<std::string> out;
  for (size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    out.push_back(text.substr(i, n));
    i += n;
  }
  return out;
}

// The views showing `text` where a person sees them, front-most first, a
// control (a button titled like the screen) before a mere label. A view that
// shows its text through a subview (a button's title label) is found, not
// the subview. Blanks around a text are not read (a script line can not
// hold them).
std::vector<std::shared_ptr<ui::View>> viewsShowing(const std::string& text) {
  auto w = currentKeyWindow();
  if (!w) return {};
  w->layoutIfNeeded();
  auto all = ui::findViewsShowing(w->shared(), [&](const ui::View& v) { return trimBlanks(v.textContent()) == text; });
  std::erase_if(all, [](const std::shared_ptr<ui::View>& v) { return !isSeen(*v); });
  std::stable_partition(all.begin(), all.end(),
                        [](const std::shared_ptr<ui::View>& v) { return dynamic_cast<ui::Control*>(v.get()); });
  return all;
}

// The screen (view controller) whose view holds `view`.
const ui::Responder* screenOf(const ui::View& view) {
  for (const ui::View* up = &view; up; up = up->superview())
    if (auto owner = up->owningController()) return owner.get();
  return nullptr;
}

// Whether a finger on the middle of what shows of `view` lands on it, on
// what holds it or a part of it, or on a control of the same screen laid
// over it (a row's clear button over its title), not on something else that
// covers it (a bar, the tab bar, an overlay).
bool isReachable(ui::View& view) {
  auto w = currentKeyWindow();
  if (!w) return false;
  auto hit = w->hitTest(seenRect(view).center(), nullptr);
  if (!hit) return false;
  for (const ui::View* up = &view; up; up = up->superview())
    if (up == hit.get()) return true;
  for (const ui::View* up = hit.get(); up; up = up->superview())
    if (up == &view) return true;
  return screenOf(*hit) == screenOf(view);
}

// Whether `view` is named `name`: its identifier, the name of the picture
// it shows (a button's picture or background too), or its class.
bool isNamed(const ui::View& view, const std::string& name) {
  if (view.accessibilityIdentifier() == name || view.className() == name) return true;
  auto named = [&](const ui::ImagePtr& picture) { return picture && picture->name() == name; };
  if (auto* picture = dynamic_cast<const ui::ImageView*>(&view)) return named(picture->image());
  if (auto* button = dynamic_cast<const ui::Button*>(&view))
    return named(button->currentImage()) || named(button->currentBackgroundImage());
  return false;
}

// The middle of the words of a shown web page that spell `text` (blanks not
// counted), in window points, where a person sees them.
std::optional<ui::Point> pageWordsPoint(const std::string& text) {
  const std::string wanted = withoutBlanks(text);
  if (wanted.empty()) return std::nullopt;
  for (auto& v : findAll([](const ui::View& v) { return dynamic_cast<const ui::WebPageView*>(&v) != nullptr; })) {
    auto& page = static_cast<ui::WebPageView&>(*v);
    if (!ui::isShown(page)) continue;
    const std::vector<PageWord> words = seenPageWords(page);
    std::string joined;
    for (const PageWord& word : words) joined += word.text;
    const size_t found = joined.find(wanted);
    if (found == std::string::npos) continue;
    std::optional<ui::Rect> spelled;
    size_t at = 0;
    for (const PageWord& word : words) {
      const size_t end = at + word.text.size();
      if (end > found && at < found + wanted.size()) spelled = spelled ? spelled->unionWith(word.box) : word.box;
      at = end;
    }
    const ui::Rect seen = spelled->intersection(seenRect(page));
    if (!seen.isEmpty()) return seen.center();
  }
  return std::nullopt;
}

}  // namespace

ScriptRunner::ScriptRunner(Options options) : options_(std::move(options)) {}

std::shared_ptr<ui::View> ScriptRunner::findText(const std::string& text) {
  auto all = viewsShowing(text);
  return all.empty() ? nullptr : all.front();
}

std::shared_ptr<ui::View> ScriptRunner::findTappable(const std::string& text) {
  for (auto& v : viewsShowing(text))
    if (isReachable(*v)) return v;
  return nullptr;
}

std::shared_ptr<ui::View> ScriptRunner::findNamedTappable(const std::string& name) {
  for (auto& v : findAll([&](const ui::View& v) { return isNamed(v, name); }))
    if (isSeen(*v) && isReachable(*v)) return v;
  return nullptr;
}

bool ScriptRunner::showsText(const std::string& text) {
  if (findText(text)) return true;
  const std::string wanted = withoutBlanks(text);
  if (wanted.empty()) return false;
  for (auto& v : findAll([](const ui::View& v) { return dynamic_cast<const ui::WebPageView*>(&v) != nullptr; })) {
    if (ui::isShown(*v) && seenPageText(static_cast<ui::WebPageView&>(*v)).find(wanted) != std::string::npos) return true;
  }
  return false;
}

void ScriptRunner::drainExchanges() {
  if (!options_.fast) return;
  auto client = platform::HttpClient::shared();
  auto& loop = platform::MainLoop::main();
  // Real time: the exchanges run on the HTTP worker. Their completions are
  // posted before they stop counting, so the loop sees them next: it waits
  // for the next post (at most a millisecond, as a count may still fall
  // without one).
  for (int i = 0; i < 10000 && client->runningCount() + client->queuedCount() + client->standaloneCount() > 0; ++i) {
    loop.runPending();
    loop.waitForPosted(std::chrono::milliseconds(1));
  }
  loop.runPending();
}

void ScriptRunner::pump(double seconds) {
  auto& loop = platform::MainLoop::main();
  if (options_.fast) {
    double left = seconds;
    do {
      drainExchanges();
      double step = std::min(kStep, std::max(0.0, left));
      if (step > 0) loop.advance(step);
      loop.runPending();
      layout();
      left -= step;
    } while (left > 1e-9);
    drainExchanges();
    layout();
    return;
  }
  double end = loop.now() + seconds;
  do {
    loop.runUntil([] { return false; }, std::min(kStep, std::max(0.0, end - loop.now())));
    loop.runPending();
    layout();
  } while (loop.now() < end);
}

bool ScriptRunner::tapAt(double x, double y) {
  auto w = currentKeyWindow();
  if (!w) return false;
  {
    ui::TouchSequence touch(w->shared(), ui::Point{x, y});
    if (!touch.hitView()) return false;
    if (touch.isActive()) touch.end();
  }
  platform::MainLoop::main().runPending();
  return true;
}

bool ScriptRunner::tapIndexTitle(const std::string& title, std::string* error) {
  for (double waited = 0;; waited += kStep) {
    for (auto& v : findAll([](const ui::View& v) { return dynamic_cast<const ui::TableSectionIndex*>(&v) != nullptr; })) {
      auto& index = static_cast<ui::TableSectionIndex&>(*v);
      const auto& titles = index.titles();
      const auto at = std::find(titles.begin(), titles.end(), title);
      if (at == titles.end() || !isSeen(index)) continue;
      const ui::Point p = index.convertPoint(index.rectForTitle(static_cast<int>(at - titles.begin())).center(), nullptr);
      if (!tapAt(p.x, p.y)) break;
      pump(0.1);
      return true;
    }
    if (waited >= options_.findTimeout) break;
    pump(kStep);
  }
  if (error) *error = "no list's index shows \"" + title + "\"";
  return false;
}

bool ScriptRunner::pinch(double scale, std::string* error) {
  auto w = currentKeyWindow();
  std::optional<ui::PinchSequence> fingers;
  if (w) fingers.emplace(w->shared(), w->bounds().center());
  if (!fingers || !fingers->recognizer()) {
    if (error) *error = "nothing in the middle of the screen takes a pinch";
    return false;
  }
  // The fingers move apart (or together) over a third of a second.
  for (int i = 1; i <= 10; ++i) {
    fingers->scaleTo(1 + (scale - 1) * i / 10);
    pump(0.03);
  }
  fingers->end();
  pump(0.1);
  return true;
}

std::optional<ui::Point> ScriptRunner::waitForPoint(const std::function<std::optional<ui::Point>()>& find) {
  for (double waited = 0;; waited += kStep) {
    if (auto point = find()) return point;
    if (waited >= options_.findTimeout) return std::nullopt;
    pump(kStep);
  }
}

bool ScriptRunner::press(ui::Point point, double seconds) {
  auto w = currentKeyWindow();
  if (!w) return false;
  {
    ui::TouchSequence touch(w->shared(), point);
    if (!touch.hitView()) return false;
    pump(seconds);
    if (touch.isActive()) touch.end();
  }
  platform::MainLoop::main().runPending();
  return true;
}

std::shared_ptr<ui::View> ScriptRunner::frontScrollView() {
  auto scrolls = findAll([](const ui::View& v) { return dynamic_cast<const ui::ScrollView*>(&v) != nullptr; });
  for (auto& v : scrolls) {
    // One that does not scroll can not be pulled, nor a strip that only
    // scrolls sideways (a carousel).
    const auto& scroll = static_cast<const ui::ScrollView&>(*v);
    if (!scroll.isScrollEnabled()) continue;
    if (scroll.contentSize().width > scroll.bounds().width() && scroll.contentSize().height <= scroll.bounds().height())
      continue;
    if (ui::isShown(*v) && v->bounds().height() > 100) return v;
  }
  return nullptr;
}

std::shared_ptr<ui::ScrollView> ScriptRunner::pageScrollView() {
  std::shared_ptr<ui::ScrollView> target;
  for (auto& v : findAll([](const ui::View& v) { return dynamic_cast<const ui::ScrollView*>(&v) != nullptr; })) {
    auto candidate = std::static_pointer_cast<ui::ScrollView>(v);
    if (!ui::isShown(*candidate) || !candidate->isScrollEnabled()) continue;
    if (candidate->maximumContentOffset().y <= candidate->minimumContentOffset().y) continue;
    if (!target || candidate->bounds().height() > target->bounds().height()) target = candidate;
  }
  return target;
}

bool ScriptRunner::scroll(double distance, std::string* error) {
  std::shared_ptr<ui::ScrollView> target = pageScrollView();
  if (!target) {
    if (error) *error = "no page to scroll";
    return false;
  }
  const ui::Point low = target->minimumContentOffset();
  const ui::Point high = target->maximumContentOffset();
  const double y = std::clamp(target->contentOffset().y + distance, low.y, std::max(low.y, high.y));
  target->setContentOffset({target->contentOffset().x, y});
  pump(0.1);
  return true;
}

bool ScriptRunner::scrollTo(const std::string& text, std::string* error) {
  auto showsWhole = [&] {
    auto view = findTappable(text);
    return view && seenRect(*view).height() >= view->bounds().height() - 0.5;
  };
  if (showsWhole()) return true;
  std::shared_ptr<ui::ScrollView> page = pageScrollView();
  if (!page) {
    if (error) *error = "nothing shows \"" + text + "\" whole and no page scrolls";
    return false;
  }
  const double step = std::max(40.0, page->bounds().height() / 3);
  for (double direction : {1.0, -1.0}) {
    for (;;) {
      const double before = page->contentOffset().y;
      const double y = std::clamp(before + direction * step, page->minimumContentOffset().y,
                                  std::max(page->minimumContentOffset().y, page->maximumContentOffset().y));
      if (std::abs(y - before) < 0.5) break;
      page->setContentOffset({page->contentOffset().x, y});
      pump(0.1);
      if (showsWhole()) return true;
    }
  }
  if (error) *error = "no scroll of the page shows \"" + text + "\" whole";
  return false;
}

bool ScriptRunner::pull(bool down, std::string* error) {
  std::shared_ptr<ui::View> target = frontScrollView();
  if (!target) {
    if (error) *error = "no list to pull";
    return false;
  }
  ui::Point start = ui::testing::visibleCenter(*target);
  double distance = down ? 120 : -120;
  {
    ui::TouchSequence touch(currentKeyWindow()->shared(), start);
    for (int i = 1; i <= 10; ++i) {
      touch.moveTo(ui::Point{start.x, start.y + distance * i / 10});
      pump(0.03);
    }
    // Rest a moment so the list does not fly on.
    pump(0.1);
    if (touch.isActive()) touch.end();
  }
  pump(0.5);
  return true;
}

ui::NavigationController* ScriptRunner::currentStack() {
  ui::ViewController* top = topController();
  if (auto* n = dynamic_cast<ui::NavigationController*>(top)) return n;
  if (auto* tabs = dynamic_cast<ui::TabBarController*>(top))
    return dynamic_cast<ui::NavigationController*>(tabs->selectedViewController().get());
  return top ? top->navigationController() : nullptr;
}

bool ScriptRunner::back(std::string* error) {
  ui::NavigationController* nav = currentStack();
  if (!nav || nav->viewControllers().size() < 2) {
    if (error) *error = "nothing to go back from";
    return false;
  }
  nav->popViewController(true);
  pump(0.5);
  return true;
}

bool ScriptRunner::open(const std::string& name, std::string* error) {
  ui::NavigationController* nav = currentStack();
  if (!nav) {
    if (error) *error = "no navigation stack to open " + name + " on";
    return false;
  }
  auto screen = makeTourScreen(name);
  if (!screen) {
    if (error) *error = "no screen opens as " + name;
    return false;
  }
  screen->hidesBottomBarWhenPushed = true;
  nav->pushViewController(screen, true);
  pump(0.5);
  return true;
}

bool ScriptRunner::runStep(const ScriptStep& step, std::string* error) {
  using K = ScriptStep::Kind;
  auto fail = [&](const std::string& why) {
    if (error) *error = "line " + std::to_string(step.line) + ": " + why;
    return false;
  };
  auto& app = ui::Application::shared();
  switch (step.kind) {
    case K::Tap:
    case K::TapView:
    case K::LongPress: {
      const bool named = step.kind == K::TapView;
      auto point = waitForPoint([&]() -> std::optional<ui::Point> {
        auto view = named ? findNamedTappable(step.text) : findTappable(step.text);
        if (view) return seenRect(*view).center();
        if (step.kind == K::Tap) return pageWordsPoint(step.text);
        return std::nullopt;
      });
      if (!point) {
        if (named) return fail("nothing named \"" + step.text + "\" shows where a finger reaches it");
        return fail(findText(step.text) ? "\"" + step.text + "\" is covered"
                                        : "nothing shows \"" + step.text + "\"");
      }
      const bool touched = step.kind == K::LongPress ? press(*point, 1) : tapAt(point->x, point->y);
      if (!touched) return fail("the touch on \"" + step.text + "\" hit nothing");
      pump(0.1);
      return true;
    }
    case K::TapAt:
      if (!tapAt(step.x, step.y)) return fail("the tap hit nothing");
      pump(0.1);
      return true;
    case K::Index:
      return tapIndexTitle(step.text, error) || fail(error ? *error : "index failed");
    case K::Pinch:
      return pinch(step.scale, error) || fail(error ? *error : "pinch failed");
    case K::Type:
    case K::Compose: {
      auto* input = dynamic_cast<ui::TextInput*>(ui::Responder::firstResponder());
      if (!input) return fail("no text input is being edited");
      if (step.kind == K::Type) {
        for (const std::string& c : codePoints(step.text)) {
          input->insertText(c);
          platform::MainLoop::main().runPending();
        }
      } else {
        ui::Keyboard::shared().setPrimaryLanguage("zh-Hans");
        std::string typed;
        for (const std::string& c : codePoints(step.extra)) {
          typed += c;
          input->setMarkedText(typed);
        }
        input->setMarkedText(step.text);
        input->unmarkText();
      }
      pump(0.1);
      return true;
    }
    case K::Space:
    case K::Clear: {
      auto* input = dynamic_cast<ui::TextInput*>(ui::Responder::firstResponder());
      if (!input) return fail("no text input is being edited");
      if (step.kind == K::Space) {
        for (int i = 0; i < step.count; ++i) {
          input->insertText(" ");
          platform::MainLoop::main().runPending();
        }
      } else {
        // From the end, as a person who put the caret there.
        input->setSelectedRange({platform::utf::utf16Length(input->text()), 0});
        for (size_t left = input->text().size(); left > 0 && input->deleteBackward(); left = input->text().size()) {
          platform::MainLoop::main().runPending();
          if (input->text().size() >= left) break;  // the field kept it
        }
      }
      pump(0.1);
      return true;
    }
    case K::Pull:
      return pull(step.down, error) || fail(error ? *error : "pull failed");
    case K::Scroll:
      return scroll(step.distance, error) || fail(error ? *error : "scroll failed");
    case K::ScrollTo:
      return scrollTo(step.text, error) || fail(error ? *error : "scrollto failed");
    case K::Wait:
      pump(step.seconds);
      return true;
    case K::Back:
      return back(error) || fail(error ? *error : "back failed");
    case K::Open:
      return open(step.text, error) || fail(error ? *error : "open failed");
    case K::Shake:
      platform::kits::Kits::motion().shake();
      pump(0.2);
      return true;
    case K::Background:
      app.enterBackground();
      pump(0.1);
      return true;
    case K::Foreground:
      app.becomeActive();
      pump(0.1);
      return true;
    case K::Shot: {
      layout();
      // Each shot's screen is looked over; a missing picture fails the run at its end.
      lastLook_ = ui::checkScreenLook();
      for (const ui::LookFinding& finding : lastLook_)
        if (finding.kind == ui::LookFinding::Kind::MissingPicture)
          missingPictures_.push_back(step.text + ": " + finding.subject);
      if (!options_.writesPngs) return true;
      std::filesystem::path path = options_.shotsFolder / (step.text + ".png");
      if (!platform::render::writeScreenPng(path.string(), options_.scale)) return fail("could not write " + path.string());
      shots_.push_back(path);
      return true;
    }
    case K::Expect:
      for (double waited = 0; !showsText(step.text); waited += kStep) {
        if (waited >= options_.findTimeout) return fail("expect \"" + step.text + "\": nothing shows it");
        pump(kStep);
      }
      return true;
  }
  return fail("unknown step");
}

bool ScriptRunner::run(const std::vector<ScriptStep>& steps, std::string* error) {
  for (size_t i = 0; i < steps.size(); ++i) {
    if (!runStep(steps[i], error)) return false;
    if (options_.afterStep) options_.afterStep(i, steps[i]);
  }
  if (missingPictures_.empty()) return true;
  if (error) {
    *error = "missing pictures:";
    for (const std::string& missing : missingPictures_) *error += "\n  " + missing;
  }
  return false;
}

}  // namespace nuvrel::app
