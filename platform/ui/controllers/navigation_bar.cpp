/*
 * Turns the shown navigation item into views and lays them out in one row. A change to the item,
 * the title attributes, the background image or the tint ends in reload, which drops the old
 * views, builds new ones and forces a layout. The layout walks the item's lists and the view lists
 * side by side by index, so both must keep the same order. The bar holds the item weakly and
 * registers itself as the item's change handler, which it has to take back when it switches items
 * or dies.
 */
#include "platform/ui/controllers/navigation_bar.h"

#include "platform/ui/controls/button.h"
#include "platform/ui/controllers/controller_views.h"
#include "platform/ui/images/image.h"
#include "platform/ui/images/image_view.h"
#include "platform/ui/text/label.h"
#include "platform/ui/controllers/navigation_item.h"
#include "platform/ui/views/screen.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

const Color kDefaultBarColor = Color::rgb(247, 247, 247);
const Font kTitleFont = Font::boldSystem(17);
const Font kItemFont = Font::system(17);

// Rounds the fitted size up to whole points so that text is not cut off by a fraction: a width of
// 41.2 becomes 42.
Size naturalSize(View& v) {
  Size s = v.sizeThatFits({0, 0});
  return {std::ceil(s.width), std::ceil(s.height)};
}

}  // namespace

NavigationBar::NavigationBar() : View(Rect{0, kStatusBarHeight, Screen::mainScreen().bounds().width(), kNavigationBarHeight}) {
  setBackgroundColor(kDefaultBarColor);
  setAutoresizingMask(kAutoresizingFlexibleWidth);
}

NavigationBar::~NavigationBar() {
  // The handler set in showItem captures a bare this, and the item may outlive the bar. Without
  // this reset a later title change would call into a destroyed bar.
  if (auto item = item_.lock()) item->setChangeHandler(nullptr);
}

void NavigationBar::setBarTintColor(std::optional<Color> color) {
  barTint_ = color;
  setBackgroundColor(barTint_ ? *barTint_ : kDefaultBarColor);
}

void NavigationBar::setTranslucent(bool on) {
  translucent_ = on;
  // The owner lays its content out again (content may start below the bar now).
  if (superview()) superview()->setNeedsLayout();
}

void NavigationBar::setTitleTextAttributes(TextAttributes attributes) {
  titleAttributes_ = std::move(attributes);
  reload();
}

void NavigationBar::setBackgroundImageName(std::string name) {
  backgroundImage_ = std::move(name);
  reload();
}

void NavigationBar::setShadowImageName(std::string name) { shadowImage_ = std::move(name); }

void NavigationBar::showItem(const std::shared_ptr<NavigationItem>& item, std::optional<std::string> backTitle) {
  auto current = item_.lock();
  // The handler moves only when the item really changes. The reload below runs in either case,
  // because the back title can differ for the same item after the stack beneath it changed.
  if (current != item) {
    if (current) current->setChangeHandler(nullptr);
    item_ = item;
    if (item) item->setChangeHandler([this] { reload(); });
  }
  backTitle_ = std::move(backTitle);
  reload();
}

Rect NavigationBar::backgroundRect() const {
  Rect b = bounds();
  if (!window()) return b;
  const double top = convertPoint(b.origin, nullptr).y;
  // Half a point of tolerance absorbs rounding in the conversion to window coordinates. A bar
  // standing elsewhere gets just its bounds; otherwise the rect starts above the bar, at a
  // negative y when the bounds start at 0.
  if (std::fabs(top - kStatusBarHeight) > 0.5) return b;
  return {b.x(), b.y() - kStatusBarHeight, b.width(), b.height() + kStatusBarHeight};
}

std::string NavigationBar::titleText() const { return titleLabel_ ? titleLabel_->textContent() : std::string(); }

void NavigationBar::clear() {
  // Only the views this bar made or shows for the item go; a custom view may
  // have been moved elsewhere by its owner meanwhile.
  auto drop = [this](const std::shared_ptr<View>& v) {
    if (v && v->superview() == this) v->removeFromSuperview();
  };
  drop(titleLabel_);
  drop(titleView_);
  drop(backButton_);
  for (auto& v : leftViews_) drop(v);
  for (auto& v : rightViews_) drop(v);
  // Walks a copy, since removeFromSuperview changes the list being read. The background image view
  // has no field of its own, so its tag is the way to find it.
  for (auto& s : std::vector<std::shared_ptr<View>>(subviews())) {
    if (s->tag() == kBackgroundImageTag) s->removeFromSuperview();
  }
  titleLabel_.reset();
  titleView_.reset();
  backButton_.reset();
  leftViews_.clear();
  rightViews_.clear();
}

std::shared_ptr<View> NavigationBar::viewForItem(const BarButtonItem& item, const std::shared_ptr<BarButtonItem>& shared) {
  // The button's action holds the item weakly, so a button that outlives its item does nothing on
  // a tap. The enabled flag and the action are read at the time of the tap, so changes to them
  // count even before the next reload.
  std::weak_ptr<BarButtonItem> weakItem = shared;
  auto run = [weakItem] {
    if (auto i = weakItem.lock(); i && i->enabled && i->action) i->action();
  };
  std::shared_ptr<Button> button;
  switch (item.kind()) {
    case BarButtonItem::Kind::CustomView:
      return item.customView();
    case BarButtonItem::Kind::FixedSpace:
    case BarButtonItem::Kind::FlexibleSpace:
      return nullptr;
    case BarButtonItem::Kind::Text: {
      Font font = item.titleTextAttributes.font.value_or(item.style() == BarButtonItemStyle::Done ? kTitleFont : kItemFont);
      Color color = item.titleTextAttributes.foregroundColor.value_or(item.tintColor.value_or(tintColor()));
      button = controller_views::textButton(item.title(), font, color, run);
      break;
    }
    case BarButtonItem::Kind::Image:
      button = controller_views::imageButton(item.imageName(), run);
      break;
  }
  button->setEnabled(item.enabled);
  Size s = naturalSize(*button);
  // A positive item width replaces the fitted one. The height is at least 30, so a text 21 high
  // still gets a button 30 high.
  double w = item.width() > 0 ? item.width() : s.width;
  button->setFrame({0, 0, w, std::max(s.height, 30.0)});
  return button;
}

