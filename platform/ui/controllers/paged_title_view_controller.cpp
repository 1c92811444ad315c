/*
 * Keeps one number, selected_, in step with the scroll position of the pages, the look of the
 * title strip and the child that hears appearance calls. Taps, swipes and setSelectedIndex after
 * loading meet in select, while a layout pass goes through layoutPages, which rebuilds the buttons
 * when needed, places the frames and applies an index stored earlier. Both use showPage to load a
 * child's view on demand and styleTitles to recolour the strip. The root view and the scroll relay
 * hold plain pointers back to the controller, so its destructor clears them.
 */
#include "platform/ui/controllers/paged_title_view_controller.h"

#include "platform/ui/controllers/navigation_bar.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/views/screen.h"
#include "platform/ui/text/text_metrics.h"
#include "platform/ui/views/view.h"

#include <algorithm>
#include <cmath>

namespace ui {

// The container's root view: lays the strip and the pages out with it.
class PagedTitleViewController::ContainerView : public View {
 public:
  explicit ContainerView(PagedTitleViewController* owner, Rect frame) : View(frame), owner_(owner) {}
  void layoutSubviews() override {
    if (owner_) owner_->layoutPages();
  }
  PagedTitleViewController* owner_;  // cleared when the controller goes
};

// Hears the pages' scroll view: a swipe that came to rest picks its page.
class PagedTitleViewController::PageRelay : public ScrollViewDelegate {
 public:
  explicit PageRelay(PagedTitleViewController* owner) : owner_(owner) {}
  void scrollViewDidEndDecelerating(ScrollView& sv) override { settle(sv); }
  void scrollViewDidEndDragging(ScrollView& sv, bool willDecelerate) override {
    // When the finger lifts with motion left, the resting point is not known yet;
    // scrollViewDidEndDecelerating reports it later.
    if (!willDecelerate) settle(sv);
  }
  void settle(ScrollView& sv) {
    double w = sv.bounds().width();
    if (!owner_ || w <= 0) return;
    // The nearest page wins: with pages 375 wide, an offset of 315 gives 0.84 and rounds to page
    // 1. The content is not moved, since the scroll has already brought the page into place.
    owner_->select(static_cast<int>(std::lround(sv.contentOffset().x / w)), false, false);
  }
  PagedTitleViewController* owner_;
};

PagedTitleViewController::PagedTitleViewController() : relay_(std::make_shared<PageRelay>(this)) {}

PagedTitleViewController::~PagedTitleViewController() {
  // Other holders may keep the relay or the root view alive longer than the controller; both test
  // owner_ for null before calling it.
  relay_->owner_ = nullptr;
  if (auto v = viewIfLoaded())
    if (auto* c = dynamic_cast<ContainerView*>(v.get())) c->owner_ = nullptr;
}

void PagedTitleViewController::loadView() {
  ViewController::loadView();
  auto plain = viewIfLoaded();
  auto root = std::make_shared<ContainerView>(this, plain ? plain->frame() : Rect{});
  root->setBackgroundColor(Color::white());
  root->setAutoresizingMask(kAutoresizingFlexibleWidth | kAutoresizingFlexibleHeight);
  strip_ = std::make_shared<ScrollView>();
  strip_->showsHorizontalScrollIndicator = false;
  strip_->scrollsToTop = false;
  strip_->bounces = false;
  pages_ = std::make_shared<ScrollView>();
  pages_->setPagingEnabled(true);
  pages_->bounces = false;
  pages_->showsHorizontalScrollIndicator = false;
  pages_->scrollsToTop = false;
  // Only the pages get the relay, so scrolling the title strip does not select a page.
  pages_->delegate = relay_;
  underline_ = std::make_shared<View>();
  root->addSubview(pages_);
  root->addSubview(strip_);
  setView(root);
}

double PagedTitleViewController::stripTop() const {
  // Under a shown navigation bar that the view extends beneath, the strip
  // starts below the bar.
  auto* nav = navigationController();
  auto v = viewIfLoaded();
  if (!nav || !v || nav->isNavigationBarHidden() || !v->window()) return 0;
  double barBottom = kStatusBarHeight + kNavigationBarHeight;
  double top = v->convertRect(v->bounds(), nullptr).y();
  // In window coordinates: with the bar ending at 64, a view starting at 0 puts the strip at 64,
  // and a view that already starts at 64 gives 0. The max keeps a view placed lower from pulling
  // the strip above its own top.
  return std::max(0.0, barBottom - top);
}

void PagedTitleViewController::rebuildTitles() {
  for (auto& b : titleButtons_) b->removeFromSuperview();
  titleButtons_.clear();
  auto& children = childViewControllers();
  for (size_t i = 0; i < children.size(); ++i) {
    auto b = std::make_shared<Button>();
    b->setTitle(children[i]->title());
    b->setFont(titleFont);
    int index = static_cast<int>(i);
    // The handler captures the index by value; a changed child count makes layoutPages build all
    // the buttons anew, so the indexes follow.
    b->addTarget(this, [this, index](Control&) { select(index, false, true); }, kControlEventTouchUpInside);
    strip_->addSubview(b);
    titleButtons_.push_back(std::move(b));
  }
  strip_->addSubview(underline_);
  builtFor_ = children.size();
}

void PagedTitleViewController::styleTitles() {
  strip_->setBackgroundColor(titleStripColor);
  for (size_t i = 0; i < titleButtons_.size(); ++i) {
    bool on = static_cast<int>(i) == selected_;
    titleButtons_[i]->setTitleColor(on ? selectedTitleColor : titleColor);
    titleButtons_[i]->setSelected(on);
  }
  underline_->setBackgroundColor(underlineColor);
  bool has = selected_ >= 0 && static_cast<size_t>(selected_) < titleButtons_.size();
  underline_->setHidden(!showsUnderline || !has);
  if (!has) return;
  auto& b = titleButtons_[static_cast<size_t>(selected_)];
  // Centres the line under the text: a button at x 125, 125 wide, with text 51 wide gives 125 + 74
  // / 2 = 162. The min keeps the line within a button narrower than its text.
  double textWidth = std::min(b->frame().width(), text::width(b->currentTitle(), titleFont));
  Rect f = b->frame();
  underline_->setFrame({f.x() + (f.width() - textWidth) / 2, titleStripHeight - underlineHeight, textWidth,
                        underlineHeight});
  // Keeps the selected title in sight, centred where the strip allows.
  if (strip_->contentSize().width > strip_->bounds().width()) {
    // A strip 375 wide over 800 of content scrolls at most 425: a title centred at 400 gives
    // 212.5, while one at 750 would give 562.5 and is held to 425.
    double x = std::clamp(f.midX() - strip_->bounds().width() / 2, 0.0,
                          strip_->contentSize().width - strip_->bounds().width());
    strip_->setContentOffset({x, 0});
  }
}

void PagedTitleViewController::layoutPages() {
  auto v = viewIfLoaded();
  if (!v) return;
  auto& children = childViewControllers();
  // builtFor_ starts at the largest size_t, so the first layout builds the strip even with no
  // children.
  if (builtFor_ != children.size()) rebuildTitles();
  Rect b = v->bounds();
  double top = stripTop();
  strip_->setFrame({0, top, b.width(), titleStripHeight});
  // Title widths: an even share when everything fits, else each its own.
  std::vector<double> widths;
  double total = 0;
  for (auto& t : titleButtons_) {
    widths.push_back(text::width(t->currentTitle(), titleFont) + titleMargin);
    total += widths.back();
  }
  if (!widths.empty() && total <= b.width()) std::fill(widths.begin(), widths.end(), b.width() / widths.size());
  double x = 0;
  for (size_t i = 0; i < titleButtons_.size(); ++i) {
    titleButtons_[i]->setFrame({x, 0, widths[i], titleStripHeight});
    x += widths[i];
  }
  strip_->setContentSize({std::max(x, b.width()), titleStripHeight});
  double pagesTop = top + titleStripHeight;
  pages_->setFrame({0, pagesTop, b.width(), std::max(0.0, b.height() - pagesTop)});
  Size page = pages_->bounds().size;
  pages_->setContentSize({page.width * static_cast<double>(children.size()), page.height});
  // Children whose view is not loaded are passed over, so layout alone does not load them;
  // showPage sets their frame when they are first shown.
  for (size_t i = 0; i < children.size(); ++i)
    if (auto cv = children[i]->viewIfLoaded(); cv && cv->superview() == pages_.get())
      cv->setFrame({page.width * static_cast<double>(i), 0, page.width, page.height});
  if (!children.empty()) {
    // An index stored before the children existed meets its range here: 7 with three children
    // becomes 2.
    selected_ = std::clamp(selected_, 0, static_cast<int>(children.size()) - 1);
    showPage(selected_);
    // Realigns the page after a width change, but leaves a moving swipe alone, which would
    // otherwise jump back to the old page.
    if (!pages_->isDragging() && !pages_->isDecelerating())
      pages_->setContentOffset({page.width * selected_, 0});
  }
  styleTitles();
}

void PagedTitleViewController::showPage(int index) {
  auto& children = childViewControllers();
  if (index < 0 || static_cast<size_t>(index) >= children.size() || !pages_) return;
  auto& child = children[static_cast<size_t>(index)];
  auto cv = child->view();  // made the first time its page shows
  if (cv->superview() == pages_.get()) return;
  Size page = pages_->bounds().size;
  cv->setFrame({page.width * index, 0, page.width, page.height});
  pages_->addSubview(cv);
  child->didMoveToParentViewController(this);
}

std::vector<ViewController*> PagedTitleViewController::appearanceChildren() const {
  auto& children = childViewControllers();
  if (selected_ < 0 || static_cast<size_t>(selected_) >= children.size() || !pages_) return {};
  // The page shows before its screen hears that it appears.
  const_cast<PagedTitleViewController*>(this)->showPage(selected_);
  return {children[static_cast<size_t>(selected_)].get()};
}

void PagedTitleViewController::setSelectedIndex(int index, bool animated) {
  // Children may be added only in viewDidLoad, so the index cannot be checked yet; layoutPages
  // clamps it.
  if (!isViewLoaded()) {
    selected_ = index;
    return;
  }
  select(index, animated, true);
}

void PagedTitleViewController::select(int index, bool animated, bool moveContent) {
  auto& children = childViewControllers();
  if (index < 0 || static_cast<size_t>(index) >= children.size()) return;
  bool changed = index != selected_;
  if (changed) {
    ViewController* old = (selected_ >= 0 && static_cast<size_t>(selected_) < children.size())
                              ? children[static_cast<size_t>(selected_)].get()
                              : nullptr;
    bool inSight = appearanceState() == AppearanceState::Appeared;
    selected_ = index;
    showPage(index);
    if (inSight) {
      auto* now = children[static_cast<size_t>(index)].get();
      // Both begin calls come before both end calls, so the old page hears viewWillDisappear, the
      // new one viewWillAppear, and the two did calls follow in the same order.
      if (old) old->beginAppearanceTransition(false, animated);
      now->beginAppearanceTransition(true, animated);
      if (old) old->endAppearanceTransition();
      now->endAppearanceTransition();
    }
  }
  if (moveContent && pages_) pages_->setContentOffset({pages_->bounds().width() * index, 0}, animated);
  styleTitles();
  // Runs last, so an override sees the new index, page and title colours; selecting the current
  // page again does not call it.
  if (changed) didSelectPage(index);
}

}  // namespace ui
