#include "platform/testing/look_check.h"

#include "platform/base/utf.h"
#include "platform/ui/controllers/application.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/images/image.h"
#include "platform/ui/images/image_view.h"
#include "platform/ui/lists/scroll_view.h"
#include "platform/ui/text/label.h"
#include "platform/ui/controllers/navigation_bar.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/views/screen.h"
#include "platform/ui/text/text_input.h"
#include "platform/ui/controllers/view_controller.h"
#include "platform/ui/controllers/window.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

namespace ui {

namespace {

// Half a point: less than that is rounding, not a cut.
constexpr double kSlack = 0.5;

std::string lookNumber(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", std::round(v * 10) / 10);
  return buf;
}

std::string rectText(const Rect& r) {
  return "(" + lookNumber(r.x()) + ", " + lookNumber(r.y()) + ", " + lookNumber(r.width()) + ", " + lookNumber(r.height()) + ")";
}

// The screen the view belongs to and the classes down to it ("MeViewController:
// TableViewCell > Label"), three views at most.
std::string whereOf(const View& view) {
  std::vector<std::string> chain;
  std::string screen;
  for (const View* v = &view; v; v = v->superview()) {
    if (chain.size() < 3) chain.push_back(v->className());
    if (auto owner = v->owningController(); owner && !dynamic_cast<NavigationController*>(owner.get())) {
      screen = owner->className();
      break;
    }
  }
  std::string out = screen.empty() ? std::string() : screen + ": ";
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) out += (it == chain.rbegin() ? "" : " > ") + *it;
  return out;
}

LookFinding findingFor(LookFinding::Kind kind, const View& view, std::string subject, std::string detail) {
  LookFinding f;
  f.kind = kind;
  f.where = whereOf(view);
  f.subject = std::move(subject);
  f.frame = view.frame();
  f.windowFrame = view.convertRect(view.bounds(), nullptr);
  f.detail = std::move(detail);
  return f;
}

bool isTruncating(LineBreakMode mode) {
  return mode == LineBreakMode::TruncateHead || mode == LineBreakMode::TruncateMiddle ||
         mode == LineBreakMode::TruncateTail;
}

// The largest font size of the text as the label draws it.
double largestSize(const Label& label) {
  double size = label.effectiveFont().size;
  if (label.hasAttributedText()) {
    size = 0;
    for (const auto& run : label.attributedText().runs())
      size = std::max(size, run.attributes.font.value_or(label.font()).size);
  }
  return size;
}

// The text a finding names: a text of megabytes (a server's refusal) only
// as far as a person reads it in a report.
std::string subjectOf(const std::string& text) {
  constexpr size_t kSubjectBytes = 240;
  if (text.size() <= kSubjectBytes) return text;
  size_t cut = kSubjectBytes;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
  return text.substr(0, cut) + "…";
}

// What is wrong with the label's text in its frame; empty when it fits.
std::string cutText(const Label& label) {
  const Rect b = label.bounds();
  const text::Layout layout = label.textLayout();
  double widest = 0;
  for (double w : layout.lineWidths) widest = std::max(widest, w);
  // The size the text asks for: one line, or wrapped to the width, read
  // only a line past those the label can show (a text of megabytes is not
  // laid out whole to say that it does not fit).
  const int lines = static_cast<int>(layout.lines.size()) + 1;
  const Size natural = label.sizeWithinLines({b.width(), 0}, lines);
  const std::string needs = "needs " + lookNumber(natural.width) + " x " + lookNumber(natural.height) + " in " +
                            lookNumber(b.width()) + " x " + lookNumber(b.height());
  if (widest > b.width() + kSlack) return "runs past its edge: " + needs;
  // Glyphs stand about as tall as the font size within their line.
  if (largestSize(label) > b.height() + kSlack) return "glyphs taller than its frame: " + needs;
  if (layout.truncated && !isTruncating(label.lineBreakMode())) {
    size_t shown = 0;
    for (const auto& range : layout.lineRanges) shown = std::max(shown, range.end());
    return "lines left out without \"…\": shows " + std::to_string(shown) + " of " +
           std::to_string(platform::utf::utf16Length(label.text())) + " characters, " + needs;
  }
  return {};
}

// A button's title may be laid out taller than the button itself.
std::string cutTitle(const Button& button) {
  const auto& title = button.titleLabel();
  if (!title || title->text().empty() || title->superview() != &button || title->isHidden()) return {};
  if (largestSize(*title) > button.bounds().height() + kSlack)
    return "title glyphs of " + lookNumber(largestSize(*title)) + " in a button " + lookNumber(button.bounds().height()) +
           " high";
  return {};
}

// A picture the renderer would draw as a crossed box: no file, no drawing.
bool withoutPixels(const ImagePtr& image) { return image && image->path().empty() && image->commands().empty(); }

std::string pictureName(const ImagePtr& image) {
  return !image->name().empty() ? image->name() : image->description();
}

// Whether the view paints anything of its own (not only its subviews).
bool paints(View& view) {
  if (const auto& bg = view.backgroundColor(); bg && bg->a > 0.01) return true;
  if (view.backgroundPattern()) return true;
  if (auto* label = dynamic_cast<Label*>(&view)) return !label->text().empty();
  if (auto* image = dynamic_cast<ImageView*>(&view)) return image->displayedImage() != nullptr;
  if (auto* button = dynamic_cast<Button*>(&view)) return button->currentBackgroundImage() != nullptr;
  if (dynamic_cast<TextField*>(&view) || dynamic_cast<TextView*>(&view)) return true;
  return !view.drawing().empty();
}

struct Painted {
  View* view;
  Rect visible;  // in the window, after the clipping of its ancestors
  bool coversWindow;
};

Rect intersect(const Rect& a, const Rect& b) {
  const double x0 = std::max(a.x(), b.x()), y0 = std::max(a.y(), b.y());
  const double x1 = std::min(a.maxX(), b.maxX()), y1 = std::min(a.maxY(), b.maxY());
  if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
  return {x0, y0, x1 - x0, y1 - y0};
}

bool hasArea(const Rect& r) { return r.width() > 0.01 && r.height() > 0.01; }

// The views of `view`'s tree in the order the renderer paints them.
void collect(View& view, const Rect& clip, const Rect& screen, std::vector<Painted>& out) {
  if (view.isHidden() || view.alpha() < 0.01) return;
  const Rect inWindow = view.convertRect(view.bounds(), nullptr);
  const Rect visible = intersect(inWindow, clip);
  const bool covers = inWindow.x() <= screen.x() + 1 && inWindow.y() <= screen.y() + 1 &&
                      inWindow.maxX() >= screen.maxX() - 1 && inWindow.maxY() >= screen.maxY() - 1;
  out.push_back({&view, visible, covers});
  const Rect inner = view.clipsToBounds() ? visible : clip;
  std::vector<std::shared_ptr<View>> ordered(view.subviews().begin(), view.subviews().end());
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const auto& a, const auto& b) { return a->layer().zPosition < b->layer().zPosition; });
  for (const auto& child : ordered) collect(*child, inner, screen, out);
}