void NavigationBar::reload() {
  clear();
  if (!backgroundImage_.empty()) {
    auto background = std::make_shared<ImageView>(Image::named(backgroundImage_));
    background->setTag(kBackgroundImageTag);
    background->setUserInteractionEnabled(false);
    background->setFrame(bounds());
    insertSubview(background, 0);
  }
  auto shown = item_.lock();
  if (!shown) return;
  // Three things must hold: a screen below (a back title is set), an item that does not hide the
  // button, and either no left items or the item's wish to show both. A lone fixed space already
  // counts as a left item.
  if (backTitle_ && !shown->hidesBackButton() &&
      (shown->leftBarButtonItems().empty() || shown->leftItemsSupplementBackButton())) {
    backButton_ = controller_views::textButton(*backTitle_, kItemFont, tintColor(), [this] {
      if (backAction_) backAction_();
    });
    Size s = naturalSize(*backButton_);
    backButton_->setFrame({0, 0, s.width, std::max(s.height, 30.0)});
    addSubview(backButton_);
  }
  for (auto& item : shown->leftBarButtonItems()) {
    auto v = viewForItem(*item, item);
    // Null is stored for spaces too, to keep the index equal to the item's index for
    // layoutSubviews.
    leftViews_.push_back(v);
    if (v) addSubview(v);
  }
  for (auto& item : shown->rightBarButtonItems()) {
    auto v = viewForItem(*item, item);
    rightViews_.push_back(v);
    if (v) addSubview(v);
  }
  if (shown->titleView()) {
    titleView_ = shown->titleView();
    addSubview(titleView_);
  } else {
    Font font = titleAttributes_.font.value_or(kTitleFont);
    Color color = titleAttributes_.foregroundColor.value_or(Color::black());
    titleLabel_ = controller_views::label(shown->title(), font, color);
    addSubview(titleLabel_);
  }
  setNeedsLayout();
  layoutIfNeeded();
}

void NavigationBar::layoutSubviews() {
  double W = bounds().width();
  double H = bounds().height();
  // Keeps the view's own size, centres it vertically and returns its width: a view 30 high in a
  // bar 44 high gets y = 7. Custom views must therefore arrive with their size set.
  auto place = [H](View& v, double x) {
    Size s = v.bounds().size;
    v.setFrame({x, std::round((H - s.height) / 2), s.width, s.height});
    return s.width;
  };
  for (auto& s : subviews()) {
    if (s->tag() == kBackgroundImageTag) s->setFrame(bounds());
  }
  auto shown = item_.lock();
  double left = kBarItemMargin;
  // With a back button 50 wide, the next item starts at 16 + 50 + 8 = 74. A fixed space of -10 in
  // front of it would make that 64.
  if (backButton_) left += place(*backButton_, left) + kBarItemSpacing;
  if (shown) {
    auto& items = shown->leftBarButtonItems();
    for (size_t i = 0; i < items.size() && i < leftViews_.size(); ++i) {
      if (items[i]->kind() == BarButtonItem::Kind::FixedSpace) {
        left += items[i]->width();
      } else if (leftViews_[i]) {
        left += place(*leftViews_[i], left) + kBarItemSpacing;
      }
    }
  }
  double right = W - kBarItemMargin;
  if (shown) {
    auto& items = shown->rightBarButtonItems();
    for (size_t i = 0; i < items.size() && i < rightViews_.size(); ++i) {
      if (items[i]->kind() == BarButtonItem::Kind::FixedSpace) {
        right -= items[i]->width();
      } else if (rightViews_[i]) {
        // Runs inward from the right edge, so the first item is the outermost. In a bar 320 wide
        // the edge is 304; an item 40 wide stands at 264 and the next one must end at 256.
        right -= rightViews_[i]->bounds().width();
        place(*rightViews_[i], right);
        right -= kBarItemSpacing;
      }
    }
  }
  // The title stands in the middle of the bar when it fits between the items,
  // else in the middle of the space left.
  std::shared_ptr<View> title = titleView_ ? titleView_ : std::static_pointer_cast<View>(titleLabel_);
  if (!title) return;
  Size s = titleView_ ? titleView_->bounds().size : naturalSize(*titleLabel_);
  double space = std::max(0.0, right - left);
  // With left 74, right 256 and W 320, a title 150 wide stays centred at x = 85. One 200 wide is
  // cut to 182; its centred x of 69 lies under the left items, so it moves to 74 and ends exactly
  // at 256.
  double w = std::min(s.width, space);
  double x = (W - w) / 2;
  if (x < left) x = left;
  if (x + w > right) x = std::max(left, right - w);
  title->setFrame({std::round(x), std::round((H - s.height) / 2), w, s.height});
}

}  // namespace ui
