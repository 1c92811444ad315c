/*
 * Shows one child screen at a time behind a bar of buttons, with selected_ as the index that both
 * follow. A tap goes through tapped, which asks the delegate, and then setSelectedIndex, which
 * swaps the views and passes the appearance calls on; setViewControllers replaces the list and
 * makes the same swap when the selected screen changes. The bar exists from construction, so tabs
 * can be set before the view loads, and containerViewDidLoad then puts both in place. stackChanged
 * hides or shows the bar for the selected navigation stack.
 */
#include "platform/ui/controllers/tab_bar_controller.h"

#include "platform/ui/controls/button.h"
#include "platform/ui/controllers/controller_views.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/views/screen.h"

#include <algorithm>

namespace ui {

namespace {

const Color kTabTitleColor = Color::rgb(146, 146, 146);

// The tab controller's own view: it lays the shown screen and the bar out.
class TabContainerView : public View {
 public:
  using View::View;
  void layoutSubviews() override {
    if (auto tabs = std::dynamic_pointer_cast<TabBarController>(owningController())) tabs->layoutContent();
  }
};

}  // namespace

TabBar::TabBar() : View(Rect{0, 0, Screen::mainScreen().bounds().width(), kTabBarHeight}) {
  setBackgroundColor(Color::rgb(247, 247, 247));
}

void TabBar::layoutSubviews() {
  if (buttons_.empty()) return;
  // Equal shares: a bar 375 wide with five buttons gives each 75.
  double w = bounds().width() / static_cast<double>(buttons_.size());
  for (size_t i = 0; i < buttons_.size(); ++i) buttons_[i]->setFrame({i * w, 0, w, bounds().height()});
}

TabBarController::TabBarController() : bar_(std::make_shared<TabBar>()) {}

TabBarController::~TabBarController() = default;

void TabBarController::loadView() {
  auto v = std::make_shared<TabContainerView>(Screen::mainScreen().bounds());
  v->setAutoresizingMask(kAutoresizingFlexibleWidth | kAutoresizingFlexibleHeight);
  setView(v);
}

void TabBarController::containerViewDidLoad() {
  // The bar must be in the view first, because showSelected inserts the screen below it.
  viewIfLoaded()->addSubview(bar_);
  showSelected();
  layoutContent();
}

std::vector<ViewController*> TabBarController::appearanceChildren() const {
  if (auto s = selectedViewController()) return {s.get()};
  return {};
}

std::shared_ptr<ViewController> TabBarController::selectedViewController() const {
  auto& tabs = childViewControllers();
  if (selected_ < 0 || static_cast<size_t>(selected_) >= tabs.size()) return nullptr;
  return tabs[static_cast<size_t>(selected_)];
}

void TabBarController::layoutContent() {
  auto v = viewIfLoaded();
  if (!v) return;
  Rect b = v->bounds();
  bar_->setFrame({0, b.height() - kTabBarHeight, b.width(), kTabBarHeight});
  // The shown screen fills the view; the bar stands over its bottom.
  if (auto s = selectedViewController()) {
    // Loads nothing: a screen not yet in this view gets its frame from showSelected instead.
    if (auto sv = s->viewIfLoaded(); sv && sv->superview() == v.get()) sv->setFrame(b);
  }
}

void TabBarController::rebuildBar() {
  for (auto& b : bar_->buttons_) b->removeFromSuperview();
  bar_->buttons_.clear();
  auto& tabs = childViewControllers();
  for (size_t i = 0; i < tabs.size(); ++i) {
    int index = static_cast<int>(i);
    // The handler captures the index by value, which stays right because the whole row is built
    // anew whenever setViewControllers changes the list.
    auto button = controller_views::textButton(tabs[i]->tabBarItem().title, Font::system(10), kTabTitleColor,
                                               [this, index] { tapped(index); });
    button->setTitleColor(bar_->selectedTintColor.value_or(defaultTintColor()), kControlStateSelected);
    button->setSelected(index == selected_);
    bar_->buttons_.push_back(button);
    bar_->addSubview(button);
  }
  bar_->setNeedsLayout();
}

void TabBarController::tapped(int index) {
  auto& tabs = childViewControllers();
  if (index < 0 || static_cast<size_t>(index) >= tabs.size()) return;
  // A shared pointer of its own keeps the screen alive even if a delegate call replaces the tabs.
  auto target = tabs[static_cast<size_t>(index)];
  if (auto d = delegate_.lock(); d && !d->shouldSelectViewController(*this, *target)) return;
  setSelectedIndex(index);
  // Also runs for a tap on the tab already selected, where setSelectedIndex does nothing.
  // Selecting from code does not come through here, so the delegate hears only of taps.
  if (auto d = delegate_.lock()) d->didSelectViewController(*this, *target);
}

void TabBarController::showSelected() {
  auto v = viewIfLoaded();
  if (!v) return;
  auto s = selectedViewController();
  if (!s) return;
  // Loads the screen's view if needed, so this is called only once the container has its own view.
  auto sv = s->view();
  sv->setFrame(v->bounds());
  if (sv->superview() != v.get()) v->insertSubviewBelow(sv, bar_.get());
}

void TabBarController::setViewControllers(Controllers controllers, bool animated) {
  Controllers next;
  for (auto& c : controllers) {
    // Drops nulls, this controller itself and repeats: A, null, B, A becomes A, B.
    if (c && c.get() != this && std::find(next.begin(), next.end(), c) == next.end()) next.push_back(c);
  }
  // The old screen and the appearance state are taken before the list changes; the shared pointer
  // keeps the old screen alive through its last calls.
  auto old = selectedViewController();
  bool shown = appearanceState() == AppearanceState::Appeared || appearanceState() == AppearanceState::Appearing;
  auto& tabs = mutableChildren();
  for (auto& c : tabs) {
    if (std::find(next.begin(), next.end(), c) != next.end()) continue;
    c->willMoveToParentViewController(nullptr);
  }
  for (auto& c : next) {
    if (std::find(tabs.begin(), tabs.end(), c) != tabs.end()) continue;
    // A screen leaves its former container before it joins this one, so it does not stay in two
    // child lists.
    if (c->parentViewController()) c->removeFromParentViewController();
    c->willMoveToParentViewController(this);
  }
  // tabs refers to the live child list, so a copy is needed to tell later which screens left and
  // which are new.
  Controllers previous = tabs;
  for (auto& c : previous) setParent(*c, nullptr);
  tabs = next;
  for (auto& c : tabs) setParent(*c, this);
  // The selection is kept by index, not by screen: index 1 stays 1 even if another screen now
  // stands there, index 2 in a list of two becomes 0, and an empty list gives -1.
  if (selected_ < 0 || static_cast<size_t>(selected_) >= tabs.size()) selected_ = tabs.empty() ? -1 : 0;
  auto now = selectedViewController();
  // Compares the screens, since the same index may now hold another one and a different index the
  // same one.
  if (old != now) {
    if (shown && old) old->beginAppearanceTransition(false, false);
    if (old && old->viewIfLoaded() && old->viewIfLoaded()->superview() == viewIfLoaded().get()) {
      old->viewIfLoaded()->removeFromSuperview();
    }
    showSelected();
    if (shown && now) now->beginAppearanceTransition(true, false);
    if (shown && old) old->endAppearanceTransition();
    if (shown && now) now->endAppearanceTransition();
  }
  // The did calls wait until the parents, the selection and the shown view are settled.
  for (auto& c : previous) {
    if (std::find(tabs.begin(), tabs.end(), c) == tabs.end()) c->didMoveToParentViewController(nullptr);
  }
  for (auto& c : tabs) {
    if (std::find(previous.begin(), previous.end(), c) == previous.end()) c->didMoveToParentViewController(this);
  }
  rebuildBar();
}

void TabBarController::setSelectedIndex(int index) {
  auto& tabs = childViewControllers();
  if (index < 0 || static_cast<size_t>(index) >= tabs.size()) return;
  if (index == selected_) return;
  auto old = selectedViewController();
  bool shown = appearanceState() == AppearanceState::Appeared || appearanceState() == AppearanceState::Appearing;
  selected_ = index;
  auto now = selectedViewController();
  // Loads the new screen before the old one hears that it disappears. Without a container view,
  // nothing is loaded yet.
  if (viewIfLoaded()) now->loadViewIfNeeded();
  if (shown && old) old->beginAppearanceTransition(false, false);
  if (old && old->viewIfLoaded() && viewIfLoaded() && old->viewIfLoaded()->superview() == viewIfLoaded().get()) {
    old->viewIfLoaded()->removeFromSuperview();
  }
  showSelected();
  if (shown) now->beginAppearanceTransition(true, false);
  if (shown && old) old->endAppearanceTransition();
  if (shown) now->endAppearanceTransition();
  for (size_t i = 0; i < bar_->buttons_.size(); ++i) bar_->buttons_[i]->setSelected(static_cast<int>(i) == selected_);
  // A navigation stack decides from its own screens whether the bar shows. For another kind of
  // screen, the bar comes back only if a push had hidden it, so a bar hidden by other means stays
  // hidden.
  if (dynamic_cast<NavigationController*>(now.get())) {
    stackChanged(*now);
  } else if (hiddenByPush_) {
    hiddenByPush_ = false;
    bar_->setHidden(false);
  }
}

void TabBarController::stackChanged(const ViewController& stack) {
  auto nav = dynamic_cast<const NavigationController*>(&stack);
  if (!nav || selectedViewController().get() != &stack) return;
  auto& screens = nav->viewControllers();
  // Skips the root, and with one screen or none the range is empty and the bar shows. With root, A
  // and B, a flag on A alone still hides the bar while B is on top.
  bool hide = std::any_of(screens.size() > 1 ? screens.begin() + 1 : screens.end(), screens.end(),
                          [](auto& c) { return c->hidesBottomBarWhenPushed; });
  // Touches the bar only when the answer changes, so repeated calls do not override a visibility
  // set elsewhere.
  if (hide == hiddenByPush_) return;
  hiddenByPush_ = hide;
  bar_->setHidden(hide);
}

void TabBarController::setSelectedViewController(const ViewController* controller) {
  auto& tabs = childViewControllers();
  for (size_t i = 0; i < tabs.size(); ++i) {
    // setViewControllers removes repeats, so at most one index matches; a controller that is not a
    // tab leaves the selection as it is.
    if (tabs[i].get() == controller) setSelectedIndex(static_cast<int>(i));
  }
}

}  // namespace ui