bool isWithin(const View* view, const View* ancestor) {
  for (const View* v = view; v; v = v->superview())
    if (v == ancestor) return true;
  return false;
}

// Views drawn in the strip above a bar standing at the status bar's foot,
// layer by layer (a view covering the window starts a new layer).
void checkStrips(const std::vector<Painted>& painted, std::vector<LookFinding>& out) {
  size_t layerStart = 0;
  for (size_t i = 0; i <= painted.size(); ++i) {
    if (i < painted.size() && !(painted[i].coversWindow && i > layerStart)) continue;
    // painted[layerStart, i) is one layer.
    for (size_t b = layerStart; b < i; ++b) {
      auto* bar = dynamic_cast<NavigationBar*>(painted[b].view);
      if (!bar || !hasArea(painted[b].visible)) continue;
      const Rect barRect = bar->convertRect(bar->bounds(), nullptr);
      if (std::fabs(barRect.y() - kStatusBarHeight) > kSlack) continue;
      const Rect strip{barRect.x(), barRect.y() - kStatusBarHeight, barRect.width(), kStatusBarHeight};
      const Rect background = bar->backgroundRect();
      const bool opaque = bar->backgroundColor() && bar->backgroundColor()->a > 0.99;
      const bool covered = opaque && background.y() <= bar->bounds().y() - kStatusBarHeight + kSlack;
      for (size_t k = layerStart; k < i; ++k) {
        View* v = painted[k].view;
        if (k == b || isWithin(v, bar) || isWithin(bar, v)) continue;
        const Rect in = intersect(painted[k].visible, strip);
        if (!hasArea(in) || in.width() * in.height() < 1 || !paints(*v)) continue;
        if (k > b)
          out.push_back(findingFor(LookFinding::Kind::StatusBarStrip, *v, subjectOf(v->textContent()),
                                   "drawn in front of the bar in the status bar's strip at " + rectText(in)));
        else if (!covered)
          out.push_back(findingFor(LookFinding::Kind::StatusBarStrip, *v, subjectOf(v->textContent()),
                                   "shows in the status bar's strip above the bar at " + rectText(in)));
      }
    }
    layerStart = i;
  }
}

// Whether every list holding `view` stands scrolled to its vertical end.
bool atListsEnd(const View& view) {
  for (const View* up = view.superview(); up; up = up->superview()) {
    auto* list = dynamic_cast<const ScrollView*>(up);
    if (list && list->contentOffset().y < list->maximumContentOffset().y - kSlack) return false;
  }
  return true;
}

bool isWithinButton(const View& view, const View* stop) {
  for (const View* v = view.superview(); v && v != stop; v = v->superview())
    if (dynamic_cast<const Button*>(v)) return true;
  return false;
}

// What a list at its end shows under a bar drawn in front of its foot, layer
// by layer as checkStrips takes them.
void checkUnderBars(const std::vector<Painted>& painted, std::vector<LookFinding>& out) {
  std::set<const View*> reported;
  size_t layerStart = 0;
  for (size_t i = 0; i <= painted.size(); ++i) {
    if (i < painted.size() && !(painted[i].coversWindow && i > layerStart)) continue;
    for (size_t l = layerStart; l < i; ++l) {
      auto* list = dynamic_cast<ScrollView*>(painted[l].view);
      const Rect shown = painted[l].visible;
      if (!list || !hasArea(shown)) continue;
      for (size_t b = l + 1; b < i; ++b) {
        View* bar = painted[b].view;
        const Rect barRect = painted[b].visible;
        if (isWithin(bar, list) || !hasArea(barRect)) continue;
        const auto& fill = bar->backgroundColor();
        if (!fill || fill->a < 0.99) continue;
        // As wide as what shows of the list, over its lower edge, with the
        // list showing above it.
        if (barRect.x() > shown.x() + kSlack || barRect.maxX() < shown.maxX() - kSlack) continue;
        if (barRect.maxY() < shown.maxY() - kSlack || barRect.y() >= shown.maxY() - kSlack) continue;
        if (barRect.y() <= shown.y() + kSlack) continue;
        for (size_t k = l + 1; k < b; ++k) {
          View& v = *painted[k].view;
          if (!isWithin(&v, list) || reported.count(&v) || isWithinButton(v, list)) continue;
          // Outside the content stands what a pull reveals (the refresh
          // header and footer).
          const Rect inContent = v.convertRect(v.bounds(), list);
          if (inContent.y() >= list->contentSize().height - kSlack || inContent.maxY() <= kSlack) continue;
          std::string subject;
          if (auto* label = dynamic_cast<Label*>(&v)) {
            if (label->text().empty()) continue;
            subject = label->text();
          } else if (auto* button = dynamic_cast<Button*>(&v)) {
            subject = button->titleLabel() ? button->titleLabel()->text() : std::string();
          } else {
            continue;
          }
          const Rect under = intersect(painted[k].visible, barRect);
          if (under.height() <= kSlack || under.width() <= kSlack || !atListsEnd(v)) continue;
          reported.insert(&v);
          out.push_back(findingFor(LookFinding::Kind::UnderBar, v, subject,
                                   "under " + bar->className() + " at " + rectText(barRect) +
                                       " with its list at the end: " + lookNumber(under.height()) +
                                       " points covered"));
        }
      }
    }
    layerStart = i;
  }
}

}  // namespace

std::string describe(const LookFinding& f) {
  const char* kind = f.kind == LookFinding::Kind::CutText          ? "cut text"
                     : f.kind == LookFinding::Kind::MissingPicture ? "missing picture"
                     : f.kind == LookFinding::Kind::StatusBarStrip ? "status bar strip"
                                                                   : "under a bar";
  std::string out = std::string(kind) + ": ";
  if (!f.where.empty()) out += f.where + " ";
  if (!f.subject.empty()) out += "\"" + f.subject + "\" ";
  if (!f.where.empty()) out += "frame " + rectText(f.frame) + " in window " + rectText(f.windowFrame) + " ";
  return out + "- " + f.detail;
}

std::vector<LookFinding> checkLook(const std::vector<std::shared_ptr<Window>>& windows) {
  std::vector<std::shared_ptr<Window>> ordered;
  for (const auto& w : windows)
    if (w && w->isVisible()) ordered.push_back(w);
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const auto& a, const auto& b) { return a->windowLevel < b->windowLevel; });
  const Rect screen = Screen::mainScreen().bounds();
  std::vector<Painted> painted;
  for (const auto& w : ordered) {
    w->layoutIfNeeded();
    collect(*w, screen, screen, painted);
  }
  std::vector<LookFinding> out;
  for (const Painted& p : painted) {
    if (!hasArea(p.visible)) continue;
    View& v = *p.view;
    if (auto* label = dynamic_cast<Label*>(&v); label && !label->text().empty() && !label->drawsTextItself()) {
      if (std::string cut = cutText(*label); !cut.empty())
        out.push_back(findingFor(LookFinding::Kind::CutText, v, subjectOf(label->text()), cut));
    }
    if (auto* button = dynamic_cast<Button*>(&v)) {
      if (std::string cut = cutTitle(*button); !cut.empty())
        out.push_back(findingFor(LookFinding::Kind::CutText, v, subjectOf(button->titleLabel()->text()), cut));
      if (auto background = button->currentBackgroundImage(); withoutPixels(background))
        out.push_back(findingFor(LookFinding::Kind::MissingPicture, v, pictureName(background),
                                 "background picture without pixels"));
    }
    if (auto* image = dynamic_cast<ImageView*>(&v)) {
      if (auto shown = image->displayedImage(); withoutPixels(shown))
        out.push_back(findingFor(LookFinding::Kind::MissingPicture, v, pictureName(shown), "picture without pixels"));
    }
  }
  checkStrips(painted, out);
  checkUnderBars(painted, out);
  return out;
}

std::vector<LookFinding> checkScreenLook() {
  std::vector<LookFinding> out = checkLook(Application::shared().windows());
  for (const std::string& name : Image::takeMissedNames()) {
    LookFinding f;
    f.kind = LookFinding::Kind::MissingPicture;
    f.subject = name;
    f.detail = "asked for by name, no picture answers";
    out.push_back(f);
  }
  return out;
}

}  // namespace ui
